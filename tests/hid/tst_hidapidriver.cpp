// The real HidapiDriver, built against the test double of hidapi: whole
// read-backs and ProgramAll through it, compared byte by byte with the same
// work done on the simulated keyboard directly.
#include "Descriptors.h"
#include "FakeSysfs.h"
#include "HidapiDouble.h"
#include "SimFixture.h"
#include "device/Frames.h"
#include "device/Programming.h"
#include "device/Readback.h"
#include "hid/HidapiDriver.h"
#include "model/ConfigurationFiles.h"

#include <QElapsedTimer>
#include <QtTest>

#include <unistd.h>

using namespace Descriptors;
using HidapiDouble::Device;
using HidapiDouble::Interface;

Q_DECLARE_METATYPE(HidapiDouble::Device)
Q_DECLARE_METATYPE(HidapiDouble::Faults)

namespace {

constexpr quint16 Vendor = 0x076C, Product = 0x0102;

// A keyboard with its keystrokes on interface 0 and commands on interface 1.
Device separate(int id, int in = 64, int out = 64)
{
    Device d;
    d.interfaces = {{"/dev/hidraw-double-10", 0, {{0x01, 0x06}}, keyboard(), false},
                    {"/dev/hidraw-double-11", 1, {{0xFF00, 0x01}}, vendor(id, in, out), true}};
    d.outputId = d.inputId = quint8(id);
    d.inputLength = in;
    d.outputLength = out;
    return d;
}

// Keystrokes and commands on one interface, someone typing between answers.
Device compositeDevice(int keyboardId, int vendorId)
{
    Device d;
    d.interfaces = {{"/dev/hidraw-double-12", 0, {{0x01, 0x06}, {0xFF00, 0x01}}, Descriptors::composite(keyboardId, vendorId), true}};
    d.outputId = d.inputId = quint8(vendorId);
    d.keystrokeId = quint8(keyboardId);
    return d;
}
// Where its commands go: the interface, or on Windows its second collection.
QString compositeCommandPath()
{
    return QString::fromStdString(HidapiDouble::collectionPath("/dev/hidraw-double-12", 2));
}

// A vendor collection nested in the keystroke interface, which hidapi 0.13
// lists as if it were that interface's own; commands go to interface 1.
Device nestedVendor()
{
    Device d;
    d.interfaces = {{"/dev/hidraw-double-13", 0, {{0x01, 0x06}, {0xFF00, 0x01}}, keyboardWithNestedVendor(), false},
                    {"/dev/hidraw-double-14", 1, {{0xFF00, 0x01}}, vendor(0), true}};
    return d;
}

// A keyboard with its vendor collection on two interfaces besides the
// keystrokes': /dev/hidraw<first>, +1 and +2 on interfaces 0, 1 and 2. Only
// interface 1 answers commands; interface 2 (firmware updates, say) is silent.
Device twoVendorInterfaces(int first)
{
    const auto node = [&](int i) { return "/dev/hidraw" + std::to_string(first + i); };
    Device d;
    d.interfaces = {{node(0), 0, {{0x01, 0x06}}, keyboard(), false},
                    {node(1), 1, {{0xFF00, 0x01}}, vendor(0), true},
                    {node(2), 2, {{0xFF00, 0x01}}, vendor(0), false}};
    return d;
}

#if !defined(Q_OS_WIN)
// Its three nodes in the stand-in sysfs, on the USB device `usbDevice`.
bool inSysfs(FakeSysfs &sysfs, int first, const QString &usbDevice)
{
    for (int i = 0; i < 3; ++i) {
        if (!sysfs.addUsbNode(first + i, usbDevice, i))
            return false;
    }
    return true;
}
#endif

// What tells the driver which USB device twoVendorInterfaces(7) and (10) are
// on (1-2 and 1-3), or that it tells nothing: on Linux a stand-in sysfs, on
// Windows the double's device tree.
struct DeviceTree {
    explicit DeviceTree(bool known)
    {
#if defined(Q_OS_WIN)
        HidapiDouble::setDeviceTreeKnown(known);
#else
        made = inSysfs(sysfs, 7, QStringLiteral("1-2")) && inSysfs(sysfs, 10, QStringLiteral("1-3"));
        HidapiDriver::setHidrawClassDir(known ? sysfs.classDir() : sysfs.classDir() + QStringLiteral("-not-there"));
#endif
    }
    bool made = true;
#if !defined(Q_OS_WIN)
    FakeSysfs sysfs;
#endif
};

// The simulated keyboard's side, holding default.txt's keys and the reader's
// defaults with a few changes, behind the double or on its own.
struct Keyboard {
    Keyboard()
    {
        Configuration c;
        loadDefaultConfiguration(sim.dir.path(), c);
        c.DeviceImage = SimulatedKeyboard::defaultImage();
        c.DeviceImage[61] = 20;
        sim.keyboard->loadConfiguration(c);
        sim.keyboard->setVersionText(QStringLiteral("VX63 V2.05"));
    }
    SimFixture sim;
};

struct OnDouble : Keyboard {
    explicit OnDouble(const Device &device)
    {
        HidapiDouble::reset();
        HidapiDouble::plug(device, *sim.keyboard);
        driver = std::make_unique<HidapiDriver>();
        ctx = std::make_unique<AppContext>(*driver, prompter, sim.dir.path());
        ctx->tables = sim.tables;
    }
    ~OnDouble()
    {
        ctx.reset();
        driver.reset();
        HidapiDouble::reset();
    }
    bool start() { return ctx->KeyboardFound = startLink(*ctx); }

    RecordingPrompter prompter;
    std::unique_ptr<HidapiDriver> driver;
    std::unique_ptr<AppContext> ctx;
};

// Read-back at the start, then ProgramAll of a changed configuration.
void readBackAndProgram(AppContext &ctx)
{
    readAllKeys(ctx);
    readFirmwareVersion(ctx);
    readDeviceImage(ctx);
    ctx.config.KeyTable[7] = ctx.config.KeyTable[12];
    ctx.config.KeyTable[7].KeyNumber = 7;
    ctx.config.DeviceImage[60] = 33;
    ctx.link.waitMs(100);
    programKeys(ctx);
    sendAmbleFields(ctx);
    sendTrackOptions(ctx);
    sendVolumes(ctx);
}

QString messages(const RecordingPrompter &p) { return p.texts().join(QStringLiteral(" | ")); }

}  // namespace

class TestHidapiDriver : public QObject {
    Q_OBJECT

private:
    QTemporaryDir lockDir;

private slots:
    // The keyboard locks go to a folder of the test's own, not the shared one.
    void initTestCase() { DeviceLock::setFolderForTests(lockDir.path()); }
    void init() { HidapiDouble::reset(); }
    void cleanup() { HidapiDriver::setHidrawClassDir({}); }

    // Whole read-back and ProgramAll: the keyboard sees and answers exactly what
    // it does without the driver, and the wire carries the device's own ids
    // and lengths.
    void readBackAndProgram_data()
    {
        QTest::addColumn<Device>("device");
        QTest::addColumn<QString>("path");
        QTest::newRow("separate interface, report id 0") << separate(0) << "/dev/hidraw-double-11";
        QTest::newRow("separate interface, report id 1") << separate(1) << "/dev/hidraw-double-11";
        QTest::newRow("separate interface, report id 2, 32-byte output report") << separate(2, 64, 32) << "/dev/hidraw-double-11";
        QTest::newRow("composite interface, vendor id 1") << compositeDevice(2, 1) << compositeCommandPath();
        QTest::newRow("composite interface, vendor id 2") << compositeDevice(1, 2) << compositeCommandPath();
        QTest::newRow("vendor collection nested under the keystroke interface") << nestedVendor() << "/dev/hidraw-double-14";
    }
    void readBackAndProgram()
    {
        QFETCH(Device, device);
        QFETCH(QString, path);
        Keyboard reference;
        reference.sim.ctx->KeyboardFound = startLink(*reference.sim.ctx);
        QVERIFY(reference.sim.ctx->KeyboardFound);
        ::readBackAndProgram(*reference.sim.ctx);

        OnDouble f(device);
        QVERIFY2(f.start(), qPrintable(f.driver->openProblem()));
        QCOMPARE(HidapiDriver::listAttachedKeyboards().front().path, path);
        ::readBackAndProgram(*f.ctx);

        QVERIFY2(f.prompter.messages.empty(), qPrintable(messages(f.prompter)));
        QCOMPARE(f.ctx->FirmwareVersionText, QStringLiteral("VX63 V2.05"));
        QCOMPARE(f.ctx->config.DeviceImage[61], quint8(20));
        QCOMPARE(f.sim.keyboard->sentFrames(), reference.sim.keyboard->sentFrames());
        QCOMPARE(settingsFileBytes(f.ctx->config), settingsFileBytes(reference.sim.ctx->config));
        QCOMPARE(settingsFileBytes(f.sim.keyboard->memoryAsConfiguration()),
                 settingsFileBytes(reference.sim.keyboard->memoryAsConfiguration()));

        // Every output report: the id, then the frame in the declared length.
        const std::vector<Report> frames = f.sim.keyboard->sentReports();
        size_t n = 0;
        for (const HidapiDouble::WireReport &w : HidapiDouble::wire()) {
            if (!w.sent)
                continue;
            QCOMPARE(int(w.bytes.size()), device.outputLength + 1);
            QCOMPARE(w.bytes[0], device.outputId);
            QVERIFY(std::equal(w.bytes.begin() + 1, w.bytes.end(), frames.at(n).begin()));
            ++n;
        }
        QCOMPARE(n, frames.size());
    }

    // Answers late, interrupted calls and a stalled write: the version and the
    // settings block still come right, and the link is never called lost.
    void slowAndInterrupted_data()
    {
        QTest::addColumn<int>("dataDelayMs");
        QTest::addColumn<int>("answerDelayMs");
        QTest::addColumn<HidapiDouble::Faults>("faults");
        QTest::addColumn<bool>("firstVersionRead");  // the first of two version reads succeeds
        const HidapiDouble::Faults none;
        HidapiDouble::Faults f;
        QTest::newRow("data reports on time") << 0 << 0 << none << true;
        QTest::newRow("data reports 50 ms late") << 50 << 0 << none << true;
        QTest::newRow("data reports 200 ms late") << 200 << 0 << none << true;
        QTest::newRow("acknowledgement 400 ms late") << 0 << 400 << none << true;
        f = {};
        f.interruptRead = 1;
        QTest::newRow("EINTR while the input is discarded") << 0 << 0 << f << true;
        f = {};
        f.interruptRead = 3;
        QTest::newRow("EINTR while waiting for the acknowledgement") << 0 << 20 << f << true;
        f = {};
        f.interruptRead = 4;
        QTest::newRow("EINTR while waiting for the data report") << 50 << 0 << f << true;
        f = {};
        f.interruptWrite = 1;
        QTest::newRow("EINTR in the write") << 0 << 0 << f << true;
        f = {};
        f.stallWrite = 1;
        QTest::newRow("write times out, device still there") << 0 << 0 << f << false;
        // Too late for their own command: never taken for the next one's answer.
        QTest::newRow("data report 400 ms late, beyond the wait") << 400 << 0 << none << false;
        QTest::newRow("acknowledgement 1.1 s late, beyond the wait") << 0 << 1100 << none << false;
    }
    void slowAndInterrupted()
    {
        QFETCH(int, dataDelayMs);
        QFETCH(int, answerDelayMs);
        QFETCH(HidapiDouble::Faults, faults);
        QFETCH(bool, firstVersionRead);
        OnDouble f(separate(2));
        QVERIFY(f.start());
        HidapiDouble::plugged().dataDelayMs = dataDelayMs;
        HidapiDouble::plugged().answerDelayMs = answerDelayMs;
        // Calls counted from here: 1 and 2 discard, 3 waits for the
        // acknowledgement, 4 for the data report.
        f.driver->discardPendingInput();
        HidapiDouble::faults() = faults;

        readFirmwareVersion(*f.ctx);
        QCOMPARE(f.ctx->VersionKnown, firstVersionRead);
        // Later commands on a keyboard that answers on time again, unless it always is slow.
        if (!firstVersionRead) {
            HidapiDouble::plugged().dataDelayMs = 0;
            HidapiDouble::plugged().answerDelayMs = 0;
        }
        readDeviceImage(*f.ctx);
        readFirmwareVersion(*f.ctx);

        QCOMPARE(HidapiDouble::faults().interruptRead, 0);
        QCOMPARE(HidapiDouble::faults().interruptWrite, 0);
        QCOMPARE(HidapiDouble::faults().stallWrite, 0);
        QVERIFY2(f.prompter.messages.empty(), qPrintable(messages(f.prompter)));
        QVERIFY(!f.driver->linkLost());
        QVERIFY(f.driver->isOpen());
        QCOMPARE(f.ctx->FirmwareVersionText, QStringLiteral("VX63 V2.05"));
        QCOMPARE(f.ctx->config.DeviceImage, f.sim.keyboard->image());
    }

    // The key test's poll returns at once when nothing waits, also right after
    // a query; a key report comes through with its id stripped.
    void pollStaysPrompt()
    {
        OnDouble f(compositeDevice(1, 2));
        QVERIFY(f.start());
        readFirmwareVersion(*f.ctx);
        Report r{};
        QElapsedTimer clock;
        clock.start();
        for (int i = 0; i < 5; ++i)
            QCOMPARE(f.driver->read(r, ReadMode::Following), 0);
        QVERIFY2(clock.elapsed() < 5 * (HidapiDriver::FollowingTimeoutMs + 15), qPrintable(QString::number(clock.elapsed())));

        modeFrame(f.ctx->link, '1', '2');  // key-test mode
        QVERIFY(f.sim.keyboard->inKeyTestMode());
        f.sim.keyboard->pressKey(6);
        QVERIFY(f.driver->read(r, ReadMode::Following));
        QCOMPARE(r[2], SimulatedKeyboard::positionCode(6));
    }

    // Unplugged in the middle of the read-back: told once, and every later
    // call fails at once.
    void unplugMidReadBack()
    {
        OnDouble f(separate(1));
        QVERIFY(f.start());
        HidapiDouble::faults().unplugAfterReports = 20;
        QElapsedTimer clock;
        clock.start();
        readAllKeys(*f.ctx);
        readFirmwareVersion(*f.ctx);
        readDeviceImage(*f.ctx);
        QVERIFY2(clock.elapsed() < 1000, qPrintable(QString::number(clock.elapsed())));
        QVERIFY(f.driver->linkLost());
        QVERIFY(!f.driver->isOpen());
        QCOMPARE(f.prompter.texts().size(), 1);
        QVERIFY(f.prompter.texts().front().startsWith(QStringLiteral("The VX63 keyboard was disconnected.")));
        QCOMPARE(HidapiDouble::openHandles(), 0);
    }

    // A second program on the same keyboard is told which has it.
    void secondProgram()
    {
        OnDouble f(separate(2));
        QVERIFY(f.start());
        HidapiDriver second;
        QCOMPARE(second.open(Vendor, Product), 0);
        const QString holder = QStringLiteral("%1 (process %2)").arg(QCoreApplication::applicationName()).arg(getpid());
        QCOMPARE(second.openProblem(),
                 QStringLiteral("The VX63 keyboard (076c:0102, /dev/hidraw-double-11) is in use by %1. One program at a time "
                                "can talk to it: close that program, or let it finish, and try again.")
                     .arg(holder));
        const std::vector<AttachedKeyboard> listed = HidapiDriver::listAttachedKeyboards();
        QCOMPARE(listed.size(), size_t(1));
        QVERIFY(!listed.front().accessible);
        QCOMPARE(listed.front().problem, second.openProblem());

        // Reopening by the program that has it keeps working.
        QCOMPARE(f.driver->open(Vendor, Product), 1);
        f.driver->close();
        QCOMPARE(second.open(Vendor, Product), 1);
        QVERIFY(second.openProblem().isEmpty());
    }

    // A path that names no device node locks a file of its own in the lock
    // folder: the holder is named from the moment it has the lock, the file is
    // readable by every user and never written (so one planted under the name
    // can only be locked), goes with the lock, and is never reached through a link.
    void lockFile()
    {
#if defined(Q_OS_WIN)
        QSKIP("Linux's lock file (links, file modes, removed with the lock); tst_devicelock_win tests Windows' own");
#endif
        const QByteArray path("/dev/hidraw-double-99");
        const QString file = DeviceLock::fileFor(path);
        QVERIFY(file.startsWith(lockDir.path()));
        DeviceLock first, second;
        QCOMPARE(first.acquire(path), DeviceLock::Outcome::Taken);
        QString why;
        QCOMPARE(second.acquire(path, &why), DeviceLock::Outcome::Held);
        QCOMPARE(why, QStringLiteral("%1 (process %2)").arg(QCoreApplication::applicationName()).arg(getpid()));
        QCOMPARE(QFileInfo(file).size(), 0);
        QCOMPARE(QFileInfo(file).permissions() & 0x7077, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
        first.release();
        QVERIFY(!QFile::exists(file));
        QCOMPARE(second.acquire(path), DeviceLock::Outcome::Taken);
        QVERIFY(second.holds(path));
        QCOMPARE(first.acquire(path), DeviceLock::Outcome::Held);
        second.release();

        // Planted: a link to a file of someone else's, and a folder.
        const QByteArray planted("/dev/hidraw-double-98"), folder("/dev/hidraw-double-97");
        const QString victim = lockDir.filePath(QStringLiteral("victim"));
        {
            QFile v(victim);
            QVERIFY(v.open(QIODevice::WriteOnly));
            v.write("kept\n");
        }
        QVERIFY(QFile::link(victim, DeviceLock::fileFor(planted)));
        QCOMPARE(first.acquire(planted, &why), DeviceLock::Outcome::Unusable);
        QCOMPARE(why, QStringLiteral("its lock file %1 is a symbolic link, and a lock is never taken through one: have "
                                     "it removed (its owner or root can) and try again")
                          .arg(DeviceLock::fileFor(planted)));
        QVERIFY(!first.holds(planted));
        QFile v(victim);
        QVERIFY(v.open(QIODevice::ReadOnly));
        QCOMPARE(v.readAll(), QByteArray("kept\n"));
        QVERIFY(QDir().mkdir(DeviceLock::fileFor(folder)));
        QCOMPARE(first.acquire(folder, &why), DeviceLock::Outcome::Unusable);
        QVERIFY2(why.endsWith(QStringLiteral("is not a plain file: have it removed (its owner or root can) and try again")),
                 qPrintable(why));
    }

    // A keyboard's device node carries its own lock, the same file whoever
    // opens it, and leaves no file behind. (/dev/null stands for the node.)
    void deviceNodeCarriesTheLock()
    {
#if defined(Q_OS_WIN)
        QSKIP("a device node carries its lock on Linux only; on Windows every path has a lock file");
#endif
        Device node = separate(0);
        node.interfaces[1].path = "/dev/null";
        OnDouble f(node);
        QVERIFY(f.start());
        HidapiDriver second;
        QCOMPARE(second.open(Vendor, Product), 0);
        QCOMPARE(second.openProblem(),
                 QStringLiteral("The VX63 keyboard (076c:0102, /dev/null) is in use by %1 (process %2). One program at "
                                "a time can talk to it: close that program, or let it finish, and try again.")
                     .arg(QCoreApplication::applicationName())
                     .arg(getpid()));
        QVERIFY(!QFile::exists(DeviceLock::fileFor("/dev/null")));
        QCOMPARE(HidapiDouble::openHandles(), 1);  // the one refused closed what it opened
        f.driver->close();
        QCOMPARE(second.open(Vendor, Product), 1);
    }

    void identity()
    {
        Device d = compositeDevice(1, 2);
        d.serialNumber = L"SN-0042";
        d.productString = L"VX63 POS Keyboard";
        OnDouble f(d);
        const std::vector<AttachedKeyboard> listed = HidapiDriver::listAttachedKeyboards();
        QCOMPARE(listed.size(), size_t(1));
        const AttachedKeyboard &k = listed.front();
        QCOMPARE(k.vendorId, Vendor);
        QCOMPARE(k.productId, Product);
        QCOMPARE(k.kind, QStringLiteral("VX63 keyboard"));
        QCOMPARE(k.path, compositeCommandPath());
        QCOMPARE(k.interfaceNumber, 0);
        QCOMPARE(k.serialNumber, QStringLiteral("SN-0042"));
        QCOMPARE(k.productString, QStringLiteral("VX63 POS Keyboard"));
        QCOMPARE(k.reports, (CommandReports{2, 64, 2, 64}));
        QVERIFY(k.reportsFromDescriptor);
        QVERIFY(k.accessible);
        QVERIFY(k.problem.isEmpty());
        QCOMPARE(HidapiDouble::openHandles(), 0);
    }

    // Named by the path of its keystrokes (on Windows a collection of its
    // own beside the command collection), a composite keyboard is opened
    // where it takes commands.
    void compositeNamedByItsKeystrokes()
    {
        OnDouble f(compositeDevice(1, 2));
        f.driver->setDevicePath(QByteArray::fromStdString(HidapiDouble::collectionPath("/dev/hidraw-double-12", 1)));
        QVERIFY2(f.start(), qPrintable(f.driver->openProblem()));
        readFirmwareVersion(*f.ctx);
        QCOMPARE(f.ctx->FirmwareVersionText, QStringLiteral("VX63 V2.05"));
        QCOMPARE(HidapiDouble::openHandles(), 1);
    }

    // A descriptor that cannot be read: enumeration's usages choose, and the
    // reports are taken as id 0 and 64 bytes, as a VX63 without ids has them.
    void noDescriptor()
    {
        Device d = separate(0);
        d.interfaces[0].descriptor.clear();
        d.interfaces[1].descriptor.clear();
        OnDouble f(d);
        QVERIFY(f.start());
        readFirmwareVersion(*f.ctx);
        QCOMPARE(f.ctx->FirmwareVersionText, QStringLiteral("VX63 V2.05"));
        QVERIFY(!HidapiDriver::listAttachedKeyboards().front().reportsFromDescriptor);
    }

    // A descriptor read but not usable: the list says why the reports are
    // assumed, and the keyboard still works with id 0 and 64 bytes.
    void descriptorProblems_data()
    {
        QTest::addColumn<QByteArray>("descriptor");
        QTest::addColumn<QString>("problem");  // empty: the descriptor is followed
        const QByteArray good = vendor(0);
        QTest::newRow("usable") << good << "";
        QTest::newRow("none") << QByteArray() << "no report descriptor";
        // Padded with Push and Pop pairs, harmless but past the size a descriptor may have.
        QTest::newRow("over 4096 bytes") << QByteArray(good + bytes({0xA4, 0xB4}).repeated(2100))
                                         << "the report descriptor read is over 4096 bytes";
        QTest::newRow("exactly 4096 bytes") << QByteArray(good + bytes({0xA4, 0xB4}).repeated((4096 - good.size()) / 2)
                                                          + QByteArray((4096 - good.size()) % 2, '\0'))
                                            << "";
        QTest::newRow("cut in an item") << good.left(good.size() - 2)
                                        << QStringLiteral("the report descriptor read cannot be used: item cut short at byte %1")
                                               .arg(good.size() - 3);
        QTest::newRow("cut after an item") << good.chopped(1)
                                           << QStringLiteral("the report descriptor read cannot be used: collection not "
                                                             "closed at byte %1")
                                                  .arg(good.size() - 1);
        QTest::newRow("not parsable") << QByteArray(bytes({0xB4}) + good)
                                      << "the report descriptor read cannot be used: Pop without Push at byte 0";
    }
    void descriptorProblems()
    {
        QFETCH(QByteArray, descriptor);
        QFETCH(QString, problem);
#if defined(Q_OS_WIN)
        // Windows reads the descriptor itself and hands out its collections' caps.
        if (!problem.isEmpty() && !descriptor.isEmpty())
            QSKIP("Linux only: Windows hands out no descriptor to be too long or malformed");
        if (descriptor.isEmpty())
            problem = QStringLiteral("the collection's caps could not be read (no report descriptor)");
#endif
        Device d = separate(0);
        d.interfaces[1].descriptor = descriptor;
        OnDouble f(d);
        const std::vector<AttachedKeyboard> listed = HidapiDriver::listAttachedKeyboards();
        QCOMPARE(listed.size(), size_t(1));
        QCOMPARE(listed.front().path, QStringLiteral("/dev/hidraw-double-11"));
        QCOMPARE(listed.front().reportsFromDescriptor, problem.isEmpty());
        QCOMPARE(listed.front().descriptorProblem, problem);
        QCOMPARE(listed.front().reports, CommandReports{});
        QVERIFY(f.start());
        readFirmwareVersion(*f.ctx);
        QCOMPARE(f.ctx->FirmwareVersionText, QStringLiteral("VX63 V2.05"));
    }

    void onlyKeystrokeInterfaces()
    {
        Device d;
        d.interfaces = {{"/dev/hidraw-double-20", 0, {{0x01, 0x06}}, keyboardWithNestedVendor(), false}};
        OnDouble f(d);
        QCOMPARE(f.driver->open(Vendor, Product), 0);
        QCOMPARE(f.driver->openProblem(),
                 QStringLiteral("A VX63 keyboard (076c:0102) is connected, but it shows only keystroke interfaces and "
                                "none that takes commands, so it cannot be configured."));
    }

    // Ids nothing answers to: 0 at once and no problem to report.
    void absentDeviceIsNotAProblem()
    {
        HidapiDriver driver;
        QCOMPARE(driver.open(0xF0F0, 0x0F0F), 0);
        for (const KeyboardIdentity &id : KeyboardIdentities)
            QCOMPARE(driver.open(id.vendorId, id.productId), 0);
        QVERIFY(driver.openProblem().isEmpty());
        QVERIFY(!driver.isOpen());
        QVERIFY(HidapiDriver::listAttachedKeyboards().empty());
    }

    // A closed link answers every call at once, without waiting out a time-out.
    void closedDriverFailsAtOnce()
    {
        HidapiDriver driver;
        Report report{};
        report[1] = 0xFA;
        QElapsedTimer clock;
        clock.start();
        QCOMPARE(driver.write(report), 0);
        QCOMPARE(driver.read(report, ReadMode::Answer), 0);
        QCOMPARE(driver.read(report, ReadMode::Data), 0);
        QCOMPARE(driver.discardPendingInput(), 0);
        driver.close();
        QVERIFY2(clock.elapsed() < 100, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(report[1], quint8(0xFA));  // a failed read leaves the report alone
        QVERIFY(!driver.linkLost());
    }

    // One physical keyboard is one entry, however many of its interfaces carry
    // its vendor collection; keyboards alike are an entry each. Without sysfs
    // to tell, every command interface stands on its own.
    void onePerKeyboard_data()
    {
        QTest::addColumn<int>("keyboards");  // alike, each its own USB device
        QTest::addColumn<bool>("sysfs");
        QTest::addColumn<QStringList>("listed");  // path and interface number
        QTest::newRow("one keyboard, vendor collection on two interfaces") << 1 << true << QStringList{"/dev/hidraw8 1"};
        QTest::newRow("two keyboards alike") << 2 << true << QStringList{"/dev/hidraw8 1", "/dev/hidraw11 1"};
        QTest::newRow("no sysfs") << 1 << false << QStringList{"/dev/hidraw8 1", "/dev/hidraw9 2"};
        QTest::newRow("two keyboards alike, no sysfs")
            << 2 << false << QStringList{"/dev/hidraw8 1", "/dev/hidraw11 1", "/dev/hidraw9 2", "/dev/hidraw12 2"};
    }
    void onePerKeyboard()
    {
        QFETCH(int, keyboards);
        QFETCH(bool, sysfs);
        QFETCH(QStringList, listed);
        Keyboard second;
        OnDouble f(twoVendorInterfaces(7));
        if (keyboards == 2)
            HidapiDouble::plug(twoVendorInterfaces(10), *second.sim.keyboard);
        const DeviceTree tree(sysfs);
        QVERIFY(tree.made);
        QStringList got;
        for (const AttachedKeyboard &k : HidapiDriver::listAttachedKeyboards()) {
            got << k.path + u' ' + QString::number(k.interfaceNumber);
            QVERIFY2(k.accessible, qPrintable(k.problem));
        }
        QCOMPARE(got, listed);
        QCOMPARE(HidapiDouble::openHandles(), 0);
    }

    // Named by any of its interfaces, a keyboard is opened once, at the
    // interface it is listed at, whose lock it takes. A second program through
    // either interface finds it in use; the other keyboard alike stays free.
    void openedOncePerKeyboard_data()
    {
        QTest::addColumn<QByteArray>("given");
        QTest::addColumn<QString>("opened");   // the interface opened and locked; empty: none
        QTest::addColumn<QString>("version");  // which keyboard answered
        const QString first = QStringLiteral("VX63 V2.05"), second = QStringLiteral("VX63 V3.00");
        QTest::newRow("no path: the first keyboard") << QByteArray() << "/dev/hidraw8" << first;
        QTest::newRow("its listed interface") << QByteArray("/dev/hidraw8") << "/dev/hidraw8" << first;
        QTest::newRow("its other vendor interface") << QByteArray("/dev/hidraw9") << "/dev/hidraw8" << first;
        QTest::newRow("its keystroke interface") << QByteArray("/dev/hidraw7") << "/dev/hidraw8" << first;
        QTest::newRow("the second keyboard's listed interface") << QByteArray("/dev/hidraw11") << "/dev/hidraw11" << second;
        QTest::newRow("the second keyboard's other vendor interface")
            << QByteArray("/dev/hidraw12") << "/dev/hidraw11" << second;
        QTest::newRow("no keyboard's") << QByteArray("/dev/hidraw13") << "" << "";
    }
    void openedOncePerKeyboard()
    {
        QFETCH(QByteArray, given);
        QFETCH(QString, opened);
        QFETCH(QString, version);
        Keyboard secondKeyboard;
        secondKeyboard.sim.keyboard->setVersionText(QStringLiteral("VX63 V3.00"));
        OnDouble f(twoVendorInterfaces(7));
        HidapiDouble::plug(twoVendorInterfaces(10), *secondKeyboard.sim.keyboard);
        const DeviceTree tree(true);
        QVERIFY(tree.made);

        f.driver->setDevicePath(given);
        QCOMPARE(f.start(), !opened.isEmpty());
        if (opened.isEmpty()) {
            QCOMPARE(HidapiDouble::openHandles(), 0);
            return;
        }
        // Answered: the commands went to the interface that takes them.
        readFirmwareVersion(*f.ctx);
        QCOMPARE(f.ctx->FirmwareVersionText, version);
        QCOMPARE(HidapiDouble::openHandles(), 1);
        const bool isFirst = opened == QStringLiteral("/dev/hidraw8");
        const QString sibling = isFirst ? QStringLiteral("/dev/hidraw9") : QStringLiteral("/dev/hidraw12");
        // The lock taken is the opened interface's, not its sibling's.
        DeviceLock probe;
        QCOMPARE(probe.acquire(sibling.toLocal8Bit()), DeviceLock::Outcome::Taken);
        QCOMPARE(probe.acquire(opened.toLocal8Bit()), DeviceLock::Outcome::Held);
        probe.release();

        for (const QString &path : {opened, sibling}) {
            HidapiDriver second;
            second.setDevicePath(path.toLocal8Bit());
            QCOMPARE(second.open(Vendor, Product), 0);
            QVERIFY2(second.openProblem().startsWith(
                         QStringLiteral("The VX63 keyboard (076c:0102, %1) is in use by ").arg(opened)),
                     qPrintable(second.openProblem()));
        }
        HidapiDriver other;
        other.setDevicePath(isFirst ? "/dev/hidraw11" : "/dev/hidraw8");
        QCOMPARE(other.open(Vendor, Product), 1);
        QCOMPARE(HidapiDouble::openHandles(), 2);
    }

    void hidapiReleasedWithTheLastDriver()
    {
        {
            HidapiDriver a;
            HidapiDriver b;
            QCOMPARE(HidapiDouble::initCount(), 1);
        }
        QCOMPARE(HidapiDouble::initCount(), 0);
    }
};

QTEST_GUILESS_MAIN(TestHidapiDriver)
#include "tst_hidapidriver.moc"
