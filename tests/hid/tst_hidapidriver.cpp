#include "device/Link.h"
#include "hid/HidapiDriver.h"

#include <QElapsedTimer>
#include <QtTest>

Q_DECLARE_METATYPE(std::vector<HidInterface>)

class TestHidapiDriver : public QObject {
    Q_OBJECT

private slots:
    // Interfaces as "path page usage interface", one per entry.
    void chooseCommandInterface_data()
    {
        QTest::addColumn<std::vector<HidInterface>>("interfaces");
        QTest::addColumn<int>("chosen");
        QTest::newRow("one interface, usage unknown") << std::vector<HidInterface>{{"/dev/hidraw0", 0, 0, 0}} << 0;
        QTest::newRow("keystrokes on 0, vendor on 1")
            << std::vector<HidInterface>{{"/dev/hidraw0", 0x01, 0x06, 0}, {"/dev/hidraw1", 0xFF00, 0x01, 1}} << 1;
        QTest::newRow("top of the vendor range")
            << std::vector<HidInterface>{{"/dev/hidraw0", 0x01, 0x06, 0}, {"/dev/hidraw1", 0xFFFF, 0x01, 1}} << 1;
        QTest::newRow("FEFF is not vendor-defined")
            << std::vector<HidInterface>{{"/dev/hidraw0", 0xFEFF, 0x01, 0}, {"/dev/hidraw1", 0xFFA0, 0x01, 1}} << 1;
        QTest::newRow("two vendor interfaces: the lower number, whatever the order")
            << std::vector<HidInterface>{{"/dev/hidraw5", 0xFF00, 1, 2}, {"/dev/hidraw4", 0xFF01, 1, 1}} << 1;
        QTest::newRow("keystroke and vendor collections on one interface")
            << std::vector<HidInterface>{{"/dev/hidraw2", 0x01, 0x06, 0}, {"/dev/hidraw2", 0xFF00, 0x01, 0}} << 0;
        QTest::newRow("no vendor page: the interface that is not an input one")
            << std::vector<HidInterface>{{"/dev/hidraw0", 0x01, 0x06, 0}, {"/dev/hidraw1", 0x0C, 0x01, 1},
                                         {"/dev/hidraw2", 0, 0, 2}}
            << 2;
        QTest::newRow("a lone keystroke interface is never used")
            << std::vector<HidInterface>{{"/dev/hidraw0", 0x01, 0x06, 0}} << -1;
        QTest::newRow("keyboard, keypad, mouse, consumer keys only")
            << std::vector<HidInterface>{{"/dev/hidraw0", 0x01, 0x06, 0}, {"/dev/hidraw1", 0x01, 0x07, 1},
                                         {"/dev/hidraw2", 0x01, 0x02, 2}, {"/dev/hidraw3", 0x0C, 0x01, 3}}
            << -1;
        QTest::newRow("nothing enumerated") << std::vector<HidInterface>{} << -1;
    }
    void chooseCommandInterface()
    {
        QFETCH(std::vector<HidInterface>, interfaces);
        QFETCH(int, chosen);
        QCOMPARE(::chooseCommandInterface(interfaces), chosen);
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
        QCOMPARE(driver.read(report, ReadMode::Following), 0);
        QCOMPARE(driver.discardPendingInput(), 0);
        driver.close();
        QVERIFY2(clock.elapsed() < 100, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(report[1], quint8(0xFA));  // a failed read leaves the report alone
        QVERIFY(!driver.linkLost());
        QVERIFY(!driver.isOpen());
    }

    // Ids nothing answers to: 0 at once and no access problem to report, for
    // the four identities as openKeyboard tries them (on a machine without a VX63).
    void absentDeviceIsNotAProblem()
    {
        if (!HidapiDriver::listAttachedKeyboards().empty())
            QSKIP("a VX63 is attached to this machine");
        HidapiDriver driver;
        QElapsedTimer clock;
        clock.start();
        QCOMPARE(driver.open(0xF0F0, 0x0F0F), 0);
        for (const KeyboardIdentity &id : KeyboardIdentities)
            QCOMPARE(driver.open(id.vendorId, id.productId), 0);
        QVERIFY2(clock.elapsed() < 2000, qPrintable(QString::number(clock.elapsed())));
        QVERIFY(driver.openProblem().isEmpty());
        QVERIFY(!driver.isOpen());
        QVERIFY(!driver.linkLost());
    }
};

QTEST_GUILESS_MAIN(TestHidapiDriver)
#include "tst_hidapidriver.moc"
