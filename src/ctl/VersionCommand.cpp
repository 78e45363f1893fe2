// version: the firmware version text.
#include "ctl/Command.h"
#include "ctl/Run.h"

#include "device/Readback.h"

namespace {

const char VersionHelp[] = R"~(Usage: vx63ctl version [--device D]

Prints the firmware version text of the attached keyboard or card reader.

Exit status: 0, or 1 when the keyboard did not answer the query fully; then nothing is printed
(see "vx63ctl --help").
)~";

int version(Run &run, const CommandLine &)
{
    if (const int r = run.startChosen())
        return r;
    // Keys are not needed, so a card reader may answer too, as the help says.
    if (const int r = run.open(false))
        return r;
    readFirmwareVersion(run.context());
    // One command is expected. When it was not fully answered, that status comes back and nothing
    // is printed.
    if (const int r = run.finishCommands(1, QStringLiteral("no version was read.")))
        return r;
    run.out(run.context().FirmwareVersionText);
    return CtlOk;
}

}  // namespace

extern const CtlCommand VersionCommand = {"version", VersionHelp, 0, 0, "", false, version};
