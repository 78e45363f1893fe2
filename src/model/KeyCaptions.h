#pragma once

#include "model/KeyRecord.h"
#include "model/KeyTables.h"

#include <QString>

#include <optional>
#include <vector>

// The captions and descriptions of the main window's key and key-lock buttons,
// free of widgets so the main window, the key editors, the key test and
// vx63ctl's show draw them alike. Built on model/KeyText.h.

// Carried from key to key while captions and descriptions walk string keys:
// a string key that leaves shift held shows the next string key's one-letter
// labels in their shifted form. Never reset between keys or drawings.
struct CaptionState { bool ShiftHeld = false; };

// Caption of key k as drawKeyCaptions (forRefresh=false) or redrawAfterLoad
// (forRefresh=true) draws it, updating state.ShiftHeld; for redrawAfterLoad also
// returns the DisplayText to store (the caption before the two-line split)
// through *displayText.
// A two-line caption holds a carriage return where the line breaks. Only
// drawKeyCaptions doubles a lone "&" (see buttonCaption); a window that shows
// a redrawAfterLoad caption on a button doubles it there.
QString keyCaption(const KeyTables &t, const KeyRecord &r, CaptionState &state, bool forRefresh,
                   QString *displayText = nullptr);

// Caption of a key-lock position button (no tooltip, no string handling, no
// split). For redrawAfterLoad the result is also the DisplayText to store, and comes
// through *displayText too when given.
QString keyLockCaption(const KeyTables &t, const KeyRecord &r, bool forRefresh,
                       QString *displayText = nullptr);

// The captions drawKeyCaptions gives a row of buttons, in order: keys 1..40
// (or only the string keys, the only ones that move state), or key-lock
// positions 1..4. The key editors redraw what they changed by the same rule.
struct CaptionUpdate {
    int button;  // key 1..40 or key-lock position 1..4
    QString caption;
    bool operator==(const CaptionUpdate &) const = default;
};
std::vector<CaptionUpdate> drawnKeyCaptions(const KeyTables &t, const Configuration &config, CaptionState &state,
                                            bool stringKeysOnly = false);
std::vector<CaptionUpdate> drawnKeyLockCaptions(const KeyTables &t, const Configuration &config);

// The name of key-lock position 1..4 as the main window labels it: "LOCK",
// "OP", "MGR", "AUX"; empty for 5 and 6, which are not on the lock.
QString keyLockPositionName(int position);

// Description of key k (string or single); the text for Text1 and whether
// rtb2 shows (nullopt = leave it).
struct Description { QString text; std::optional<bool> showRtb2; };
Description keyDescription(const KeyTables &t, const KeyRecord &r, CaptionState &state);
Description keyLockDescription(const KeyTables &t, const KeyRecord &r);

// The two-line split of key captions, in the order they apply: a caption
// whose first "(" is its second character breaks after its first character
// ("1(!)" -> "1" CR "(!)"); a caption whose first "r(" starts at its fifth
// character breaks after its fifth. The second line keeps at most 13
// characters. splitCaption runs both steps.
QString splitAtParen(const QString &caption);
QString splitAtRParen(const QString &caption);
QString splitCaption(const QString &caption);

// The text a string key's codes spell, one label after another, following
// shift as captions and descriptions do; `separator` goes after every label.
QString stringKeyText(const KeyTables &t, const KeyRecord &r, CaptionState &state,
                      const QString &separator = QString());

// Copy and paste of a key's definition between keys of the main window.
// An empty caption means there is nothing to paste.
struct KeyCopyBuffer {
    KeyRecord record;  // KeyNumber unused
    QString caption;   // as the button showed it, line break included
};

inline const QString NothingToPasteText = QStringLiteral(QT_TRANSLATE_NOOP("Prompter", "No Data To Paste!"));

// Copies the definition of `key` and the caption its button shows.
void copyKeySetting(KeyCopyBuffer &buffer, const KeyRecord &key, const QString &caption);
// Puts the copied definition on `key`, keeping its KeyNumber; the button then
// takes buffer.caption as it stands. False, and `key` untouched, when there is
// nothing to paste.
bool pasteKeySetting(const KeyCopyBuffer &buffer, KeyRecord &key);
