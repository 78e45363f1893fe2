#pragma once

#include "model/KeyRecord.h"
#include "model/Legends.h"

#include <QDate>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <array>

// The sheet of paper inserts for the keycaps: one square per key, at the
// keyboard's own spacing, 8 rows of 5 as on the keyboard, to be cut out along
// light lines. What it holds and its measures, in QtCore alone; sheet/ paints it.

struct SheetGeometry {
    double insertMm = 14.0;  // side of the square insert a keycap holds
    double pitchMm = 19.05;  // key centre to key centre: the usual 3/4 inch
};
inline constexpr double MinInsertMm = 5.0;
inline constexpr double MinPitchMm = 10.0;
inline constexpr double MaxPitchMm = 30.0;  // 8 rows still fit on A4 and Letter
// Below the squares: a gap, then one line naming the file, the date and the sizes.
inline constexpr double FooterGapMm = 5.0;
inline constexpr double FooterHeightMm = 5.0;

// Null when the geometry can be drawn; otherwise what is wrong, for the user.
QString sheetGeometryProblem(const SheetGeometry &geometry);

struct SheetCell {
    QStringList lines;
    bool isLegend = false;  // false: the key's caption, printed grey
};

struct LegendSheet {
    std::array<SheetCell, KeyCount + 1> keys;  // 1..40
    QString fileName;  // the settings file's name, in the footer
    QDate date;
    SheetGeometry geometry;
};

// Each key's legend, or its caption where it has none. Captions come as the
// main window holds them: lines joined by a CR, a lone "&" doubled.
LegendSheet makeLegendSheet(const Legends &legends, const std::array<QString, KeyCount + 1> &captions,
                            const QString &fileName, const QDate &date, const SheetGeometry &geometry);

// Width and height the sheet needs on the page, footer included.
QSizeF legendSheetSizeMm(const SheetGeometry &geometry);

// The footer and the PDF's title name the settings file, or say it has none.
QString legendSheetName(const LegendSheet &sheet);
