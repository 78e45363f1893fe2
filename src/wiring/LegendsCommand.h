#pragma once

#include "model/AppPaths.h"
#include "sheet/LegendSheet.h"

#include <QString>

// "vx63ctl legends FILE -o SHEET.pdf": the legend sheet of a settings file
// and its companion legends file, as the desktop program prints it. Needs a
// QGuiApplication (fonts), no display and no keyboard. The geometry is
// checked by the caller (sheetGeometryProblem).
struct LegendsOutcome {
    int status = 0;   // a CtlExit
    QString message;  // what was done, or what went wrong and what to do
};
LegendsOutcome makeLegendSheetFile(const QString &settingsFile, const QString &pdfFile,
                                   const SheetGeometry &geometry, const AppPaths &paths);

// Reads "--insert=MM" or "--pitch=MM" values; false when `text` is not a number.
bool parseMillimetres(const QString &text, double &mm);
