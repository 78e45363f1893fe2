/*
 * Small text rules for key captions and descriptions: a US-layout character's shifted form,
 * doubling and reading the "&" mnemonic mark, the shift state a label leaves, and shorter modifier
 * labels. The functions keep no state; only underShiftForm builds on another one, shiftedForm.
 */
#include "model/KeyText.h"

#include "model/KeyTables.h"

QString shiftedForm(const QString &text)
{
    // The two strings line up position by position, so the index found in one picks the partner in
    // the other: "1" is at index 1, which gives "!".
    const qsizetype p = UnshiftedChars.indexOf(text);
    if (p < 0)
        return QString();
    return ShiftedChars.mid(p, 1).toString();
}

QString underShiftForm(const QString &label)
{
    const QString shifted = shiftedForm(label);
    // shiftedForm returns a null string only when nothing is found, so isNull tells the cases
    // apart.
    if (shifted.isNull())
        return QString();
    return u'<' + shifted + u'>';
}

QString buttonCaption(const QString &caption)
{
    return caption == u"&" ? QStringLiteral("&&") : caption;
}

QString shownMnemonicText(const QString &text)
{
    QString shown;
    shown.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A "&" at the very end has no following character and is kept: "a&&b" shows "a&b",
        // "&File" shows "File", "x&" shows "x&".
        if (text[i] == u'&' && i + 1 < text.size())
            ++i;  // "&&" keeps its second "&"; "&x" keeps "x"
        shown += text[i];
    }
    return shown.simplified();
}

bool shiftAfterLabel(const QString &label, bool shiftHeld)
{
    if (label == u"Shift(L)" || label == u"Shift(R)")
        return true;
    if (label == u"shift break")
        return false;
    return shiftHeld;
}

QString abbreviateLabels(QString text)
{
    // In this order: "Shift(R)" before "Shift(L)", breaks before makes.
    static const std::pair<const char *, const char *> pairs[] = {
        {"Shift(R)", "ShiftR{"},
        {"Shift(L)", "ShiftL{"},
        {"shift break", "}"},
        {"alt   break (left)", "}"},
        {"Alt(L)", "AltL{"},
        {"Ctrl(L)", "CtrlL{"},
        {"ctrl  break", "}"},
        {"alt   make  (right)", "AltR{"},
        {"alt   break (right)", "}"},
        {"Ctrl(R)", "CtrlR{"},
        {"Back space", "Back"},
        {"pad Enter", "padEnter"},
        {"Win95 Function", "W95F"},
        {"Win95(R)", "W95R"},
        {"Win95(L)", "W95L"},
    };
    // Each pair is applied to the whole text in turn, so later pairs see the result of the earlier
    // ones.
    for (const auto &[from, to] : pairs)
        text.replace(QLatin1String(from), QLatin1String(to));
    return text;
}
