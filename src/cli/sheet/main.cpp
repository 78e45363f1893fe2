// vx63ctl-sheet: vx63ctl with the legend sheet's painting, the one part that
// needs QtGui. vx63ctl hands "legends" on to it; the other commands never load
// the GUI libraries.
#include "cli/CtlMain.h"
#include "sheet/LegendSheet.h"

#include <QGuiApplication>

int main(int argc, char *argv[])
{
    return vx63ctlMain(
        argc, argv, [](const QString &pdf, const LegendSheet &sheet) { writeLegendSheetPdf(pdf, sheet); },
        [](int &count, char **values) -> std::unique_ptr<QCoreApplication> {
            return std::make_unique<QGuiApplication>(count, values);
        });
}
