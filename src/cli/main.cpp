// vx63ctl: the command-line tool over the same core as the desktop program.
// The commands live in the ctl library, so tests can run them in-process.
#include "cli/CtlMain.h"

int main(int argc, char *argv[]) { return vx63ctlMain(argc, argv); }
