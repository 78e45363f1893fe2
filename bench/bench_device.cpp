// Read-back and program-all at 1 ms per report, against the simulated keyboard
// and through the real HidapiDriver on the test double of hidapi:
// how much the program adds to the time the keyboard itself takes, and how
// busy it keeps the processor while it waits. Printed, never asserted.
//
//   bench_device [runs]    (default 7; run from the build folder)

#include "Descriptors.h"
#include "HidapiDouble.h"
#include "device/AppContext.h"
#include "device/Programming.h"
#include "device/Readback.h"
#include "hid/HidapiDriver.h"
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

// The reports on the wire so far, and forgetting them.
struct Wire {
    std::function<size_t()> count;
    std::function<void()> clear;
};

Sample measure(const Wire &wire, int prescribedWaitMs, const std::function<void()> &work)
{
    wire.clear();
    QElapsedTimer wall;
    const std::clock_t cpu0 = std::clock();
    wall.start();
    work();
    const qint64 wallNs = wall.nsecsElapsed();
    const std::clock_t cpu1 = std::clock();
    const size_t reports = wire.count();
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

// Read-back and program-all, `runs` times, through `driver`; prints the medians.
bool run(const char *title, UsbDriver &driver, const Wire &wire, const KeyTables &tables, const QString &appDir, int runs)
{
    SleepingPrompter prompter;
    AppContext ctx(driver, prompter, appDir);
    ctx.tables = tables;
    // As after loading a settings file: everything is known, so all of it is sent.
    ctx.ExtraLockPositionsKnown = ctx.ImageKnown = true;
    if (ctx.link.openKeyboard() != 1) {
        std::fprintf(stderr, "%s: no keyboard opened %s\n", title, qPrintable(driver.openProblem()));
        return false;
    }
    std::vector<Sample> reads, programs;
    size_t readReports = 0, programReports = 0;
    for (int i = 0; i < runs; ++i) {
        // All keys, the version and the settings block; 80 ms before the keys.
        reads.push_back(measure(wire, 80, [&] {
            readAllKeys(ctx);
            readFirmwareVersion(ctx);
            readDeviceImage(ctx);
        }));
        readReports = wire.count();
        // What "ProgramAll" sends; 100 ms before the keys.
        programs.push_back(measure(wire, 100, [&] {
            ctx.link.waitMs(100);
            programKeys(ctx);
            sendAmbleFields(ctx);
            sendTrackOptions(ctx);
            sendVolumes(ctx);
        }));
        programReports = wire.count();
    }
    ctx.link.close();
    std::printf("%s, %d ms per report, medians of %d runs\n", title, ReportMs, runs);
    report("read-back", reads, readReports);
    report("program", programs, programReports);
    return true;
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
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(scratch.path()));  // the keyboard locks too

    defaults.DeviceImage = SimulatedKeyboard::defaultImage();

    // The simulated keyboard on its own, taking 1 ms per report.
    SimulatedKeyboard keyboard(tables);
    keyboard.loadConfiguration(defaults);
    keyboard.setReportTime(ReportMs);
    if (!run("simulated keyboard", keyboard, {[&] { return keyboard.transcript().size(); }, [&] { keyboard.clearTranscript(); }},
             tables, scratch.path(), runs))
        return 1;

    // The real driver on the test double of hidapi, whose wire takes 1 ms per
    // report: commands on interface 1, numbered reports (id 2) to strip.
    SimulatedKeyboard behindDouble(tables);
    behindDouble.loadConfiguration(defaults);
    HidapiDouble::Device device;
    device.interfaces = {{"/dev/hidraw-double-10", 0, {{0x01, 0x06}}, Descriptors::keyboard(), false},
                         {"/dev/hidraw-double-11", 1, {{0xFF00, 0x01}}, Descriptors::vendor(2), true}};
    device.outputId = device.inputId = 2;
    device.reportMs = ReportMs;
    HidapiDouble::plug(device, behindDouble);
    HidapiDriver driver;
    if (!run("HidapiDriver on the hidapi double", driver,
             {[] { return HidapiDouble::wire().size(); }, [] { HidapiDouble::clearWire(); }}, tables, scratch.path(), runs))
        return 1;

    std::printf("targets: wall/device at most 1.05, cpu/wall at most 0.10\n"
                "\"sleeps alone\" is the same sleeps back to back: what the machine's timer allows; wall/sleeps\n"
                "is the share the program itself adds.\n");
    return 0;
}
