#include "ctl/Vx63Ctl.h"

#include "device/AppContext.h"
#include "device/Programming.h"
#include "device/Readback.h"
#include "model/ConfigurationFiles.h"
#include "model/FileError.h"
#include "model/FileRead.h"
#include "sim/SimulatedKeyboard.h"
#include "wiring/CommandWatch.h"
#include "wiring/DeviceList.h"
#include "ctl/Progress.h"
#include "ctl/Run.h"
#include "wiring/DriverStack.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <memory>

namespace {

const char GlobalHelp[] = R"~(Usage: vx63ctl [OPTIONS] COMMAND [ARGUMENTS]

Lists, reads back, programs, verifies and shows VX63 point-of-sale keyboards and their settings files.

Commands:
  list                    the VX63 keyboards and card readers attached, numbered, and whether you may
                          open them
  version                 the keyboard's firmware version
  read [-o FILE]          read the keyboard back into a settings file (standard output without -o)
  program [--verify] FILE program the keyboard from a settings file ("-": standard input), as the
                          utility's "ProgramAll" does; --verify reads it back afterwards and compares
  program --each FILE     program every attached keyboard, one after the other (--verify too)
  verify FILE             tell whether the keyboard holds what a settings file says (--each: every one)
  show FILE               the keys as the main window shows them, the key lock, the card reader and
                          beep settings in words; --json as JSON
  show --keyboard         the same for what the attached keyboard holds
  import-json JSON [-o FILE]  write a settings file from JSON that show --json printed or you wrote
  diff A B                the differences between two settings files that programming would make
  legends FILE -o SHEET.pdf  the legend sheet of a settings file, for the keycaps' paper inserts
  help [COMMAND]          this help, or a command's ("vx63ctl COMMAND --help" too)

Options:
  --simulate[=STATE_FILE]  use the built-in simulated keyboard instead of a real one; its memory is
                           kept in STATE_FILE (a settings file, made on the first change) between
                           runs; without a file it starts afresh each time. Give it several times for
                           several simulated keyboards
  --simulate-as=IDENTITY   the simulated keyboard answers as one of its four USB identities
                           (implies --simulate): keyboard (076c:0102, the default),
                           keyboard-early (1900:2000), reader (076c:0002, the card reader
                           alone) or sibling-reader (076c:0001)
  --trace FILE             append every report sent and received to FILE, in hex, each line with
                           the milliseconds since the start
  --device D               the keyboard to use when several are attached: its number in "vx63ctl
                           list", its path, or its serial number. Without it, a command that needs a
                           keyboard refuses when more than one is attached, and names them
  -q, --quiet              no progress line and no line that only says all went well; errors,
                           differences and the data asked for are still printed
  -h, --help               show help

A progress line (a bar, the count of commands and the step) is shown on standard error while
read, program and verify talk to the keyboard, when standard error is a terminal.

Exit status:
  0   done: the keyboard acknowledged every command; verify and diff: no difference
  1   the keyboard refused a command or did not answer it fully (each one is named), or stopped
      answering (three commands in a row without an answer end the run)
  2   the command line is wrong, or several keyboards are attached and --device chooses none
  3   no VX63 keyboard is attached (or none that --device names)
  4   a VX63 is attached but cannot be opened: this user may not (install packaging/70-vx63.rules),
      or another program has it (the message names it)
  5   the settings file does not exist
  6   the settings file cannot be read
  7   the settings file is malformed (the message names the line), or the JSON file cannot be taken
  8   a file cannot be written (-o FILE, --trace FILE, the --simulate state file, or standard output)
  9   the keyboard was disconnected during the command
  10  the program's own key tables or default.txt are missing or damaged
  11  the device attached is a card reader, which has no keys to read or program
  12  verify, program --verify, diff: the two differ (each difference is one line on standard output)
With --each, the status is the highest of the keyboards' statuses.
)~";

// The help ends with where this copy's files are.
QByteArray globalHelp(const AppPaths &paths) { return GlobalHelp + (u'\n' + paths.describe()).toLocal8Bit(); }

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

const char VersionHelp[] = R"~(Usage: vx63ctl version [--device D]

Prints the firmware version text of the attached keyboard or card reader.

Exit status: 0, or 1 when the keyboard did not answer the query fully; then nothing is printed
(see "vx63ctl --help").
)~";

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

const char VerifyHelp[] = R"~(Usage: vx63ctl verify [--device D | --each] FILE

Reads the keyboard back and compares it with the settings file FILE as far as a read-back can tell:
keys 1 to 40 and key-lock positions 1 to 4 by what they make the keyboard send (not by their display
texts, nor by empty places in a string, which programming drops), and the settings-block bytes that
programming sends (preambles and postambles, Track1/2/3 Enable, CA Driver ID, the two volumes).
Key-lock positions 5 and 6 cannot be read back and are not compared.

Each difference is one line on standard output, the file first:
  key 12: file "Shift+a", keyboard "F1"
  key 7: file "string: a b c", keyboard "F7"
  key-lock position 2 (OP): file "Ctrl+w", keyboard "w"
  track 1 preamble: file "XY", keyboard ""
  buzzer volume: file "200", keyboard "64"
Where two texts read alike, the bytes follow in hex. --each verifies every attached keyboard, with a
result line for each and a summary, as "program --each" does.

Exit status: 0 when the keyboard holds what FILE says, 12 when they differ, else as in "vx63ctl --help".
)~";

const char ShowHelp[] = R"~(Usage: vx63ctl show [--json] FILE
       vx63ctl show [--json] --keyboard [--device D]

Shows a settings file, or with --keyboard what the attached keyboard holds (read back as "vx63ctl
read" does; key-lock positions 5 and 6 then come from default.txt): the 8 x 5 keys as a grid of the
captions the main window shows, the keys whose caption does not show all of their definition, the
key-lock positions, the card reader settings (tracks on or off, preambles and postambles with
{CR} and {ESC}) and the beep volumes.

--json prints the same as JSON, described by docs/vx63-settings-1.schema.json in the source (format
"vx63-settings", version 1): each key with its number, kind (single or string), caption, label and
attribute name or labels, and the record's exact fields (makeIndex, attributeIndex, codes,
keyNumber, displayText); the key lock likewise; the card reader and beep settings by name, and the
128 bytes of the settings block. "vx63ctl import-json" turns it back into the same settings file.

Exit status as in "vx63ctl --help".
)~";

const char ImportJsonHelp[] = R"~(Usage: vx63ctl import-json JSON [-o FILE]

Writes the settings file (404 lines, CR LF) that the JSON file describes, to FILE or to standard
output. JSON that "vx63ctl show --json" printed gives back its settings file byte for byte.

To change a layout, edit the words: a key's "kind", "label" and "attribute" (names as in
makecode.txt and attr.txt), or a string key's "labels"; the card reader and beep settings by name.
Where they disagree with the exact fields (makeIndex, attributeIndex, codes, settingsBlock), the
words win; "caption" and "name" are only shown and are not read. Fields left out are filled in:
keyNumber with the key's own, displayText with the caption, codes with empty places, the settings
block with zeros. All 40 keys and the 6 key-lock positions must be there; an unknown field, label
or attribute is an error that names the key. Nothing is written unless the whole file is taken.

Exit status as in "vx63ctl --help" (7 when the JSON cannot be taken).
)~";

const char DiffHelp[] = R"~(Usage: vx63ctl diff A B

Compares two settings files as "vx63ctl verify" compares a file with a keyboard, without a keyboard:
keys 1 to 40 and key-lock positions 1 to 6 by what they make the keyboard send, and the settings-block
bytes that programming sends. Each difference is one line on standard output, named after the files:
  key 12: a.txt "Shift+a", b.txt "F1"
Two files that program a keyboard alike are equal, even when their display texts differ.

Exit status: 0 when equal, 12 when they differ, else as in "vx63ctl --help".
)~";

const char LegendsHelp[] = R"~(Usage: vx63ctl legends [--insert=MM] [--pitch=MM] FILE -o SHEET.pdf

Writes the legend sheet of the settings file FILE as a one-page A4 PDF, the same sheet the utility's
"Print legend sheet..." makes: a square of the keycap's insert size for each of the 40 keys, 8 rows
of 5 as on the keyboard, with light lines to cut along. A key shows its legend from the companion
file FILE.legends.json (see README.md); a key without a legend, or every key when there is no
companion file, shows its caption in grey. Needs no display and no keyboard.

Options:
  --insert=MM   side of the square insert (default 14)
  --pitch=MM    distance from one key's centre to the next, 10 to 30 (default 19.05)

Exit status: 0, 2 for a wrong size, 5 to 8 and 10 as in "vx63ctl --help" (7 also for a malformed
legends file).
)~";

const char *helpOf(const QString &command)
{
    static const std::pair<const char *, const char *> helps[] = {
        {"list", ListHelp},       {"version", VersionHelp}, {"read", ReadHelp},
        {"program", ProgramHelp}, {"verify", VerifyHelp},   {"show", ShowHelp},
        {"import-json", ImportJsonHelp}, {"diff", DiffHelp},   {"legends", LegendsHelp},
    };
    for (const auto &[name, help] : helps) {
        if (command == QLatin1String(name))
            return help;
    }
    return nullptr;
}

// What "-" stands for in `program -`.
const QString StandardInputName = QStringLiteral("standard input");

constexpr int ProgramCommands = KeyCount + KeyLockPositionCount + 8 + 4 + 2;
constexpr int ReadCommands = KeyCount + 4 + 1 + 1;

}  // namespace

Answer ConsolePrompter::message(const QString &text, const QString &, MessageIcon,
                                 MessageButtons buttons)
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
    return Answer::Ok;
}

void ConsolePrompter::pumpEvents(int ms)
{
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
    if (ms > 0)
        QThread::msleep(ulong(ms));
}

int Run::fail(int status, const QString &text)
{
    endProgress();
    m_console.err(QStringLiteral("vx63ctl: ") + m_prefix + oneLine(text) + u'\n');
    return status;
}

int Run::usage(const QString &text)
{
    return fail(CtlUsage, text + QStringLiteral(". Run \"vx63ctl --help\" for how to use it."));
}

void Run::note(const QString &text) { m_console.err(QStringLiteral("vx63ctl: ") + m_prefix + oneLine(text) + u'\n'); }

void Run::out(const QString &text) { put((text + u'\n').toLocal8Bit()); }

void Run::put(const QByteArray &bytes)
{
    const QString problem = m_console.out(bytes);
    if (m_outProblem.isEmpty())
        m_outProblem = problem;
}

// The trace or the simulated keyboard's memory could not be written: the run
// fails, whatever the keyboard did, and says so once.
int Run::writeProblems()
{
    if (!m_stack || m_writeProblemsTold)
        return CtlOk;
    const QStringList problems = m_stack->writeProblems();
    if (problems.isEmpty())
        return CtlOk;
    m_writeProblemsTold = true;
    for (qsizetype i = 0; i + 1 < problems.size(); ++i)
        note(problems[i]);
    return fail(CtlCannotWrite, problems.last());
}

int Run::finish(int status)
{
    if (status == CtlOk)
        status = writeProblems();
    if (!m_outProblem.isEmpty() && (status == CtlOk || status == CtlNotAcknowledged || status == CtlDiffers)) {
        return fail(CtlCannotWrite, QStringLiteral("standard output could not be written (") + m_outProblem +
                                        QStringLiteral("): what this command printed there is lost or incomplete."));
    }
    return status;
}

void Run::done(const QString &text)
{
    if (!quiet && !m_inEach)
        out(text);
}

int Run::fileProblem(const FileError &e)
{
    if (!options.traceFile.isEmpty() && e.file() == options.traceFile)
        return fail(CtlCannotWrite, QStringLiteral("the trace file ") + e.message() +
                                        QStringLiteral(". Choose a file you may write to."));
    if (!e.file().isEmpty() && (e.file() == options.stateFile || options.simulations.contains(e.file()))) {
        const QString file = QStringLiteral("the simulated keyboard's state file ") + e.message();
        if (fileIsAbsent(e.file()))
            return fail(CtlCannotWrite, file + QStringLiteral(". Choose a folder you may write to."));
        if (e.line() == 0)
            return fail(CtlFileUnreadable, file + QStringLiteral(". Check that it is a settings file you may read."));
        return fail(CtlFileMalformed,
                    file + QStringLiteral(". It is left as it is: mend that line, or name another file."));
    }
    return fail(CtlDataFiles, e.message() + QStringLiteral(". The program's own data files are damaged; install it again."));
}

int Run::loadTables()
{
    if (m_tablesLoaded)
        return CtlOk;
    try {
        loadKeyTables(m_paths, m_tables);
    } catch (const FileError &e) {
        return fileProblem(e);
    }
    m_tablesLoaded = true;
    return CtlOk;
}

// Talks to `device` (null: the only keyboard there may be, found as the
// utility finds it).
int Run::start(const CtlDevice *device)
{
    DriverOptions chosen = options;
    if (device && device->simulation >= 0)
        chosen.stateFile = options.simulations.value(device->simulation);
    else if (device)
        chosen.devicePath = device->path;
    m_stack.reset();
    m_writeProblemsTold = false;  // each keyboard's own, under --each
    try {
        m_stack = std::make_unique<DriverStack>(chosen, m_paths);
    } catch (const FileError &e) {
        return fileProblem(e);
    }
    // Write problems are told at the end of the command, as its outcome. A
    // trace that cannot be written stops the run before the keyboard is touched.
    m_stack->setOnWriteProblem([](const QString &) {});
    if (const int r = writeProblems())
        return r;
    if (const int r = loadTables())
        return r;
    if (prepare && m_stack->simulated())
        prepare(*m_stack->simulated());
    newSession();
    return CtlOk;
}

void Run::newSession()
{
    m_ctx.reset();
    m_watch = std::make_unique<CommandWatch>();
    m_prompter.messages.clear();
    m_ctx = std::make_unique<AppContext>(m_stack->driver(), m_prompter, m_paths);
    m_ctx->tables = m_tables;
    m_ctx->link.setOnCommand([watch = m_watch.get()](const CommandResult &r) { watch->record(r); });
}

int Run::open(bool keysNeeded)
{
    if (!startLink(*m_ctx)) {
        const QString problem = m_ctx->link.driver().openProblem();
        if (!problem.isEmpty())
            return fail(CtlNoAccess, problem);
        return fail(CtlNoKeyboard, QStringLiteral("no VX63 keyboard found. Connect it by USB and try again "
                                                  "(\"vx63ctl list\" shows what is attached)."));
    }
    if (keysNeeded && (m_ctx->link.MsrOnlyFlag || m_ctx->link.SiblingReaderFlag)) {
        m_ctx->link.close();
        return fail(CtlCardReader, QStringLiteral("the device attached is a VX63 card reader, which has no keys to "
                                                  "read or program. Set its reader options in vx63-utility."));
    }
    return CtlOk;
}

// Closes the link and says what went wrong: the keyboard gone, or commands
// refused or unanswered. `whatWasLeft` tells the user what state that leaves.
int Run::finishCommands(int total, const QString &whatWasLeft)
{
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
        if (m != QLatin1String("Bad Acknowledge"))
            note(m);
    }
    const auto &failures = m_watch->failures();
    if (failures.empty())
        return writeProblems();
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
        default:
            note(QStringLiteral("the keyboard did not answer %1 (sent %2).").arg(what, frameHex(f.frame)));
            break;
        }
    }
    if (const int r = writeProblems())
        return r;
    return fail(CtlNotAcknowledged, QString::number(failures.size()) + QStringLiteral(" of ") +
                                        QString::number(m_watch->commands()) +
                                        QStringLiteral(" commands were not acknowledged; ") + whatWasLeft +
                                        QStringLiteral(" Check the keyboard and run the command again."));
}

int Run::list()
{
    std::vector<CtlDevice> devices;
    if (const int r = attached(devices))
        return r;
    if (!deviceWanted.isEmpty()) {
        CtlDevice chosen;
        if (const int r = choose(devices, chosen))
            return r;
        devices = {chosen};
    }
    if (devices.empty())
        return fail(CtlNoKeyboard, QStringLiteral("no VX63 keyboard or card reader is attached. Connect it by USB; "
                                                  "if it is connected, try another cable or port."));
    // One block per device, its number first.
    QStringList blocks;
    for (const CtlDevice &d : devices)
        blocks << QString::number(d.index) + QStringLiteral("  ") + identityBlock(d.identity);
    put(blocks.join(u'\n').toLocal8Bit());
    const bool usable = std::any_of(devices.begin(), devices.end(), [](const CtlDevice &d) { return d.accessible; });
    return usable ? CtlOk : CtlNoAccess;
}

int Run::version()
{
    if (const int r = open(false))
        return r;
    readFirmwareVersion(*m_ctx);
    if (const int r = finishCommands(1, QStringLiteral("no version was read.")))
        return r;
    out(m_ctx->FirmwareVersionText);
    return CtlOk;
}

int Run::readBack(Configuration &config, bool withVersion, const QString &whatWasLeft)
{
    if (const int r = open(true))
        return r;
    AppContext &ctx = *m_ctx;
    ctx.config = config;
    // A key whose answer holds no definition leaves its record alone; mark
    // the records to tell those apart afterwards.
    for (int k = 1; k <= KeyCount; ++k)
        ctx.config.KeyTable[k].KeyNumber = -1;
    const int total = ReadCommands - (withVersion ? 0 : 1);
    progress(QStringLiteral("Reading"), total);
    {
        Link::Sequence sequence(ctx.link);
        readAllKeys(ctx);
        if (withVersion)
            readFirmwareVersion(ctx);
        readDeviceImage(ctx);
    }
    if (const int r = finishCommands(total, whatWasLeft))
        return r;
    config = ctx.config;
    return CtlOk;
}

int Run::readKeyboard(Configuration &config)
{
    Configuration defaults;
    try {
        // Positions 5 and 6 cannot be read back; they keep default.txt's.
        loadDefaultConfiguration(m_paths, defaults);
    } catch (const FileError &e) {
        return fail(CtlDataFiles,
                    e.message() + QStringLiteral(". The program's own data files are damaged; install it again."));
    }
    config = defaults;
    if (const int r = readBack(config, true, QStringLiteral("nothing was written.")))
        return r;
    for (int k = 1; k <= KeyCount; ++k) {
        if (config.KeyTable[k].KeyNumber == -1) {
            config.KeyTable[k] = defaults.KeyTable[k];
            note(QStringLiteral("key ") + QString::number(k) +
                 QStringLiteral(" holds no definition on the keyboard; the file gives it default.txt's."));
        }
    }
    return CtlOk;
}

int Run::read(const QString &outFile)
{
    Configuration config;
    if (const int r = readKeyboard(config))
        return r;
    // Said once the file is out, so a failed write stays one line.
    const QString positionsNote =
        QStringLiteral("key-lock positions 5 and 6 cannot be read back; the file gives them default.txt's.");
    const QString firmware = QStringLiteral("firmware \"") + m_ctx->FirmwareVersionText + u'"';
    if (outFile.isEmpty() || outFile == QLatin1String("-")) {
        put(settingsFileBytes(config));
        if (m_console.progress && !quiet)
            note(QStringLiteral("read the keyboard, ") + firmware + u'.');
        if (m_outProblem.isEmpty())
            note(positionsNote);
        return CtlOk;
    }
    try {
        writeSettingsFile(outFile, config);
    } catch (const FileError &e) {
        return fail(CtlCannotWrite, e.message() + QStringLiteral(". Choose a file you may write to."));
    }
    done(QStringLiteral("Read the keyboard (") + firmware + QStringLiteral(") into ") + QDir::toNativeSeparators(outFile) +
         u'.');
    if (m_outProblem.isEmpty())
        note(positionsNote);
    return CtlOk;
}

// The file to send is read whole before the keyboard is touched: a bad one sends nothing.
int Run::loadSettings(const QString &file, Configuration &config, bool *keysOnly)
{
    const bool standardInput = file == QLatin1String("-");
    if (!standardInput && fileIsAbsent(file))
        return fail(CtlFileMissing, QStringLiteral("the settings file ") + QDir::toNativeSeparators(file) +
                                        QStringLiteral(" does not exist. Check its name and folder."));
    try {
        if (keysOnly)
            *keysOnly = false;
        // Read once: standard input cannot be read again for the keys alone.
        const QString name = standardInput ? StandardInputName : file;
        QByteArray bytes;
        if (standardInput) {
            QFile in;
            if (!in.open(stdin, QIODevice::ReadOnly))
                throw FileError(StandardInputName, 0, QStringLiteral("cannot be read (") + in.errorString() + u')');
            bytes = readTextFile(in, StandardInputName);
        } else {
            bytes = readTextFile(file);
        }
        try {
            config = parseSettingsFile(bytes, name);
        } catch (const FileError &e) {
            // Where it is welcome, a key file such as default.txt: the keys alone.
            if (!keysOnly || e.line() != SettingsBlockFirstLine)
                throw;
            config = parseKeyFile(bytes, name);
            *keysOnly = true;
        }
    } catch (const FileError &e) {
        if (e.line() == 0)
            return fail(CtlFileUnreadable, QStringLiteral("the settings file ") + e.message() +
                                               QStringLiteral(". Check that it is a settings file you may read."));
        return fail(CtlFileMalformed, e.message() + QStringLiteral(". Nothing was done: mend that line, or use a file "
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

namespace {

int runCommand(Run &run, const QStringList &args, const AppPaths &paths)
{
    QStringList a = args;
    QString error;
    if (!takeDriverOptions(a, run.options, error))
        return run.usage(error);
    if (!a.isEmpty())
        a.removeFirst();  // the program name

    // Options and arguments; after "--" everything is an argument.
    bool help = false, endOfOptions = false, each = false, verifyAfter = false, keyboard = false, json = false;
    bool outGiven = false, deviceGiven = false;
    QString command, outFile;
    QString insert, pitch;  // legends only
    QStringList operands;
    for (qsizetype i = 0; i < a.size(); ++i) {
        const QString &s = a[i];
        const bool option = !endOfOptions && s.startsWith(u'-') && s.size() > 1;
        if (option && s == QLatin1String("--")) {
            endOfOptions = true;
        } else if (option && (s == QLatin1String("-h") || s == QLatin1String("--help"))) {
            help = true;
        } else if (option && (s == QLatin1String("-o") || s == QLatin1String("--output"))) {
            if (i + 1 >= a.size())
                return run.usage(s + QStringLiteral(" needs a file name"));
            outFile = a[++i];
            outGiven = true;
        } else if (option && s.startsWith(QLatin1String("--output="))) {
            outFile = s.mid(9);
            outGiven = true;
        } else if (option && s == QLatin1String("--device")) {
            if (i + 1 >= a.size() || a[i + 1].isEmpty())
                return run.usage(QStringLiteral("--device needs an index, a path or a serial number"));
            run.deviceWanted = a[++i];
            deviceGiven = true;
        } else if (option && s.startsWith(QLatin1String("--device="))) {
            run.deviceWanted = s.mid(9);
            if (run.deviceWanted.isEmpty())
                return run.usage(QStringLiteral("--device= needs an index, a path or a serial number"));
            deviceGiven = true;
        } else if (option && (s == QLatin1String("-q") || s == QLatin1String("--quiet"))) {
            run.quiet = true;
        } else if (option && s == QLatin1String("--each")) {
            each = true;
        } else if (option && s == QLatin1String("--verify")) {
            verifyAfter = true;
        } else if (option && s == QLatin1String("--keyboard")) {
            keyboard = true;
        } else if (option && s == QLatin1String("--json")) {
            json = true;
        } else if (option && s.startsWith(QLatin1String("--insert="))) {
            insert = s.mid(9);
        } else if (option && s.startsWith(QLatin1String("--pitch="))) {
            pitch = s.mid(8);
        } else if (option) {
            return run.usage(QStringLiteral("unknown option \"%1\"").arg(s));
        } else if (command.isEmpty()) {
            command = s;
        } else {
            operands << s;
        }
    }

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
    if (help) {
        run.put(commandHelp);
        return CtlOk;
    }

    // Which options and how many file names each command takes.
    auto is = [&](const char *name) { return command == QLatin1String(name); };
    auto only = [&](bool given, std::initializer_list<const char *> commands) -> bool {
        if (!given)
            return true;
        for (const char *c : commands) {
            if (is(c))
                return true;
        }
        return false;
    };
    if (!only(outGiven, {"read", "import-json", "legends"}))
        return run.usage(QStringLiteral("-o belongs to \"read\", \"import-json\" and \"legends\" only"));
    if (outGiven && outFile.isEmpty())
        return run.usage(QStringLiteral("-o needs a file name"));
    if (!only(each, {"program", "verify"}))
        return run.usage(QStringLiteral("--each belongs to \"program\" and \"verify\" only"));
    if (!only(!insert.isEmpty() || !pitch.isEmpty(), {"legends"}))
        return run.usage(QStringLiteral("--insert and --pitch belong to \"legends\" only"));
    if (!only(verifyAfter, {"program"}))
        return run.usage(QStringLiteral("--verify belongs to \"program\" only"));
    if (!only(keyboard || json, {"show"}))
        return run.usage(QStringLiteral("%1 belongs to \"show\" only").arg(keyboard ? "--keyboard" : "--json"));
    if (each && deviceGiven)
        return run.usage(QStringLiteral("--each talks to every keyboard; leave out --device"));
    if (deviceGiven && (is("show") ? !keyboard : (is("diff") || is("import-json") || is("legends"))))
        return run.usage(QStringLiteral("--device chooses a keyboard; \"%1\" here reads files only").arg(command));

    qsizetype files = 0;
    QString needs;
    if (is("program") || is("verify") || is("import-json") || is("legends")) {
        files = 1;
        needs = is("import-json") ? QStringLiteral("the JSON file to read") : QStringLiteral("the settings file");
    } else if (is("show")) {
        files = keyboard ? 0 : 1;
        needs = QStringLiteral("the settings file to show, or --keyboard");
    } else if (is("diff")) {
        files = 2;
        needs = QStringLiteral("two settings files");
    }
    if (operands.size() != files) {
        if (files == 0)
            return run.usage(QStringLiteral("%1 takes no file name (\"%2\")").arg(command, operands.first()));
        return run.usage(QStringLiteral("%1 needs %2").arg(command, needs));
    }

    if (is("diff"))
        return run.diff(operands[0], operands[1]);
    if (is("legends"))
        return run.legends(operands[0], outFile, insert, pitch);
    if (is("import-json"))
        return run.importJson(operands[0], outFile);
    if (is("show"))
        return run.show(keyboard ? QString() : operands[0], keyboard, json);

    Configuration toSend;
    if (is("program") || is("verify")) {
        if (const int r = run.loadSettings(operands.first(), toSend))
            return r;
    }
    if (is("list"))
        return run.list();
    if (each)
        return run.each(operands.first(), toSend, is("program"), is("verify") || verifyAfter);
    if (const int r = run.startChosen())
        return r;
    if (is("version"))
        return run.version();
    if (is("read"))
        return run.read(outFile);
    if (is("verify"))
        return run.verify(operands.first(), toSend);
    return run.programAndVerify(operands.first(), toSend, verifyAfter);
}

}  // namespace

bool vx63CtlDrawsSheet(const QStringList &args)
{
    QStringList a = args;
    DriverOptions options;
    QString error;
    if (!takeDriverOptions(a, options, error) || a.isEmpty())
        return false;
    a.removeFirst();  // the program name
    // The first word that is neither an option nor an option's value.
    for (qsizetype i = 0; i < a.size(); ++i) {
        const QString &s = a[i];
        if (s == QLatin1String("--"))
            return i + 1 < a.size() && a[i + 1] == QLatin1String("legends");
        if (s == QLatin1String("-o") || s == QLatin1String("--output") || s == QLatin1String("--device")) {
            ++i;
            continue;
        }
        if (s.startsWith(u'-') && s.size() > 1)
            continue;
        return s == QLatin1String("legends") && !a.contains(QLatin1String("-h")) &&
               !a.contains(QLatin1String("--help"));
    }
    return false;
}

int runVx63Ctl(const QStringList &args, const AppPaths &paths, const CtlConsole &console,
               const std::function<void(SimulatedKeyboard &)> &prepareSimulation)
{
    Run run(paths, console);
    run.prepare = prepareSimulation;
    return run.finish(runCommand(run, args, paths));
}
