/*
 * Unit tests for Link, run against a scripted USB driver and a recording prompter. ScriptedDriver
 * logs every open attempt as a vendor:product string and accepts only the one held in opens. It
 * keeps each written report and answers reads from a queue of (result, report) pairs. Most tests
 * check which identities openKeyboard tries, how frames are built and how acknowledgements are
 * judged. The frames test instead opens SimFixture's simulated keyboard and compares the exact
 * bytes sent against a transcript.
 */
#include "SimFixture.h"
#include "device/Frames.h"

#include <QtTest>

// Records the open attempts and answers reads from a script.
class ScriptedDriver : public UsbDriver {
public:
    // Formats both ids as four zero-padded lowercase hex digits joined by a colon, so 0x76c and
    // 0x102 give "076c:0102". It returns 1 only when that text equals opens, so an empty opens
    // makes every attempt fail.
    int open(quint16 v, quint16 p) override
    {
        attempts << QStringLiteral("%1:%2").arg(v, 4, 16, QLatin1Char('0')).arg(p, 4, 16, QLatin1Char('0'));
        return attempts.last() == opens ? 1 : 0;
    }
    void close() override {}
    int discardPendingInput() override { return 1; }
    int write(const Report &r) override
    {
        written.push_back(r);
        return 1;
    }
    // Takes the next scripted pair. An empty queue reads as 0, and r is overwritten only when the
    // scripted result is nonzero, so a failed read leaves the caller's report untouched.
    int read(Report &r, ReadMode) override
    {
        if (reads.empty())
            return 0;
        // Plain auto copies the front pair, so the values stay valid after pop_front destroys the
        // element.
        const auto [result, report] = reads.front();
        reads.pop_front();
        if (result)
            r = report;
        return result;
    }

    QString opens;
    QStringList attempts;
    std::vector<Report> written;
    // Consumed front to back, one entry per read call; each entry gives a result code and the
    // report to return on success.
    std::deque<std::pair<int, Report>> reads;
};

class TestLink : public QObject {
    Q_OBJECT

private slots:
    // The attempts column counts how many identities of the fixed probe order were tried. The
    // first identity opens but sets no flag, and the "none" row tries all four and returns 0.
    void openKeyboard_data()
    {
        QTest::addColumn<QString>("answering");
        QTest::addColumn<int>("result");
        QTest::addColumn<int>("attempts");
        QTest::addColumn<bool>("full");
        QTest::addColumn<bool>("msrOnly");
        QTest::addColumn<bool>("sibling");
        QTest::newRow("early identity sets no flag") << "1900:2000" << 1 << 1 << false << false << false;
        QTest::newRow("full keyboard") << "076c:0102" << 1 << 2 << true << false << false;
        QTest::newRow("card reader") << "076c:0002" << 1 << 3 << false << true << false;
        QTest::newRow("sibling reader") << "076c:0001" << 1 << 4 << false << false << true;
        QTest::newRow("none") << "" << 0 << 4 << false << false << false;
    }
    void openKeyboard()
    {
        QFETCH(QString, answering);
        RecordingPrompter prompter;
        ScriptedDriver driver;
        driver.opens = answering;
        Link link(driver, prompter);
        QFETCH(int, result);
        QFETCH(int, attempts);
        QFETCH(bool, full);
        QFETCH(bool, msrOnly);
        QFETCH(bool, sibling);
        QCOMPARE(int(link.openKeyboard()), result);
        const QStringList order = {"1900:2000", "076c:0102", "076c:0002", "076c:0001"};
        // Comparing against the first n entries of order checks both the probe sequence and that
        // probing stops at the identity that answered.
        QCOMPARE(driver.attempts, order.mid(0, attempts));
        QCOMPARE(link.FullKeyboardFlag, full);
        QCOMPARE(link.MsrOnlyFlag, msrOnly);
        QCOMPARE(link.SiblingReaderFlag, sibling);
    }

    // A long string-key frame is built first, then the frame is reset and two bytes appended. The
    // written report must hold only E5 56, so bytes left from the longer frame must not leak into
    // it.
    void shortFrameAfterLongOne()
    {
        RecordingPrompter prompter;
        ScriptedDriver driver;
        Link link(driver, prompter);
        stringKeyFrame(link, 0x17, 3, {0x1C, 0x32, 0x21, 0x22});
        link.resetFrame();
        link.appendByte(0xE5);
        link.appendByte(0x56);
        link.writeCommand();
        QCOMPARE(driver.written.back(), frameBytes("E5 56"));
    }

    // An FA acknowledgement gives no message, and any other byte, including 00, gives one. A read
    // returning 0 also gives none.
    void sendCommandAnswers_data()
    {
        QTest::addColumn<int>("readResult");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("messages");
        QTest::newRow("FA") << 1 << "FA" << 0;
        QTest::newRow("other byte") << 1 << "FE" << 1;
        QTest::newRow("zero byte") << 1 << "00" << 1;
        QTest::newRow("nothing read") << 0 << "FE" << 0;
    }
    void sendCommandAnswers()
    {
        QFETCH(int, readResult);
        QFETCH(QString, answer);
        QFETCH(int, messages);
        RecordingPrompter prompter;
        ScriptedDriver driver;
        driver.reads.push_back({readResult, answerBytes(answer)});
        Link link(driver, prompter);
        buzzerVolumeFrame(link, 7);
        QCOMPARE(int(prompter.messages.size()), messages);
        if (!prompter.messages.empty()) {
            QCOMPARE(prompter.messages[0].text, QStringLiteral("Bad Acknowledge"));
            QCOMPARE(prompter.messages[0].title, QStringLiteral("Message"));
            QCOMPARE(prompter.messages[0].icon, MessageIcon::Error);
            QCOMPARE(prompter.messages[0].buttons, MessageButtons::Ok);
        }
    }

    // The first keyRead consumes the FA acknowledgement and then the reply C2 1C 00, leaving C2 in
    // ReplyReport[1].
    void queryNeedsAFreshAcknowledge()
    {
        RecordingPrompter prompter;
        ScriptedDriver driver;
        Link link(driver, prompter);
        driver.reads.push_back({1, answerBytes("FA")});
        driver.reads.push_back({1, answerBytes("C2 1C 00")});
        QVERIFY(keyRead(link, 0x11).has_value());
        QCOMPARE(link.ReplyReport[1], quint8(0xC2));
        // A stale FA in the reply buffer must not count as acknowledgement when the next read
        // fails; keyRead has to return nothing and raise no message.
        link.ReplyReport[1] = 0xFA;  // left over from an earlier answer
        driver.reads.push_back({0, Report{}});
        QVERIFY(!keyRead(link, 0x11).has_value());
        QVERIFY(prompter.messages.empty());
    }

    // A zero wait still reaches the prompter once with 0, and 80 passes through unchanged.
    void waitZeroPumpsOnce()
    {
        RecordingPrompter prompter;
        ScriptedDriver driver;
        Link link(driver, prompter);
        link.waitMs(0);
        link.waitMs(80);
        QCOMPARE(prompter.waits, (std::vector<int>{0, 80}));
    }

    // The exact bytes of every frame, on the simulated keyboard's transcript.
    void frames_data()
    {
        QTest::addColumn<int>("which");
        QTest::addColumn<QStringList>("frames");
        QTest::newRow("single key") << 0 << QStringList{"EA 27 E9 1C 00 F4"};
        QTest::newRow("string key") << 1 << QStringList{"EA 17 E9 00 03 EA 03 E8 1C 32 00 F4"};
        QTest::newRow("empty string key") << 2 << QStringList{"EA 17 E9 00 03 EA 03 E8 00 F4"};
        QTest::newRow("key-lock position 6") << 3 << QStringList{"EB 06 1C 02 F4"};
        QTest::newRow("track 2 on") << 4 << QStringList{"E7 41 31 E6"};
        QTest::newRow("error beep off") << 5 << QStringList{"E7 2D 30 E6"};
        QTest::newRow("start sequence") << 6 << QStringList{"E5 45 31 31", "E5 45 32 31", "E5 45 33 31"};
        QTest::newRow("preamble with zeros") << 7 << QStringList{"E7 2E 0D 00 00"};
        QTest::newRow("volumes") << 8 << QStringList{"E5 42 80", "E5 44 05"};
        QTest::newRow("beep test") << 9 << QStringList{"F3 7F F3 2A"};
        QTest::newRow("image read") << 10 << QStringList{"E7 63"};
        QTest::newRow("msr default") << 11 << QStringList{"E7 60"};
        QTest::newRow("mode frames") << 12 << QStringList{"E5 45 33 31", "E5 45 31 32", "E5 4D"};
        QTest::newRow("reads") << 13 << QStringList{"E5 56", "E5 4B 85", "E5 4C 03"};
    }
    // Each row's number picks the frame builders to run, and the simulated keyboard's transcript
    // must equal the expected frame list in order.
    void frames()
    {
        QFETCH(int, which);
        SimFixture f;
        f.open();
        Link &link = f.ctx->link;
        // Used by row 7; the expected "E7 2E 0D 00 00" shows the trailing zero bytes are sent, not
        // trimmed.
        const quint8 preamble[] = {0x0D, 0x00, 0x00};
        switch (which) {
        case 0: singleKeyFrame(link, 0x27, 0x1C, 0x00); break;
        case 1: stringKeyFrame(link, 0x17, 3, {0x1C, 0x32}); break;
        case 2: stringKeyFrame(link, 0x17, 3, {}); break;
        case 3: keyLockDefineFrame(link, 6, 0x1C, 0x02); break;
        case 4: msrOptionFrame(link, 0x41, true); break;
        case 5: msrOptionFrame(link, 0x2D, false); break;
        case 6: sendStartSequence(link); break;
        case 7: ambleFrame(link, 0x2E, preamble); break;
        case 8: buzzerVolumeFrame(link, 0x80); keyBeepVolumeFrame(link, 5); break;
        case 9: beepTestFrame(link, BeepPersist); break;
        case 10: msrImageRead(link); break;
        case 11: msrDefaultFrame(link); break;
        case 12: modeFrameEnd31(link); modeFrame(link, '1', '2'); lockPositionRead(link); break;
        case 13: versionRead(link); keyRead(link, 0x85); keyLockRead(link, 3); break;
        }
        QFETCH(QStringList, frames);
        // On failure, the message lists the frames actually sent, joined by '|'.
        QVERIFY2(sentExactly(*f.keyboard, frames), qPrintable(f.keyboard->sentFrames().join(u'|')));
        // Any prompt raised during the run fails the row and lists the message texts.
        QVERIFY2(f.prompter.messages.empty(), qPrintable(f.prompter.texts().join(u'|')));
    }
};

QTEST_GUILESS_MAIN(TestLink)
#include "tst_link.moc"
