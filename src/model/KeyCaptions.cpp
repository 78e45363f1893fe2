/*
 * Builds the text of the key and key-lock buttons, and their descriptions, from a KeyRecord and
 * the label tables. A single key shows the label of its make code, a string key the labels its
 * codes spell, and both take the shifted form under the shift attribute. String keys pass a
 * CaptionState along, so shift left held by one key changes the one-letter labels of the next;
 * captions must therefore be made in key order. Key captions may then be split into two lines at a
 * carriage return. The copy buffer carries one key's definition to another while each key keeps
 * its own number.
 */
#include "model/KeyCaptions.h"

#include "model/KeyText.h"

namespace {

constexpr int ShiftAttribute = 2;
constexpr int MaxStringCaption = 5;
constexpr int SecondLineLength = 13;

// A single key's or key-lock position's label as shown: its shifted form when
// the key is sent under shift and the label has one.
QString shownLabel(const KeyTables &t, const KeyRecord &r)
{
    const QString label = entry(t.KeyLabelTable, r.MakeIndex);
    if (r.AttributeIndex == ShiftAttribute) {
        const QString shifted = shiftedForm(label);
        if (!shifted.isNull())
            return shifted;
    }
    return label;
}

QString bracketed(const KeyTables &t, const KeyRecord &r)
{
    return u'[' + shownLabel(t, r) + QStringLiteral("](") + entry(t.AttributeNameTable, r.AttributeIndex)
        + u')';
}

}  // namespace

QString stringKeyText(const KeyTables &t, const KeyRecord &r, CaptionState &state, const QString &separator)
{
    QString text;
    // Places 1..16 are spelled in order; -1 marks an empty place and is skipped.
    for (int j = 1; j < int(r.Codes.size()); ++j) {
        if (r.Codes[j] < 0)
            continue;
        QString s = entry(t.KeyLabelTable, r.Codes[j]);
        if (state.ShiftHeld && s.size() == 1) {
            // A one-letter label with no shifted form stays as it is.
            const QString under = underShiftForm(s);
            if (!under.isNull())
                s = under;
        }
        // Shift is updated after the label is chosen, so a shift label affects only the labels
        // after it, including those of later string keys.
        state.ShiftHeld = shiftAfterLabel(s, state.ShiftHeld);
        text += s;
        text += separator;
    }
    return text;
}

QString splitAtParen(const QString &caption)
{
    if (caption.indexOf(u'(') != 1)
        return caption;
    return caption.left(1) + u'\r' + caption.mid(1, SecondLineLength);
}

QString splitAtRParen(const QString &caption)
{
    if (caption.indexOf(u"r(") != 4)
        return caption;
    // "Enter(Num)" has "r(" at index 4 and becomes "Enter", CR, "(Num)".
    return caption.left(5) + u'\r' + caption.mid(5, SecondLineLength);
}

QString splitCaption(const QString &caption) { return splitAtRParen(splitAtParen(caption)); }

QString keyCaption(const KeyTables &t, const KeyRecord &r, CaptionState &state, bool forRefresh,
                   QString *displayText)
{
    QString caption = entry(t.KeyLabelTable, r.MakeIndex);
    if (r.IsStringKey) {
        const QString text = stringKeyText(t, r, state);
        // A text longer than five characters is shown as "String"; the shift form below then
        // applies to whichever caption results.
        caption = text.size() <= MaxStringCaption ? text : QStringLiteral("String");
    }
    if (r.AttributeIndex == ShiftAttribute) {
        const QString shifted = shiftedForm(caption);
        if (!shifted.isNull())
            caption = shifted;
    }
    // For a refresh, the DisplayText is the caption before buttonCaption and the split; when
    // drawing, buttonCaption runs before the split.
    if (forRefresh) {
        if (displayText)
            *displayText = caption;
    } else {
        caption = buttonCaption(caption);
    }
    return splitCaption(caption);
}

QString keyLockCaption(const KeyTables &t, const KeyRecord &r, bool forRefresh, QString *displayText)
{
    const QString caption = shownLabel(t, r);
    if (!forRefresh)
        return buttonCaption(caption);
    if (displayText)
        *displayText = caption;
    return caption;
}

std::vector<CaptionUpdate> drawnKeyCaptions(const KeyTables &t, const Configuration &config, CaptionState &state,
                                            bool stringKeysOnly)
{
    std::vector<CaptionUpdate> updates;
    for (int k = 1; k <= KeyCount; ++k) {
        const KeyRecord &r = config.KeyTable[k];
        // Keys that are not string keys never touch state, so leaving them out gives the string
        // keys the same shift they would otherwise have had.
        if (r.IsStringKey || !stringKeysOnly)
            updates.push_back({k, keyCaption(t, r, state, false)});
    }
    return updates;
}

std::vector<CaptionUpdate> drawnKeyLockCaptions(const KeyTables &t, const Configuration &config)
{
    std::vector<CaptionUpdate> updates;
    // Only positions 1..4 are on the lock and get buttons; 5 and 6 are skipped.
    for (int p = 1; p <= 4; ++p)
        updates.push_back({p, keyLockCaption(t, config.KeyLockTable[p], false)});
    return updates;
}

QString keyLockPositionName(int position)
{
    return position >= 1 && position <= 4 ? QLatin1String(KeyLockNames[position - 1]) : QString();
}

Description keyDescription(const KeyTables &t, const KeyRecord &r, CaptionState &state)
{
    if (r.IsStringKey)
        return {abbreviateLabels(stringKeyText(t, r, state, QStringLiteral(" "))), true};
    // A single key with a make index of 0 or less has no description and leaves rtb2 as it is.
    if (r.MakeIndex > 0)
        return {bracketed(t, r), false};
    return {QString(), std::nullopt};
}

Description keyLockDescription(const KeyTables &t, const KeyRecord &r) { return {bracketed(t, r), std::nullopt}; }

void copyKeySetting(KeyCopyBuffer &buffer, const KeyRecord &key, const QString &caption)
{
    // The buffer keeps its own KeyNumber, just as paste keeps the target's, so a key's number
    // never moves with its definition.
    const qint16 keptNumber = buffer.record.KeyNumber;
    buffer.record = key;
    buffer.record.KeyNumber = keptNumber;
    buffer.caption = caption;
}

bool pasteKeySetting(const KeyCopyBuffer &buffer, KeyRecord &key)
{
    if (buffer.caption.isEmpty())
        return false;
    const qint16 keptNumber = key.KeyNumber;
    key = buffer.record;
    key.KeyNumber = keptNumber;
    return true;
}
