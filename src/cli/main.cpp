// vx63ctl: the command-line tool over the same core as the desktop program.
// The commands live in the ctl library, so tests can run them in-process.
#include "cli/CtlMain.h"

// Never called: vx63ctl has no sheet writer, and links no GUI library.
std::unique_ptr<QCoreApplication> makeGuiApplication(int &argc, char **argv)
{
    return std::make_unique<QCoreApplication>(argc, argv);
}

int main(int argc, char *argv[]) { return vx63ctlMain(argc, argv); }
