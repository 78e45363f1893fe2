#pragma once

#include "model/LegendSheetLayout.h"

#include <QList>
#include <QSizeF>

class QPaintDevice;
class QPainter;

// The sheet of paper inserts for the keycaps (model/LegendSheetLayout.h),
// painted: with QtGui only, so it is made without widgets.

// The size, in points, each of the cell's lines is drawn at in a text box of
// `box` (device pixels) on `device`: each line as large as fits the width,
// none larger than one short line filling the box, the larger ones made
// smaller first when they are too tall together.
QList<double> legendLinePoints(const SheetCell &cell, const QSizeF &box, QPaintDevice *device);

// Paints the sheet at true size on the painter's device (a PDF writer or a
// printer), from the top left of its printable area. False, and nothing
// painted, when the page is too small for it.
bool paintLegendSheet(QPainter &painter, const LegendSheet &sheet);

// The sheet as a one-page A4 PDF, written atomically. Throws FileError.
void writeLegendSheetPdf(const QString &path, const LegendSheet &sheet);
