/*
 * Implements the vx63ctl command line. runVx63Ctl makes one Run and hands the arguments to
 * runCommand, which takes the driver options, sorts out help, -o and the operands, checks them
 * against the command and, for program, reads the settings file before anything is opened.
 * Run::start then builds the DriverStack and the AppContext and hooks a CommandWatch to the link.
 * Each command opens the link and sends its commands, and finishCommands turns the watch's record,
 * the link's state and the prompter's messages into notes and an exit status. Run::finish comes
 * last and turns unwritten trace, memory or standard output into CtlCannotWrite.
 */
#include "wiring/Vx63Ctl.h"

#include "device/AppContext.h"
#include "device/Programming.h"
#include "device/Readback.h"
#include "hid/HidapiDriver.h"
#include "model/ConfigurationFiles.h"
#include "model/FileError.h"
#include "model/FileRead.h"
#include "sim/SimulatedKeyboard.h"
#include "wiring/CommandWatch.h"
#include "wiring/DeviceList.h"
#include "wiring/DriverStack.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <memory>
#include <optional>

namespace {

// Printed through globalHelp, which adds the description of this copy's paths, for "help", for
// "--help" without a command, and for "-h".
const char GlobalHelp[] = R"(Usage: vx63ctl [--simulate[=STATE_FILE]] [--simulate-as=IDENTITY] [--trace FILE] COMMAND [ARGUMENTS]

Lists, reads back and programs VX63 point-of-sale keyboards.

Commands:
  list             the VX63 keyboards and card readers attached, and whether you may open them
  version          the keyboard's firmware version
  read [-o FILE]   read the keyboard back into a settings file (standard output without -o)
  program FILE     program the keyboard from a settings file ("-": standard input), as the utility's
                   "ProgramAll" does
  help [COMMAND]   this help, or a command's ("vx63ctl COMMAND --help" too)

Options:
  --simulate[=STATE_FILE]  use the built-in simulated keyboard instead of a real one; its memory is
                           kept in STATE_FILE (a settings file, made on the first change) between
                           runs; without a file it starts afresh each time
  --simulate-as=IDENTITY   the simulated keyboard answers as one of its four USB identities
                           (implies --simulate): keyboard (076c:0102, the default),
                           keyboard-early (1900:2000), reader (076c:0002, the card reader
                           alone) or sibling-reader (076c:0001)
  --trace FILE             append every report sent and received to FILE, in hex, each line with
                           the milliseconds since the start
  -h, --help               show help

Exit status:
  0   done: the keyboard acknowledged every command
  1   the keyboard refused a command or did not answer it fully (each one is named), or stopped
      answering (three commands in a row without an answer end the run)
  2   the command line is wrong
  3   no VX63 keyboard is attached
  4   a VX63 is attached but cannot be opened: this user may not (install packaging/70-vx63.rules),
      or another program has it (the message names it)
  5   the settings file does not exist
  6   the settings file cannot be read
  7   the settings file is malformed (the message names the line)
  8   a file cannot be written (-o FILE, --trace FILE, the --simulate state file, or standard output)
  9   the keyboard was disconnected during the command
  10  the program's own key tables or default.txt are missing or damaged
  11  the device attached is a card reader, which has no keys to read or program
)";

// The help ends with where this copy's files are.
QByteArray globalHelp(const AppPaths &paths) { return GlobalHelp + (u'\n' + paths.describe()).toLocal8Bit(); }

const char ListHelp[] = R"(Usage: vx63ctl list

Lists every attached VX63 keyboard and card reader, one block each, to paste whole into a bug
report: its vendor:product id and kind, the device path and USB interface that take its commands,
the report ids and lengths used on them (from the device's report descriptor), its serial number
and product name where it has them, and whether it can be opened now. When this user may not open
it, the block says how to install the udev rule that allows it; when another program has it, the
block names that program. With --simulate, lists the simulated keyboard.

Exit status: 0 when at least one can be opened, 3 when none is attached, 4 when none can be opened.
)";

const char VersionHelp[] = R"(Usage: vx63ctl version

Prints the firmware version text of the attached keyboard or card reader.

Exit status: 0, or 1 when the keyboard did not answer the query fully; then nothing is printed
(see "vx63ctl --help").
)";

const char ReadHelp[] = R"(Usage: vx63ctl read [-o FILE]

Reads back the 40 keys, key-lock positions 1 to 4, the firmware version and the 128-byte settings
block, and writes them as a settings file (404 lines, CR LF, as the utility saves them) to FILE, or
to standard output without -o or with "-o -". The firmware version is not part of a settings file:
it is printed as a note (on standard output with -o, on a terminal's standard error without).

The keyboard cannot be asked for key-lock positions 5 and 6, so the file takes them from
default.txt in the program's folder, as the utility holds them after a read-back, and a note says
so. Program a keyboard from a file you keep, not from a read-back, when positions 5 and 6 matter.

Nothing is written unless the keyboard answered every query, so an earlier FILE is never replaced
by a partial read. Exit status as in "vx63ctl --help".
)";

const char ProgramHelp[] = R"(Usage: vx63ctl program FILE

Sends the settings file FILE ("-" for standard input) to the keyboard as the utility's "ProgramAll"
does: the 40 keys, key-lock positions 1 to 6 (without confirmations), the eight preamble and
postamble fields, the four track options of the settings block (Track1, Track2 and Track3 Enable,
CA Driver ID) and the buzzer and key-beep volumes. The other reader options are not sent.

The file is read whole before anything is sent: a malformed file, or one over 1 MB (a settings file
is about 5 KB), sends nothing. Every command is sent even when one is refused; the refused ones are
named at the end. When three commands in a row get no answer at all, the keyboard has stopped
answering and the run ends there. Unlike the utility, vx63ctl does not write the default settings
file "Mirel": FILE is the record of what was sent.
A progress line is shown when standard error is a terminal. Exit status as in "vx63ctl --help".
)";

// What "-" stands for in `program -`.
const QString StandardInputName = QStringLiteral("standard input");

// The expected total for a program run, used in the progress line and the closing messages: keys,
// every key-lock position, the eight preamble and postamble fields, four track options and two
// volumes. With KeyCount 40 and KeyLockPositionCount 6 it would be 60.
constexpr int ProgramCommands = KeyCount + KeyLockPositionCount + 8 + 4 + 2;
// The total for a read: the keys, key-lock positions 1 to 4, the firmware version and the settings
// block.
constexpr int ReadCommands = KeyCount + 4 + 1 + 1;

// Messages go to standard error after the run; waits sleep.
class ConsolePrompter : public Prompter {
public:
    // Every text is kept for finishCommands, which prints it after the run; no dialog is shown,
    // and a question gets its declining answer.
    Answer message(const QString &text, const QString &, MessageIcon, MessageButtons buttons) override
    {
        messages << text;
        // No question is asked on these paths; if one were, the safe answer.
        switch (buttons) {
        case MessageButtons::Ok:
            return Answer::Ok;
        case MessageButtons::YesNo:
            return Answer::No;
        case MessageButtons::YesNoCancel:
            return Answer::Cancel;
        }
        // Reached only for a `buttons` value outside the three cases.
        return Answer::Ok;
    }
    // Events are processed only when an application object exists; a wait of zero or less
    // processes them without sleeping.
    void pumpEvents(int ms) override
    {
        if (QCoreApplication::instance())
            QCoreApplication::processEvents();
        if (ms > 0)
            QThread::msleep(ulong(ms));
    }

    QStringList messages;
};

// The state of one run. start must succeed before list, version, read or program is called, and
// finish is applied to whatever status comes back.
class Run {
public:
    Run(const AppPaths &paths, const CtlConsole &console) : m_paths(paths), m_console(console) {}

    // The progress line is cleared first, so the error does not end up after its text. The status
    // is returned so that callers can write `return fail(...)`.
    int fail(int status, const QString &text)
    {
        endProgress();
        m_console.err(QStringLiteral("vx63ctl: ") + oneLine(text) + u'\n');
        return status;
    }
    // Every command-line mistake exits with CtlUsage and points to the global help.
    int usage(const QString &text)
    {
        return fail(CtlUsage, text + QStringLiteral(". Run \"vx63ctl --help\" for how to use it."));
    }
    void note(const QString &text) { m_console.err(QStringLiteral("vx63ctl: ") + oneLine(text) + u'\n'); }
    void out(const QString &text) { put((text + u'\n').toLocal8Bit()); }
    // Standard output; the first failure is kept for the end of the run.
    void put(const QByteArray &bytes)
    {
        const QString problem = m_console.out(bytes);
        if (m_outProblem.isEmpty())
            m_outProblem = problem;
    }
    // The status of the run, once what it wrote is known to be written.
    int finish(int status);

    int start(const DriverOptions &options, const std::function<void(SimulatedKeyboard &)> &prepare);
    int open(bool keysNeeded);
    int finishCommands(int total, const QString &whatWasLeft);

    int list();
    int version();
    int read(const QString &outFile);
    int loadSettings(const QString &file, Configuration &config);
    int program(const QString &file, const Configuration &config);

    // Only when the console wants progress and start has made the watch. Each command the watch
    // counts rewrites the same terminal line, which begins with '\r'; for example "Reading the
    // keyboard: 12 of ReadCommands commands ".
    void progress(const QString &what, int total)
    {
        if (!m_console.progress || !m_watch)
            return;
        m_watch->setOnCommand([this, what, total](int n) {
            m_console.err(u'\r' + what + QStringLiteral(" the keyboard: ") + QString::number(n) +
                          QStringLiteral(" of ") + QString::number(total) + QStringLiteral(" commands "));
            m_progressShown = true;
        });
    }
    void endProgress()
    {
        // Sixty spaces blank the progress line and the second '\r' returns to its start, but only
        // when one was drawn.
        if (m_progressShown)
            m_console.err(u'\r' + QString(60, u' ') + u'\r');
        m_progressShown = false;
    }

private:
    int fileProblem(const FileError &e, const DriverOptions &options);
    int writeProblems();
    // False before start has made the context.
    bool linkLost() const { return m_ctx && m_ctx->link.driver().linkLost(); }

    AppPaths m_paths;
    const CtlConsole &m_console;
    // Members are destroyed in reverse order, so m_ctx goes before m_watch, whose pointer its link
    // callback holds, and before m_stack, whose driver it uses; m_ctx has to stay declared after
    // both.
    std::unique_ptr<DriverStack> m_stack;
    std::unique_ptr<CommandWatch> m_watch;
    ConsolePrompter m_prompter;
    std::unique_ptr<AppContext> m_ctx;
    bool m_progressShown = false;
    QString m_outProblem;
    // Set once the write problems have been reported, so that the calls from start, finishCommands
    // and finish print them only once.
    bool m_writeProblemsTold = false;
};

int Run::fileProblem(const FileError &e, const DriverOptions &options)
{
    if (!options.traceFile.isEmpty() && e.file() == options.traceFile)
        return fail(CtlCannotWrite, QStringLiteral("the trace file ") + e.message() +
                                        QStringLiteral(". Choose a file you may write to."));
    if (!options.stateFile.isEmpty() && e.file() == options.stateFile) {
        const QString file = QStringLiteral("the simulated keyboard's state file ") + e.message();
        if (fileIsAbsent(options.stateFile))
            return fail(CtlCannotWrite, file + QStringLiteral(". Choose a folder you may write to."));
        if (e.line() == 0)
            return fail(CtlFileUnreadable, file + QStringLiteral(". Check that it is a settings file you may read."));
        return fail(CtlFileMalformed,
                    file + QStringLiteral(". It is left as it is: mend that line, or name another file."));
    }
    return fail(CtlDataFiles, e.message() + QStringLiteral(". The program's own data files are damaged; install it again."));
}

// The trace or the simulated keyboard's memory could not be written: the run
// fails, whatever the keyboard did, and says so once.
int Run::writeProblems()
{
    // There is nothing to report before start has built the stack, or after the problems have
    // already been told.
    if (!m_stack || m_writeProblemsTold)
        return CtlOk;
    const QStringList problems = m_stack->writeProblems();
    if (problems.isEmpty())
        return CtlOk;
    m_writeProblemsTold = true;
    // Every problem but the last is a note, and the last is the failing message, so the final line
    // carries the status. With two problems, the first is a note and the second goes to fail.
    for (qsizetype i = 0; i + 1 < problems.size(); ++i)
        note(problems[i]);
    return fail(CtlCannotWrite, problems.last());
}

// Write problems are looked for only after success, because a failed run has already given its
// reason. A standard output failure overrides only CtlOk and CtlNotAcknowledged: a run with one
// refused command whose output was lost ends with CtlCannotWrite, while CtlDisconnected and the
// others keep their status.
int Run::finish(int status)
{
    if (status == CtlOk)
        status = writeProblems();
    if (!m_outProblem.isEmpty() && (status == CtlOk || status == CtlNotAcknowledged)) {
        return fail(CtlCannotWrite, QStringLiteral("standard output could not be written (") + m_outProblem +
                                        QStringLiteral("): what this command printed there is lost or incomplete."));
    }
    return status;
}

// Both loads share one try, so a FileError from either goes to fileProblem. The stack is given no
// tables and loads its own when simulating; `tables` is the copy the context uses to describe
// frames.
int Run::start(const DriverOptions &options, const std::function<void(SimulatedKeyboard &)> &prepare)
{
    KeyTables tables;
    try {
        m_stack = std::make_unique<DriverStack>(options, m_paths);
        loadKeyTables(m_paths, tables);
    } catch (const FileError &e) {
        return fileProblem(e, options);
    }
    // Write problems are told at the end of the command, as its outcome. A
    // trace that cannot be written stops the run before the keyboard is touched.
    m_stack->setOnWriteProblem([](const QString &) {});
    if (const int r = writeProblems())
        return r;
    // `prepare` runs only on a simulated keyboard, before the context is made and any command is
    // sent.
    if (prepare && m_stack->simulated())
        prepare(*m_stack->simulated());
    m_watch = std::make_unique<CommandWatch>();
    m_ctx = std::make_unique<AppContext>(m_stack->driver(), m_prompter, m_paths);
    m_ctx->tables = tables;
    // Every command result the link reports reaches the watch, which gives the progress counts,
    // the acknowledged count and the failures.
    m_ctx->link.setOnCommand([watch = m_watch.get()](const CommandResult &r) { watch->record(r); });
    return CtlOk;
}

int Run::open(bool keysNeeded)
{
    // When startLink fails, a non-empty openProblem means a keyboard was found but could not be
    // opened, which is CtlNoAccess; an empty one means none was found.
    if (!startLink(*m_ctx)) {
        const QString problem = m_ctx->link.driver().openProblem();
        if (!problem.isEmpty())
            return fail(CtlNoAccess, problem);
        return fail(CtlNoKeyboard, QStringLiteral("no VX63 keyboard found. Connect it by USB and try again "
                                                  "(\"vx63ctl list\" shows what is attached)."));
    }
    // read and program pass true, so a card reader of either kind is closed and refused; version
    // passes false and works on a reader too.
    if (keysNeeded && (m_ctx->link.MsrOnlyFlag || m_ctx->link.SiblingReaderFlag)) {
        m_ctx->link.close();
        return fail(CtlCardReader, QStringLiteral("the device attached is a VX63 card reader, which has no keys to "
                                                  "read or program. Set its reader options in vx63-utility."));
    }
    return CtlOk;
}

// Closes the link and says what went wrong: the keyboard gone, commands
// refused or unanswered, or a trace or memory file not written. `whatWasLeft`
// tells the user what state that leaves.
int Run::finishCommands(int total, const QString &whatWasLeft)
{
    // Taken before the link is closed. Then the order of checks sets the status: disconnection
    // first, then stopped answering, then each failed command as a note, then write problems, and
    // last the count of failures.
    const bool lost = linkLost();
    m_ctx->link.close();
    endProgress();
    if (lost) {
        return fail(CtlDisconnected, QStringLiteral("the keyboard was disconnected after ") +
                                         QString::number(m_watch->acknowledged()) + QStringLiteral(" of ") +
                                         QString::number(total) + QStringLiteral(" commands; ") + whatWasLeft +
                                         QStringLiteral(" Connect it again and run the command again."));
    }
    if (m_ctx->link.stoppedAnswering()) {
        // One line for the whole run, as the utility shows one message.
        return fail(CtlNotAcknowledged,
                    QStringLiteral("the keyboard stopped answering: three commands in a row got no answer, after %1 "
                                   "of %2 commands were acknowledged, so the rest was not sent; %3 Check the "
                                   "keyboard and its cable, and run the command again.")
                        .arg(QString::number(m_watch->acknowledged()), QString::number(total), whatWasLeft));
    }
    for (const QString &m : std::as_const(m_prompter.messages)) {
        // "Bad Acknowledge" is left out because each refused or unanswered command is named, with
        // its frame, below.
        if (m != QLatin1String("Bad Acknowledge"))
            note(m);
    }
    const auto &failures = m_watch->failures();
    for (const CommandWatch::Failure &f : failures) {
        const QString what = describeFrame(m_ctx->tables, f.frame);
        switch (f.outcome) {
        case CommandOutcome::Refused:
            note(QStringLiteral("the keyboard refused %1 (sent %2, answered %3).")
                     .arg(what, frameHex(f.frame), QString::number(f.answer, 16).rightJustified(2, u'0').toUpper()));
            break;
        case CommandOutcome::DataMissing:
            note(QStringLiteral("the keyboard acknowledged %1 but its data never came (sent %2).")
                     .arg(what, frameHex(f.frame)));
            break;
        // Any other outcome is reported as no answer.
        default:
            note(QStringLiteral("the keyboard did not answer %1 (sent %2).").arg(what, frameHex(f.frame)));
            break;
        }
    }
    if (const int r = writeProblems())
        return r;
    if (failures.empty())
        return CtlOk;
    return fail(CtlNotAcknowledged, QString::number(failures.size()) + QStringLiteral(" of ") +
                                        QString::number(m_watch->commands()) +
                                        QStringLiteral(" commands were not acknowledged; ") + whatWasLeft +
                                        QStringLiteral(" Check the keyboard and run the command again."));
}

int Run::list()
{
    std::vector<AttachedKeyboard> found;
    // The simulated driver is opened as each identity in turn; an open that returns 1 counts as
    // attached and is closed at once. Each block is marked "(simulated)" and can be opened.
    if (m_stack->simulated()) {
        UsbDriver &d = m_stack->driver();
        for (const KeyboardIdentity &id : KeyboardIdentities) {
            if (d.open(id.vendorId, id.productId) == 1) {
                d.close();
                AttachedKeyboard k;
                k.vendorId = id.vendorId;
                k.productId = id.productId;
                k.kind = QString::fromLatin1(id.kind);
                k.path = QStringLiteral("(simulated)");
                k.accessible = true;
                found.push_back(k);
            }
        }
    } else {
        found = HidapiDriver::listAttachedKeyboards();
    }
    if (found.empty())
        return fail(CtlNoKeyboard, QStringLiteral("no VX63 keyboard or card reader is attached. Connect it by USB; "
                                                  "if it is connected, try another cable or port."));
    QStringList blocks;
    for (const AttachedKeyboard &k : found)
        blocks << identityBlock(k);
    m_console.out(blocks.join(u'\n').toLocal8Bit());
    // Success needs only one keyboard that can be opened; when all are found but none can be, the
    // status is CtlNoAccess.
    const bool usable = std::any_of(found.begin(), found.end(), [](const AttachedKeyboard &k) { return k.accessible; });
    return usable ? CtlOk : CtlNoAccess;
}

int Run::version()
{
    // open(false) lets a card reader answer too. The version is printed only when its single
    // command went through, so a partial answer prints nothing.
    if (const int r = open(false))
        return r;
    readFirmwareVersion(*m_ctx);
    if (const int r = finishCommands(1, QStringLiteral("no version was read.")))
        return r;
    out(m_ctx->FirmwareVersionText);
    return CtlOk;
}

int Run::read(const QString &outFile)
{
    Configuration config;
    try {
        // Positions 5 and 6 cannot be read back; they keep default.txt's.
        loadDefaultConfiguration(m_paths, config);
    } catch (const FileError &e) {
        return fail(CtlDataFiles,
                    e.message() + QStringLiteral(". The program's own data files are damaged; install it again."));
    }
    if (const int r = open(true))
        return r;
    AppContext &ctx = *m_ctx;
    ctx.config = config;
    // A key whose answer holds no definition leaves its record alone; mark
    // the records to tell those apart afterwards.
    for (int k = 1; k <= KeyCount; ++k)
        ctx.config.KeyTable[k].KeyNumber = -1;
    progress(QStringLiteral("Reading"), ReadCommands);
    {
        Link::Sequence sequence(ctx.link);
        readAllKeys(ctx);
        readFirmwareVersion(ctx);
        readDeviceImage(ctx);
    }
    // Any failure returns here, before the output is produced, so no file is written from a
    // partial read.
    if (const int r = finishCommands(ReadCommands, QStringLiteral("nothing was written.")))
        return r;
    for (int k = 1; k <= KeyCount; ++k) {
        if (ctx.config.KeyTable[k].KeyNumber == -1) {
            ctx.config.KeyTable[k] = config.KeyTable[k];
            note(QStringLiteral("key ") + QString::number(k) +
                 QStringLiteral(" holds no definition on the keyboard; the file gives it default.txt's."));
        }
    }
    // Said once the file is out, so a failed write stays one line.
    const QString positionsNote =
        QStringLiteral("key-lock positions 5 and 6 cannot be read back; the file gives them default.txt's.");
    const QString firmware = QStringLiteral("firmware \"") + ctx.FirmwareVersionText + u'"';
    // An empty name or "-" sends the file to standard output. The firmware note appears only when
    // progress is shown, meaning standard error is a terminal, and the positions note only when
    // the output was written.
    if (outFile.isEmpty() || outFile == QLatin1String("-")) {
        put(settingsFileBytes(ctx.config));
        if (m_console.progress)
            note(QStringLiteral("read the keyboard, ") + firmware + u'.');
        if (m_outProblem.isEmpty())
            note(positionsNote);
        return CtlOk;
    }
    try {
        // A write failure gives CtlCannotWrite with the file's own message; the summary line below
        // goes to standard output only after a successful write.
        writeSettingsFile(outFile, ctx.config);
    } catch (const FileError &e) {
        return fail(CtlCannotWrite, e.message() + QStringLiteral(". Choose a file you may write to."));
    }
    out(QStringLiteral("Read the keyboard (") + firmware + QStringLiteral(") into ") + QDir::toNativeSeparators(outFile) +
        u'.');
    if (m_outProblem.isEmpty())
        note(positionsNote);
    return CtlOk;
}

// The file to send is read whole before the keyboard is touched: a bad one
// sends nothing. "-" is standard input.
int Run::loadSettings(const QString &file, Configuration &config)
{
    const bool standardInput = file == QLatin1String("-");
    // "-" skips the existence check and is read from stdin. A file that is absent is reported
    // before any attempt to read it.
    if (!standardInput && fileIsAbsent(file))
        return fail(CtlFileMissing, QStringLiteral("the settings file ") + QDir::toNativeSeparators(file) +
                                        QStringLiteral(" does not exist. Check its name and folder."));
    try {
        if (standardInput) {
            QFile in;
            if (!in.open(stdin, QIODevice::ReadOnly))
                throw FileError(StandardInputName, 0, QStringLiteral("cannot be read (") + in.errorString() + u')');
            config = parseSettingsFile(readTextFile(in, StandardInputName), StandardInputName);
        } else {
            config = readSettingsFile(file);
        }
    } catch (const FileError &e) {
        if (e.line() == 0)
            return fail(CtlFileUnreadable, QStringLiteral("the settings file ") + e.message() +
                                               QStringLiteral(". Check that it is a settings file you may read."));
        return fail(CtlFileMalformed, e.message() + QStringLiteral(". Nothing was sent: mend that line, or use a file "
                                                                   "the utility saved or \"vx63ctl read\" wrote."));
    }
    return CtlOk;
}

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
    // Programming writes its default settings file into the scratch folder rather than the
    // utility's settings folder.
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
    out(QStringLiteral("Programmed the keyboard from ") + from + QStringLiteral(": ") +
        QString::number(m_watch->commands()) + QStringLiteral(" commands acknowledged."));
    return CtlOk;
}

// Returns null for any name that is not a command, and runCommand uses that to reject unknown
// commands.
const char *helpOf(const QString &command)
{
    if (command == QLatin1String("list"))
        return ListHelp;
    if (command == QLatin1String("version"))
        return VersionHelp;
    if (command == QLatin1String("read"))
        return ReadHelp;
    if (command == QLatin1String("program"))
        return ProgramHelp;
    return nullptr;
}

int runCommand(Run &run, const QStringList &args, const AppPaths &paths,
               const std::function<void(SimulatedKeyboard &)> &prepareSimulation)
{
    QStringList a = args;
    DriverOptions options;
    QString error;
    // The driver options are taken from the full list, program name included, before anything
    // else; the name is then dropped.
    if (!takeDriverOptions(a, options, error))
        return run.usage(error);
    if (!a.isEmpty())
        a.removeFirst();  // the program name

    // Options and arguments; after "--" everything is an argument.
    bool help = false, endOfOptions = false;
    QString command, outFile;
    bool outGiven = false;
    QStringList operands;
    // A lone "-" is not an option, because of the size check, so "program -" reads standard input;
    // after "--" every word, even "-h", is the command or an operand.
    for (qsizetype i = 0; i < a.size(); ++i) {
        const QString &s = a[i];
        if (!endOfOptions && s == QLatin1String("--")) {
            endOfOptions = true;
        } else if (!endOfOptions && (s == QLatin1String("-h") || s == QLatin1String("--help"))) {
            help = true;
        } else if (!endOfOptions && (s == QLatin1String("-o") || s == QLatin1String("--output"))) {
            if (i + 1 >= a.size())
                return run.usage(s + QStringLiteral(" needs a file name"));
            outFile = a[++i];
            outGiven = true;
        } else if (!endOfOptions && s.startsWith(QLatin1String("--output="))) {
            // "--output=" is 9 characters, so "--output=a.txt" gives "a.txt"; a bare "--output="
            // gives an empty name, which the check after parsing rejects.
            outFile = s.mid(9);
            outGiven = true;
        } else if (!endOfOptions && s.startsWith(u'-') && s.size() > 1) {
            return run.usage(QStringLiteral("unknown option \"%1\"").arg(s));
        } else if (command.isEmpty()) {
            command = s;
        } else {
            operands << s;
        }
    }

    // "-h" or "--help" without a command prints the global help; with no command and no help flag
    // the call is a usage error.
    if (command.isEmpty()) {
        if (help) {
            run.put(globalHelp(paths));
            return CtlOk;
        }
        return run.usage(QStringLiteral("no command given"));
    }
    if (command == QLatin1String("help")) {
        if (operands.isEmpty()) {
            run.put(globalHelp(paths));
            return CtlOk;
        }
        if (const char *h = helpOf(operands.first())) {
            run.put(h);
            return CtlOk;
        }
        return run.usage(QStringLiteral("there is no command \"%1\"").arg(operands.first()));
    }
    const char *commandHelp = helpOf(command);
    if (!commandHelp)
        return run.usage(QStringLiteral("there is no command \"%1\"").arg(command));
    // "COMMAND --help" prints that command's help before its operands are checked, so "read x
    // --help" still shows help.
    if (help) {
        run.put(commandHelp);
        return CtlOk;
    }

    const bool isRead = command == QLatin1String("read"), isProgram = command == QLatin1String("program");
    if (outGiven && !isRead)
        return run.usage(QStringLiteral("-o belongs to \"read\" only"));
    if (outGiven && outFile.isEmpty())
        return run.usage(QStringLiteral("-o needs a file name"));
    if (isProgram && operands.size() != 1)
        return run.usage(operands.isEmpty() ? QStringLiteral("program needs the settings file to send")
                                            : QStringLiteral("program takes one settings file"));
    if (!isProgram && !operands.isEmpty())
        return run.usage(QStringLiteral("%1 takes no file name (\"%2\")").arg(command, operands.first()));

    Configuration toSend;
    // The settings file is read before start, so a missing or bad file exits before the driver
    // stack, trace or simulation is set up.
    if (isProgram) {
        if (const int r = run.loadSettings(operands.first(), toSend))
            return r;
    }

    // A command other than list, version or read is program here, since helpOf has already
    // rejected unknown names.
    if (const int r = run.start(options, prepareSimulation))
        return r;
    if (command == QLatin1String("list"))
        return run.list();
    if (command == QLatin1String("version"))
        return run.version();
    if (isRead)
        return run.read(outFile);
    return run.program(operands.first(), toSend);
}

}  // namespace

int runVx63Ctl(const QStringList &args, const AppPaths &paths, const CtlConsole &console,
               const std::function<void(SimulatedKeyboard &)> &prepareSimulation)
{
    Run run(paths, console);
    // finish runs on every status, including usage errors and help, so a failed write of help text
    // to standard output also ends with CtlCannotWrite.
    return run.finish(runCommand(run, args, paths, prepareSimulation));
}
