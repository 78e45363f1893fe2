#pragma once

#include "ctl/Vx63Ctl.h"

#include <QCoreApplication>

#include <memory>

// The painting program's application, a QGuiApplication: made by it alone.
using GuiApplicationMaker = std::unique_ptr<QCoreApplication> (*)(int &argc, char **argv);

// main() of vx63ctl and of vx63ctl-sheet. `sheetWriter` paints the legend
// sheet, in the application `makeGui` makes; without them, "legends" is handed
// on to vx63ctl-sheet, so that only that program loads the GUI libraries.
int vx63ctlMain(int argc, char *argv[], const LegendSheetWriter &sheetWriter = {},
                GuiApplicationMaker makeGui = nullptr);
