#pragma once

#include "ctl/Vx63Ctl.h"

#include <QCoreApplication>

#include <memory>

// main() of vx63ctl and of vx63ctl-sheet. `sheetWriter` paints the legend
// sheet; without it, "legends" is handed on to vx63ctl-sheet, so that only that
// program loads the GUI libraries.
int vx63ctlMain(int argc, char *argv[], const LegendSheetWriter &sheetWriter = {});

// The painting program's application: a QGuiApplication. Defined by it alone.
std::unique_ptr<QCoreApplication> makeGuiApplication(int &argc, char **argv);
