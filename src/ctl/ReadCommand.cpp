// read: the keyboard read back into a settings file.
#include "ctl/Command.h"
#include "ctl/Run.h"

#include "model/ConfigurationFiles.h"
#include "model/FileError.h"

#include <QDir>

namespace {

// Reads a keyboard back into a settings file. read first refuses an output that notStateFile
// rejects, then opens the chosen keyboard. Run::readKeyboard fills a configuration, and only a
// complete read reaches the write. The settings file goes to standard output or to FILE. The
// firmware note and the note about key-lock positions 5 and 6 follow it.
const char ReadHelp[] = R"~(Usage: vx63ctl read [--device D] [-o FILE]

Reads back the 40 keys, key-lock positions 1 to 4, the firmware version and the 128-byte settings
block, and writes them as a settings file (404 lines, CR LF, as the utility saves them) to FILE, or
to standard output without -o or with "-o -". The firmware version is not part of a settings file:
it is printed as a note (on standard output with -o, on a terminal's standard error without).

The keyboard cannot be asked for key-lock positions 5 and 6, so the file takes them from
default.txt in the program's folder, as the utility holds them after a read-back, and a note says
so. Program a keyboard from a file you keep, not from a read-back, when positions 5 and 6 matter.

Nothing is written unless the keyboard answered every query, so an earlier FILE is never replaced
by a partial read. Exit status as in "vx63ctl --help".
)~";

int read(Run &run, const CommandLine &line)
{
    if (const int r = run.notStateFile(line.outFile))
        return r;
    if (const int r = run.startChosen())
        return r;
    Configuration config;
    if (const int r = run.readKeyboard(config))
        return r;
    // Said once the file is out, so a failed write stays one line.
    const QString positionsNote =
        QStringLiteral("key-lock positions 5 and 6 cannot be read back; the file gives them default.txt's.");
    const QString firmware = QStringLiteral("firmware \"") + run.context().FirmwareVersionText + u'"';
    // Without -o, or with "-o -", the settings file itself is the standard output, so the firmware
    // is reported as a note on standard error.
    if (line.outFile.isEmpty() || line.outFile == QLatin1String("-")) {
        run.put(settingsFileBytes(config));
        // The firmware note on this path appears only when progress is shown, that is on a
        // terminal's standard error.
        if (run.showsProgress())
            run.note(QStringLiteral("read the keyboard, ") + firmware + u'.');
        // The positions note is left out when standard output was not written whole, and under
        // --quiet.
        if (run.outputIntact() && !run.quiet)
            run.note(positionsNote);
        return CtlOk;
    }
    try {
        writeSettingsFile(line.outFile, config);
    } catch (const FileError &e) {
        return run.fail(CtlCannotWrite, e.message() + QStringLiteral(". Choose a file you may write to."));
    }
    // With -o, the firmware goes into done's line on standard output, which done suppresses under
    // --quiet, inside --each or with JSON results.
    run.done(QStringLiteral("Read the keyboard (") + firmware + QStringLiteral(") into ") + QDir::toNativeSeparators(line.outFile) +
         u'.');
    if (run.outputIntact() && !run.quiet)
        run.note(positionsNote);
    return CtlOk;
}


}  // namespace

extern const CtlCommand ReadCommand = {"read", ReadHelp, OptOutput, 0, "", false, read};
