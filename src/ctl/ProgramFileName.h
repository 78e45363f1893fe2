#pragma once

#include <QString>

// The file name of the program `name` on this system: "vx63ctl-sheet" on
// Linux, "vx63ctl-sheet.exe" on Windows, which runs and tells programs apart
// by that extension (ProgramFileName_unix.cpp, ProgramFileName_win.cpp).
QString programFileName(const QString &name);
