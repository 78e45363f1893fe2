// vx63ctl's command line: the table of commands, the table of options, and
// the one parser that takes a command line apart by them.
#include "ctl/Vx63Ctl.h"

#include "ctl/Command.h"
#include "ctl/DidYouMean.h"
#include "ctl/GlobalHelp.h"
#include "ctl/Run.h"
#include "model/FileError.h"
#include "model/Version.h"
#include "wiring/DriverStack.h"

#include <algorithm>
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

const CtlCommand *commandNamed(const QString &name)
{
    for (const CtlCommand *c : Commands) {
        if (name == QLatin1String(c->name))
            return c;
    }
    return nullptr;
}

// "\"read\", \"import-json\" and \"legends\"": the commands that take `option`.
QString commandsTaking(unsigned option)
{
    QStringList names;
    for (const CtlCommand *c : Commands) {
        if (c->options & option)
            names << u'"' + QLatin1String(c->name) + u'"';
    }
    const QString last = names.takeLast();
    return names.isEmpty() ? last : names.join(QStringLiteral(", ")) + QStringLiteral(" and ") + last;
}

// An option besides the driver's: how it is written, the commands that take
// it (a CtlOption; 0: every command), what its value is, as "--device needs
// ..." says it (none: it takes no value), and where it goes.
struct DeclaredOption {
    const char *name;
    const char *shortName;
    unsigned belongs;
    const char *value;
    bool CommandLine::*flag;
    QString CommandLine::*text;
};

// The order is the order in which misplaced options are told.
const DeclaredOption Options[] = {
    {"--help", "-h", 0, nullptr, &CommandLine::help, nullptr},
    {"--version", nullptr, 0, nullptr, &CommandLine::version, nullptr},
    {"--quiet", "-q", 0, nullptr, &CommandLine::quiet, nullptr},
    {"--device", nullptr, 0, "an index, a path or a serial number", nullptr, &CommandLine::device},
    {"--output", "-o", OptOutput, "a file name", nullptr, &CommandLine::outFile},
    {"--each", nullptr, OptEach, nullptr, &CommandLine::each, nullptr},
    {"--insert", nullptr, OptSheetSize, "millimetres, such as --insert=14", nullptr, &CommandLine::insert},
    {"--pitch", nullptr, OptSheetSize, "millimetres, such as --pitch=19.05", nullptr, &CommandLine::pitch},
    {"--verify", nullptr, OptVerify, nullptr, &CommandLine::verifyAfter, nullptr},
    {"--keyboard", nullptr, OptKeyboard, nullptr, &CommandLine::keyboard, nullptr},
    {"--json", nullptr, OptJson, nullptr, &CommandLine::json, nullptr},
    {"--keys-only", nullptr, OptKeysOnly, nullptr, &CommandLine::keysOnly, nullptr},
    {"--allow-empty-settings", nullptr, OptAllowEmpty, nullptr, &CommandLine::allowEmptySettings, nullptr},
    {"--check", nullptr, OptCheck, nullptr, &CommandLine::check, nullptr},
    {"--settings-from", nullptr, OptSettingsFrom, "a settings file", nullptr, &CommandLine::settingsFrom},
};

// takeDriverOptions has taken these before; named for "did you mean".
const char *const DriverOptionNames[] = {"--simulate", "--simulate-as", "--simulate-report-ms", "--trace"};

// The option written as `word` on its own ("-o", "--device"), or null.
const DeclaredOption *optionWritten(const QString &word)
{
    for (const DeclaredOption &o : Options) {
        if (word == QLatin1String(o.name) || (o.shortName && word == QLatin1String(o.shortName)))
            return &o;
    }
    return nullptr;
}

// "-o belongs", "--insert and --pitch belong": the options of `option` as
// the user most often writes them.
QString belongText(unsigned option)
{
    QStringList names;
    for (const DeclaredOption &o : Options) {
        if (o.belongs == option)
            names << QLatin1String(o.shortName ? o.shortName : o.name);
    }
    return names.join(QStringLiteral(" and ")) + (names.size() == 1 ? QStringLiteral(" belongs") : QStringLiteral(" belong"));
}

QString optionHint(const QString &word)
{
    QStringList names;
    for (const DeclaredOption &o : Options)
        names << QLatin1String(o.name);
    for (const char *name : DriverOptionNames)
        names << QLatin1String(name);
    return didYouMean(word, names);
}

// Why a word is not a command: a slip, or the state file given to --simulate without its "=".
QString commandHint(const Run &run, const QString &word)
{
    QStringList names;
    for (const CtlCommand *c : Commands)
        names << QLatin1String(c->name);
    const QString slip = didYouMean(word, names);
    if (!slip.isEmpty())
        return slip;
    if (run.options.simulations.contains(QString()))
        return QStringLiteral(" (a state file for the simulated keyboard follows --simulate after \"=\": "
                              "--simulate=%1)")
            .arg(word);
    return {};
}

// Takes the command line apart into `line`, each option as the table says;
// `given` lists the options met, in the table's order. 0 or the usage status.
int parseCommandLine(Run &run, const QStringList &a, CommandLine &line, std::vector<const DeclaredOption *> &given)
{
    bool endOfOptions = false;  // after "--" every word is an argument
    for (qsizetype i = 0; i < a.size(); ++i) {
        const QString &s = a[i];
        if (endOfOptions || !s.startsWith(u'-') || s.size() == 1) {
            if (line.command.isEmpty())
                line.command = s;
            else
                line.files << s;
            continue;
        }
        if (s == QLatin1String("--")) {
            endOfOptions = true;
            continue;
        }
        // A value comes after "=" or as the next word.
        const DeclaredOption *o = optionWritten(s);
        QString value;
        if (o && o->value) {
            if (i + 1 >= a.size() || a[i + 1].isEmpty())
                return run.usage(s + QStringLiteral(" needs ") + QLatin1String(o->value));
            value = a[++i];
        } else if (!o) {
            for (const DeclaredOption &option : Options) {
                if (option.value && s.startsWith(QLatin1String(option.name) + u'='))
                    o = &option;
            }
            if (!o)
                return run.usage(QStringLiteral("unknown option \"%1\"%2").arg(s, optionHint(s)));
            value = s.mid(qsizetype(qstrlen(o->name)) + 1);
            if (value.isEmpty())
                return run.usage(s + QStringLiteral(" needs ") + QLatin1String(o->value));
        }
        if (o->flag)
            line.*(o->flag) = true;
        else
            line.*(o->text) = value;
        given.push_back(o);
    }
    // Each once, in the table's order.
    std::sort(given.begin(), given.end());
    given.erase(std::unique(given.begin(), given.end()), given.end());
    return CtlOk;
}

int runCommand(Run &run, const QStringList &args, const AppPaths &paths)
{
    QStringList a = args;
    QString error;
    if (!takeDriverOptions(a, run.options, error))
        return run.usage(error);
    if (!a.isEmpty())
        a.removeFirst();  // the program name

    CommandLine line;
    std::vector<const DeclaredOption *> given;
    if (const int r = parseCommandLine(run, a, line, given))
        return r;
    const QString &command = line.command;
    const QStringList &operands = line.files;
    run.command = command;
    run.deviceWanted = line.device;
    run.quiet = line.quiet;
    run.keysOnly = line.keysOnly;

    if (line.version) {
        if (!command.isEmpty())
            return run.usage(QStringLiteral("--version shows the version alone; leave out \"%1\"").arg(command));
        run.out(versionLine(QStringLiteral("vx63ctl")));
        return CtlOk;
    }
    if (command.isEmpty()) {
        if (line.help) {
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
    if (line.help) {
        run.put(cmd->help);
        return CtlOk;
    }

    // Which options and how many file names the command takes.
    for (const DeclaredOption *o : given) {
        if (o->belongs && !(cmd->options & o->belongs))
            return run.usage(QStringLiteral("%1 to %2 only").arg(belongText(o->belongs), commandsTaking(o->belongs)));
    }
    if (line.keysOnly && line.allowEmptySettings)
        return run.usage(QStringLiteral("--keys-only sends no settings block; leave out --allow-empty-settings"));
    const bool deviceGiven = !line.device.isEmpty();
    if (line.each && deviceGiven)
        return run.usage(QStringLiteral("--each talks to every keyboard; leave out --device"));
    if (deviceGiven && cmd->readsFilesOnly && !line.keyboard)
        return run.usage(QStringLiteral("--device chooses a keyboard; \"%1\" here reads files only").arg(command));

    const qsizetype files = cmd->files - (line.keyboard ? 1 : 0);
    if (operands.size() > files) {
        if (files == 0)
            return run.usage(QStringLiteral("%1 takes no file name (\"%2\")").arg(command, operands.first()));
        QStringList quoted;
        for (const QString &f : operands)
            quoted << quotedLine(f);
        const QString takes = files == 1 ? QStringLiteral("one file name") : QStringLiteral("two file names");
        return run.usage(QStringLiteral("%1 takes %2, not %3 (%4)")
                             .arg(command, takes, QString::number(operands.size()), quoted.join(QStringLiteral(", "))));
    }
    if (operands.size() < files)
        return run.usage(QStringLiteral("%1 needs %2").arg(command, QLatin1String(cmd->needs)));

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
        const DeclaredOption *o = optionWritten(s);
        if (o && o->value) {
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