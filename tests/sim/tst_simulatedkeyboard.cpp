/*
 * Drives a simulated keyboard through a SimFixture's link and checks what it answers and keeps:
 * which identities open and as what, how settings and definition frames change its image and key
 * tables, that bad frames bring a "Bad Acknowledge" prompt, key-test reports, the restart after a
 * reader default, unplugging, report timing, and a memory file that carries programming into a
 * later run. Each test builds a fresh fixture, so no keyboard state passes from one test to the
 * next.
 */
#include "SimFixture.h"
#include "device/Frames.h"
#include "device/Programming.h"
#include "device/Readback.h"
#include "model/ConfigurationFiles.h"

#include <QElapsedTimer>
#include <QtTest>

class TestSimulatedKeyboard : public QObject {
    Q_OBJECT

private slots:
    // Each row gives the identity the keyboard takes and whether the link should then set
    // MsrOnlyFlag.
    void identities_data()
    {
        QTest::addColumn<int>("vendor");
        QTest::addColumn<int>("product");
        QTest::addColumn<bool>("msrOnly");
        QTest::newRow("keyboard") << 0x076C << 0x0102 << false;
        QTest::newRow("early identity") << 0x1900 << 0x2000 << false;
        QTest::newRow("card reader") << 0x076C << 0x0002 << true;
    }
    void identities()
    {
        QFETCH(int, vendor);
        QFETCH(int, product);
        QFETCH(bool, msrOnly);
        SimFixture f;
        f.keyboard->setIdentity(quint16(vendor), quint16(product));
        // Every identity is expected to open with result 1, even the card reader; MsrOnlyFlag
        // alone tells them apart.
        QCOMPARE(int(f.ctx->link.openKeyboard()), 1);
        QCOMPARE(f.ctx->link.MsrOnlyFlag, msrOnly);
    }

    void settingsFramesChangeTheImage()
    {
        SimFixture f;
        f.open();
        Link &link = f.ctx->link;
        auto &image = f.keyboard->image();
        // Starting from 0x1F, turning track 1 off should clear only bit 0, which leaves the 0x1E
        // checked below.
        image[49] = 0x1F;
        msrOptionFrame(link, 0x40, false);  // track 1 off
        msrOptionFrame(link, 0x61, true);   // beep after good read
        msrOptionFrame(link, 0x2D, false);  // error beep off
        const quint8 t1[] = {'A', 'B', 'C', 0, 0, 0};
        ambleFrame(link, 0x43, t1);
        buzzerVolumeFrame(link, 100);
        keyBeepVolumeFrame(link, 7);
        // Each check pairs with one frame above: the track bit, the beep bits in bytes 2 and 70,
        // the amble text from 71 on, the buzzer volume in 61 and the key-beep volume in 60.
        QCOMPARE(image[49], quint8(0x1E));
        QVERIFY(image[2] & 0x80);
        QCOMPARE(image[70] & 1, 0);
        QCOMPARE(image[71], quint8('A'));
        QCOMPARE(image[73], quint8('C'));
        QCOMPARE(image[61], quint8(100));
        QCOMPARE(image[60], quint8(7));
        // No prompt means every frame above was acknowledged.
        QVERIFY(f.prompter.messages.empty());
    }

    // What the definition frames leave in the keyboard's memory.
    void definitionsAreKept()
    {
        SimFixture f;
        f.open();
        Link &link = f.ctx->link;
        singleKeyFrame(link, 0x27, 0x1C, 0x02);
        stringKeyFrame(link, 0x17, 3, {0x1C, 0x32});
        keyLockDefineFrame(link, 6, 0x05, 0x01);
        beepTestFrame(link, BeepInterval);
        QVERIFY(f.prompter.messages.empty());
        // The three definitions are read back from the keyboard's own tables, not from the link.
        const SimulatedKeyboard::KeyDefinition single = f.keyboard->key(0x27);
        QVERIFY(single.defined);
        QCOMPARE(single.make, quint8(0x1C));
        QCOMPARE(single.attribute, quint8(0x02));
        const SimulatedKeyboard::KeyDefinition string = f.keyboard->key(0x17);
        QCOMPARE(string.make, quint8(0x00));
        QCOMPARE(string.attribute, quint8(3));  // the number the string is kept under
        QCOMPARE(f.keyboard->string(3), (std::vector<quint8>{0x1C, 0x32}));
        QCOMPARE(f.keyboard->lockPosition(6).make, quint8(0x05));
        QCOMPARE(f.keyboard->lockPosition(6).attribute, quint8(0x01));
        QCOMPARE(f.keyboard->lastBeepTest(), BeepInterval);
        // A string frame whose two key numbers differ is refused and keeps nothing.
        link.resetFrame();
        for (quint8 b : {0xEA, 0x18, 0xE9, 0x00, 0x04, 0xEA, 0x05, 0xE8, 0x1C, 0x00, 0xF4})
            link.appendByte(b);
        // The frame is built byte by byte so that the keyboard itself judges it.
        link.sendCommand();
        // Exactly one prompt is expected, so the refusal is reported once.
        QCOMPARE(f.prompter.texts(), QStringList{"Bad Acknowledge"});
        QVERIFY(!f.keyboard->key(0x18).defined);
        QVERIFY(f.keyboard->string(4).empty());
    }

    void unknownFrameIsRefused()
    {
        SimFixture f;
        f.open();
        f.ctx->link.resetFrame();
        f.ctx->link.appendByte(0x99);
        f.ctx->link.sendCommand();
        QCOMPARE(f.prompter.texts(), QStringList{"Bad Acknowledge"});
    }

    void keyTestMode()
    {
        SimFixture f;
        f.open();
        // Zeroed so a failed read leaves no stale byte to compare.
        Report r{};
        f.keyboard->pressKey(6);  // outside key-test mode the key types; no report
        // A read with nothing queued gives 0.
        QCOMPARE(f.ctx->link.read(r, ReadMode::Following), 0);
        modeFrame(f.ctx->link, '1', '2');
        QVERIFY(f.keyboard->inKeyTestMode());
        f.keyboard->pressKey(6);
        f.keyboard->pressKey(40);
        // Reports come in press order, and key 40 is reported as 39.
        QVERIFY(f.ctx->link.read(r, ReadMode::Following));
        QCOMPARE(r[2], quint8(1));  // key 6: row 1, column 0
        QVERIFY(f.ctx->link.read(r, ReadMode::Following));
        QCOMPARE(r[2], quint8(39));
        // The lock position can still be read while key-test mode is on.
        f.keyboard->setLockPosition(3);
        const auto lock = lockPositionRead(f.ctx->link);
        QVERIFY(lock.has_value());
        QCOMPARE((*lock)[1], quint8(3));
        // Mode '1','1' leaves key-test mode.
        modeFrame(f.ctx->link, '1', '1');
        QVERIFY(!f.keyboard->inKeyTestMode());
    }

    void msrDefaultRestarts()
    {
        SimFixture f;
        f.open();
        auto &image = f.keyboard->image();
        image[49] = 0x18 | 0x80;  // bit 7 means nothing to the reader and stays
        image[50] = 'X';
        msrDefaultFrame(f.ctx->link);
        QVERIFY(f.prompter.messages.empty());
        QCOMPARE(image[49], quint8(0x87));  // tracks on, SS/ES and CA driver id off
        QCOMPARE(image[50], quint8(0));
        // While restarting, open gives 0; the link must be closed before openKeyboard can open it
        // again.
        QCOMPARE(f.keyboard->open(0x076C, 0x0102), 0);  // restarting
        f.ctx->link.close();
        QCOMPARE(int(f.ctx->link.openKeyboard()), 1);
    }

    void unplugAndPlugIn()
    {
        SimFixture f;
        f.open();
        f.keyboard->unplug();
        QVERIFY(f.keyboard->linkLost());
        // While unplugged, openKeyboard gives 0.
        QCOMPARE(int(f.ctx->link.openKeyboard()), 0);
        f.keyboard->plugIn();
        QCOMPARE(int(f.ctx->link.openKeyboard()), 1);
        QVERIFY(!f.keyboard->linkLost());
    }

    void reportTime()
    {
        SimFixture f;
        f.open();
        // With 5 ms per report, the write and two reads take at least 3 × 5 = 15 ms.
        f.keyboard->setReportTime(5);
        QElapsedTimer t;
        t.start();
        readFirmwareVersion(*f.ctx);  // a write and two reads
        QVERIFY(t.elapsed() >= 15);
    }

    // A keyboard programmed in one run reads back the same in the next.
    void memoryFileKeepsWhatWasProgrammed()
    {
        SimFixture f;
        const QString state = f.dir.filePath(QStringLiteral("state.txt"));
        // The file is set before open, so what this run programs is written to it.
        f.keyboard->setMemoryFile(state);
        f.open();
        loadDefaultConfiguration(f.dir.path(), f.ctx->config);
        f.ctx->ExtraLockPositionsKnown = true;
        // Byte 61 holds the buzzer volume, so sendVolumes carries the 42 into the keyboard.
        f.ctx->config.DeviceImage[61] = 42;
        programKeys(*f.ctx);
        sendVolumes(*f.ctx);

        SimFixture next;
        // The second keyboard starts from the file the first one wrote.
        next.keyboard->loadMemoryFile(state);
        next.open();
        readAllKeys(*next.ctx);
        readDeviceImage(*next.ctx);
        QCOMPARE(next.ctx->config.DeviceImage[61], quint8(42));
        // String keys compare their codes and other keys their attribute index.
        for (int k = 1; k <= 40; ++k) {
            const KeyRecord &a = f.ctx->config.KeyTable[k], &b = next.ctx->config.KeyTable[k];
            QCOMPARE(b.IsStringKey, a.IsStringKey);
            if (a.IsStringKey)
                QCOMPARE(b.Codes, a.Codes);
            else
                QCOMPARE(b.AttributeIndex, a.AttributeIndex);
        }
        // The key lock table is checked in the state file itself rather than read back over the
        // link.
        QCOMPARE(readSettingsFile(state).KeyLockTable[6].MakeIndex, f.ctx->config.KeyLockTable[6].MakeIndex);
    }
};

QTEST_GUILESS_MAIN(TestSimulatedKeyboard)
#include "tst_simulatedkeyboard.moc"
