// Start-up of the desktop program's main window on the simulated keyboard
// (its windows made and wired as the program makes them), beside a bare Qt
// Widgets program with a window of the same size and 44 buttons: time from
// process start to the idle, painted window, and peak resident memory, as
// medians of fresh processes. Then a whole start with the read-back answered
// Yes at 1 ms per report, against the keyboard's own time.
// Printed, never asserted.
//
//   bench_startup [runs]    (default 7; run from the build folder; offscreen)
//
// Each sample is a new process of this program (--child=...), so the dynamic
// loading and Qt's own start are counted as a user would feel them.

#include "device/AppContext.h"
#include "model/ConfigurationFiles.h"
#include "model/KeyTables.h"
#include "sim/SimulatedKeyboard.h"
#include "ui/common/AnsweringPrompter.h"
#include "ui/common/Twips.h"
#include "ui/common/WaitingWindow.h"
#include "ui/main/MainWindow.h"
#include "ui/main/ProgramWindows.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

constexpr int ReportMs = 1;
constexpr int ReadAllWaitMs = 80;  // the wait before the keys are read

// Peak resident memory in kB, where the system tells it.
long peakResidentKb()
{
#ifdef Q_OS_LINUX
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray &line : status.readAll().split('\n')) {
            if (line.startsWith("VmHWM:"))
                return line.mid(6).trimmed().split(' ').value(0).toLong();
        }
    }
#endif
    return -1;
}

double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Reports once the window has painted and the event queue has run dry.
class IdleReporter : public QObject {
public:
    IdleReporter(QWidget &window, QByteArray extra) : m_extra(std::move(extra)) { window.installEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !m_painted) {
            m_painted = true;
            QTimer::singleShot(0, this, [this] {
                std::printf("IDLE %ld %s\n", peakResidentKb(), m_extra.constData());
                std::fflush(stdout);
                QCoreApplication::exit(0);
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QByteArray m_extra;
    bool m_painted = false;
};

int runBare()
{
    QWidget window(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::Tool);
    window.setFixedSize(twipsRect(0, 0, 9270, 6915).size());
    for (int k = 0; k < 40; ++k) {
        auto *b = new QPushButton(QStringLiteral("F%1").arg(k + 1), &window);
        b->setGeometry(twipsRect(5400 + 720 * (k % 5), 480 + 690 * (k / 5), 720, 690));
    }
    for (int p = 0; p < 4; ++p) {
        auto *b = new QPushButton(QStringLiteral("L%1").arg(p + 1), &window);
        b->setGeometry(twipsRect(480 + 840 * p, 4560, 735, 615));
    }
    IdleReporter idle(window, "");
    window.show();
    return QApplication::exec();
}

int runMainWindow(bool readBack)
{
    const QString appDir = QCoreApplication::applicationDirPath();
    KeyTables tables;
    loadKeyTables(appDir, tables);
    SimulatedKeyboard keyboard(tables);
    if (readBack) {
        Configuration held;
        loadDefaultConfiguration(appDir, held);
        keyboard.loadConfiguration(held);
        keyboard.setReportTime(ReportMs);
    }
    AnsweringPrompter prompter(readBack ? Answer::Yes : Answer::No);
    AppContext ctx(keyboard, prompter, appDir);
    // The windows as the program makes them at its start, not the main window alone.
    ProgramWindows windows(ctx);
    MainWindow &window = windows.mainWindow();

    QElapsedTimer wall;
    const std::clock_t cpu0 = std::clock();
    wall.start();
    if (window.start() != MainWindow::StartResult::MainWindow) {
        std::fprintf(stderr, "the start did not reach the main window\n");
        return 1;
    }
    const double wallMs = wall.nsecsElapsed() / 1e6;
    const double cpuMs = double(std::clock() - cpu0) * 1000.0 / CLOCKS_PER_SEC;
    const double deviceMs = double(keyboard.transcript().size()) * ReportMs + (readBack ? ReadAllWaitMs : 0);

    prompter.setParentWindow(&window);
    IdleReporter idle(window, QByteArray::number(wallMs, 'f', 1) + ' ' + QByteArray::number(deviceMs, 'f', 1) + ' ' +
                                  QByteArray::number(cpuMs, 'f', 1));
    window.show();
    return QApplication::exec();
}

struct ChildResult {
    double ms = 0;  // process start to idle window, as the parent saw it
    double peakMb = 0;
    QList<QByteArray> extra;
};

bool runChild(const QString &mode, ChildResult &result)
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer timer;
    timer.start();
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--child=") + mode});
    QByteArray line;
    while (!line.startsWith("IDLE") && child.waitForReadyRead(30000)) {
        while (child.canReadLine()) {
            line = child.readLine().trimmed();
            if (line.startsWith("IDLE"))
                break;
        }
    }
    result.ms = timer.nsecsElapsed() / 1e6;
    child.waitForFinished(30000);
    if (!line.startsWith("IDLE")) {
        std::fprintf(stderr, "the %s run did not reach an idle window\n", qPrintable(mode));
        return false;
    }
    const QList<QByteArray> fields = line.split(' ');
    result.peakMb = fields.value(1).toDouble() / 1024.0;
    result.extra = fields.mid(2);
    return true;
}

struct Series {
    std::vector<double> ms, peakMb;
    std::vector<std::vector<double>> extra;
};

std::vector<double> column(const Series &s, size_t i)
{
    return i < s.extra.size() ? s.extra[i] : std::vector<double>{};
}

bool sample(const QString &mode, int runs, Series &s)
{
    for (int i = 0; i < runs; ++i) {
        ChildResult r;
        if (!runChild(mode, r))
            return false;
        s.ms.push_back(r.ms);
        s.peakMb.push_back(r.peakMb);
        s.extra.resize(std::max(s.extra.size(), size_t(r.extra.size())));
        for (int j = 0; j < r.extra.size(); ++j)
            s.extra[j].push_back(r.extra[j].toDouble());
    }
    return true;
}

}  // namespace

int main(int argc, char *argv[])
{
    for (int i = 1; i < argc; ++i) {
        const QByteArray a(argv[i]);
        if (a.startsWith("--child=")) {
            // The offscreen platform cannot raise windows and says so each time.
            qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &text) {
                if (!text.contains(QLatin1String("does not support")))
                    std::fprintf(stderr, "%s\n", qPrintable(text));
            });
            QApplication app(argc, argv);
            const QByteArray mode = a.mid(8);
            if (mode == "bare")
                return runBare();
            if (mode == "mainWindow")
                return runMainWindow(false);
            if (mode == "mainWindow-readback")
                return runMainWindow(true);
            return 2;
        }
    }

    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 7;
    Series bare, mainWindow, readBack;
    // One unmeasured run of each warms the file cache.
    ChildResult warm;
    if (!runChild(QStringLiteral("bare"), warm) || !runChild(QStringLiteral("mainWindow"), warm))
        return 1;
    // Alternate the two, so a busy moment of the machine falls on both alike.
    for (int i = 0; i < runs; ++i) {
        if (!sample(QStringLiteral("bare"), 1, bare) || !sample(QStringLiteral("mainWindow"), 1, mainWindow))
            return 1;
    }
    if (!sample(QStringLiteral("mainWindow-readback"), std::max(3, runs / 2), readBack))
        return 1;

    const double bareMs = median(bare.ms), formMs = median(mainWindow.ms);
    const double bareMb = median(bare.peakMb), formMb = median(mainWindow.peakMb);
    std::printf("Start-up to the idle main window, offscreen, median of %d fresh processes each:\n", runs);
    std::printf("  bare Qt window, same size, 44 buttons   %7.1f ms   peak RSS %6.1f MB\n", bareMs, bareMb);
    std::printf("  main window, read-back answered No      %7.1f ms   peak RSS %6.1f MB\n", formMs, formMb);
    std::printf("  ratio %.2f (target at most 1.2), memory %+.1f MB (target at most +15 MB)\n", formMs / bareMs,
                formMb - bareMb);
    std::printf("  (of which the start sequence inside the process: %.1f ms)\n", median(column(mainWindow, 0)));

    const double wall = median(column(readBack, 0)), device = median(column(readBack, 1)),
                 cpu = median(column(readBack, 2));
    std::printf("\nWhole start with the read-back answered Yes, %d ms per report, median of %zu:\n", ReportMs,
                readBack.ms.size());
    std::printf("  process start to idle window %7.1f ms   peak RSS %6.1f MB\n", median(readBack.ms),
                median(readBack.peakMb));
    std::printf("  start sequence %7.1f ms, the keyboard's own time %7.1f ms (reports x %d ms + %d ms wait): "
                "ratio %.2f\n",
                wall, device, ReportMs, ReadAllWaitMs, device > 0 ? wall / device : 0.0);
    std::printf("  CPU time over wall time during it: %.2f\n", wall > 0 ? cpu / wall : 0.0);
    return 0;
}
