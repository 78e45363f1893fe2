#pragma once

#include "model/AppPaths.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

class SimulatedKeyboard;
struct LegendSheet;

// Paints the legend sheet into a PDF file; throws FileError. Only a program
// that links the painting (and so QtGui) has one.
using LegendSheetWriter = std::function<void(const QString &pdf, const LegendSheet &sheet)>;

// vx63ctl's exit statuses, one per kind of outcome; --help lists them.
enum CtlExit : int {
    CtlOk = 0,
    CtlNotAcknowledged = 1,   // the keyboard refused a command or did not answer it
    CtlUsage = 2,             // the command line is wrong
    CtlNoKeyboard = 3,        // no VX63 attached
    CtlNoAccess = 4,          // attached, but this user may not open it or another program has it
    CtlFileMissing = 5,       // the settings file does not exist
    CtlFileUnreadable = 6,    // it exists but cannot be read
    CtlFileMalformed = 7,     // it is not a settings file
    CtlCannotWrite = 8,       // the output, trace or state file, or standard output, cannot be written
    CtlDisconnected = 9,      // the keyboard went away during the command
    CtlDataFiles = 10,        // the program's own key tables or default.txt are unusable
    CtlCardReader = 11,       // a card reader answered: it has no keys to read or program
    CtlDiffers = 12,          // verify or diff: the two differ
};

// Where vx63ctl writes. Standard output takes bytes as they are (a settings
// file goes there with its CR LF line ends); standard error takes messages.
struct CtlConsole {
    // Returns the system's reason when the bytes could not all be written, or
    // the empty text.
    std::function<QString(const QByteArray &)> out;
    std::function<void(const QString &)> err;
    bool progress = false;  // standard error is a terminal: show a progress line
};

// True when the command line asks for the legend sheet, which is drawn with
// fonts: main() then makes a QGuiApplication (offscreen) instead of a
// QCoreApplication.
bool vx63CtlDrawsSheet(const QStringList &args);

// Runs one vx63ctl command line (the program name first) and returns its exit
// status. `paths` says where the key tables and default.txt are. `prepareSimulation`,
// when set, is called on the simulated keyboard before the command runs (tests
// use it to make the keyboard refuse or vanish).
// `sheetWriter`, when set, paints the legend sheet here; unset, "legends" is
// handed on to the program vx63ctl-sheet beside this one.
int runVx63Ctl(const QStringList &args, const AppPaths &paths, const CtlConsole &console,
               const std::function<void(SimulatedKeyboard &)> &prepareSimulation = {},
               const LegendSheetWriter &sheetWriter = {});
