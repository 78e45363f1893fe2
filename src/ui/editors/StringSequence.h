#pragma once

#include "model/KeyTables.h"
#include "ui/editors/EditorModifiers.h"

#include <QString>

#include <array>
#include <optional>

// The string key editor's sequence, free of widgets. It edits the record's
// codes in place, keeps what they were so an uncommitted edit can be undone,
// and builds the readable text shown for it.
class StringSequence {
public:
    using Codes = std::array<qint16, 17>;  // entries 1..16 used, -1 empty
    static constexpr int MaxEntries = 16;

    enum class Append { Stored, Full, UnknownLabel };

    explicit StringSequence(const KeyTables &tables) : m_tables(tables) {}

    // Opening: remembers the record's codes and empties them.
    void open(Codes &codes);

    // A key click: the key's entry, under its own index or the one it is
    // entered as (Print Screen, Pause and the editing and arrow keys).
    Append click(int index);
    // A modifier going down or up appends its make or break entry. A release
    // of a modifier that is not held does nothing (nullopt).
    Append press(Modifier m);
    std::optional<Append> release(Modifier m);
    // Appends the entry whose label is `pendingLabel`, shifted characters
    // taken back to their key's label.
    Append append(QString pendingLabel);

    // Removes the last entry; a modifier whose make entry goes is let go
    // (returned, so its button can be put back up).
    std::optional<Modifier> back();
    // Removes every entry and lets every modifier go.
    void clear();

    // "OK" and "Set": the edit stays when the window closes.
    void commit() { m_committed = true; }
    // Closing: an uncommitted edit gives the record back its old codes.
    void close();

    const QString &text() const { return m_text; }
    int nextPosition() const { return m_next; }
    const HeldModifiers &held() const { return m_held; }
    bool committed() const { return m_committed; }
    // The label of the entry last appended (or refused).
    const QString &pendingLabel() const { return m_pending; }

    // The index a click on key `index` is entered under.
    static int enteredIndex(int index);

private:
    void abbreviate();

    const KeyTables &m_tables;
    Codes *m_codes = nullptr;
    Codes m_saved{};
    std::array<QString, MaxEntries + 1> m_snapshots;  // 0: the empty text
    QString m_text, m_pending;
    int m_next = 1;
    bool m_committed = false;
    HeldModifiers m_held;
};
