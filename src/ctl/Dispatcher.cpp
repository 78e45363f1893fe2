// vx63ctl's command line: the options every command shares, the table of
// commands, and which command takes which option.
#include "ctl/Vx63Ctl.h"

#include "ctl/Command.h"
#include "ctl/Run.h"
#include "wiring/DriverStack.h"

// Each command's file defines one of these.
extern const CtlCommand ListCommand, VersionCommand, ReadCommand, ProgramCommand, VerifyCommand, ShowCommand,
    ImportJsonCommand, DiffCommand, LegendsCommand;

namespace {

// Adding a command: its file, its name above, and its place here (the order is --help's).
const CtlCommand *const Commands[] = {
    &ListCommand, &VersionCommand, &ReadCommand,       &ProgramCommand, &VerifyCommand,
    &ShowCommand, &ImportJsonCommand, &DiffCommand, &LegendsCommand,
};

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

const CtlCommand *commandNamed(const QString &name)
{
    for (const CtlCommand *c : Commands) {
        if (name == QLatin1String(c->name))
            return c;
    }
    return nullptr;
}

// "\"read\", \"import-json\" and \"legends\"": the commands that take `option`.
QString commandsTaking(CtlOption option)
{
    QStringList names;
    for (const CtlCommand *c : Commands) {
        if (c->options & option)
            names << u'"' + QLatin1String(c->name) + u'"';
    }
    const QString last = names.takeLast();
    return names.isEmpty() ? last : names.join(QStringLiteral(", ")) + QStringLiteral(" and ") + last;
}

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
        if (const CtlCommand *c = commandNamed(operands.first())) {
            run.put(c->help);
            return CtlOk;
        }
        return run.usage(QStringLiteral("there is no command \"%1\"").arg(operands.first()));
    }
    const CtlCommand *cmd = commandNamed(command);
    if (!cmd)
        return run.usage(QStringLiteral("there is no command \"%1\"").arg(command));
    if (help) {
        run.put(cmd->help);
        return CtlOk;
    }

    // Which options and how many file names the command takes.
    auto takes = [&](bool given, CtlOption option) { return !given || (cmd->options & option); };
    if (!takes(outGiven, OptOutput))
        return run.usage(QStringLiteral("-o belongs to %1 only").arg(commandsTaking(OptOutput)));
    if (outGiven && outFile.isEmpty())
        return run.usage(QStringLiteral("-o needs a file name"));
    if (!takes(each, OptEach))
        return run.usage(QStringLiteral("--each belongs to %1 only").arg(commandsTaking(OptEach)));
    if (!takes(!insert.isEmpty() || !pitch.isEmpty(), OptSheetSize))
        return run.usage(QStringLiteral("--insert and --pitch belong to %1 only").arg(commandsTaking(OptSheetSize)));
    if (!takes(verifyAfter, OptVerify))
        return run.usage(QStringLiteral("--verify belongs to %1 only").arg(commandsTaking(OptVerify)));
    if (!takes(keyboard, OptKeyboard))
        return run.usage(QStringLiteral("--keyboard belongs to %1 only").arg(commandsTaking(OptKeyboard)));
    if (!takes(json, OptJson))
        return run.usage(QStringLiteral("--json belongs to %1 only").arg(commandsTaking(OptJson)));
    if (each && deviceGiven)
        return run.usage(QStringLiteral("--each talks to every keyboard; leave out --device"));
    if (deviceGiven && cmd->readsFilesOnly && !keyboard)
        return run.usage(QStringLiteral("--device chooses a keyboard; \"%1\" here reads files only").arg(command));

    const qsizetype files = cmd->files - (keyboard ? 1 : 0);
    if (operands.size() != files) {
        if (files == 0)
            return run.usage(QStringLiteral("%1 takes no file name (\"%2\")").arg(command, operands.first()));
        return run.usage(QStringLiteral("%1 needs %2").arg(command, QLatin1String(cmd->needs)));
    }

    CommandLine line;
    line.command = command;
    line.files = operands;
    line.outFile = outFile;
    line.outGiven = outGiven;
    line.each = each;
    line.verifyAfter = verifyAfter;
    line.keyboard = keyboard;
    line.json = json;
    line.insert = insert;
    line.pitch = pitch;
    return cmd->run(run, line);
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