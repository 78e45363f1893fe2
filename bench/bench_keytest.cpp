// CPU time of a 10-second key test on a simulated keyboard that sends no key
// reports: 1 ms per report, `emptyWait` ms per empty read (default 20, as the
// desktop program's simulated keyboard). Usage: bench_keytest [WAIT_MS] [unplugged]
#include "device/AppContext.h"
#include "model/KeyTables.h"
#include "sim/SimulatedKeyboard.h"
#include "ui/keytest/KeyTestWindow.h"
#include "ui/keytest/KeyTest.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QWidget>

#include <sys/resource.h>
#include <cstdio>

// Measures how much CPU a 10-second key test uses on a simulated keyboard that sends no key
// reports. LoopPrompter waits by running a nested event loop, so waiting sleeps instead of
// spinning, and it counts zero-length and timed pumps. main sets up the keyboard with 1 ms reports
// and the chosen empty-read wait, optionally unplugs it, and closes the key-test window after 10
// s. It then prints wall time, CPU time, the share of one core and the number of lock queries.
class LoopPrompter : public Prompter {
public:
    Answer message(const QString &, const QString &, MessageIcon, MessageButtons) override { return Answer::Ok; }
    int zero = 0, timed = 0; long long timedMs = 0;
    // Zero or negative waits only flush pending events once; a positive wait runs a local loop
    // until a single-shot timer quits it.
    void pumpEvents(int ms) override
    {
        if (ms <= 0) ++zero; else { ++timed; timedMs += ms; }
        if (ms <= 0) {
            QCoreApplication::processEvents();
            return;
        }
        QEventLoop loop;
        QTimer::singleShot(ms, &loop, &QEventLoop::quit);
        loop.exec();
    }
};

static double cpuSeconds()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    // Sums user and system time, with microseconds added before dividing: 1 s + 500000 µs user and
    // 250000 µs system give 1.75 s.
    return u.ru_utime.tv_sec + u.ru_stime.tv_sec + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

int main(int argc, char **argv)
{
    // Falls back to offscreen only when neither a platform nor a display is set.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString appDir = QCoreApplication::applicationDirPath();
    const int emptyWait = argc > 1 ? atoi(argv[1]) : 20;
    const bool unplugged = argc > 2 && QString(argv[2]) == "unplugged";
    KeyTables tables;
    loadKeyTables(appDir, tables);
    SimulatedKeyboard kb(tables);
    kb.setReportTime(1);
    kb.setEmptyReadWait(emptyWait);
    LoopPrompter prompter;
    AppContext ctx(kb, prompter, appDir);
    ctx.tables = tables;
    ctx.link.openKeyboard();
    if (unplugged)
        kb.unplug();
    QWidget main;
    // This timer is the only stop the benchmark gives the key test; if no KeyTestWindow exists by
    // then, nothing is closed.
    QTimer::singleShot(10000, &main, [&] {
        if (auto *w = main.findChild<KeyTestWindow *>())
            w->close();
    });
    QElapsedTimer wall;
    wall.start();
    const double cpu0 = cpuSeconds();
    runKeyTest(ctx, &main, [] {});
    const double cpu = cpuSeconds() - cpu0;
    const double secs = wall.elapsed() / 1000.0;
    int queries = 0;
    // A bool adds 0 or 1, so each sent frame equal to "E5 4D" counts once.
    for (const QString &f : kb.sentFrames())
        queries += f == "E5 4D";
    std::printf("empty-read wait %d ms%s: wall %.2f s, cpu %.3f s, %.1f%% of one core, %d lock queries\n", emptyWait,
                unplugged ? " (unplugged)" : "", secs, cpu, 100 * cpu / secs, queries);
    std::printf("pumps: %d zero, %d timed (%lld ms)\n", prompter.zero, prompter.timed, prompter.timedMs);
    return 0;
}
