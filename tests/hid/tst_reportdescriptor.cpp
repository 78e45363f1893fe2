/*
 * Tests the HID report descriptor parser, how a command interface is chosen among a device's HID
 * interfaces, and the platform lookups that supply both. Most slots are data-driven: a `_data`
 * slot fills rows and the matching slot fetches each row. parse and malformed pass byte
 * descriptors to parseReportDescriptor. choose passes HidInterface lists to commandInterfaces.
 * fromCollectionCaps builds a descriptor from Windows collection caps and checks that it picks the
 * same reports a byte descriptor does. The remaining slots trace a collection or hidraw node to
 * its USB device: on Windows from instance-id chains and the live device list, on Linux through a
 * temporary sysfs tree, with each platform skipping the other's slots.
 */
#include "Descriptors.h"
#include "FakeSysfs.h"
#include "hid/CollectionCaps.h"
#include "hid/CommandInterface.h"
#include "hid/DescriptorSource.h"
#include "hid/ReportDescriptor.h"
#include "hid/UsbDeviceInstance.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#if defined(Q_OS_WIN)
#include <windows.h>

#include <setupapi.h>

#include <vector>

// The paths of the HID collections the system lists, as hidapi lists them.
static QList<QByteArray> systemHidPaths()
{
    // The interface class whose present members are listed. The same constant goes to both the set
    // query and the per-index enumeration, so both walk the same class.
    static const GUID hidInterfaces = {0x4D1E55B2, 0xF16F, 0x11CF, {0x88, 0xCB, 0x00, 0x11, 0x11, 0x00, 0x00, 0x30}};
    QList<QByteArray> paths;
    // DIGCF_PRESENT limits the set to devices attached now. On failure the empty list is returned
    // and there is nothing to free.
    const HDEVINFO set = SetupDiGetClassDevsW(&hidInterfaces, nullptr, nullptr, DIGCF_PRESENT | DIGCF_DEVICEINTERFACE);
    if (set == INVALID_HANDLE_VALUE)
        return paths;
    SP_DEVICE_INTERFACE_DATA deviceInterface{};
    // SetupAPI rejects the structure unless cbSize is set before the first enumeration call.
    deviceInterface.cbSize = sizeof deviceInterface;
    // The loop ends when SetupDiEnumDeviceInterfaces returns false past the last index. One
    // deviceInterface is reused for every index.
    for (DWORD i = 0; SetupDiEnumDeviceInterfaces(set, nullptr, &hidInterfaces, i, &deviceInterface); ++i) {
        DWORD size = 0;
        // Called with no buffer, this only reports in size the number of bytes the detail
        // structure needs.
        SetupDiGetDeviceInterfaceDetailW(set, &deviceInterface, nullptr, 0, &size, nullptr);
        // A vector of DWORDs rather than bytes keeps the detail structure aligned. Dividing and
        // adding one rounds the byte count up: a size of 10 gives 3 DWORDs, which is 12 bytes.
        std::vector<DWORD> buffer(size / sizeof(DWORD) + 1);
        auto *detail = reinterpret_cast<SP_DEVICE_INTERFACE_DETAIL_DATA_W *>(buffer.data());
        // cbSize must be the fixed structure size, not the buffer size.
        detail->cbSize = sizeof(SP_DEVICE_INTERFACE_DETAIL_DATA_W);
        // An interface whose detail still cannot be read is skipped. Paths are stored as UTF-8
        // bytes, the form the path-taking calls below receive.
        if (SetupDiGetDeviceInterfaceDetailW(set, &deviceInterface, detail, size, nullptr, nullptr))
            paths << QString::fromWCharArray(detail->DevicePath).toUtf8();
    }
    // The set is freed once enumeration ends, before the list is returned.
    SetupDiDestroyDeviceInfoList(set);
    return paths;
}
#endif

using namespace Descriptors;

// QTest::addColumn and QFETCH need these types registered with the meta-type system.
Q_DECLARE_METATYPE(std::vector<HidInterface>)
Q_DECLARE_METATYPE(CommandReports)
Q_DECLARE_METATYPE(CollectionCaps)

// One application collection as text: "FF00:0001 in 2 out 2".
static QString describe(const ReportDescriptor::Application &a)
{
    // Joins report ids with commas, so {1, 3} reads "1,3". An empty list reads as nothing, which
    // leaves a double space before OUT in the expected strings.
    auto ids = [](const std::vector<quint8> &v) {
        QStringList s;
        for (quint8 id : v)
            s << QString::number(id);
        return s.join(u',');
    };
    // Usage page and usage are padded to four hex digits. toUpper then raises the whole line,
    // words included, which is why every expected string reads "IN" and "OUT".
    return QStringLiteral("%1:%2 in %3 out %4")
        .arg(a.usagePage, 4, 16, QLatin1Char('0'))
        .arg(a.usage, 4, 16, QLatin1Char('0'))
        .arg(ids(a.inputIds), ids(a.outputIds))
        .toUpper();
}

// Builds an interface the way Linux enumeration sees it: a parsed descriptor and no usage list.
static HidInterface withDescriptor(const char *path, int number, const QByteArray &bytes)
{
    HidInterface i;
    i.path = path;
    i.interfaceNumber = number;
    i.descriptor = parseReportDescriptor(bytes);
    // The fixture descriptors are meant to parse; Q_ASSERT checks this only in debug builds.
    Q_ASSERT(i.descriptor);
    return i;
}

// Builds an interface with only the usage pairs enumeration lists and no descriptor, so
// commandInterfaces must decide from the usages alone.
static HidInterface withUsages(const char *path, int number, std::vector<std::pair<quint16, quint16>> usages)
{
    HidInterface i;
    i.path = path;
    i.interfaceNumber = number;
    i.usages = std::move(usages);
    return i;
}

// QtTest runs each private slot as a test function. A slot named x_data supplies the rows for slot
// x.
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
        // A plain keyboard has no report ids, so id 0 addresses its single 8-byte input report and
        // 1-byte output report.
        QTest::newRow("plain keyboard") << keyboard() << QStringList{"0001:0006 IN 0 OUT 0"} << false << 0 << 8 << 1;
        QTest::newRow("vendor, no report ids") << vendor() << QStringList{"FF00:0001 IN 0 OUT 0"} << false << 0 << 64 << 64;
        // vendor takes the report id, then the input and output byte counts; id 0 gives unnumbered
        // reports.
        QTest::newRow("vendor, 32 in and 16 out") << vendor(0, 32, 16) << QStringList{"FF00:0001 IN 0 OUT 0"} << false << 0 << 32 << 16;
        // composite(1, 2) puts the keyboard on id 1 and the vendor collection on id 2. Lengths are
        // kept per id, so id 2 reads 64 and 64 while id 1 reads 8 and 1.
        QTest::newRow("composite keyboard with vendor collection")
            << composite(1, 2) << QStringList{"0001:0006 IN 1 OUT 1", "FF00:0001 IN 2 OUT 2"} << true << 2 << 64 << 64;
        QTest::newRow("composite: the keyboard's report")
            << composite(1, 2) << QStringList{"0001:0006 IN 1 OUT 1", "FF00:0001 IN 2 OUT 2"} << true << 1 << 8 << 1;
        // A vendor collection nested inside the keyboard's application collection is not an
        // application of its own. Its id 3 joins the keyboard's id list.
        QTest::newRow("vendor nested in the keyboard")
            << keyboardWithNestedVendor() << QStringList{"0001:0006 IN 1,3 OUT 1,3"} << true << 3 << 64 << 64;
        QTest::newRow("card reader, extended usage, feature report")
            << cardReader() << QStringList{"FF00:0001 IN 1 OUT 1"} << true << 1 << 64 << 64;
        // The expected IN 5 OUT 4 shows the input report taking the id set after Push, and the
        // output report taking the id Pop restored. Id 4 has no input report, so its input length
        // is 0.
        QTest::newRow("Pop brings the report id back")
            << bytes({0x06, 0x00, 0xFF, 0x09, 0x01, 0xA1, 0x01, 0x85, 0x04, 0xA4, 0x85, 0x05, 0x75, 0x08, 0x95, 0x02,
                      0x81, 0x02, 0xB4, 0x75, 0x08, 0x95, 0x03, 0x91, 0x02, 0xC0})
            << QStringList{"FF00:0001 IN 5 OUT 4"} << true << 4 << 0 << 3;
        // A long item (prefix 0xFE, data size in the next byte, then a tag) is skipped whole, so
        // the vendor descriptor after it parses as usual.
        QTest::newRow("long item skipped") << bytes({0xFE, 0x02, 0x10, 0xAA, 0xBB}) + vendor()
                                           << QStringList{"FF00:0001 IN 0 OUT 0"} << false << 0 << 64 << 64;
        // An empty descriptor is accepted: no applications, unnumbered, and every length 0.
        QTest::newRow("empty") << QByteArray() << QStringList{} << false << 0 << 0 << 0;
    }
    // Each row must parse. Its applications must appear in descriptor order as describe prints
    // them, and the lengths are checked for the row's report id.
    void parse()
    {
        QFETCH(QByteArray, descriptor);
        QFETCH(QStringList, applications);
        QFETCH(bool, numbered);
        QFETCH(int, id);
        QFETCH(int, inputBytes);
        QFETCH(int, outputBytes);
        QString error;
        // error is filled only on failure. QVERIFY2 prints it, so a failing row shows the parser's
        // reason.
        const auto d = parseReportDescriptor(descriptor, &error);
        QVERIFY2(d, qPrintable(error));
        QStringList got;
        for (const auto &a : d->applications)
            got << describe(a);
        QCOMPARE(got, applications);
        QCOMPARE(d->numbered, numbered);
        // Lengths are looked up per report id; in an unnumbered descriptor, id 0 addresses its
        // reports.
        QCOMPARE(d->inputBytes(quint8(id)), inputBytes);
        QCOMPARE(d->outputBytes(quint8(id)), outputBytes);
    }

    void malformed_data()
    {
        QTest::addColumn<QByteArray>("descriptor");
        QTest::addColumn<QString>("error");
        // Errors name the byte offset of the item concerned. Here a two-byte item has only one
        // byte present, so it fails at its start, offset 0.
        QTest::newRow("item cut short") << bytes({0x06, 0x00}) << "item cut short at byte 0";
        // vendor() is 34 bytes long, so the appended four-byte item starts at 34 with only two of
        // its data bytes present.
        QTest::newRow("four-byte item cut short") << vendor() + bytes({0x97, 1, 2}) << "item cut short at byte 34";
        // Dropping the last byte leaves 33 bytes with a collection still open, and the error
        // points at the end of input, offset 33.
        QTest::newRow("collection not closed") << vendor().chopped(1) << "collection not closed at byte 33";
        QTest::newRow("End Collection twice") << vendor() + bytes({0xC0}) << "End Collection without a collection at byte 34";
        // Report ID 0 is reserved by the HID specification and refused.
        QTest::newRow("report id 0") << bytes({0x85, 0x00}) << "report id 0 at byte 0";
        QTest::newRow("Pop without Push") << bytes({0xB4}) << "Pop without Push at byte 0";
        // 8 bits times 65535 is 65535 bytes. The error points at offset 5, the main item that adds
        // the field, not at the earlier item that set the count.
        QTest::newRow("report longer than hidraw takes")
            << bytes({0x75, 0x08, 0x96, 0xFF, 0xFF, 0x81, 0x02}) << "report 0 longer than a report can be at byte 5";
        // Size and count are both 32-bit maximums, so their product exceeds 32 bits. The row
        // expects a refusal at the output item, offset 10, not a wrapped small length.
        QTest::newRow("huge size times huge count")
            << bytes({0x77, 0xFF, 0xFF, 0xFF, 0xFF, 0x97, 0xFF, 0xFF, 0xFF, 0xFF, 0x91, 0x02})
            << "report 0 longer than a report can be at byte 10";
        // The long item declares five data bytes but only one follows, so it is refused at its
        // prefix, offset 0.
        QTest::newRow("long item cut short") << bytes({0xFE, 0x05, 0x10, 0x00}) << "long item cut short at byte 0";
        QByteArray deep;
        // Forty nested collections of two bytes each. The error at offset 64 falls on the 33rd, so
        // 32 open collections are accepted and one more is refused.
        for (int i = 0; i < 40; ++i)
            deep += bytes({0xA1, 0x00});
        QTest::newRow("collections nested 40 deep") << deep << "collections nested too deep at byte 64";
    }
    void malformed()
    {
        QFETCH(QByteArray, descriptor);
        QFETCH(QString, error);
        QString got;
        // On failure the result is empty and the message comes back through the out-parameter.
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
        // Default reports, which an unnumbered vendor interface of 64 bytes each way yields, as
        // the no-report-id rows show.
        const CommandReports assumed;
        QTest::newRow("keystrokes on 0, vendor on 1")
            << std::vector<HidInterface>{withDescriptor("k", 0, keyboard()), withDescriptor("v", 1, vendor())}
            << QStringList{"v"} << assumed;
        // CommandReports here reads output id, output bytes, input id, input bytes: vendor(2, 32,
        // 16) has 32 input and 16 output bytes and yields {2, 16, 2, 32}.
        QTest::newRow("vendor with report id 2")
            << std::vector<HidInterface>{withDescriptor("k", 0, keyboard()), withDescriptor("v", 1, vendor(2, 32, 16))}
            << QStringList{"v"} << CommandReports{2, 16, 2, 32};
        // On a composite interface the command reports use the vendor collection's id, whichever
        // order the two ids come in.
        QTest::newRow("composite: keystrokes and commands on one interface")
            << std::vector<HidInterface>{withDescriptor("c", 0, composite(1, 2))} << QStringList{"c"}
            << CommandReports{2, 64, 2, 64};
        QTest::newRow("composite, ids the other way round")
            << std::vector<HidInterface>{withDescriptor("c", 0, composite(2, 1))} << QStringList{"c"}
            << CommandReports{1, 64, 1, 64};
        HidInterface nested = withDescriptor("k", 0, keyboardWithNestedVendor());
        // Enumeration lists the vendor usage for this interface too. The descriptor shows that
        // collection nested under the keyboard, and the choice follows the descriptor.
        nested.usages = {{0x01, 0x06}, {0xFF00, 0x01}};  // as hidapi 0.13 lists it
        QTest::newRow("vendor nested under the keystroke interface is not it")
            << std::vector<HidInterface>{nested, withDescriptor("v", 1, vendor(0))} << QStringList{"v"} << assumed;
        QTest::newRow("only a nested vendor collection: none")
            << std::vector<HidInterface>{nested} << QStringList{} << assumed;
        QTest::newRow("card reader") << std::vector<HidInterface>{withDescriptor("r", 0, cardReader())}
                                     << QStringList{"r"} << CommandReports{1, 64, 1, 64};
        // Equal candidates are ordered by interfaceNumber, not by enumeration order: b on 3 is
        // listed first, but a on 1 comes out first.
        QTest::newRow("two keyboards alike: the lower interface first")
            << std::vector<HidInterface>{withDescriptor("b", 3, vendor()), withDescriptor("a", 1, vendor())}
            << QStringList{"a", "b"} << assumed;
        // A vendor collection with only input reports is not chosen.
        QTest::newRow("vendor collection without output reports is not it")
            << std::vector<HidInterface>{withDescriptor("k", 0, keyboard()),
                                         withDescriptor("v", 1, bytes({0x06, 0x00, 0xFF, 0x09, 0x01, 0xA1, 0x01, 0x75,
                                                                       0x08, 0x95, 0x40, 0x81, 0x02, 0xC0}))}
            << QStringList{} << assumed;
        // Interface u's collection has no vendor usage page but carries input and output reports.
        // The keyboard is passed over and u is chosen.
        QTest::newRow("no vendor page: the interface that is not an input one")
            << std::vector<HidInterface>{withDescriptor("k", 0, keyboard()),
                                         withDescriptor("u", 2, bytes({0x09, 0x01, 0xA1, 0x01}) + vendorReports(64, 64) +
                                                                    bytes({0xC0}))}
            << QStringList{"u"} << assumed;
        // Interfaces without descriptors are judged on their usage pairs. FFA0 falls in the
        // vendor-defined range FF00 to FFFF.
        QTest::newRow("no descriptor: the vendor usage enumeration lists")
            << std::vector<HidInterface>{withUsages("k", 0, {{0x01, 0x06}}), withUsages("v", 1, {{0xFFA0, 0x01}})}
            << QStringList{"v"} << assumed;
        // FEFF lies just below that range, so only the FFFF interface qualifies.
        QTest::newRow("no descriptor: FEFF is not vendor-defined")
            << std::vector<HidInterface>{withUsages("x", 0, {{0xFEFF, 0x01}}), withUsages("v", 1, {{0xFFFF, 0x01}})}
            << QStringList{"v"} << assumed;
        // Keyboard, keypad, mouse and consumer-control usages are not chosen, even when nothing
        // else is enumerated.
        QTest::newRow("no descriptor: keyboard, keypad, mouse, consumer keys only")
            << std::vector<HidInterface>{withUsages("a", 0, {{0x01, 0x06}}), withUsages("b", 1, {{0x01, 0x07}}),
                                         withUsages("c", 2, {{0x01, 0x02}}), withUsages("d", 3, {{0x0C, 0x01}})}
            << QStringList{} << assumed;
        QTest::newRow("nothing enumerated") << std::vector<HidInterface>{} << QStringList{} << assumed;
    }
    // The chosen paths must match in order. Only the first choice's reports are compared.
    void choose()
    {
        QFETCH(std::vector<HidInterface>, interfaces);
        QFETCH(QStringList, chosen);
        QFETCH(CommandReports, reports);
        // Each result names its interface by index into the given vector, so the paths are read
        // back through it.
        const std::vector<CommandInterface> got = commandInterfaces(interfaces);
        QStringList paths;
        for (const CommandInterface &c : got)
            paths << QString::fromLatin1(interfaces[c.index].path);
        QCOMPARE(paths, chosen);
        if (!got.empty()) {
            QCOMPARE(got.front().reports, reports);
            // fromDescriptor must be true exactly when the chosen interface had a parsed
            // descriptor.
            QCOMPARE(got.front().fromDescriptor, bool(interfaces[got.front().index].descriptor));
        }
    }

    // Windows hands out a collection's caps, no descriptor: made into one
    // application collection, they choose the command interface and its
    // reports as the collection's descriptor does on Linux.
    void fromCollectionCaps_data()
    {
        QTest::addColumn<CollectionCaps>("caps");
        QTest::addColumn<QString>("application");
        QTest::addColumn<bool>("numbered");
        QTest::addColumn<int>("id");  // the report whose lengths are checked
        QTest::addColumn<int>("inputBytes");
        QTest::addColumn<int>("outputBytes");
        QTest::addColumn<bool>("chosen");
        QTest::addColumn<CommandReports>("reports");
        QTest::addColumn<QByteArray>("descriptor");  // the same collection's descriptor; empty: none alike
        // Vendor collections with only an input or only an output report, as byte descriptors
        // matching the one-way caps rows below.
        const QByteArray inputOnly = bytes({0x06, 0x00, 0xFF, 0x09, 0x01, 0xA1, 0x01, 0x75, 0x08, 0x95, 0x40, 0x81, 0x02, 0xC0});
        const QByteArray outputOnly = bytes({0x06, 0x00, 0xFF, 0x09, 0x01, 0xA1, 0x01, 0x75, 0x08, 0x95, 0x40, 0x91, 0x02, 0xC0});
        // CollectionCaps lists usage page, usage, input and output report lengths, then input and
        // output ids. Lengths count the id byte, so 65 gives 64 data bytes. Ids {0, 0} collapse to
        // 0 and leave the descriptor unnumbered.
        QTest::newRow("no report ids") << CollectionCaps{0xFF00, 0x01, 65, 65, {0, 0}, {0}} << "FF00:0001 IN 0 OUT 0"
                                       << false << 0 << 64 << 64 << true << CommandReports{} << vendor();
        QTest::newRow("numbered reports") << CollectionCaps{0xFF00, 0x01, 65, 65, {2}, {2}} << "FF00:0001 IN 2 OUT 2"
                                          << true << 2 << 64 << 64 << true << CommandReports{2, 64, 2, 64} << vendor(2);
        QTest::newRow("numbered, 32 bytes in and 16 out")
            << CollectionCaps{0xFF00, 0x01, 33, 17, {2}, {2}} << "FF00:0001 IN 2 OUT 2" << true << 2 << 32 << 16 << true
            << CommandReports{2, 16, 2, 32} << vendor(2, 32, 16);
        // Lengths above 64 pass through less the id byte: 256 gives 255 input bytes and 129 gives
        // 128 output bytes.
        QTest::newRow("lengths over 64") << CollectionCaps{0xFF00, 0x01, 256, 129, {3}, {3}} << "FF00:0001 IN 3 OUT 3"
                                         << true << 3 << 255 << 128 << true << CommandReports{3, 128, 3, 255}
                                         << vendor(3, 255, 128);
        // One-way collections still become an application but are not chosen, just like the byte
        // descriptor with the same one-way report.
        QTest::newRow("output only") << CollectionCaps{0xFF00, 0x01, 0, 65, {}, {0}} << "FF00:0001 IN  OUT 0" << false
                                     << 0 << 0 << 64 << false << CommandReports{} << outputOnly;
        QTest::newRow("input only") << CollectionCaps{0xFF00, 0x01, 65, 0, {0}, {}} << "FF00:0001 IN 0 OUT " << false
                                    << 0 << 64 << 0 << false << CommandReports{} << inputOnly;
        QTest::newRow("a keyboard collection") << CollectionCaps{0x01, 0x06, 9, 2, {0}, {0}} << "0001:0006 IN 0 OUT 0"
                                               << false << 0 << 8 << 1 << false << CommandReports{} << keyboard();
        // A zero length drops that direction's ids, here the output list, whatever ids the caps
        // give for it.
        QTest::newRow("a zero length: no such report, whatever the ids")
            << CollectionCaps{0xFF00, 0x01, 65, 0, {1}, {1}} << "FF00:0001 IN 1 OUT " << true << 1 << 64 << 0 << false
            << CommandReports{} << QByteArray();
        // A length of 1 holds only the id byte, so that direction has no report and its ids are
        // dropped as well.
        QTest::newRow("a report of its id alone is none") << CollectionCaps{0xFF00, 0x01, 1, 65, {1}, {1}}
                                                          << "FF00:0001 IN  OUT 1" << true << 1 << 0 << 64 << false
                                                          << CommandReports{} << QByteArray();
        // Ids are sorted and deduplicated, so {5, 2, 5} reads 2,5. The lowest, 2, becomes the
        // command id, even though the lengths are checked on 5.
        QTest::newRow("ids out of order and repeated: the lowest")
            << CollectionCaps{0xFF00, 0x01, 65, 65, {5, 2, 5}, {5, 2}} << "FF00:0001 IN 2,5 OUT 2,5" << true << 5 << 64
            << 64 << true << CommandReports{2, 64, 2, 64} << QByteArray();
        // Caps with no items still give one application collection, with no reports.
        QTest::newRow("no items") << CollectionCaps{0xFF00, 0x01, 0, 0, {}, {}} << "FF00:0001 IN  OUT " << false << 0
                                  << 0 << 0 << false << CommandReports{} << QByteArray();
    }
    // First the built descriptor is checked, then the choice made from it, then that choice
    // against the one made from the matching byte descriptor.
    void fromCollectionCaps()
    {
        QFETCH(CollectionCaps, caps);
        QFETCH(QString, application);
        QFETCH(bool, numbered);
        QFETCH(int, id);
        QFETCH(int, inputBytes);
        QFETCH(int, outputBytes);
        QFETCH(bool, chosen);
        QFETCH(CommandReports, reports);
        QFETCH(QByteArray, descriptor);
        // reportDescriptorOf returns a ReportDescriptor value rather than an optional; every row
        // expects exactly one application.
        const ReportDescriptor d = reportDescriptorOf(caps);
        QCOMPARE(d.applications.size(), size_t(1));
        QCOMPARE(describe(d.applications.front()), application);
        QCOMPARE(d.numbered, numbered);
        QCOMPARE(d.inputBytes(quint8(id)), inputBytes);
        QCOMPARE(d.outputBytes(quint8(id)), outputBytes);

        // A lone interface carrying only the built descriptor, passed to commandInterfaces with no
        // usages and the default interface number.
        HidInterface collection;
        collection.path = "c";
        collection.descriptor = d;
        const std::vector<CommandInterface> got = commandInterfaces({collection});
        // size_t(chosen) turns the flag into the expected count, 0 or 1.
        QCOMPARE(got.size(), size_t(chosen));
        if (chosen)
            QCOMPARE(got.front().reports, reports);
        // Rows without a matching byte descriptor skip the cross-check.
        if (descriptor.isEmpty())
            return;
        // The same collection parsed from bytes, as Linux reads it, must give the same number of
        // choices and the same reports as the caps.
        const std::vector<CommandInterface> onLinux = commandInterfaces({withDescriptor("c", 0, descriptor)});
        QCOMPARE(onLinux.size(), got.size());
        if (chosen)
            QCOMPARE(onLinux.front().reports, got.front().reports);
    }

    // The USB device of a collection, from its device instance and those above it.
    void usbDeviceOfCollection_data()
    {
        // Instance ids from the collection up through its parents, collection first.
        QTest::addColumn<QStringList>("chain");
        QTest::addColumn<QString>("device");
        // The USB device instance most chains end in; the interface instance adds MI_01 for
        // interface 1.
        const QString device = QStringLiteral("USB\\VID_076C&PID_0102\\SN0042");
        const QString interface1 = QStringLiteral("USB\\VID_076C&PID_0102&MI_01\\6&2D9C1A2&0&0001");
        // A collection of one interface on a multi-interface device: HID collection, then the MI_
        // interface, then the device without MI_.
        QTest::newRow("collection of one interface of several")
            << QStringList{"HID\\VID_076C&PID_0102&MI_01&COL02\\7&1F00A3B&0&0001", interface1, device} << device;
        QTest::newRow("the interface's other collection")
            << QStringList{"HID\\VID_076C&PID_0102&MI_01&COL01\\7&1F00A3B&0&0000", interface1, device} << device;
        // On a single-interface device the collection's parent is the device itself, and the root
        // hub above it is not returned.
        QTest::newRow("device of one interface") << QStringList{"HID\\VID_076C&PID_0102\\7&3A2B1C&0&0000",
                                                                "USB\\VID_076C&PID_0102\\5&1234ABCD&0&2",
                                                                "USB\\ROOT_HUB30\\4&2F3E1D&0&0"}
                                                 << "USB\\VID_076C&PID_0102\\5&1234ABCD&0&2";
        // Prefix and MI_ matching ignores case, and the id comes back in the case given.
        QTest::newRow("ids in lower case") << QStringList{"hid\\vid_076c&pid_0102&mi_01\\7&1f&0&0000",
                                                          "usb\\vid_076c&pid_0102&mi_01\\6&2d&0&0001",
                                                          "usb\\vid_076c&pid_0102\\sn0042"}
                                           << "usb\\vid_076c&pid_0102\\sn0042";
        // A chain that ends at the interface gives no device, not the interface.
        QTest::newRow("interface without its device above") << QStringList{"HID\\VID_076C&PID_0102&MI_01\\7&1F&0&0000",
                                                                           interface1}
                                                            << "";
        // A second interface instance above the first is not taken as the device.
        QTest::newRow("interface above an interface")
            << QStringList{"HID\\VID_076C&PID_0102&MI_01\\7&1F&0&0000", interface1, interface1} << "";
        QTest::newRow("Bluetooth") << QStringList{"HID\\{00001124-0000-1000-8000-00805F9B34FB}_VID&0002076C_PID&0102\\8&1&0&0000",
                                                  "BTHENUM\\{00001124-0000-1000-8000-00805F9B34FB}_VID&0002076C_PID&0102\\7&2&0&1",
                                                  "BTH\\MS_BTHBRB\\6&3&0&1"}
                                   << "";
        // The chain must start at a HID collection.
        QTest::newRow("not a HID collection") << QStringList{interface1, device} << "";
        // An id with no instance part after the second backslash is not a collection instance id.
        QTest::newRow("an instance id without its instance") << QStringList{"HID\\VID_076C&PID_0102", device} << "";
        QTest::newRow("no parent") << QStringList{"HID\\VID_076C&PID_0102\\7&3A2B1C&0&0000"} << "";
        QTest::newRow("nothing") << QStringList{} << "";
    }
    void usbDeviceOfCollection()
    {
        QFETCH(QStringList, chain);
        QFETCH(QString, device);
        QCOMPARE(usbDeviceInstance(chain), device);
    }

    // Windows itself, for a path that is no collection: no caps, and the
    // problem names the call that failed; no USB device.
    void systemCollectionQueries()
    {
#if defined(Q_OS_WIN)
        setCollectionQueriesForTests({});
        // A path in collection form naming a device that is not present, so opening it fails.
        const QByteArray path("\\\\?\\hid#vid_f0f0&pid_0f0f#0&0&0&0#{4d1e55b2-f16f-11cf-88cb-001111000030}");
        QString problem;
        QVERIFY(!reportLayoutOf(path, problem));
        // The failed Windows call is named after a fixed prefix, and only the prefix is checked.
        QVERIFY2(problem.startsWith(QStringLiteral("the collection's caps could not be read (CreateFileW: ")),
                 qPrintable(problem));
        // A path that cannot be opened gives no device.
        QCOMPARE(physicalDeviceOf(path), QString());

        // The collections there are (under Wine its own mouse and keyboard):
        // each one's caps are read, with no access asked for, and a USB
        // device told is one.
        const QList<QByteArray> paths = systemHidPaths();
        for (const QByteArray &p : paths) {
            // problem is reused across iterations and printed only when this path's read fails.
            const std::optional<ReportDescriptor> layout = reportLayoutOf(p, problem);
            QVERIFY2(layout, qPrintable(p + ": " + problem));
            // One collection's caps make one application, as in fromCollectionCaps.
            QCOMPARE(layout->applications.size(), size_t(1));
            const QString device = physicalDeviceOf(p);
            // A device that is found must be a USB instance id, compared ignoring case.
            QVERIFY2(device.isEmpty() || device.startsWith(QStringLiteral("USB\\"), Qt::CaseInsensitive),
                     qPrintable(device));
            qInfo("%s: usage %04x:%04x, USB device %s", p.constData(), layout->applications.front().usagePage,
                  layout->applications.front().usage, device.isEmpty() ? "not told" : qPrintable(device));
        }
        // QSKIP comes after the loop, so the non-present path above is always checked. With no
        // collections listed, the test reports as skipped.
        if (paths.isEmpty())
            QSKIP("no HID collection on this system: only a path that is none was tried");
#else
        QSKIP("Windows only: Linux reads descriptors from sysfs (sysfsDescriptor, usbDevice)");
#endif
    }

    // hidapi 0.13 gives no descriptor: it comes from the hidraw node's sysfs file.
    void sysfsDescriptor_data()
    {
        QTest::addColumn<QByteArray>("path");
        QTest::addColumn<bool>("found");
        // Only hidraw3 gets a report_descriptor file in the temporary class directory, so only
        // /dev/hidraw3 finds one.
        QTest::newRow("hidraw node") << QByteArray("/dev/hidraw3") << true;
        QTest::newRow("another node") << QByteArray("/dev/hidraw4") << false;
        // This path would resolve to hidraw3, but it is not a plain /dev/hidrawN path and finds
        // nothing.
        QTest::newRow("not a hidraw node") << QByteArray("/dev/hidraw3/../hidraw3") << false;
        // A libusb bus-port path names no hidraw node.
        QTest::newRow("libusb path") << QByteArray("1-2:1.0") << false;
    }
    void sysfsDescriptor()
    {
#if defined(Q_OS_WIN)
        QSKIP("Linux only: Windows hands out no descriptor, but a collection's caps (fromCollectionCaps)");
#else
        QFETCH(QByteArray, path);
        QFETCH(bool, found);
        // The temporary directory is passed as the class directory and is removed with its
        // contents when it goes out of scope.
        QTemporaryDir classDir;
        // mkpath creates hidraw3 and its device directory in one call.
        QVERIFY(QDir(classDir.path()).mkpath(QStringLiteral("hidraw3/device")));
        QFile file(classDir.filePath(QStringLiteral("hidraw3/device/report_descriptor")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(cardReader());
        file.close();
        // The class directory is an argument, so the real /sys is not read. Paths that find no
        // file expect an empty array.
        QCOMPARE(readSysfsReportDescriptor(path, classDir.path()), found ? cardReader() : QByteArray());
#endif
    }

    // Which USB device a hidraw node belongs to, through the links sysfs lays.
    void usbDevice_data()
    {
        QTest::addColumn<QByteArray>("path");
        QTest::addColumn<QString>("device");  // under devices/; empty: cannot be told
        // Node 7 links relatively to USB device 1-2, so the interface directory below it is passed
        // over and the device is returned.
        QTest::newRow("relative links") << QByteArray("/dev/hidraw7") << FakeSysfs::usbDevicePath(QStringLiteral("1-2"));
        QTest::newRow("absolute link, another interface") << QByteArray("/dev/hidraw8")
                                                          << FakeSysfs::usbDevicePath(QStringLiteral("1-2"));
        // Behind a hub the device is the port path 3-1.4, not its interface 3-1.4:1.1 or the hub
        // 3-1.
        QTest::newRow("behind a hub") << QByteArray("/dev/hidraw9") << "pci0000:00/0000:00:14.0/usb3/3-1/3-1.4";
        QTest::newRow("not on USB (uhid)") << QByteArray("/dev/hidraw10") << "";
        // The node sits under a Bluetooth controller that is itself on a USB interface. The row
        // expects no USB device for it.
        QTest::newRow("Bluetooth through a USB adapter") << QByteArray("/dev/hidraw11") << "";
        QTest::newRow("no device link") << QByteArray("/dev/hidraw12") << "";
        QTest::newRow("device link leads nowhere") << QByteArray("/dev/hidraw13") << "";
        QTest::newRow("no such node") << QByteArray("/dev/hidraw5") << "";
        QTest::newRow("not a hidraw node") << QByteArray("/dev/hidraw7/../hidraw7") << "";
        QTest::newRow("libusb path") << QByteArray("1-2:1.0") << "";
    }
    void usbDevice()
    {
#if defined(Q_OS_WIN)
        QSKIP("Linux only: sysfs's links; Windows asks its device tree (usbDeviceOfCollection)");
#else
        QFETCH(QByteArray, path);
        QFETCH(QString, device);
        FakeSysfs sysfs;
        // Node 7 belongs to device 1-2, interface 0. The true passed for node 8 gives it an
        // absolute device link, as its row name says.
        QVERIFY(sysfs.addUsbNode(7, QStringLiteral("1-2"), 0));
        QVERIFY(sysfs.addNode(8, FakeSysfs::usbHidDevice(QStringLiteral("1-2"), 1, 8), true));
        QVERIFY(sysfs.addNode(9, QStringLiteral("pci0000:00/0000:00:14.0/usb3/3-1/3-1.4/3-1.4:1.1/0003:076C:0102.0009")));
        QVERIFY(sysfs.addNode(10, QStringLiteral("virtual/misc/uhid/0003:076C:0102.000A")));
        QVERIFY(sysfs.addNode(11, QStringLiteral("pci0000:00/0000:00:14.0/usb1/1-5/1-5:1.0/bluetooth/hci0/hci0:256/"
                                                 "0005:076C:0102.000B")));
        // hidraw12 gets a directory but no device link.
        QVERIFY(QDir().mkpath(sysfs.classDir() + QStringLiteral("/hidraw12")));
        QVERIFY(QDir().mkpath(sysfs.classDir() + QStringLiteral("/hidraw13")));
        // hidraw13's device link points at a target that is never created.
        QVERIFY(FakeSysfs::link(QStringLiteral("../gone"), sysfs.classDir() + QStringLiteral("/hidraw13/device")));
        // The expected path is built in the fake tree. The check after it keeps a named device
        // from turning into an empty path, which would match an empty result.
        const QString expected = device.isEmpty() ? QString() : sysfs.devicePath(device);
        QVERIFY(device.isEmpty() || !expected.isEmpty());
        // Passing classDir makes the lookup walk the fake tree.
        QCOMPARE(usbDeviceOf(path, sysfs.classDir()), expected);
#endif
    }
};

// QTEST_GUILESS_MAIN runs the slots under a QCoreApplication. The .moc include is needed because
// the Q_OBJECT class is declared in this .cpp.
QTEST_GUILESS_MAIN(TestReportDescriptor)
#include "tst_reportdescriptor.moc"
