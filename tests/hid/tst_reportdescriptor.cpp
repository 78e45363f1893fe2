#include "Descriptors.h"
#include "FakeSysfs.h"
#include "hid/CommandInterface.h"
#include "hid/DescriptorSource.h"
#include "hid/ReportDescriptor.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

using namespace Descriptors;

Q_DECLARE_METATYPE(std::vector<HidInterface>)
Q_DECLARE_METATYPE(CommandReports)

// One application collection as text: "FF00:0001 in 2 out 2".
static QString describe(const ReportDescriptor::Application &a)
{
    auto ids = [](const std::vector<quint8> &v) {
        QStringList s;
        for (quint8 id : v)
            s << QString::number(id);
        return s.join(u',');
    };
    return QStringLiteral("%1:%2 in %3 out %4")
        .arg(a.usagePage, 4, 16, QLatin1Char('0'))
        .arg(a.usage, 4, 16, QLatin1Char('0'))
        .arg(ids(a.inputIds), ids(a.outputIds))
        .toUpper();
}

static HidInterface withDescriptor(const char *path, int number, const QByteArray &bytes)
{
    HidInterface i;
    i.path = path;
    i.interfaceNumber = number;
    i.descriptor = parseReportDescriptor(bytes);
    Q_ASSERT(i.descriptor);
    return i;
}

static HidInterface withUsages(const char *path, int number, std::vector<std::pair<quint16, quint16>> usages)
{
    HidInterface i;
    i.path = path;
    i.interfaceNumber = number;
    i.usages = std::move(usages);
    return i;
}

class TestReportDescriptor : public QObject {
    Q_OBJECT

private slots:
    void parse_data()
    {
        QTest::addColumn<QByteArray>("descriptor");
        QTest::addColumn<QStringList>("applications");
        QTest::addColumn<bool>("numbered");
        QTest::addColumn<int>("id");  // the report whose lengths are checked
        QTest::addColumn<int>("inputBytes");
        QTest::addColumn<int>("outputBytes");
        QTest::newRow("plain keyboard") << keyboard() << QStringList{"0001:0006 IN 0 OUT 0"} << false << 0 << 8 << 1;
        QTest::newRow("vendor, no report ids") << vendor() << QStringList{"FF00:0001 IN 0 OUT 0"} << false << 0 << 64 << 64;
        QTest::newRow("vendor, 32 in and 16 out") << vendor(0, 32, 16) << QStringList{"FF00:0001 IN 0 OUT 0"} << false << 0 << 32 << 16;
        QTest::newRow("composite keyboard with vendor collection")
            << composite(1, 2) << QStringList{"0001:0006 IN 1 OUT 1", "FF00:0001 IN 2 OUT 2"} << true << 2 << 64 << 64;
        QTest::newRow("composite: the keyboard's report")
            << composite(1, 2) << QStringList{"0001:0006 IN 1 OUT 1", "FF00:0001 IN 2 OUT 2"} << true << 1 << 8 << 1;
        QTest::newRow("vendor nested in the keyboard")
            << keyboardWithNestedVendor() << QStringList{"0001:0006 IN 1,3 OUT 1,3"} << true << 3 << 64 << 64;
        QTest::newRow("card reader, extended usage, feature report")
            << cardReader() << QStringList{"FF00:0001 IN 1 OUT 1"} << true << 1 << 64 << 64;
        QTest::newRow("Pop brings the report id back")
            << bytes({0x06, 0x00, 0xFF, 0x09, 0x01, 0xA1, 0x01, 0x85, 0x04, 0xA4, 0x85, 0x05, 0x75, 0x08, 0x95, 0x02,
                      0x81, 0x02, 0xB4, 0x75, 0x08, 0x95, 0x03, 0x91, 0x02, 0xC0})
            << QStringList{"FF00:0001 IN 5 OUT 4"} << true << 4 << 0 << 3;
        QTest::newRow("long item skipped") << bytes({0xFE, 0x02, 0x10, 0xAA, 0xBB}) + vendor()
                                           << QStringList{"FF00:0001 IN 0 OUT 0"} << false << 0 << 64 << 64;
        QTest::newRow("empty") << QByteArray() << QStringList{} << false << 0 << 0 << 0;
    }
    void parse()
    {
        QFETCH(QByteArray, descriptor);
        QFETCH(QStringList, applications);
        QFETCH(bool, numbered);
        QFETCH(int, id);
        QFETCH(int, inputBytes);
        QFETCH(int, outputBytes);
        QString error;
        const auto d = parseReportDescriptor(descriptor, &error);
        QVERIFY2(d, qPrintable(error));
        QStringList got;
        for (const auto &a : d->applications)
            got << describe(a);
        QCOMPARE(got, applications);
        QCOMPARE(d->numbered, numbered);
        QCOMPARE(d->inputBytes(quint8(id)), inputBytes);
        QCOMPARE(d->outputBytes(quint8(id)), outputBytes);
    }

    void malformed_data()
    {
        QTest::addColumn<QByteArray>("descriptor");
        QTest::addColumn<QString>("error");
        QTest::newRow("item cut short") << bytes({0x06, 0x00}) << "item cut short at byte 0";
        QTest::newRow("four-byte item cut short") << vendor() + bytes({0x97, 1, 2}) << "item cut short at byte 34";
        QTest::newRow("collection not closed") << vendor().chopped(1) << "collection not closed at byte 33";
        QTest::newRow("End Collection twice") << vendor() + bytes({0xC0}) << "End Collection without a collection at byte 34";
        QTest::newRow("report id 0") << bytes({0x85, 0x00}) << "report id 0 at byte 0";
        QTest::newRow("Pop without Push") << bytes({0xB4}) << "Pop without Push at byte 0";
        QTest::newRow("report longer than hidraw takes")
            << bytes({0x75, 0x08, 0x96, 0xFF, 0xFF, 0x81, 0x02}) << "report 0 longer than a report can be at byte 5";
        QTest::newRow("huge size times huge count")
            << bytes({0x77, 0xFF, 0xFF, 0xFF, 0xFF, 0x97, 0xFF, 0xFF, 0xFF, 0xFF, 0x91, 0x02})
            << "report 0 longer than a report can be at byte 10";
        QTest::newRow("long item cut short") << bytes({0xFE, 0x05, 0x10, 0x00}) << "long item cut short at byte 0";
        QByteArray deep;
        for (int i = 0; i < 40; ++i)
            deep += bytes({0xA1, 0x00});
        QTest::newRow("collections nested 40 deep") << deep << "collections nested too deep at byte 64";
    }
    void malformed()
    {
        QFETCH(QByteArray, descriptor);
        QFETCH(QString, error);
        QString got;
        QVERIFY(!parseReportDescriptor(descriptor, &got));
        QCOMPARE(got, error);
    }

    // Interfaces as enumeration and their descriptors show them; the chosen
    // paths in order, and the reports of the first.
    void choose_data()
    {
        QTest::addColumn<std::vector<HidInterface>>("interfaces");
        QTest::addColumn<QStringList>("chosen");
        QTest::addColumn<CommandReports>("reports");
        const CommandReports assumed;
        QTest::newRow("keystrokes on 0, vendor on 1")
            << std::vector<HidInterface>{withDescriptor("k", 0, keyboard()), withDescriptor("v", 1, vendor())}
            << QStringList{"v"} << assumed;
        QTest::newRow("vendor with report id 2")
            << std::vector<HidInterface>{withDescriptor("k", 0, keyboard()), withDescriptor("v", 1, vendor(2, 32, 16))}
            << QStringList{"v"} << CommandReports{2, 16, 2, 32};
        QTest::newRow("composite: keystrokes and commands on one interface")
            << std::vector<HidInterface>{withDescriptor("c", 0, composite(1, 2))} << QStringList{"c"}
            << CommandReports{2, 64, 2, 64};
        QTest::newRow("composite, ids the other way round")
            << std::vector<HidInterface>{withDescriptor("c", 0, composite(2, 1))} << QStringList{"c"}
            << CommandReports{1, 64, 1, 64};
        HidInterface nested = withDescriptor("k", 0, keyboardWithNestedVendor());
        nested.usages = {{0x01, 0x06}, {0xFF00, 0x01}};  // as hidapi 0.13 lists it
        QTest::newRow("vendor nested under the keystroke interface is not it")
            << std::vector<HidInterface>{nested, withDescriptor("v", 1, vendor(0))} << QStringList{"v"} << assumed;
        QTest::newRow("only a nested vendor collection: none")
            << std::vector<HidInterface>{nested} << QStringList{} << assumed;
        QTest::newRow("card reader") << std::vector<HidInterface>{withDescriptor("r", 0, cardReader())}
                                     << QStringList{"r"} << CommandReports{1, 64, 1, 64};
        QTest::newRow("two keyboards alike: the lower interface first")
            << std::vector<HidInterface>{withDescriptor("b", 3, vendor()), withDescriptor("a", 1, vendor())}
            << QStringList{"a", "b"} << assumed;
        QTest::newRow("vendor collection without output reports is not it")
            << std::vector<HidInterface>{withDescriptor("k", 0, keyboard()),
                                         withDescriptor("v", 1, bytes({0x06, 0x00, 0xFF, 0x09, 0x01, 0xA1, 0x01, 0x75,
                                                                       0x08, 0x95, 0x40, 0x81, 0x02, 0xC0}))}
            << QStringList{} << assumed;
        QTest::newRow("no vendor page: the interface that is not an input one")
            << std::vector<HidInterface>{withDescriptor("k", 0, keyboard()),
                                         withDescriptor("u", 2, bytes({0x09, 0x01, 0xA1, 0x01}) + vendorReports(64, 64) +
                                                                    bytes({0xC0}))}
            << QStringList{"u"} << assumed;
        QTest::newRow("no descriptor: the vendor usage enumeration lists")
            << std::vector<HidInterface>{withUsages("k", 0, {{0x01, 0x06}}), withUsages("v", 1, {{0xFFA0, 0x01}})}
            << QStringList{"v"} << assumed;
        QTest::newRow("no descriptor: FEFF is not vendor-defined")
            << std::vector<HidInterface>{withUsages("x", 0, {{0xFEFF, 0x01}}), withUsages("v", 1, {{0xFFFF, 0x01}})}
            << QStringList{"v"} << assumed;
        QTest::newRow("no descriptor: keyboard, keypad, mouse, consumer keys only")
            << std::vector<HidInterface>{withUsages("a", 0, {{0x01, 0x06}}), withUsages("b", 1, {{0x01, 0x07}}),
                                         withUsages("c", 2, {{0x01, 0x02}}), withUsages("d", 3, {{0x0C, 0x01}})}
            << QStringList{} << assumed;
        QTest::newRow("nothing enumerated") << std::vector<HidInterface>{} << QStringList{} << assumed;
    }
    void choose()
    {
        QFETCH(std::vector<HidInterface>, interfaces);
        QFETCH(QStringList, chosen);
        QFETCH(CommandReports, reports);
        const std::vector<CommandInterface> got = commandInterfaces(interfaces);
        QStringList paths;
        for (const CommandInterface &c : got)
            paths << QString::fromLatin1(interfaces[c.index].path);
        QCOMPARE(paths, chosen);
        if (!got.empty()) {
            QCOMPARE(got.front().reports, reports);
            QCOMPARE(got.front().fromDescriptor, bool(interfaces[got.front().index].descriptor));
        }
    }

    // hidapi 0.13 gives no descriptor: it comes from the hidraw node's sysfs file.
    void sysfsDescriptor_data()
    {
        QTest::addColumn<QByteArray>("path");
        QTest::addColumn<bool>("found");
        QTest::newRow("hidraw node") << QByteArray("/dev/hidraw3") << true;
        QTest::newRow("another node") << QByteArray("/dev/hidraw4") << false;
        QTest::newRow("not a hidraw node") << QByteArray("/dev/hidraw3/../hidraw3") << false;
        QTest::newRow("libusb path") << QByteArray("1-2:1.0") << false;
    }
    void sysfsDescriptor()
    {
        QFETCH(QByteArray, path);
        QFETCH(bool, found);
        QTemporaryDir classDir;
        QVERIFY(QDir(classDir.path()).mkpath(QStringLiteral("hidraw3/device")));
        QFile file(classDir.filePath(QStringLiteral("hidraw3/device/report_descriptor")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(cardReader());
        file.close();
        QCOMPARE(readSysfsReportDescriptor(path, classDir.path()), found ? cardReader() : QByteArray());
    }

    // Which USB device a hidraw node belongs to, through the links sysfs lays.
    void usbDevice_data()
    {
        QTest::addColumn<QByteArray>("path");
        QTest::addColumn<QString>("device");  // under devices/; empty: cannot be told
        QTest::newRow("relative links") << QByteArray("/dev/hidraw7") << FakeSysfs::usbDevicePath(QStringLiteral("1-2"));
        QTest::newRow("absolute link, another interface") << QByteArray("/dev/hidraw8")
                                                          << FakeSysfs::usbDevicePath(QStringLiteral("1-2"));
        QTest::newRow("behind a hub") << QByteArray("/dev/hidraw9") << "pci0000:00/0000:00:14.0/usb3/3-1/3-1.4";
        QTest::newRow("not on USB (uhid)") << QByteArray("/dev/hidraw10") << "";
        QTest::newRow("Bluetooth through a USB adapter") << QByteArray("/dev/hidraw11") << "";
        QTest::newRow("no device link") << QByteArray("/dev/hidraw12") << "";
        QTest::newRow("device link leads nowhere") << QByteArray("/dev/hidraw13") << "";
        QTest::newRow("no such node") << QByteArray("/dev/hidraw5") << "";
        QTest::newRow("not a hidraw node") << QByteArray("/dev/hidraw7/../hidraw7") << "";
        QTest::newRow("libusb path") << QByteArray("1-2:1.0") << "";
    }
    void usbDevice()
    {
        QFETCH(QByteArray, path);
        QFETCH(QString, device);
        FakeSysfs sysfs;
        QVERIFY(sysfs.addUsbNode(7, QStringLiteral("1-2"), 0));
        QVERIFY(sysfs.addNode(8, FakeSysfs::usbHidDevice(QStringLiteral("1-2"), 1, 8), true));
        QVERIFY(sysfs.addNode(9, QStringLiteral("pci0000:00/0000:00:14.0/usb3/3-1/3-1.4/3-1.4:1.1/0003:076C:0102.0009")));
        QVERIFY(sysfs.addNode(10, QStringLiteral("virtual/misc/uhid/0003:076C:0102.000A")));
        QVERIFY(sysfs.addNode(11, QStringLiteral("pci0000:00/0000:00:14.0/usb1/1-5/1-5:1.0/bluetooth/hci0/hci0:256/"
                                                 "0005:076C:0102.000B")));
        QVERIFY(QDir().mkpath(sysfs.classDir() + QStringLiteral("/hidraw12")));
        QVERIFY(QDir().mkpath(sysfs.classDir() + QStringLiteral("/hidraw13")));
        QVERIFY(FakeSysfs::link(QStringLiteral("../gone"), sysfs.classDir() + QStringLiteral("/hidraw13/device")));
        const QString expected = device.isEmpty() ? QString() : sysfs.devicePath(device);
        QVERIFY(device.isEmpty() || !expected.isEmpty());
        QCOMPARE(usbDeviceOf(path, sysfs.classDir()), expected);
    }
};

QTEST_GUILESS_MAIN(TestReportDescriptor)
#include "tst_reportdescriptor.moc"
