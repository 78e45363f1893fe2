/*
 * Turns the on-screen keyboard's modifier presses, releases and key clicks into one pending
 * key-code index with an attribute index, plus a label for the editor to show. press() chooses the
 * modifier key itself, click() chooses a key under the modifiers held, and each replaces whatever
 * was pending. Besides the held set, four group flags record which of shift, ctrl, left alt and
 * right alt were pressed; release() clears them, and confirm() uses them when two or more are set.
 * confirm() and discard() clear only the pending choice and label, leaving held modifiers and
 * groups as they are.
 */
#include "ui/editors/SingleKeyChoice.h"

#include "model/KeyText.h"

namespace {
// Attribute indexes.
constexpr qint16 Normal = 0, CtrlState = 1, ShiftState = 2, LeftAltState = 3, RightAltState = 4,
                 PrintScreenKey = 6, PauseKey = 7, Extended = 8, NullKey = 9;
// Key-code indexes that click() treats specially; AltPrintScreenIndex lies beyond the 105
// on-screen keys and is only ever recorded, never clicked.
constexpr int PrintScreenIndex = 103, PauseIndex = 104, AltPrintScreenIndex = 114, QuoteIndex = 53;
}

SingleKeyChoice::SingleKeyChoice(const KeyTables &tables, bool keyLockLabels)
    : m_tables(tables), m_keyLockLabels(keyLockLabels)
{
}

void SingleKeyChoice::reset()
{
    // Clears held modifiers and groups, then the pending choice and label.
    m_held.clear();
    m_shiftGroup = m_ctrlGroup = m_leftAltGroup = m_rightAltGroup = false;
    discard();
}

void SingleKeyChoice::press(Modifier m)
{
    m_held.set(m, true);
    // Pressing a modifier chooses that modifier's own key as the pending index.
    m_index = qint16(modifierKeyIndex(m));
    // The right-hand ctrl and alt are extended (E0) keys.
    m_attribute = (m == Modifier::CtrlR || m == Modifier::AltR) ? Extended : Normal;
    switch (m) {
    case Modifier::ShiftL:
    case Modifier::ShiftR: m_shiftGroup = true; break;
    case Modifier::CtrlL:
    case Modifier::CtrlR: m_ctrlGroup = true; break;
    case Modifier::AltL: m_leftAltGroup = true; break;
    case Modifier::AltR: m_rightAltGroup = true; break;
    }
    if (m == Modifier::AltR && m_keyLockLabels)
        m_label = QStringLiteral("alt   make  (right)");
    else
        m_label = modifierCaption(m);
}

void SingleKeyChoice::release(Modifier m)
{
    // A release discards the choice: a modified key is confirmed while its
    // modifier is still down.
    m_held.set(m, false);
    // The index always clears, so confirm() right after any release yields nothing; only a left
    // shift also clears the attribute.
    m_index.reset();
    switch (m) {
    case Modifier::ShiftL:
        m_attribute.reset();
        // Both shifts share the shift group and the "shift break" label.
        [[fallthrough]];
    case Modifier::ShiftR:
        m_shiftGroup = false;
        m_label = QStringLiteral("shift break");
        break;
    case Modifier::CtrlL:
    case Modifier::CtrlR:
        m_ctrlGroup = false;
        m_label = QStringLiteral("ctrl  break");
        break;
    case Modifier::AltL:
        m_leftAltGroup = false;
        m_label = QStringLiteral("alt   break (left)");
        break;
    case Modifier::AltR:
        m_rightAltGroup = false;
        m_label = QStringLiteral("alt   break (right)");
        break;
    }
}

void SingleKeyChoice::click(int index)
{
    // Modifiers are ranked shift, ctrl, left alt, right alt; for example, with shift and ctrl both
    // held, clicking a letter gives ShiftState (2).
    qint16 attribute = Normal;
    if (m_held.shift())
        attribute = ShiftState;
    else if (m_held.ctrl())
        attribute = CtrlState;
    else if (m_held[Modifier::AltL])
        attribute = LeftAltState;
    else if (m_held[Modifier::AltR])
        attribute = RightAltState;

    // Key-specific attributes override the modifier one: 103 always PrintScreenKey, 104
    // PrintScreenKey under ctrl and PauseKey otherwise, 88 to 102 Extended, and 0 NullKey. For
    // example, shift held and index 90 clicked gives Extended (8).
    if (index == PrintScreenIndex)
        attribute = PrintScreenKey;
    else if (index == PauseIndex)
        attribute = m_held.ctrl() ? PrintScreenKey : PauseKey;
    else if (index >= 88)
        attribute = Extended;
    else if (index == 0)
        attribute = NullKey;

    qint16 chosen = qint16(index);
    // Alt with Print Screen records index 114 instead of 103; alt with Pause keeps 104 but takes
    // the PrintScreenKey attribute.
    if (m_held.alt() && index == PrintScreenIndex)
        chosen = AltPrintScreenIndex;
    if (m_held.alt() && (index == PrintScreenIndex || index == PauseIndex))
        attribute = PrintScreenKey;
    m_index = chosen;
    m_attribute = attribute;

    // The label names the key clicked, in its shifted form under shift.
    QString label = entry(m_tables.KeyLabelTable, index);
    if (m_held.shift()) {
        const QString shifted = shiftedForm(label);
        // A null shifted form means the key has none, so the unshifted label stays.
        if (!shifted.isNull())
            label = shifted;
    }
    label = buttonCaption(label);
    // Under shift the quote key is labelled with two double quotes, whatever the steps above
    // produced.
    if (m_held.shift() && index == QuoteIndex)
        label = QStringLiteral("\"\"");
    m_label = label;
}

std::optional<SingleKeyChoice::Choice> SingleKeyChoice::confirm()
{
    // Two or more groups held: the groups decide the attribute.
    const int groups = int(m_shiftGroup) + int(m_ctrlGroup) + int(m_leftAltGroup) + int(m_rightAltGroup);
    if (groups >= 2) {
        struct Combination {
            bool shift, ctrl, leftAlt, rightAlt;
            qint16 attribute;
        };
        // A matching combination replaces the clicked attribute; for example, shift and ctrl
        // groups with a letter clicked turn ShiftState (2) into 10. With no match the attribute
        // stays as chosen.
        static constexpr Combination combinations[] = {
            {true, true, false, false, 10},  {false, true, true, false, 11}, {true, false, true, false, 12},
            {true, true, true, false, 13},   {false, true, false, true, 14}, {true, false, false, true, 15},
            {true, true, false, true, 16},
        };
        for (const Combination &c : combinations) {
            if (c.shift == m_shiftGroup && c.ctrl == m_ctrlGroup && c.leftAlt == m_leftAltGroup &&
                c.rightAlt == m_rightAltGroup)
                m_attribute = c.attribute;
        }
    }
    std::optional<Choice> result;
    // Both parts are needed; after a modifier release the index is empty, so no choice is
    // returned.
    if (m_index && m_attribute)
        result = Choice{*m_index, *m_attribute};
    discard();
    return result;
}

void SingleKeyChoice::discard()
{
    m_index.reset();
    m_attribute.reset();
    m_label.clear();
}
