/*
 * Renders a configuration as terminal text in a fixed order. Captions from keyCaption are laid
 * into a grid, then come the keys whose effectText says more than their caption, then each
 * key-lock position. Only with withSettings follow the card reader and beep values, read straight
 * from DeviceImage through AmbleFields, MsrOptions and the volume byte positions.
 */
#include "formats/LayoutText.h"

#include "model/SettingsImage.h"
#include "model/KeyCaptions.h"
#include "formats/SettingsDiff.h"

#include <QStringList>

#include <algorithm>
#include <span>

namespace {

// keyGrid reads captions[0] to captions[39], so the list it is given must hold at least Rows *
// Columns entries.
constexpr int Rows = 8, Columns = 5;

// Each cell: the key number, then its caption's lines.
QString keyGrid(const QStringList &captions)
{
    // Width is measured after visibleText, so a control character counts as its four-character
    // {XX} form, and 6 is the narrowest cell text. Example: a longest line "Enter" (5) keeps 6,
    // making cells 10 wide.
    int width = 6;
    for (const QString &c : captions) {
        for (const QString &line : c.split(u'\r'))
            width = std::max(width, int(visibleText(line).size()));
    }
    width += 4;  // "NN " before the caption, a blank after
    const QString rule = u'+' + QStringList(Columns, QString(width, u'-')).join(u'+') + QStringLiteral("+\n");
    QString out = rule;
    for (int row = 0; row < Rows; ++row) {
        std::array<QStringList, Columns> lines;
        // A row is as tall as its tallest caption. Shorter captions get empty lines from value(l),
        // and only the first line carries the key number.
        qsizetype height = 1;
        for (int col = 0; col < Columns; ++col) {
            lines[col] = captions[row * Columns + col].split(u'\r');
            height = std::max(height, lines[col].size());
        }
        for (qsizetype l = 0; l < height; ++l) {
            out += u'|';
            for (int col = 0; col < Columns; ++col) {
                const QString number = l == 0 ? QString::number(row * Columns + col + 1) : QString();
                const QString text = visibleText(lines[col].value(l));
                out += (number.rightJustified(3) + u' ' + text).leftJustified(width) + u'|';
            }
            out += u'\n';
        }
        out += rule;
    }
    return out;
}

QString quoted(std::span<const quint8> image, int field)
{
    const AmbleField &f = AmbleFields[field];
    return u'"' + visibleText(fieldText(image.subspan(f.firstImageByte, shownFieldWidth(f.length)))) + u'"';
}

QString onOff(bool on) { return on ? QStringLiteral("on") : QStringLiteral("off"); }

}  // namespace

QString layoutText(const KeyTables &t, const Configuration &c, bool withSettings)
{
    QStringList captions;
    CaptionState state;
    // One CaptionState is passed to every keyCaption call, so captions are made in key order, 1 to
    // KeyCount.
    for (int k = 1; k <= KeyCount; ++k)
        captions << keyCaption(t, c.KeyTable[k], state, true);
    QString out = QStringLiteral("Keys, as the main window shows them:\n") + keyGrid(captions);

    // What a caption leaves out: the modifier state, a long string.
    QStringList hidden;
    for (int k = 1; k <= KeyCount; ++k) {
        const QString what = effectText(fileKeyEffect(t, k, c.KeyTable[k]), k);
        // The caption's line breaks are dropped on a copy before comparing. effectText gets the
        // key's own number, so a string stored under that number reads "string ..." on both sides.
        if (what != QString(captions[k - 1]).remove(u'\r'))
            hidden << QStringLiteral("  key %1: %2\n").arg(k).arg(visibleText(what));
    }
    if (!hidden.isEmpty())
        out += QStringLiteral("\nKeys whose caption does not show all:\n") + hidden.join(QString());

    out += QStringLiteral("\nKey lock (5 and 6 are programmed but are not on the lock):\n");
    for (int p = 1; p <= KeyLockPositionCount; ++p) {
        const KeyRecord &r = c.KeyLockTable[p];
        out += QStringLiteral("  %1 %2 %3 %4\n")
                   .arg(QString::number(p), keyLockPositionName(p).leftJustified(4),
                        visibleText(keyLockCaption(t, r, true)).leftJustified(10),
                        visibleText(effectText(keyLockEffect(t, r))));
    }

    if (!withSettings)
        return out + QStringLiteral("\nNo card reader or beep settings: the file holds keys only, as default.txt does.\n");

    const std::span<const quint8> image(c.DeviceImage);
    auto option = [&](int i) { return imageFlag(image[MsrOptions[i].imageByte], MsrOptions[i].bit); };
    out += QStringLiteral("\nCard reader:\n");
    for (int n = 1; n <= 3; ++n) {
        // Track n takes AmbleFields 2n and 2n + 1: track 1 takes fields 2 and 3, track 3 takes
        // fields 6 and 7. Fields 0 and 1 are printed after, on the next line.
        out += QStringLiteral("  track %1 %2  preamble %3  postamble %4\n")
                   .arg(QString::number(n), onOff(option(n - 1)).leftJustified(3),
                        quoted(image, 2 + 2 * (n - 1)).leftJustified(10), quoted(image, 3 + 2 * (n - 1)));
    }
    out += QStringLiteral("  preamble %1  postamble %2\n").arg(quoted(image, 0), quoted(image, 1));
    QStringList options;
    // Options 0 to 2 are shown per track above, so indexes 3 to 7 are listed here by their own
    // captions.
    for (int i = 3; i < 8; ++i)
        options << QStringLiteral("%1 %2").arg(QLatin1String(MsrOptions[i].caption), onOff(option(i)));
    out += QStringLiteral("  ") + options.join(QStringLiteral(", ")) + u'\n';
    out += QStringLiteral("\nBeep:\n  key-beep volume %1, buzzer volume %2\n")
               .arg(image[KeyBeepVolumeImageByte])
               .arg(image[BuzzerVolumeImageByte]);
    return out;
}
