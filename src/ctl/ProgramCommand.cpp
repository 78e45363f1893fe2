// program: the keyboard programmed from a settings file, as the utility's
// "ProgramAll" does.
#include "ctl/Command.h"
#include "ctl/Run.h"

#include "device/Programming.h"

#include <QDir>
#include <QTemporaryDir>

namespace {

const char ProgramHelp[] = R"~(Usage: vx63ctl program [--device D] [--verify] FILE
       vx63ctl program --each [--verify] FILE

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

--verify  then reads the keyboard back and compares it with FILE as "vx63ctl verify" does; each
          difference is one line, and the status is 12 when there is one (a refused command
          usually shows as one).
--each    programs every attached keyboard, one after the other, and prints one result line for
          each ("2  s2.txt  serial SIM2  failed (exit 1: ...)") and a summary; the status is the
          highest of theirs. Messages about one keyboard start with "keyboard N:".

Exit status as in "vx63ctl --help".
)~";

// The prescribed wait, then the keys, key-lock positions, amble fields, track options and volumes.
constexpr int ProgramCommands = KeyCount + KeyLockPositionCount + 8 + 4 + 2;

int program(Run &run, const CommandLine &line)
{
    const QString &file = line.files.first();
    Configuration toSend;
    if (const int r = run.loadSettings(file, toSend))
        return r;
    if (line.each)
        return run.each(file, toSend, true, line.verifyAfter);
    if (const int r = run.startChosen())
        return r;
    return run.programAndVerify(file, toSend, line.verifyAfter);
}

}  // namespace

int Run::program(const QString &file, const Configuration &config)
{
    // Programming writes the default settings file; vx63ctl keeps it out of
    // the utility's folder (FILE is the record), in a folder
    // of its own that goes with the run.
    QTemporaryDir scratch;
    if (!scratch.isValid())
        return fail(CtlCannotWrite, QStringLiteral("no temporary folder could be made (") + scratch.errorString() +
                                        QStringLiteral("). Check the space and rights of the temporary folder."));
    if (const int r = open(true))
        return r;
    AppContext &ctx = *m_ctx;
    ctx.paths.settingsFolder = scratch.path();
    ctx.config = config;
    // All of it comes from the file, so all of it is sent.
    ctx.ExtraLockPositionsKnown = true;
    ctx.ImageKnown = true;
    progress(QStringLiteral("Programming"), ProgramCommands);
    {
        Link::Sequence sequence(ctx.link);
        ctx.link.waitMs(100);
        programKeys(ctx);
        sendAmbleFields(ctx);
        sendTrackOptions(ctx);
        sendVolumes(ctx);
    }
    if (const int r = finishCommands(ProgramCommands, QStringLiteral("the keyboard holds only what it acknowledged.")))
        return r;
    const QString from = file == QLatin1String("-") ? StandardInputName : QDir::toNativeSeparators(file);
    done(QStringLiteral("Programmed the keyboard from ") + from + QStringLiteral(": ") +
         QString::number(m_watch->commands()) + QStringLiteral(" commands acknowledged."));
    return CtlOk;
}

extern const CtlCommand ProgramCommand = {"program", ProgramHelp, OptEach | OptVerify, 1, "the settings file", false, program};
