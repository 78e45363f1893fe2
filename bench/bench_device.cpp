// Read-back and program-all against the simulated keyboard at 1 ms per report:
// how much the program adds to the time the keyboard itself takes, and how
// busy it keeps the processor while it waits. Printed, never asserted.
//
//   bench_device [runs]    (default 7; run from the build folder)

#include "device/AppContext.h"
#include "device/Programming.h"
#include "device/Readback.h"
#include "model/ConfigurationFiles.h"
#include "model/FileError.h"
#include "sim/SimulatedKeyboard.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <vector>

namespace {

constexpr int ReportMs = 1;

// Waits sleep, as the desktop program's event loop does; nothing spins.
class SleepingPrompter : public Prompter {
public:
    Answer message(const QString &text, const QString &, MessageIcon, MessageButtons) override
    {
        std::fprintf(stderr, "message during the benchmark: %s\n", qPrintable(text));
        return Answer::Ok;
    }
    void pumpEvents(int ms) override
    {
        QCoreApplication::processEvents();
        if (ms > 0)
            QThread::msleep(ulong(ms));
    }
};

struct Sample {
    double wallMs, deviceMs, cpuMs, floorMs;
};

// The same sleeps the simulated keyboard and the waits take, with nothing
// between them: the least wall time this machine allows. A 1 ms sleep
// overshoots by a fraction of a millisecond, more on a loaded machine.
double sleepFloorMs(size_t reports, int waitMs)
{
    QElapsedTimer wall;
    wall.start();
    QThread::msleep(ulong(waitMs));
    for (size_t i = 0; i < reports; ++i)
        QThread::msleep(ReportMs);
    return wall.nsecsElapsed() / 1e6;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

Sample measure(SimulatedKeyboard &keyboard, int prescribedWaitMs, const std::function<void()> &work)
{
    keyboard.clearTranscript();
    QElapsedTimer wall;
    const std::clock_t cpu0 = std::clock();
    wall.start();
    work();
    const qint64 wallNs = wall.nsecsElapsed();
    const std::clock_t cpu1 = std::clock();
    const size_t reports = keyboard.transcript().size();
    return {wallNs / 1e6, double(reports) * ReportMs + prescribedWaitMs, double(cpu1 - cpu0) * 1000.0 / CLOCKS_PER_SEC,
            sleepFloorMs(reports, prescribedWaitMs)};
}

void report(const char *name, const std::vector<Sample> &samples, size_t reports)
{
    std::vector<double> wall, device, ratio, busy, floor, overFloor;
    for (const Sample &s : samples) {
        wall.push_back(s.wallMs);
        device.push_back(s.deviceMs);
        ratio.push_back(s.wallMs / s.deviceMs);
        busy.push_back(s.cpuMs / s.wallMs);
        floor.push_back(s.floorMs);
        overFloor.push_back(s.wallMs / s.floorMs);
    }
    std::printf("%-10s reports %4zu  wall %7.1f ms  device %7.1f ms  wall/device %.3f  cpu/wall %.3f"
                "  | sleeps alone %7.1f ms, wall/sleeps %.3f\n",
                name, reports, median(wall), median(device), median(ratio), median(busy), median(floor),
                median(overFloor));
}

}  // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 7;
    const QString dataDir = QCoreApplication::applicationDirPath();

    KeyTables tables;
    Configuration defaults;
    try {
        loadKeyTables(dataDir, tables);
        loadDefaultConfiguration(dataDir, defaults);
    } catch (const FileError &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }
    // Programming writes its default settings file into the application folder.
    QTemporaryDir scratch;
    if (!scratch.isValid())
        return 1;

    SimulatedKeyboard keyboard(tables);
    defaults.DeviceImage = SimulatedKeyboard::defaultImage();
    keyboard.loadConfiguration(defaults);
    keyboard.setReportTime(ReportMs);
    SleepingPrompter prompter;
    AppContext ctx(keyboard, prompter, scratch.path());
    ctx.tables = tables;
    if (ctx.link.openKeyboard() != 1)
        return 1;

    std::vector<Sample> reads, programs;
    size_t readReports = 0, programReports = 0;
    for (int i = 0; i < runs; ++i) {
        // All keys, the version and the settings block; 80 ms before the keys.
        reads.push_back(measure(keyboard, 80, [&] {
            readAllKeys(ctx);
            readFirmwareVersion(ctx);
            readDeviceImage(ctx);
        }));
        readReports = keyboard.transcript().size();
        // What "ProgramAll" sends; 100 ms before the keys.
        programs.push_back(measure(keyboard, 100, [&] {
            ctx.link.waitMs(100);
            programKeys(ctx);
            sendAmbleFields(ctx);
            sendTrackOptions(ctx);
            sendVolumes(ctx);
        }));
        programReports = keyboard.transcript().size();
    }
    std::printf("simulated keyboard, %d ms per report, medians of %d runs\n", ReportMs, runs);
    report("read-back", reads, readReports);
    report("program", programs, programReports);
    std::printf("targets: wall/device at most 1.05, cpu/wall at most 0.10\n"
                "\"sleeps alone\" is the same sleeps back to back: what the machine's timer allows; wall/sleeps\n"
                "is the share the program itself adds.\n");
    return 0;
}
