/*
 * Builds the captions and descriptions that key and key-lock buttons show from a key record and
 * its tables. A single key shows its label, or the label's shifted form under the shift attribute.
 * A string key joins the labels of its codes, carrying a shift state across them and into later
 * calls through CaptionState. Button captions may be split onto two lines at a parenthesis. Copy
 * and paste move a whole record between keys, and each key keeps its own KeyNumber.
 */
#include "ui/common/KeyCaptions.h"

#include "model/KeyText.h"

namespace {

// The AttributeIndex under which a label is replaced by its shifted form.
constexpr int ShiftAttribute = 2;
// A string key's joined text longer than this shows as "String".
constexpr int MaxStringCaption = 5;
constexpr int SecondLineLength = 13;

// A single key's or key-lock position's label as shown: its shifted form when
// the key is sent under shift and the label has one.
QString ShownLabel(const KeyTables &t, const KeyRecord &r)
{
    const QString label = Entry(t.KeyLabelTable, r.MakeIndex);
    if (r.AttributeIndex == ShiftAttribute) {
        const QString shifted = ShiftedForm(label);
        if (!shifted.isNull())
            return shifted;
    }
    return label;
}

QString Bracketed(const KeyTables &t, const KeyRecord &r)
{
    return u'[' + ShownLabel(t, r) + QStringLiteral("](") + Entry(t.AttributeNameTable, r.AttributeIndex)
        + u')';
}

}  // namespace

// Codes[0] is skipped and negative codes are passed over. Each label is followed by the separator,
// so a non-empty result ends with one. While shift is held, a one-letter label takes its
// under-shift form, and each label then decides whether shift is still held for the next.
QString StringKeyText(const KeyTables &t, const KeyRecord &r, CaptionState &state, const QString &separator)
{
    QString text;
    for (int j = 1; j < int(r.Codes.size()); ++j) {
        if (r.Codes[j] < 0)
            continue;
        QString s = Entry(t.KeyLabelTable, r.Codes[j]);
        if (state.ShiftHeld && s.size() == 1) {
            // A one-letter label with no shifted form stays as it is.
            const QString under = UnderShiftForm(s);
            if (!under.isNull())
                s = under;
        }
        state.ShiftHeld = ShiftAfterLabel(s, state.ShiftHeld);
        text += s;
        text += separator;
    }
    return text;
}

// Splits only when '(' is the second character: "A(xyz)" becomes "A", CR, "(xyz)". The second line
// keeps at most 13 characters.
QString SplitAtParen(const QString &caption)
{
    if (caption.indexOf(u'(') != 1)
        return caption;
    return caption.left(1) + u'\r' + caption.mid(1, SecondLineLength);
}

// Splits only when "r(" starts at index 4: "Enter(x)" becomes "Enter", CR, "(x)".
QString SplitAtRParen(const QString &caption)
{
    if (caption.indexOf(u"r(") != 4)
        return caption;
    return caption.left(5) + u'\r' + caption.mid(5, SecondLineLength);
}

QString SplitCaption(const QString &caption) { return SplitAtRParen(SplitAtParen(caption)); }

// For a refresh, the caption before any splitting goes to displayText and ButtonCaption is
// skipped. Otherwise ButtonCaption's result is split. A string key advances the shift state either
// way.
QString KeyCaption(const KeyTables &t, const KeyRecord &r, CaptionState &state, bool forRefresh,
                   QString *displayText)
{
    QString caption = Entry(t.KeyLabelTable, r.MakeIndex);
    if (r.IsStringKey) {
        const QString text = StringKeyText(t, r, state);
        caption = text.size() <= MaxStringCaption ? text : QStringLiteral("String");
    }
    if (r.AttributeIndex == ShiftAttribute) {
        const QString shifted = ShiftedForm(caption);
        if (!shifted.isNull())
            caption = shifted;
    }
    if (forRefresh) {
        if (displayText)
            *displayText = caption;
    } else {
        caption = ButtonCaption(caption);
    }
    return SplitCaption(caption);
}

// Unlike KeyCaption, this never splits the caption.
QString KeyLockCaption(const KeyTables &t, const KeyRecord &r, bool forRefresh, QString *displayText)
{
    const QString caption = ShownLabel(t, r);
    if (!forRefresh)
        return ButtonCaption(caption);
    if (displayText)
        *displayText = caption;
    return caption;
}

// The second member is true for a string key and false for a single key whose label index is above
// 0. A record that is neither gets an empty text with no flag.
Description KeyDescription(const KeyTables &t, const KeyRecord &r, CaptionState &state)
{
    if (r.IsStringKey)
        return {AbbreviateLabels(StringKeyText(t, r, state, QStringLiteral(" "))), true};
    if (r.MakeIndex > 0)
        return {Bracketed(t, r), false};
    return {QString(), std::nullopt};
}

Description KeyLockDescription(const KeyTables &t, const KeyRecord &r) { return {Bracketed(t, r), std::nullopt}; }

// The buffer's own KeyNumber survives the copy.
void CopyKeySetting(KeyCopyBuffer &buffer, const KeyRecord &key, const QString &caption)
{
    const qint16 keptNumber = buffer.record.KeyNumber;
    buffer.record = key;
    buffer.record.KeyNumber = keptNumber;
    buffer.caption = caption;
}

// An empty caption means nothing was copied, and the key is left unchanged.
bool PasteKeySetting(const KeyCopyBuffer &buffer, KeyRecord &key)
{
    if (buffer.caption.isEmpty())
        return false;
    const qint16 keptNumber = key.KeyNumber;
    key = buffer.record;
    key.KeyNumber = keptNumber;
    return true;
}
