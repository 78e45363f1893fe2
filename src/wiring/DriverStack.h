#pragma once

#include "device/Link.h"
#include "device/UsbDriver.h"
#include "model/KeyTables.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class SimulatedKeyboard;
class TracingDriver;

// The driver a program runs on, as its command line chose it:
//   --simulate[=STATE_FILE]  the built-in simulated keyboard, its memory kept in
//                            STATE_FILE (a settings file) between runs
//   --simulate-as=NAME       the simulated keyboard answering as one of the four
//                            identities (KeyboardIdentities' names); implies --simulate
//   --simulate-report-ms=N   the simulated keyboard takes N ms for each report, as
//                            a real one at USB speed does; implies --simulate
//   --trace FILE             every report both ways appended to FILE
// Without them, the real keyboard through hidapi. Each --simulate stands for
// one simulated keyboard, so several can be attached.
struct DriverOptions {
    bool simulate = false;
    QString stateFile;  // the simulated keyboard's memory file; empty: none
    QString traceFile;  // empty: no trace
    const KeyboardIdentity *simulateAs = nullptr;  // null: the full keyboard
    // One entry per --simulate, in order: its state file or empty. The stack
    // simulates the keyboard whose state file is `stateFile`.
    QStringList simulations;
    // A real keyboard: open only the one at this path (empty: the first found).
    QString devicePath;
    // The simulated keyboard's time for each report, in milliseconds.
    int simulateReportMs = 0;
};

inline constexpr int MostSimulatedReportMs = 1000;

// Takes --simulate[=FILE], --simulate-as=NAME, --simulate-report-ms=N and --trace FILE out of
// `args` (the program name first), leaving the rest; false with `error` set when they are
// malformed. Options that take a value take it after "=" or as the next word.
bool takeDriverOptions(QStringList &args, DriverOptions &options, QString &error);

// Owns the driver chain. `driver()` is what the link talks to.
class DriverStack {
public:
    // When simulating, loads its own copy of the key tables from the data
    // folders (the memory file is in index terms), so the program's start order
    // is kept; `tables`, when given, are those already loaded (many simulated
    // keyboards need not parse them each). Throws FileError when the tables,
    // state or trace file cannot be used.
    DriverStack(const DriverOptions &options, const AppPaths &paths, const KeyTables *tables = nullptr);
    ~DriverStack();

    UsbDriver &driver();
    // The simulated keyboard, or null on a real one.
    SimulatedKeyboard *simulated() const;

    // The files the stack writes as it runs, the trace and the simulated
    // keyboard's memory: what is not in them as it should be, one sentence
    // each naming the file and the system's reason; empty when all is written.
    QStringList writeProblems() const;
    // Told each such sentence once, when it first happens (at once for one
    // that happened before this was set).
    void setOnWriteProblem(std::function<void(const QString &)> onProblem);

private:
    KeyTables m_tables;
    std::unique_ptr<UsbDriver> m_base;
    std::unique_ptr<TracingDriver> m_trace;
    SimulatedKeyboard *m_sim = nullptr;
};
