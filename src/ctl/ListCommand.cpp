// list: every attached VX63, numbered, to paste whole into a bug report.
#include "ctl/Command.h"
#include "ctl/Run.h"

#include "hid/HidapiDriver.h"
#include "wiring/DeviceList.h"

#include <algorithm>

namespace {

// Lists attached VX63 devices as numbered blocks. list gets the attached devices from
// Run::attached and narrows them to the one --device names through Run::choose. It then prints
// each device's index followed by its identity block, one block per device, joined by newlines.
// The status is CtlNoKeyboard when nothing is listed, CtlOk when any listed device is accessible,
// and CtlNoAccess otherwise.
const char ListHelp[] = R"~(Usage: vx63ctl list [--device D]

Lists every attached VX63 keyboard and card reader, one block each, to paste whole into a bug
report. A block starts with the device's number (what --device takes), its vendor:product id and
kind; then the device path and USB interface that take its commands, the report ids and lengths
used on them (from the device's report descriptor), its serial number and product name where it
has them, and whether it can be opened now. When this user may not open it, the block says how to
install the udev rule that allows it; when another program has it, the block names that program.
With --simulate, lists the simulated keyboards: each --simulate is one, its path is its state
file and its serial number SIM1, SIM2, ... in order. --device lists only the keyboard it names.

Exit status: 0 when at least one can be opened, 3 when none is attached, 4 when none can be opened.
)~";

int list(Run &run, const CommandLine &)
{
    std::vector<CtlDevice> devices;
    if (const int r = run.attached(devices))
        return r;
    if (!run.deviceWanted.isEmpty()) {
        CtlDevice chosen;
        if (const int r = run.choose(devices, chosen))
            return r;
        // With --device the list shrinks to the chosen device, so the status below depends on that
        // device alone.
        devices = {chosen};
    }
    if (devices.empty())
        return run.fail(CtlNoKeyboard, QStringLiteral("no VX63 keyboard or card reader is attached. Connect it by USB; "
                                                  "if it is connected, try another cable or port."));
    // One block per device, its number first.
    QStringList blocks;
    for (const CtlDevice &d : devices)
        blocks << QString::number(d.index) + QStringLiteral("  ") + identityBlock(d.identity);
    // Everything is printed before the status is worked out, so the blocks still appear when none
    // can be opened.
    run.put(blocks.join(u'\n').toUtf8());
    const bool usable = std::any_of(devices.begin(), devices.end(), [](const CtlDevice &d) { return d.accessible; });
    return usable ? CtlOk : CtlNoAccess;
}

}  // namespace

extern const CtlCommand ListCommand = {"list", ListHelp, 0, 0, "", false, list};
