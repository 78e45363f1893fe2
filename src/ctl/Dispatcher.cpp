// vx63ctl's command line: the options every command shares, the table of
// commands, and which command takes which option.
#include "ctl/Vx63Ctl.h"

#include "ctl/Command.h"
#include "ctl/Run.h"
#include "model/Version.h"
#include "wiring/DriverStack.h"

#include <algorithm>
#include <optional>
#include <vector>

// Each command's file defines one of these.
extern const CtlCommand ListCommand, VersionCommand, ReadCommand, ProgramCommand, VerifyCommand, ApplyCommand,
    ShowCommand, ImportJsonCommand, DiffCommand, LegendsCommand;

namespace {

// Adding a command: its file, its name above, and its place here (the order is --help's).
const CtlCommand *const Commands[] = {
    &ListCommand, &VersionCommand, &ReadCommand,       &ProgramCommand, &VerifyCommand,
    &ApplyCommand, &ShowCommand, &ImportJsonCommand, &DiffCommand, &LegendsCommand,
};

const char GlobalHelp[] = R"~(Usage: vx63ctl [OPTIONS] COMMAND [ARGUMENTS]

Lists, reads back, programs, verifies and shows VX63 point-of-sale keyboards and their settings files.

Commands:
  list
      the VX63 keyboards and card readers attached, numbered, and whether you may open them
  version
      the keyboard's firmware version
  read [-o FILE]
      read the keyboard back into a settings file (standard output without -o)
  program [--verify] [--keys-only] [--allow-empty-settings] [--each | --device D] FILE
      program the keyboard from a settings file ("-": standard input), as the utility's "ProgramAll"
      does (--keys-only: the keys and key-lock positions alone, as its "Prog KB" does); --verify
      reads it back afterwards and compares; --each programs every attached keyboard
  verify [--keys-only] [--each | --device D] FILE
      tell whether the keyboard holds what a settings file says
  apply [--check] [--json] [--keys-only] [--allow-empty-settings] [--each | --device D] FILE
      send only what differs from a settings file, then verify it; says "unchanged" or what
      changed (exit 0 either way), for configuration management; --check sends nothing
  show [--json] FILE | --keyboard
      the keys as the main window shows them, the key lock, the card reader and beep settings in
      words, or as JSON; of a file or of what the attached keyboard holds
  import-json [--settings-from SETTINGS] JSON [-o FILE]
      write a settings file from JSON that show --json printed or you wrote
  diff A B
      the differences between two settings files that programming would make
  legends [--insert MM] [--pitch MM] FILE -o SHEET.pdf
      the legend sheet of a settings file, for the keycaps' paper inserts
  help [COMMAND]
      this help, or a command's ("vx63ctl COMMAND --help" too)

Where a command wants a settings file, show, diff and legends also take a key layout (default.txt's
form, no settings block) and a JSON layout; program and verify take a key layout with --keys-only
only. A file of another kind is named for what it is, with the command that takes it.

Options:
  --simulate[=STATE_FILE]
      use the built-in simulated keyboard instead of a real one; its memory is kept in STATE_FILE (a
      settings file, made on the first change) between runs; without a file it starts afresh each
      time. Give it several times for several simulated keyboards
  --simulate-as=IDENTITY
      the simulated keyboard answers as one of its four USB identities (implies --simulate):
      keyboard (076c:0102, the default), keyboard-early (1900:2000), reader (076c:0002, the card
      reader alone) or sibling-reader (076c:0001)
  --simulate-report-ms=N
      the simulated keyboard takes N milliseconds (0 to 1000) for each report, as a real one at USB
      speed does (implies --simulate)
  --trace FILE
      append every report sent and received to FILE, in hex, each line with the milliseconds since
      the start
  --device D
      the keyboard to use when several are attached: its number in "vx63ctl list", its path, or its
      serial number. Without it, a command that needs a keyboard refuses when more than one is
      attached, and names them
  -q, --quiet
      no progress line, no line that only says all went well and no note of what a command left
      out; errors, differences and the data asked for are still printed
  -h, --help
      show help
  --version
      show the version of vx63ctl and of the utility whose files and frames it speaks

An option that takes a value takes it after "=" or as the next word (--device 2, --device=2);
--simulate takes its state file after "=" only.

A progress line (a bar, the count of commands and the step) is shown on standard error while
read, program and verify talk to the keyboard, when standard error is a terminal.

Exit status:
  0   done: the keyboard acknowledged every command; verify and diff: no difference; apply: the
      keyboard was unchanged or was changed and now holds the file (--check: would change)
  1   the keyboard refused a command or did not answer it fully (each one is named), or stopped
      answering (three commands in a row without an answer end the run)
  2   the command line is wrong, or several keyboards are attached and --device chooses none
  3   no VX63 keyboard is attached (or none that --device names)
  4   a VX63 is attached but cannot be opened: this user may not (the package's udev rule,
      /usr/lib/udev/rules.d/70-vx63.rules, allows the user at the seat), or another program has it
      (the message names it)
  5   the settings file does not exist
  6   the settings file cannot be read
  7   the settings file is malformed (the message names the line), is of another kind (the message
      says what it is and what takes it), or holds what is not sent as it stands: a settings block
      with every track off and both volumes 0 (program without --allow-empty-settings), a volume
      over 128, or JSON without the card reader and beep settings (import-json without
      --settings-from)
  8   a file cannot be written (-o FILE, --trace FILE, the --simulate state file, or standard output)
  9   the keyboard was disconnected during the command
  10  the program's own key tables or default.txt are missing or damaged
  11  the device attached is a card reader, which has no keys to read or program
  12  verify, program --verify, diff: the two differ (each difference is one line on standard output);
      apply: the keyboard still differs after sending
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

// The options that take the next word as their value when it is not given after "=".
const QStringList ValueOptions = {
    QStringLiteral("--output"), QStringLiteral("--device"), QStringLiteral("--insert"),
    QStringLiteral("--pitch"),  QStringLiteral("--settings-from"),
};

const QStringList KnownOptions = {
    QStringLiteral("--help"),       QStringLiteral("--version"),  QStringLiteral("--output"),
    QStringLiteral("--device"),     QStringLiteral("--insert"),   QStringLiteral("--pitch"),
    QStringLiteral("--settings-from"), QStringLiteral("--quiet"), QStringLiteral("--each"),
    QStringLiteral("--verify"),     QStringLiteral("--keyboard"), QStringLiteral("--json"),
    QStringLiteral("--keys-only"),  QStringLiteral("--allow-empty-settings"), QStringLiteral("--simulate"),
    QStringLiteral("--simulate-as"), QStringLiteral("--simulate-report-ms"), QStringLiteral("--trace"),
    QStringLiteral("--check"),
};

// Letters to change, add or drop to turn one word into the other.
qsizetype editDistance(const QString &a, const QString &b)
{
    std::vector<qsizetype> row(size_t(b.size()) + 1);
    for (qsizetype j = 0; j <= b.size(); ++j)
        row[size_t(j)] = j;
    for (qsizetype i = 1; i <= a.size(); ++i) {
        qsizetype diagonal = row[0];
        row[0] = i;
        for (qsizetype j = 1; j <= b.size(); ++j) {
            const qsizetype above = row[size_t(j)];
            row[size_t(j)] = std::min({above + 1, row[size_t(j - 1)] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[size_t(b.size())];
}

// "; did you mean \"program\"?" for a word two slips from a known one.
QString closestTo(const QString &word, const QStringList &known)
{
    const QString bare = word.section(u'=', 0, 0);
    QString best;
    qsizetype bestDistance = 3;
    for (const QString &k : known) {
        const qsizetype d = editDistance(bare, k);
        if (d < bestDistance) {
            best = k;
            bestDistance = d;
        }
    }
    return best.isEmpty() ? QString() : QStringLiteral("; did you mean \"%1\"?").arg(best);
}

// Why a word is not a command: a slip, or the state file given to --simulate without its "=".
QString commandHint(const Run &run, const QString &word)
{
    QStringList names;
    for (const CtlCommand *c : Commands)
        names << QLatin1String(c->name);
    const QString slip = closestTo(word, names);
    if (!slip.isEmpty())
        return slip;
    if (run.options.simulations.contains(QString()))
        return QStringLiteral(" (a state file for the simulated keyboard follows --simulate after \"=\": "
                              "--simulate=%1)")
            .arg(word);
    return {};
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
    CommandLine line;
    bool help = false, version = false, endOfOptions = false, deviceGiven = false;
    QString &command = line.command;
    QStringList &operands = line.files;
    for (qsizetype i = 0; i < a.size(); ++i) {
        const QString &s = a[i];
        const bool option = !endOfOptions && s.startsWith(u'-') && s.size() > 1;
        // An option that needs a value takes it after "=" or as the next word.
        QString value;
        auto valued = [&](const char *name, const QString &needs) -> std::optional<int> {
            const QLatin1String n(name);
            if (s == n) {
                if (i + 1 >= a.size() || a[i + 1].isEmpty())
                    return run.usage(s + QStringLiteral(" needs ") + needs);
                value = a[++i];
                return 0;
            }
            if (s.startsWith(n + u'=')) {
                value = s.mid(n.size() + 1);
                if (value.isEmpty())
                    return run.usage(n + QStringLiteral("= needs ") + needs);
                return 0;
            }
            return std::nullopt;
        };
        std::optional<int> r;
        if (!option) {
            if (command.isEmpty())
                command = s;
            else
                operands << s;
        } else if (s == QLatin1String("--")) {
            endOfOptions = true;
        } else if (s == QLatin1String("-h") || s == QLatin1String("--help")) {
            help = true;
        } else if (s == QLatin1String("--version")) {
            version = true;
        } else if (s == QLatin1String("-o")) {
            if (i + 1 >= a.size())
                return run.usage(s + QStringLiteral(" needs a file name"));
            line.outFile = a[++i];
            line.outGiven = true;
        } else if ((r = valued("--output", QStringLiteral("a file name")))) {
            if (*r)
                return *r;
            line.outFile = value;
            line.outGiven = true;
        } else if ((r = valued("--device", QStringLiteral("an index, a path or a serial number")))) {
            if (*r)
                return *r;
            run.deviceWanted = value;
            deviceGiven = true;
        } else if ((r = valued("--insert", QStringLiteral("millimetres, such as --insert=14")))) {
            if (*r)
                return *r;
            line.insert = value;
        } else if ((r = valued("--pitch", QStringLiteral("millimetres, such as --pitch=19.05")))) {
            if (*r)
                return *r;
            line.pitch = value;
        } else if ((r = valued("--settings-from", QStringLiteral("a settings file")))) {
            if (*r)
                return *r;
            line.settingsFrom = value;
        } else if (s == QLatin1String("-q") || s == QLatin1String("--quiet")) {
            run.quiet = true;
        } else if (s == QLatin1String("--each")) {
            line.each = true;
        } else if (s == QLatin1String("--verify")) {
            line.verifyAfter = true;
        } else if (s == QLatin1String("--keyboard")) {
            line.keyboard = true;
        } else if (s == QLatin1String("--json")) {
            line.json = true;
        } else if (s == QLatin1String("--keys-only")) {
            run.keysOnly = true;
        } else if (s == QLatin1String("--allow-empty-settings")) {
            line.allowEmptySettings = true;
        } else if (s == QLatin1String("--check")) {
            line.check = true;
        } else {
            return run.usage(QStringLiteral("unknown option \"%1\"%2").arg(s, closestTo(s, KnownOptions)));
        }
    }
    run.command = command;

    if (version) {
        run.out(versionLine(QStringLiteral("vx63ctl")));
        return CtlOk;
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
        return run.usage(QStringLiteral("there is no command \"%1\"%2").arg(operands.first(), commandHint(run, operands.first())));
    }
    const CtlCommand *cmd = commandNamed(command);
    if (!cmd)
        return run.usage(QStringLiteral("there is no command \"%1\"%2").arg(command, commandHint(run, command)));
    if (help) {
        run.put(cmd->help);
        return CtlOk;
    }

    // Which options and how many file names the command takes.
    auto takes = [&](bool given, CtlOption option) { return !given || (cmd->options & option); };
    if (!takes(line.outGiven, OptOutput))
        return run.usage(QStringLiteral("-o belongs to %1 only").arg(commandsTaking(OptOutput)));
    if (line.outGiven && line.outFile.isEmpty())
        return run.usage(QStringLiteral("-o needs a file name"));
    if (!takes(line.each, OptEach))
        return run.usage(QStringLiteral("--each belongs to %1 only").arg(commandsTaking(OptEach)));
    if (!takes(!line.insert.isEmpty() || !line.pitch.isEmpty(), OptSheetSize))
        return run.usage(QStringLiteral("--insert and --pitch belong to %1 only").arg(commandsTaking(OptSheetSize)));
    if (!takes(line.verifyAfter, OptVerify))
        return run.usage(QStringLiteral("--verify belongs to %1 only").arg(commandsTaking(OptVerify)));
    if (!takes(line.keyboard, OptKeyboard))
        return run.usage(QStringLiteral("--keyboard belongs to %1 only").arg(commandsTaking(OptKeyboard)));
    if (!takes(line.json, OptJson))
        return run.usage(QStringLiteral("--json belongs to %1 only").arg(commandsTaking(OptJson)));
    if (!takes(run.keysOnly, OptKeysOnly))
        return run.usage(QStringLiteral("--keys-only belongs to %1 only").arg(commandsTaking(OptKeysOnly)));
    if (!takes(line.allowEmptySettings, OptAllowEmpty))
        return run.usage(QStringLiteral("--allow-empty-settings belongs to %1 only").arg(commandsTaking(OptAllowEmpty)));
    if (!takes(line.check, OptCheck))
        return run.usage(QStringLiteral("--check belongs to %1 only").arg(commandsTaking(OptCheck)));
    if (!takes(!line.settingsFrom.isEmpty(), OptSettingsFrom))
        return run.usage(QStringLiteral("--settings-from belongs to %1 only").arg(commandsTaking(OptSettingsFrom)));
    if (run.keysOnly && line.allowEmptySettings)
        return run.usage(QStringLiteral("--keys-only sends no settings block; leave out --allow-empty-settings"));
    if (line.each && deviceGiven)
        return run.usage(QStringLiteral("--each talks to every keyboard; leave out --device"));
    if (deviceGiven && cmd->readsFilesOnly && !line.keyboard)
        return run.usage(QStringLiteral("--device chooses a keyboard; \"%1\" here reads files only").arg(command));

    const qsizetype files = cmd->files - (line.keyboard ? 1 : 0);
    if (operands.size() != files) {
        if (files == 0)
            return run.usage(QStringLiteral("%1 takes no file name (\"%2\")").arg(command, operands.first()));
        return run.usage(QStringLiteral("%1 needs %2").arg(command, QLatin1String(cmd->needs)));
    }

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
        if (s == QLatin1String("-o") || ValueOptions.contains(s)) {
            ++i;
            continue;
        }
        if (s.startsWith(u'-') && s.size() > 1)
            continue;
        return s == QLatin1String("legends") && !a.contains(QLatin1String("-h")) &&
               !a.contains(QLatin1String("--help")) && !a.contains(QLatin1String("--version"));
    }
    return false;
}

int runVx63Ctl(const QStringList &args, const AppPaths &paths, const CtlConsole &console,
               const std::function<void(SimulatedKeyboard &)> &prepareSimulation,
               const LegendSheetWriter &sheetWriter)
{
    Run run(paths, console);
    run.prepare = prepareSimulation;
    run.legendSheetWriter = sheetWriter;
    run.arguments = args;
    return run.finish(runCommand(run, args, paths));
}