#pragma once

#include "device/AppContext.h"
#include "device/Prompter.h"
#include "hid/HidapiDriver.h"
#include "wiring/CommandWatch.h"
#include "wiring/DriverStack.h"
#include "formats/SettingsDiff.h"
#include "ctl/Vx63Ctl.h"

#include <QString>
#include <QStringList>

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
    QString deviceWanted;  // --device: index, path or serial; empty for the only one
    bool quiet = false;    // --quiet: no progress, no line that only says all went well

    int fail(int status, const QString &text);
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
    int attached(std::vector<CtlDevice> &devices);
    int choose(const std::vector<CtlDevice> &devices, CtlDevice &chosen);
    int start(const CtlDevice *device);
    int startChosen();
    int open(bool keysNeeded);
    int finishCommands(int total, const QString &whatWasLeft);
    // Fresh counts and context on the same keyboard, for a second sequence.
    void newSession();

    // Reads a settings file whole; with `keysOnly`, also a key file such as
    // default.txt (then *keysOnly is true and the image all zeros).
    int loadSettings(const QString &file, Configuration &config, bool *keysOnly = nullptr);
    int program(const QString &file, const Configuration &config);

    // Reads keys 1..40, key-lock positions 1..4, the settings block (and the
    // firmware version) over `config`; keys that hold no definition keep
    // KeyNumber -1. Writes nothing; status as finishCommands gives it.
    int readBack(Configuration &config, bool withVersion, const QString &whatWasLeft);
    // What read writes: the read-back, with default.txt's key-lock positions 5
    // and 6 and keys that hold no definition (each one noted).
    int readKeyboard(Configuration &config);

    int verify(const QString &file, const Configuration &config);
    int programAndVerify(const QString &file, const Configuration &config, bool verifyAfter);
    int each(const QString &file, const Configuration &config, bool programFirst, bool verifyAfter);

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
    bool m_progressShown = false;
    QString m_prefix;       // "keyboard 2: " while --each runs
    bool m_inEach = false;  // per-keyboard success lines give way to the result lines
    QString m_progressWhat;
    QString m_outProblem;
    bool m_writeProblemsTold = false;
};

// What "-" stands for in `program -`.
extern const QString StandardInputName;

// A short phrase for an exit status, for --each's result lines.
QString exitMeaning(int status);
