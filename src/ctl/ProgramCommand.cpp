// program: the keyboard programmed from a settings file, as the utility's
// "ProgramAll" does.
#include "ctl/Command.h"
#include "ctl/Run.h"

#include "device/Programming.h"
#include "model/SettingsImage.h"

#include <QDir>
#include <QTemporaryDir>

namespace {

// Programs keyboards from a settings file. program has Run::loadToSend load and check the file. It
// then programs the chosen keyboard, or with --each it gives every attached keyboard its own lane
// through Run::each and returns the worst status. loadToSend refuses a volume over 128, and a
// silent settings block unless it is allowed; --keys-only skips both checks. Run::program makes a
// temporary settings folder and opens the link. It sends the keys, then the amble fields, track
// options and volumes, all within one link sequence, and reports through finishCommands.
const char ProgramHelp[] = R"~(Usage: vx63ctl program [--device D] [--verify] [--keys-only | --allow-empty-settings] FILE
       vx63ctl program --each [--verify] [--keys-only | --allow-empty-settings] FILE

Sends the settings file FILE ("-" for standard input) to the keyboard as the utility's "ProgramAll"
does: the 40 keys, key-lock positions 1 to 6 (without confirmations), the eight preamble and
postamble fields, the four track options of the settings block (Track1, Track2 and Track3 Enable,
CA Driver ID) and the buzzer and key-beep volumes. The other reader options are not sent.

The file is read whole before anything is sent: a malformed file, or one over 1 MB (a settings file
is about 5 KB), sends nothing. Every command is sent even when one is refused; the refused ones are
named at the end. When three commands in a row
get no answer at all, the keyboard has stopped answering and the run ends there. Unlike the
utility, vx63ctl does not write the default settings file "Mirel": FILE is the record of what was
sent. A progress line is shown when standard error is a terminal.

A settings block with every track off and both volumes 0 is what a configuration holds before it
has read a keyboard (a key layout turned into JSON and back, a file saved before "ReadAll"):
programming it would switch off the card reader and the beeps, so it is refused (exit 7) unless
--allow-empty-settings says that is meant. A volume over 128 is refused likewise.

--verify  then reads the keyboard back and compares it with FILE as "vx63ctl verify" does; each
          difference is one line, and the status is 12 when there is one (a refused command
          usually shows as one).
--each    programs every attached keyboard at once, each on a link of its own so the prescribed
          waits overlap, and then prints one result line for each in list order ("2  s2.txt
          serial SIM2  failed (exit 1: ...)") and a summary; the status is the highest of theirs.
          One keyboard's failure never stops another. Messages about one keyboard start with
          "keyboard N:". On a terminal one progress line stands for all of them.
--keys-only
          sends the 40 keys and key-lock positions 1 to 6 alone, as the utility's "Prog KB"
          does: no settings block. FILE may then also be a key layout such as default.txt.
--allow-empty-settings
          sends a settings block with every track off and both volumes 0 as it is.

Exit status as in "vx63ctl --help".
)~";

int program(Run &run, const CommandLine &line)
{
    GivenFile given;
    // The file is read and checked in full before any keyboard is opened, so a bad file sends
    // nothing.
    if (const int r = run.loadToSend(line.files.first(), line.allowEmptySettings, given))
        return r;
    if (line.each) {
        const bool verifyAfter = line.verifyAfter;
        // The per-keyboard total drives the shared progress line. With --verify it adds
        // ReadBackCommandCount minus one, which is the count readBack uses when it does not ask
        // for the firmware version.
        const int perKeyboard = (run.keysOnly ? KeysOnlyCommandCount : ProgramCommandCount) +
                                (verifyAfter ? ReadBackCommandCount - 1 : 0);
        const int worst = run.each(
            [&given, verifyAfter](Run &lane, const CtlDevice &device) {
                // Each lane is a Run of its own: a start failure returns at once and skips
                // programming for that keyboard only.
                const int r = lane.start(&device);
                return r ? r : lane.programAndVerify(given, verifyAfter);
            },
            perKeyboard, verifyAfter ? QStringLiteral("programmed and verified") : QStringLiteral("programmed"));
        if (verifyAfter)
            run.tellNotComparedAfter(worst, given);
        return worst;
    }
    if (const int r = run.startChosen())
        return r;
    return run.programAndVerify(given, line.verifyAfter);
}

}  // namespace

// A settings block that would silence the keyboard, or that no window could
// have made, is not sent unless the user says so.
int Run::loadToSend(const QString &file, bool emptyAllowed, GivenFile &given)
{
    // A key layout is accepted only with --keys-only. With keys-only no settings block is sent, so
    // the checks below are skipped.
    if (const int r = loadGiven(file, TakesSettingsFile | (keysOnly ? TakesKeyLayout : 0u), given))
        return r;
    if (keysOnly)
        return CtlOk;
    const auto &image = given.config.DeviceImage;
    // The volume is checked before silence, so a file that fails both is told about the volume.
    if (const QString problem = volumeProblem(image); !problem.isEmpty())
        return fail(CtlFileMalformed, QStringLiteral("%1: %2. Nothing was sent: set the volume in vx63-utility's "
                                                         "beep window, or program the keys alone with --keys-only.")
                                              .arg(given.name, problem));
    // --allow-empty-settings is the only way to send a block in which every track is off and both
    // volumes are 0.
    if (settingsBlockSilent(image) && !emptyAllowed)
        return fail(CtlFileMalformed,
                        QStringLiteral("%1 has every track off and both volumes 0, as a configuration that never read a "
                                       "keyboard holds: programming it would switch off the card reader and the beeps. "
                                       "Nothing was sent. Program the keys alone with --keys-only, or, when silence is "
                                       "what you want, add --allow-empty-settings.")
                            .arg(given.name));
    return CtlOk;
}

int Run::program(const GivenFile &given)
{
    // Programming writes the default settings file; vx63ctl keeps it out of
    // the utility's folder (FILE is the record), in a folder
    // of its own that goes with the run.
    QTemporaryDir scratch;
    // The temporary folder is removed when scratch goes out of scope at the end of this method.
    if (!scratch.isValid())
        return fail(CtlCannotWrite, QStringLiteral("no temporary folder could be made (") + scratch.errorString() +
                                        QStringLiteral("). Check the space and rights of the temporary folder."));
    if (const int r = open(true))
        return r;
    AppContext &ctx = *m_ctx;
    // Whatever programming writes to the settings folder goes into this run's temporary folder.
    ctx.paths.settingsFolder = scratch.path();
    ctx.config = given.config;
    // All of it comes from the file, so all of it is sent.
    ctx.ExtraLockPositionsKnown = true;
    ctx.ImageKnown = !keysOnly;
    const int total = keysOnly ? KeysOnlyCommandCount : ProgramCommandCount;
    // The progress callback is set before the first command, so the bar counts from the first
    // frame.
    progress(QStringLiteral("Programming"), total);
    {
        // The sequence covers every send and ends at the closing brace, before finishCommands
        // closes the link.
        Link::Sequence sequence(ctx.link);
        ctx.link.waitMs(100);
        programKeys(ctx);
        if (!keysOnly) {
            sendAmbleFields(ctx);
            sendTrackOptions(ctx);
            sendVolumes(ctx);
        }
    }
    // A disconnect, a stopped keyboard or any failed command ends the run here; the text passed in
    // tells the user what state the keyboard is left in.
    if (const int r = finishCommands(total, QStringLiteral("the keyboard holds only what it acknowledged.")))
        return r;
    // Joined, not filled in: a file's name may hold "%1".
    done(QStringLiteral("Programmed the keyboard from ") + given.name +
         (keysOnly ? QStringLiteral(" (keys and key-lock positions only)") : QString()) + QStringLiteral(": ") +
         QString::number(m_watch->commands()) + QStringLiteral(" commands acknowledged."));
    return CtlOk;
}

extern const CtlCommand ProgramCommand = {"program", ProgramHelp, OptEach | OptVerify | OptKeysOnly | OptAllowEmpty, 1, "the settings file", false, program};
