#pragma once

#include "device/AppContext.h"
#include "device/Prompter.h"
#include "hid/HidapiDriver.h"
#include "wiring/CommandWatch.h"
#include "wiring/DriverStack.h"
#include "formats/SettingsDiff.h"
#include "model/FileKind.h"
#include "ctl/Vx63Ctl.h"

#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

class FileError;

// Messages go to standard error after the run; waits sleep.
class ConsolePrompter : public Prompter {
public:
    Answer message(const QString &text, const QString &, MessageIcon, MessageButtons buttons) override;
    void pumpEvents(int ms) override;

    QStringList messages;
};

// Commands sent: program (the wait, keys, key-lock positions, amble fields,
// track options, volumes), program --keys-only, a read-back (keys, key-lock
// positions 1 to 4, the version, the settings block).
inline constexpr int ProgramCommandCount = KeyCount + KeyLockPositionCount + 8 + 4 + 2;
inline constexpr int KeysOnlyCommandCount = KeyCount + KeyLockPositionCount;
inline constexpr int ReadBackCommandCount = KeyCount + 4 + 1 + 1;

// The kinds of file a command takes where it wants a configuration.
enum Takes : unsigned { TakesSettingsFile = 1u, TakesKeyLayout = 2u, TakesJsonLayout = 4u };
// What show, diff and legends take: every kind that holds a layout.
inline constexpr unsigned AnyLayout = TakesSettingsFile | TakesKeyLayout | TakesJsonLayout;

// A configuration file as the command line gave it.
struct GivenFile {
    QString name;  // as messages name it: the path, or "standard input"
    Configuration config;
    FileKind kind = FileKind::SettingsFile;
    bool withSettings = true;  // false: a key layout, or a JSON layout without the settings
};

// One attached VX63 as `vx63ctl list` shows it and --device chooses it.
struct CtlDevice {
    int index = 0;        // 1, 2, ... in the order list shows them
    QString path;         // the command interface; a simulated keyboard's state file
    QString serial;       // empty when it has none
    bool accessible = false;
    int simulation = -1;  // which --simulate it is, or -1 for a real one
    AttachedKeyboard identity;  // what list prints of it

    // "1 (s1.txt, serial SIM1)": how messages name it.
    QString name() const;
};

// One vx63ctl command line being run: its console, the keyboard it talks to
// (driver stack, command watch, context) and the rules for what it prints.
class Run {
public:
    Run(const AppPaths &paths, const CtlConsole &console) : m_paths(paths), m_console(console) {}

    // Set from the command line before anything runs.
    DriverOptions options;
    std::function<void(SimulatedKeyboard &)> prepare;
    QString command;       // the command being run, for advice in messages
    QStringList arguments; // the whole command line, to hand it on
    LegendSheetWriter legendSheetWriter;
    // Runs the program `name` beside this one (or in the installed helpers'
    // folder) on the same command line and streams; its exit status.
    int handOn(const QString &name);
    QString deviceWanted;  // --device: index, path or serial; empty for the only one
    bool quiet = false;    // --quiet: no progress, no line that only says all went well
    bool keysOnly = false; // --keys-only: the keys and key-lock positions, no settings block

    int fail(int status, const QString &text);
    QString lastFailure;  // what fail() said last, for a machine-readable result
    int usage(const QString &text);
    void note(const QString &text);
    void out(const QString &text);
    // Standard output; the first failure is kept for the end of the run.
    void put(const QByteArray &bytes);
    // The status of the run, once what it wrote is known to be written.
    int finish(int status);
    // A line that only says all went well: left out under --quiet.
    void done(const QString &text);

    // The keyboards attached (each --simulate is one), and the one a command
    // talks to: --device, or the only one. Status 0 or the exit status.
    // `probeSimulations` false: each --simulate is one entry, not opened to
    // ask its identity (--each, whose lanes open them anyway).
    int attached(std::vector<CtlDevice> &devices, bool probeSimulations = true);
    int choose(const std::vector<CtlDevice> &devices, CtlDevice &chosen);
    int start(const CtlDevice *device);
    // `chosen`, when given, is set once a keyboard was chosen (a failure
    // after that is that keyboard's).
    int startChosen(bool *chosen = nullptr);
    int open(bool keysNeeded);
    int finishCommands(int total, const QString &whatWasLeft);
    // Fresh counts and context on the same keyboard, for a second sequence.
    void newSession();

    // Reads a file the command was given ("-": standard input) whole, within
    // the size limit; refuses the simulated keyboard's own state file.
    int readGiven(const QString &file, const QString &what, QByteArray &bytes);
    // Reads a configuration file whole, of one of the kinds `takes` names; a
    // file of another kind is refused with what it is and what takes it.
    int loadGiven(const QString &file, unsigned takes, GivenFile &given);
    // Refuses a file that is also a --simulate state file: the simulated
    // keyboard would rewrite it.
    int notStateFile(const QString &file);
    int program(const GivenFile &given);

    // Reads keys 1..40, key-lock positions 1..4, the settings block (and the
    // firmware version) over `config`; keys that hold no definition keep
    // KeyNumber -1. Writes nothing; status as finishCommands gives it.
    int readBack(Configuration &config, bool withVersion, const QString &whatWasLeft);
    // The same on the link open(), which stays open: into context().config.
    void readBackOpen(const Configuration &config, bool withVersion);
    // What read writes: the read-back, with default.txt's key-lock positions 5
    // and 6 and keys that hold no definition (each one noted).
    int readKeyboard(Configuration &config);

    int verify(const GivenFile &given);
    int programAndVerify(const GivenFile &given, bool verifyAfter);
    // What one lane of --each does on its keyboard, on a Run of its own:
    // start it, then the command. Its status; `outcome` and `outcomeDetail`
    // say how it went when it went well.
    using LaneWork = std::function<int(Run &run, const CtlDevice &device)>;
    // Works every attached keyboard at once, then prints a result line for
    // each in list order ("done word" unless the lane set its outcome) and a
    // summary; the worst status. `perKeyboard`: commands each, for progress.
    int each(const LaneWork &work, int perKeyboard, const QString &doneWord);
    QString outcome, outcomeDetail;  // "changed", " (2 places)"
    bool jsonResults = false;        // --json: a lane's own line says it all, no result lines

    // apply: reads the keyboard back, sends only what differs from `given`
    // (nothing under `check`), re-reads what it sent and compares.
    int apply(const GivenFile &given, bool check);
    // Under --json, the line of the keyboard apply chose, with what it found
    // to change; `status` returned.
    int applyResult(int status, bool check, const std::vector<Difference> &found = {});
    // program and apply: the file to send, a settings file (or a key layout
    // under --keys-only); refuses a settings block that would silence the
    // keyboard (unless `emptyAllowed`) or that holds a volume out of range.
    int loadToSend(const QString &file, bool emptyAllowed, GivenFile &given);
    // Says once what verify cannot compare.
    void tellNotCompared(const GivenFile &given, bool alsoNotSent = false);
    // The same after a run that ended with `status`, when a keyboard was read at all.
    void tellNotComparedAfter(int status, const GivenFile &given, bool alsoNotSent = false);
    // Counts every command sent, when set (--each's one progress line).
    std::atomic<int> *commandCounter = nullptr;

    // Prints each difference, then `sameText` (when there is none and it is
    // not empty) or fails with `differText`.
    int differences(const std::vector<Difference> &found, const QString &leftName, const QString &rightName,
                    const QString &sameText, const QString &differText);

    void progress(const QString &what, int total);
    void endProgress();

    int loadTables();
    const KeyTables &tables() const { return m_tables; }
    // The session started by start() or newSession().
    AppContext &context() { return *m_ctx; }
    // Standard error is a terminal and --quiet was not given.
    bool showsProgress() const { return m_console.progress && !quiet; }
    // Everything put on standard output so far was written.
    bool outputIntact() const { return m_outProblem.isEmpty(); }

private:
    int applyFound(const GivenFile &given, bool check, std::vector<Difference> &found);
    std::unique_ptr<Run> lane(const CtlConsole &console, const CtlDevice &device) const;
    int fileProblem(const FileError &e);
    int writeProblems();
    bool linkLost() const { return m_ctx && m_ctx->link.driver().linkLost(); }

    AppPaths m_paths;
    const CtlConsole &m_console;
    KeyTables m_tables;
    bool m_tablesLoaded = false;
    std::unique_ptr<DriverStack> m_stack;
    std::unique_ptr<CommandWatch> m_watch;
    ConsolePrompter m_prompter;
    std::unique_ptr<AppContext> m_ctx;
    CtlDevice m_device;  // the keyboard start() talks to, as list names it
    bool m_progressShown = false;
    QString m_prefix;       // "keyboard 2: " while --each runs
    bool m_inEach = false;  // per-keyboard success lines give way to the result lines
    QString m_progressWhat;
    QString m_outProblem;
    bool m_writeProblemsTold = false;
    bool m_notComparedTold = false;
};

// What "-" stands for in `program -`.
extern const QString StandardInputName;

// What takes a file of `kind`, said to someone who gave it to `command`.
QString kindAdvice(FileKind kind, const QString &command, const QString &name);

// A sentence written for a window ("The key pitch must be ..."), told after
// "vx63ctl: " as the other messages are: its first word in lower case, unless
// it is a name such as "VX63".
QString asClause(const QString &sentence);

// A short phrase for an exit status, for --each's result lines.
QString exitMeaning(int status);
