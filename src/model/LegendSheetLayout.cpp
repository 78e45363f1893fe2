#include "model/LegendSheetLayout.h"

#include <QCoreApplication>

namespace {

// The desktop program shows the sheet's texts in the user's language; vx63ctl,
// which loads no translation, writes them as they stand here.
QString sheetText(const char *text) { return QCoreApplication::translate("LegendSheet", text); }

}  // namespace

// The footer and the PDF's title name the settings file, or say it has none.
QString legendSheetName(const LegendSheet &sheet)
{
    return sheet.fileName.isEmpty() ? sheetText(QT_TRANSLATE_NOOP("LegendSheet", "(settings not saved)"))
                                    : sheet.fileName;
}

QString sheetGeometryProblem(const SheetGeometry &g)
{
    if (!(g.pitchMm >= MinPitchMm && g.pitchMm <= MaxPitchMm))
        return sheetText(QT_TRANSLATE_NOOP("LegendSheet", "The key pitch must be from %1 to %2 mm."))
            .arg(MinPitchMm)
            .arg(MaxPitchMm);
    if (!(g.insertMm >= MinInsertMm && g.insertMm <= g.pitchMm))
        return sheetText(QT_TRANSLATE_NOOP("LegendSheet",
                                           "The insert size must be from %1 mm up to the key pitch (%2 mm)."))
            .arg(MinInsertMm)
            .arg(g.pitchMm);
    return QString();
}

LegendSheet makeLegendSheet(const Legends &legends, const std::array<QString, KeyCount + 1> &captions,
                            const QString &fileName, const QDate &date, const SheetGeometry &geometry)
{
    LegendSheet sheet;
    sheet.fileName = fileName;
    sheet.date = date;
    sheet.geometry = geometry;
    for (int k = 1; k <= KeyCount; ++k) {
        SheetCell &cell = sheet.keys[k];
        cell.isLegend = !legends.keys[k].isEmpty();
        if (cell.isLegend) {
            cell.lines = legends.keys[k].split(u'\n');
        } else {
            const QString caption = captions[k] == u"&&" ? QStringLiteral("&") : captions[k];
            if (!caption.isEmpty())
                cell.lines = caption.split(u'\r');
        }
    }
    return sheet;
}

QSizeF legendSheetSizeMm(const SheetGeometry &g)
{
    return QSizeF(5 * g.pitchMm, 8 * g.pitchMm + FooterGapMm + FooterHeightMm);
}
