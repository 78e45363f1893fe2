#pragma once

#include <QByteArray>
#include <QString>

// What a file given as a configuration holds, told from its bytes, so every
// command and window that expects one kind can say what it got instead.
enum class FileKind {
    SettingsFile,  // the 404-line form (also one that is damaged after its first key block)
    KeyLayout,     // default.txt's form: 40 key blocks and 6 key-lock blocks, no settings block
    JsonLayout,    // JSON with "format": "vx63-settings" (what vx63ctl show --json prints)
    LegendsFile,   // JSON with "format": "vx63-legends" (the companion NAME.legends.json)
    OtherJson,     // JSON of some other kind
    Empty,         // nothing but blank space
    Other,         // none of these: its first line is not a key number
};

inline constexpr char JsonLayoutFormat[] = "vx63-settings";
inline constexpr char LegendsFormat[] = "vx63-legends";

FileKind fileKindOf(const QByteArray &bytes);

// "a key layout (default.txt's form: keys and key-lock positions, no settings
// block)": what a message calls a file of this kind.
QString fileKindText(FileKind kind);
