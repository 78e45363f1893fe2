/*
 * Keeps a string key's code sequence in the record's own array while the editor is open. open
 * saves slots 1..16 and sets them to -1. click, press, release and append write the next free slot
 * and extend the readable text. back and clear remove entries from the end, and close restores the
 * saved codes unless commit was called first. Each stored entry keeps a snapshot of the text after
 * it, so back restores the text exactly instead of trimming it. open must come before any edit;
 * after close, edits no longer reach the record.
 */
#include "ui/editors/StringSequence.h"

#include "model/KeyText.h"

namespace {
QString makeLabel(Modifier m)
{
    // Only the right alt gets its own make label here; every other modifier takes
    // modifierCaption's text.
    return m == Modifier::AltR ? QStringLiteral("alt   make  (right)") : modifierCaption(m);
}

QString breakLabel(Modifier m)
{
    switch (m) {
    case Modifier::ShiftL:
    case Modifier::ShiftR: return QStringLiteral("shift break");
    case Modifier::CtrlL:
    case Modifier::CtrlR: return QStringLiteral("ctrl  break");
    case Modifier::AltL: return QStringLiteral("alt   break (left)");
    case Modifier::AltR: return QStringLiteral("alt   break (right)");
    }
    // Reached only for a value outside the listed enumerators.
    return QString();
}

// The modifier whose make entry is `code`: 109 is the right alt's make.
std::optional<Modifier> madeBy(qint16 code)
{
    switch (code) {
    case 55: return Modifier::ShiftL;
    case 66: return Modifier::ShiftR;
    case 68: return Modifier::CtrlL;
    case 69: return Modifier::AltL;
    case 87: return Modifier::CtrlR;
    case 109: return Modifier::AltR;
    default: return std::nullopt;
    }
}
}

int StringSequence::enteredIndex(int index)
{
    switch (index) {
    case 103: return 112;  // Print Screen
    case 104: return 113;  // Pause
    case 89: return 117;   // Insert
    case 90: return 116;   // Home
    case 91: return 123;   // Page Up
    case 92: return 118;   // Delete
    case 93: return 114;   // End
    case 94: return 122;   // Page Down
    case 95: return 121;   // Up
    case 96: return 115;   // Left
    case 97: return 119;   // Down
    case 98: return 120;   // Right
    default: return index;
    }
}

void StringSequence::open(Codes &codes)
{
    m_codes = &codes;
    m_next = 1;
    m_committed = false;
    for (int j = 1; j <= MaxEntries; ++j) {
        // Slot 0 is left untouched; only slots 1..MaxEntries are saved and then marked empty with
        // -1.
        m_saved[j] = codes[j];
        codes[j] = -1;
    }
    // Snapshot 0 stays the empty text, which back restores when the first entry is removed.
    m_snapshots.fill(QString());
    m_text.clear();
    m_pending.clear();
    m_held.clear();
}

StringSequence::Append StringSequence::click(int index)
{
    // The lookup uses the index the key is entered under, so a click on 89 reads entry 117.
    QString label = entry(m_tables.KeyLabelTable, enteredIndex(index));
    if (m_held.shift()) {
        const QString shifted = shiftedForm(label);
        // A null result means the key has no shifted form, and the plain label stays.
        if (!shifted.isNull())
            label = shifted;
    }
    return append(label);
}

StringSequence::Append StringSequence::press(Modifier m)
{
    // The modifier is marked held before its make entry is appended, even if append refuses it, so
    // a later release still finds it held.
    m_held.set(m, true);
    return append(makeLabel(m));
}

std::optional<StringSequence::Append> StringSequence::release(Modifier m)
{
    // Releasing an unheld modifier appends nothing and leaves the text and pending label as they
    // were.
    if (!m_held[m])
        return std::nullopt;
    m_held.set(m, false);
    return append(breakLabel(m));
}

StringSequence::Append StringSequence::append(QString pendingLabel)
{
    // A shifted character goes back to its key's label before the lookup.
    const qsizetype s = ShiftedChars.indexOf(pendingLabel);
    if (s >= 0)
        pendingLabel = UnshiftedChars.mid(s, 1).toString();
    // Recorded before the checks, so pendingLabel() also reports a label that is then refused.
    m_pending = pendingLabel;

    Append result = Append::Stored;
    qint16 found = -1;
    // Fullness is checked first: with slots 1..16 used, m_next is 17 and the label is not looked
    // up at all.
    if (m_next > MaxEntries)
        result = Append::Full;
    else if ((found = findLabelIndex(m_tables, pendingLabel)) < 0)
        result = Append::UnknownLabel;

    // Without an open record, a Stored result writes nothing and m_next does not move.
    if (result == Append::Stored && m_codes) {
        (*m_codes)[m_next] = found;
        QString piece = pendingLabel;
        // While shift is held, the text shows the under-shift form, though the stored code is the
        // unshifted label's.
        if (m_held.shift()) {
            const QString shifted = underShiftForm(pendingLabel);
            if (!shifted.isNull())
                piece = shifted;
        }
        m_text += piece + u' ';
        // Snapshots hold the text before abbreviation; both append and back run abbreviate again
        // afterwards.
        m_snapshots[m_next] = m_text;
        ++m_next;
    }
    abbreviate();
    return result;
}

std::optional<Modifier> StringSequence::back()
{
    std::optional<Modifier> letGo;
    if (m_next > 1 && m_codes) {
        // Removing slot k brings back the text as it was after slot k-1; removing the third entry
        // restores snapshot 2.
        const int k = --m_next;
        m_text = m_snapshots[k - 1];
        // Removing a modifier's make entry releases that modifier; removing any other entry leaves
        // the held modifiers as they are.
        letGo = madeBy((*m_codes)[k]);
        if (letGo)
            m_held.set(*letGo, false);
        (*m_codes)[k] = -1;
    }
    abbreviate();
    return letGo;
}

void StringSequence::clear()
{
    // Entries go one at a time through back, so each removed make entry releases its modifier. A
    // modifier held without a stored make entry is released by the final clear.
    while (m_next > 1)
        back();
    m_held.clear();
}

void StringSequence::close()
{
    // After commit the edited codes stay; otherwise all 16 slots get back their values from open.
    if (!m_committed && m_codes) {
        for (int j = 1; j <= MaxEntries; ++j)
            (*m_codes)[j] = m_saved[j];
    }
    m_held.clear();
    // Dropping the pointer ends the edit: later appends and backs no longer touch the record.
    m_codes = nullptr;
}

void StringSequence::abbreviate() { m_text = abbreviateLabels(m_text); }
