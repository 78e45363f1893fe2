/*
 * Drives the keyboard command sequences against the simulated keyboard from SimFixture and checks
 * the frames written, the prompter's messages and the context's flags. Each test builds a fresh
 * fixture, usually calls open(), may load the default configuration and set a reply rule, then
 * runs read-back, programming or single-key calls on f.ctx. Answer decoding is tested apart from
 * the link, through decodeKeyReport and decodeVersionReport on hand-built reports. Several tests
 * check how a sequence ends after three unanswered commands and that the next sequence starts
 * afresh. Others check when the Mirel settings file is written or left alone.
 */
#include "SimFixture.h"
#include "device/Frames.h"
#include "device/Programming.h"
#include "device/Readback.h"
#include "device/SingleSend.h"
#include "model/ConfigurationFiles.h"

#include <QDir>
#include <QFile>
#include <QtTest>

// Qt Test runs each private slot as a test, and each one builds its own SimFixture, so no state
// passes between tests; each _data slot feeds the slot of the same name row by row.
class TestSequences : public QObject {
    Q_OBJECT

    static int label(const KeyTables &t, const char *l) { return findLabelIndex(t, QLatin1String(l)); }

private slots:
    // Taking the keyboard's answers apart.
    void decodeKey_data()
    {
        // Each row gives a raw answer in hex and the record fields expected after decoding; a 9 or
        // "old" means the field must keep the sentinel written before the call.
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("isString");
        QTest::addColumn<int>("keyNumber");
        QTest::addColumn<int>("make");
        QTest::addColumn<int>("attribute");
        QTest::addColumn<QList<int>>("codes");  // Codes 1..3
        QTest::addColumn<QString>("text");
        // Single answers start C2: the key number is the one passed in (5), make and attribute
        // bytes are looked up, and Codes stay untouched, so 1C with attribute 00 gives index 43,
        // labelled a.
        QTest::newRow("single 1C 00") << "C2 1C 00" << false << 5 << 43 << 0 << QList<int>{9, 9, 9} << "a";
        QTest::newRow("single, shift") << "C2 16 02" << false << 5 << 16 << 2 << QList<int>{9, 9, 9} << "1";
        // The same make byte 75 gives Up (index 95) with attribute 08 but pad 8 (index 75) with
        // 00, so the attribute picks the extended key when one shares the byte.
        QTest::newRow("extended key: Up, not pad 8") << "C2 75 08" << false << 5 << 95 << 8 << QList<int>{9, 9, 9} << "Up";
        QTest::newRow("pad 8 without the prefix") << "C2 75 00" << false << 5 << 75 << 0 << QList<int>{9, 9, 9} << "pad 8";
        // With attribute 08 but no extended key behind 1C, the index stays 43 while the attribute
        // 8 is still recorded.
        QTest::newRow("extended attribute, no extended key") << "C2 1C 08" << false << 5 << 43 << 8 << QList<int>{9, 9, 9} << "a";
        // Print Screen and Pause share their make bytes with pad * and Num.
        QTest::newRow("Print Screen, not pad *") << "C2 7C 06" << false << 5 << 103 << 6 << QList<int>{9, 9, 9} << "Print Screen";
        QTest::newRow("pad * without the prefix") << "C2 7C 00" << false << 5 << 72 << 0 << QList<int>{9, 9, 9} << "pad *";
        QTest::newRow("Pause, not Num") << "C2 77 07" << false << 5 << 104 << 7 << QList<int>{9, 9, 9} << "Pause";
        QTest::newRow("ctrl Pause (06)") << "C2 77 06" << false << 5 << 104 << 6 << QList<int>{9, 9, 9} << "Pause";
        QTest::newRow("Num without the prefix") << "C2 77 00" << false << 5 << 71 << 0 << QList<int>{9, 9, 9} << "Num";
        QTest::newRow("alt Print Screen (114, 06)") << "C2 98 06" << false << 5 << 114 << 6 << QList<int>{9, 9, 9} << "End key";
        // Bytes that no table holds still decode, to make index 126 and attribute 21, with an
        // empty display text.
        QTest::newRow("unknown make and attribute") << "C2 E1 7F" << false << 5 << 126 << 21 << QList<int>{9, 9, 9} << "";
        // String answers start C0; the third byte is the key number (07 gives 7), MakeIndex
        // becomes 0, AttributeIndex keeps its 9, and codes fill slots from 1, the 00 ending the
        // list so slot 3 gets -1.
        QTest::newRow("string") << "C0 00 07 1C 32 00" << true << 7 << 0 << 9 << QList<int>{43, 60, -1} << "ab";
        // An FF leaves -1 in its slot, but decoding goes on, so 32 still lands in slot 3 and the
        // text skips the gap.
        QTest::newRow("string with FF in slot 2") << "C0 00 05 1C FF 32" << true << 5 << 0 << 9 << QList<int>{43, -1, 60} << "ab";
        // A code byte with no match becomes index 0 and shows as NULL in the text.
        QTest::newRow("string code not found") << "C0 00 05 E1 1C" << true << 5 << 0 << 9 << QList<int>{0, 43, -1} << "NULLa";
        // This answer, starting 00, must leave every field as it was, display text included.
        QTest::newRow("no definition") << "00 1C 00" << false << 9 << 9 << 9 << QList<int>{9, 9, 9} << "old";
    }
    void decodeKey()
    {
        QFETCH(QString, answer);
        QFETCH(bool, isString);
        QFETCH(int, keyNumber);
        QFETCH(int, make);
        QFETCH(int, attribute);
        QFETCH(QList<int>, codes);
        QFETCH(QString, text);
        SimFixture f;
        KeyRecord r;
        // Sentinel values let the comparisons tell the fields the decoder wrote from those it left
        // alone.
        r.KeyNumber = r.MakeIndex = r.AttributeIndex = 9;
        r.Codes.fill(9);
        r.DisplayText = QStringLiteral("old");
        // 5 is the key number asked for; only single answers take it, since string answers carry
        // their own.
        decodeKeyReport(f.tables, 5, answerBytes(answer), r);
        QCOMPARE(r.IsStringKey, isString);
        QCOMPARE(int(r.KeyNumber), keyNumber);
        QCOMPARE(int(r.MakeIndex), make);
        QCOMPARE(int(r.AttributeIndex), attribute);
        // Only slots 1 to 3 are compared; slot 0 is not checked.
        for (int j = 1; j <= 3; ++j)
            QCOMPARE(int(r.Codes[j]), codes[j - 1]);
        QCOMPARE(r.DisplayText, text);
    }

    void readAllKeys()
    {
        SimFixture f;
        f.open();
        ::readAllKeys(*f.ctx);
        // A read-back shows one prompt and closes it, with a single recorded wait of 80 in
        // between.
        QCOMPARE(f.prompter.waitingEvents, (QStringList{"show: Reading the Settings", "close"}));
        QCOMPARE(f.prompter.waits, std::vector<int>{80});
        const QStringList sent = f.keyboard->sentFrames();
        // 44 frames: one per key for keys 1 to 40, then one per key-lock position 1 to 4;
        // positions 5 and 6 are never read.
        QCOMPARE(sent.size(), 44);
        QCOMPARE(sent[0], QStringLiteral("E5 4B 11"));   // key 1
        QCOMPARE(sent[39], QStringLiteral("E5 4B 85"));  // key 40
        QCOMPARE(sent.mid(40), (QStringList{"E5 4C 01", "E5 4C 02", "E5 4C 03", "E5 4C 04"}));
    }

    void refusedAndSilentReadsKeepRecords_data()
    {
        QTest::addColumn<bool>("silent");
        QTest::newRow("refused") << false;
        QTest::newRow("silent") << true;
    }
    void refusedAndSilentReadsKeepRecords()
    {
        QFETCH(bool, silent);
        SimFixture f;
        f.open();
        // Default settings give the record known values, so any write made by a failed read would
        // show in the comparison below.
        loadDefaultConfiguration(f.dir.path(), f.ctx->config);
        const Configuration before = f.ctx->config;
        silent ? f.keyboard->silenceAll() : f.keyboard->refuseAll();
        ::readAllKeys(*f.ctx);
        readFirmwareVersion(*f.ctx);
        readDeviceImage(*f.ctx);
        // Neither way of failing changes the configuration, and the version text keeps "00" while
        // VersionKnown stays false.
        QCOMPARE(f.ctx->config, before);
        QCOMPARE(f.ctx->FirmwareVersionText, QStringLiteral("00"));
        QVERIFY(!f.ctx->VersionKnown);
        // Refusals pass unremarked; a keyboard silent three times in a row is
        // named once, and the read-back stops there.
        QCOMPARE(f.prompter.texts(), silent ? QStringList{KeyboardStoppedAnsweringText} : QStringList{});
        // Refused: 44 key reads plus one version frame and one image frame make 46. Silent: the
        // read-back stops after its third frame, and the version and image reads, outside that
        // sequence, still send one frame each: 3 + 1 + 1.
        QCOMPARE(f.keyboard->sentFrames().size(), silent ? 3 + 1 + 1 : 46);
    }

    void versionTrimmed()
    {
        SimFixture f;
        f.open();
        // Blanks around the text are cut: "   V2.03 b  " gives "V2.03 b", keeping the inner blank.
        f.keyboard->setVersionText(QStringLiteral("   V2.03 b  "));
        readFirmwareVersion(*f.ctx);
        QCOMPARE(f.ctx->FirmwareVersionText, QStringLiteral("V2.03 b"));
        QVERIFY(f.ctx->VersionKnown);
    }

    // The 20 version bytes: blanks around the text go; the text ends at the
    // first 00 byte, whatever follows it.
    void versionText_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("padded with blanks") << QByteArray("  V1.20             ") << "V1.20";
        QTest::newRow("padded with 00") << QByteArray("V1.20", 5) + QByteArray(15, '\0') << "V1.20";
        QTest::newRow("blank, then 00") << QByteArray(" V1.20 ") + QByteArray(13, '\0') << "V1.20";
        QTest::newRow("bytes after the first 00") << QByteArray("V1\0\x1b[2Jxx", 10) + QByteArray(10, ' ') << "V1";
        QTest::newRow("all 00") << QByteArray(20, '\0') << "";
        // Only 20 bytes are read, so a 24-character string with no 00 is cut to its first 20.
        QTest::newRow("20 characters, no end") << QByteArray("ABCDEFGHIJKLMNOPQRSTUVWX") << "ABCDEFGHIJKLMNOPQRST";
    }
    void versionText()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        Report r{};
        // Version bytes start at report byte 1, and byte 0 stays 0; the copy never runs past 64
        // bytes.
        for (int i = 0; i < bytes.size() && i < 64; ++i)
            r[1 + i] = quint8(bytes[i]);
        QCOMPARE(decodeVersionReport(r), text);
        // No 00 byte may survive into the text as a NUL character.
        QVERIFY(!decodeVersionReport(r).contains(QChar(0)));
    }

    // A keyboard that leaves three commands in a row unanswered ends the
    // sequence at the third, with one message; answers in between restart the
    // count. Each silent command costs the driver's answer wait (about 1 s).
    void silentKeyboardStopsSequence_data()
    {
        QTest::addColumn<QString>("sequence");
        QTest::addColumn<QList<int>>("silent");   // which commands get no answer, counted from 1
        QTest::addColumn<int>("sent");            // frames written
        QTest::addColumn<bool>("stops");
        QTest::addColumn<int>("answerWait");  // ms a read waits for an answer that does not come
        // Commands 1 to 3 are silent, so the read-back stops after three frames. At 1000 ms each
        // that is about 3 s, under the 5 s check; the version and image reads, inside the same
        // Link::Sequence, send nothing.
        QTest::newRow("read-back") << "read" << QList<int>{1, 2, 3, 4, 5} << 3 << true << 1000;
        // Frames 1 to 9 answer and 10, 11 and 12 are silent, so the stop comes at frame 12 and
        // frame 13 is never sent.
        QTest::newRow("read-back, silent from key 10") << "read" << QList<int>{10, 11, 12, 13} << 12 << true << 0;
        // Commands 3 and 6 answer and reset the count, so three silent commands never come in a
        // row: all 46 frames go and nothing stops.
        QTest::newRow("read-back, answers in between") << "read" << QList<int>{1, 2, 4, 5, 7, 8} << 46 << false << 0;
        // programKeys alone, with no outer Link::Sequence, also stops at its third silent frame.
        QTest::newRow("programming") << "program" << QList<int>{1, 2, 3, 4} << 3 << true << 1000;
        // programKeys writes 46 frames here because lock positions 5 and 6 are known, so frame 47
        // is the first settings frame; 47, 48 and 49 are silent, which stops the run at 49.
        QTest::newRow("ProgramAll, silent at the settings") << "programAll" << QList<int>{47, 48, 49, 50} << 49 << true << 0;
    }
    void silentKeyboardStopsSequence()
    {
        QFETCH(QString, sequence);
        QFETCH(QList<int>, silent);
        QFETCH(int, sent);
        QFETCH(bool, stops);
        QFETCH(int, answerWait);
        SimFixture f;
        f.open();
        loadDefaultConfiguration(f.dir.path(), f.ctx->config);
        // Known extra positions make programming send all 46 frames, and the rows' frame counts
        // rely on that.
        f.ctx->ExtraLockPositionsKnown = true;
        // A marker written to the Mirel file shows whether a stopped programming run overwrote it.
        const QByteArray mirel = "kept";
        {
            QFile m(QDir(f.dir.path()).filePath(QStringLiteral("Mirel")));
            QVERIFY(m.open(QIODevice::WriteOnly));
            m.write(mirel);
        }
        // n counts every report the keyboard receives, from 1, across all the calls of the row.
        int n = 0;
        f.keyboard->setReplyRule([&](const Report &) {
            return silent.contains(++n) ? SimulatedKeyboard::Reply::Silent : SimulatedKeyboard::Reply::Normal;
        });
        // Each silent read then really blocks for answerWait ms, so the timing check below catches
        // extra waits after the stop.
        f.keyboard->setEmptyReadWait(answerWait);  // as a real driver waits for an answer
        QElapsedTimer clock;
        clock.start();
        if (sequence == QLatin1String("read")) {
            // One Link::Sequence over the three calls lets the silence count and the stop carry
            // from one call to the next.
            Link::Sequence s(f.ctx->link);
            ::readAllKeys(*f.ctx);
            readFirmwareVersion(*f.ctx);
            readDeviceImage(*f.ctx);
        } else if (sequence == QLatin1String("program")) {
            ::programKeys(*f.ctx);
        } else {
            Link::Sequence s(f.ctx->link);
            ::programKeys(*f.ctx);
            sendAmbleFields(*f.ctx);
            sendTrackOptions(*f.ctx);
            sendVolumes(*f.ctx);
        }
        // Two more 1000 ms waits after a stop at the third frame would reach 5 s, so this catches
        // a sequence that kept waiting.
        QVERIFY2(clock.elapsed() < 5000, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(f.keyboard->sentFrames().size(), sent);
        QCOMPARE(f.ctx->link.stoppedAnswering(), stops);
        QCOMPARE(f.prompter.texts(), stops ? QStringList{KeyboardStoppedAnsweringText} : QStringList{});
        if (sequence == QLatin1String("program")) {
            // Nothing was sent, so the record of what was sent stays as it was.
            QFile m(QDir(f.dir.path()).filePath(QStringLiteral("Mirel")));
            QVERIFY(m.open(QIODevice::ReadOnly));
            QCOMPARE(m.readAll(), mirel);
        }

        // The next sequence tries again; single commands outside one always go.
        f.keyboard->answerNormally();
        f.keyboard->setEmptyReadWait(0);
        f.keyboard->clearTranscript();
        ::readAllKeys(*f.ctx);
        // All 44 frames go again, so the stop did not outlive the sequence that hit it.
        QCOMPARE(f.keyboard->sentFrames().size(), 44);
        QVERIFY(!f.ctx->link.stoppedAnswering());
    }

    // Key-lock positions 5 and 6 cannot be read back: programming sends them
    // only when a file gave them, and names what it left out.
    void extraLockPositions_data()
    {
        QTest::addColumn<bool>("known");
        QTest::newRow("given by a file") << true;
        QTest::newRow("never known") << false;
    }
    void extraLockPositions()
    {
        QFETCH(bool, known);
        SimFixture f;
        f.open();
        loadDefaultConfiguration(f.dir.path(), f.ctx->config);
        // Position 5 gets make 43 with attribute 2, so when it is sent its frame carries 1C 02.
        f.ctx->config.KeyLockTable[5].MakeIndex = 43;  // 1C
        f.ctx->config.KeyLockTable[5].AttributeIndex = 2;
        f.ctx->ExtraLockPositionsKnown = known;
        // ImageKnown set true keeps the card reader out of the notice until it is cleared below.
        f.ctx->ImageKnown = true;
        QVERIFY(::programKeys(*f.ctx));
        const QStringList sent = f.keyboard->sentFrames();
        // 44 frames cover keys 1 to 40 and positions 1 to 4; known extra positions add two more,
        // and frame 44 is position 5.
        QCOMPARE(sent.size(), known ? 46 : 44);
        QCOMPARE(sent[43].left(5), QStringLiteral("EB 04"));
        if (known)
            QCOMPARE(f.keyboard->sentReports()[44], frameBytes(QStringLiteral("EB 05 1C 02 F4")));
        // Leaving positions out brings no message during programming; only leftOutNotice tells of
        // it.
        QVERIFY(f.prompter.messages.empty());
        QCOMPARE(leftOutNotice(*f.ctx, true).contains(QStringLiteral("positions 5 and 6")), !known);
        QVERIFY(!leftOutNotice(*f.ctx, true).contains(QStringLiteral("card reader")));
        f.ctx->ImageKnown = false;
        QVERIFY(leftOutNotice(*f.ctx, true).contains(QStringLiteral("card reader")));
        // The card reader is named only when ImageKnown is false and the second argument is true.
        QVERIFY(!leftOutNotice(*f.ctx, false).contains(QStringLiteral("card reader")));
    }

    // A query acknowledged whose data report never comes is no answer: the
    // record stays as it was.
    void withheldDataChangesNothing()
    {
        SimFixture f;
        f.open();
        loadDefaultConfiguration(f.dir.path(), f.ctx->config);
        const Configuration before = f.ctx->config;
        std::vector<CommandOutcome> outcomes;
        // The link hook records each command's outcome, one entry per command.
        f.ctx->link.setOnCommand([&](const CommandResult &r) { outcomes.push_back(r.outcome); });
        f.keyboard->setReplyRule([](const Report &) { return SimulatedKeyboard::Reply::WithholdData; });
        readKey(*f.ctx, 7);
        readFirmwareVersion(*f.ctx);
        readDeviceImage(*f.ctx);
        QCOMPARE(f.ctx->config, before);
        QVERIFY(!f.ctx->VersionKnown && !f.ctx->ImageKnown);
        // Each of the three reads ends as DataMissing.
        QCOMPARE(outcomes, std::vector<CommandOutcome>(3, CommandOutcome::DataMissing));
        QCOMPARE(f.keyboard->transcript().size(), size_t(6));  // three frames, three acknowledgements
    }

    void deviceImage()
    {
        SimFixture f;
        f.open();
        for (int i = 0; i < 128; ++i)
            f.keyboard->image()[i] = quint8(255 - i);
        readDeviceImage(*f.ctx);
        QCOMPARE(f.ctx->config.DeviceImage, f.keyboard->image());
    }

    void setOneKey_data()
    {
        // which picks the call in setOneKey's switch; message is the confirmation shown, and frame
        // is the first report written.
        QTest::addColumn<int>("which");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("frame");
        // Key 3 appears as 13 both in the confirmation and in the frame's second byte.
        QTest::newRow("single") << 0 << "Set Single Key  OK\r\r[13=1C00]" << "EA 13 E9 1C 00 F4";
        QTest::newRow("string") << 1 << "Set String Define OK\r\r[13=1C3221]" << "EA 13 E9 00 03 EA 03 E8 1C 32 21 00 F4";
        // With slot 2 empty, the confirmation stops at 1C while the frame still carries b (32)
        // after it.
        QTest::newRow("string with a gap") << 2 << "Set String Define OK\r\r[13=1C]" << "EA 13 E9 00 03 EA 03 E8 1C 32 00 F4";
        // A NULL code (index 0) in slot 1 is left out of the frame, and the confirmation lists no
        // codes.
        QTest::newRow("string, NULL not sent") << 3 << "Set String Define OK\r\r[13=]" << "EA 13 E9 00 03 EA 03 E8 1C 00 F4";
        QTest::newRow("key lock") << 4 << "Set Key Lock Define OK\r\r[4=1D02]" << "EB 04 1D 02 F4";
    }
    void setOneKey()
    {
        QFETCH(int, which);
        QFETCH(QString, message);
        QFETCH(QString, frame);
        SimFixture f;
        f.open();
        const KeyTables &t = f.tables;
        // -1 marks an empty slot; the string cases fill only the slots they test.
        std::array<qint16, 17> codes;
        codes.fill(-1);
        switch (which) {
        case 0: setSingleKey(*f.ctx, 3, label(t, "a"), 0); break;
        case 1:
            codes[1] = qint16(label(t, "a"));
            codes[2] = qint16(label(t, "b"));
            codes[3] = qint16(label(t, "c"));
            setStringKey(*f.ctx, 3, codes);
            break;
        case 2:
            codes[1] = qint16(label(t, "a"));
            codes[3] = qint16(label(t, "b"));
            setStringKey(*f.ctx, 3, codes);
            break;
        case 3:
            codes[1] = 0;
            codes[2] = qint16(label(t, "a"));
            setStringKey(*f.ctx, 3, codes);
            break;
        case 4: setKeyLock(*f.ctx, 4, label(t, "w"), 2); break;
        }
        QCOMPARE(f.prompter.texts(), QStringList{message});
        // Confirmations carry the application title and no icon.
        QCOMPARE(f.prompter.messages[0].title, ApplicationTitle);
        QCOMPARE(f.prompter.messages[0].icon, MessageIcon::None);
        QCOMPARE(f.keyboard->transcript().front().report, frameBytes(frame));
        f.prompter.messages.clear();
        // While ProgramAllRunning is set, a single-key call shows no confirmation.
        f.ctx->ProgramAllRunning = true;
        f.keyboard->clearTranscript();
        if (which == 0)
            setSingleKey(*f.ctx, 3, label(t, "a"), 0);
        QVERIFY(f.prompter.messages.empty());
    }

    // A definition set at once that could not be sent says so once, after its
    // confirmation; when the keyboard has just gone away, the notice of that
    // says it. Programming everything says nothing per key.
    void setOneKeyNotSent_data()
    {
        QTest::addColumn<int>("which");
        QTest::addColumn<QString>("confirmation");
        QTest::newRow("single") << 0 << "Set Single Key  OK\r\r[13=1C00]";
        QTest::newRow("string") << 1 << "Set String Define OK\r\r[13=1C]";
        QTest::newRow("key lock") << 2 << "Set Key Lock Define OK\r\r[4=1C00]";
    }
    void setOneKeyNotSent()
    {
        QFETCH(int, which);
        QFETCH(QString, confirmation);
        SimFixture f;
        const qint16 a = qint16(label(f.tables, "a"));
        auto set = [&] {
            std::array<qint16, 17> codes;
            codes.fill(-1);
            codes[1] = a;
            switch (which) {
            case 0: setSingleKey(*f.ctx, 3, a, 0); break;
            case 1: setStringKey(*f.ctx, 3, codes); break;
            case 2: setKeyLock(*f.ctx, 4, a, 0); break;
            }
        };

        // No keyboard at all.
        set();
        // With no keyboard the confirmation still shows, followed by a warning that nothing was
        // sent.
        QCOMPARE(f.prompter.texts(), (QStringList{confirmation, NotConnectedKeyText}));
        QCOMPARE(f.prompter.messages[1].icon, MessageIcon::Warning);
        f.prompter.messages.clear();
        // During a full programming run neither message appears.
        f.ctx->ProgramAllRunning = true;
        set();
        QVERIFY(f.prompter.messages.empty());
        f.ctx->ProgramAllRunning = false;

        // Sent while it is there; then it goes away.
        f.open();
        set();
        QCOMPARE(f.prompter.texts(), QStringList{confirmation});
        QCOMPARE(f.keyboard->sentFrames().size(), 1);
        f.prompter.messages.clear();
        f.keyboard->unplug();
        set();
        // Just after unplugging: the confirmation, then a notice naming the disconnection.
        QCOMPARE(int(f.prompter.messages.size()), 2);
        QVERIFY(f.prompter.messages[1].text.contains(QStringLiteral("disconnected")));
        f.prompter.messages.clear();
        set();
        // The disconnection is told once; the next attempt gets the plain not-connected warning
        // again.
        QCOMPARE(f.prompter.texts(), (QStringList{confirmation, NotConnectedKeyText}));
    }

    void programKeys()
    {
        SimFixture f;
        f.open();
        loadDefaultConfiguration(f.dir.path(), f.ctx->config);
        f.ctx->ExtraLockPositionsKnown = true;
        // ConfigModified is set beforehand so the test can see a successful run clear it.
        f.ctx->ConfigModified = true;
        QList<int> progress;
        QStringList events;
        ProgramKeysView view;
        // The view's callbacks record each show or hide of the progress display and every value
        // set.
        view.showProgress = [&](bool on) { events << (on ? "show" : "hide"); };
        view.setProgress = [&](int v) { progress << v; };
        QVERIFY(::programKeys(*f.ctx, view));
        QVERIFY(f.prompter.messages.empty());
        QCOMPARE(events, (QStringList{"show", "hide"}));
        // Sampled progress values: index k holds k at 0, 1, 40, 41 and 47, and the last two values
        // are 100 and then 0.
        QCOMPARE(progress.mid(0, 2), (QList<int>{0, 1}));
        QCOMPARE(progress[40], 40);
        QCOMPARE(progress[41], 41);
        QCOMPARE(progress[47], 47);
        QCOMPARE(progress.mid(48), (QList<int>{100, 0}));
        const QStringList sent = f.keyboard->sentFrames();
        QCOMPARE(sent.size(), 46);
        QVERIFY(sent[0].startsWith(QStringLiteral("EA 11 E9")));
        // The last frame, the 46th, is key-lock position 6, sent because ExtraLockPositionsKnown
        // is set.
        QCOMPARE(sent[45].left(5), QStringLiteral("EB 06"));
        QVERIFY(!f.ctx->ProgramAllRunning);
        // A successful run saves: SavedSinceEdit is set, ConfigModified cleared, and the Mirel
        // file in the fixture folder holds the programmed configuration.
        QVERIFY(f.ctx->SavedSinceEdit);
        QVERIFY(!f.ctx->ConfigModified);
        QCOMPARE(readSettingsFile(QDir(f.dir.path()).filePath(QStringLiteral("Mirel"))), f.ctx->config);
    }

    void programmedKeyboardReadsBack()
    {
        SimFixture f;
        f.open();
        loadDefaultConfiguration(f.dir.path(), f.ctx->config);
        const Configuration programmed = f.ctx->config;
        ::programKeys(*f.ctx);
        Configuration &c = f.ctx->config;
        // Clearing the configuration makes every compared field come from the read-back.
        c = Configuration{};
        ::readAllKeys(*f.ctx);
        for (int k = 1; k <= 40; ++k) {
            const KeyRecord &want = programmed.KeyTable[k], &got = c.KeyTable[k];
            QCOMPARE(got.IsStringKey, want.IsStringKey);
            // String keys compare codes and take their own key number; single keys compare make,
            // attribute and display text.
            if (want.IsStringKey) {
                QCOMPARE(got.Codes, want.Codes);
                QCOMPARE(got.KeyNumber, qint16(k));
            } else {
                QCOMPARE(got.MakeIndex, want.MakeIndex);
                QCOMPARE(got.AttributeIndex, want.AttributeIndex);
                QCOMPARE(got.DisplayText, want.DisplayText);
            }
        }
        // Only positions 1 to 4 are compared, as 5 and 6 are not read back.
        for (int p = 1; p <= 4; ++p)
            QCOMPARE(c.KeyLockTable[p].MakeIndex, programmed.KeyLockTable[p].MakeIndex);
    }

    void programAllSettings()
    {
        SimFixture f;
        f.open();
        auto &image = f.ctx->config.DeviceImage;
        // With image[i] equal to i, each payload byte below is the offset it came from: E7 2E
        // carries 32 33 34, offsets 50 to 52.
        for (int i = 0; i < 128; ++i)
            image[i] = quint8(i);
        image[49] = 0x15;  // tracks 1 and 3, CA driver id
        sendAmbleFields(*f.ctx);
        sendTrackOptions(*f.ctx);
        sendVolumes(*f.ctx);
        // Each track frame carries six bytes, such as 47 to 4C, offsets 71 to 76; the last two
        // frames carry bytes 61 and 60.
        QCOMPARE(f.keyboard->sentFrames(),
                 (QStringList{"E7 2E 32 33 34", "E7 2F 35 36 37", "E7 43 47 48 49 4A 4B 4C",
                              "E7 46 5F 60 61 62 63 64", "E7 44 4F 50 51 52 53 54", "E7 47 67 68 69 6A 6B 6C",
                              "E7 45 57 58 59 5A 5B 5C", "E7 48 6F 70 71 72 73 74", "E7 40 31 E6", "E7 41 30 E6",
                              "E7 42 31 E6", "E7 73 31 E6", "E5 42 3D", "E5 44 3C"}));
        QVERIFY(f.prompter.messages.empty());
    }

    // An installed program keeps "Mirel" in the user's data folder, which the
    // first programming makes.
    void defaultSettingsFolderIsMade()
    {
        SimFixture f;
        f.open();
        loadDefaultConfiguration(f.dir.path(), f.ctx->config);
        // The folder does not exist yet, so programming must make it before writing the default
        // settings file.
        f.ctx->paths.settingsFolder = f.dir.filePath(QStringLiteral("data home/vx63-utility"));
        QVERIFY(::programKeys(*f.ctx));
        QCOMPARE(readSettingsFile(f.ctx->paths.defaultSettingsFile()), f.ctx->config);
    }

    void refusedDefinitionSaysSoOnce()
    {
        SimFixture f;
        f.open();
        loadDefaultConfiguration(f.dir.path(), f.ctx->config);
        f.ctx->ExtraLockPositionsKnown = true;
        f.keyboard->setReplyRule([](const Report &r) {
            // Only frames starting EA 13, key 3's definition, are refused.
            return r[0] == 0xEA && r[1] == 0x13 ? SimulatedKeyboard::Reply::Refuse : SimulatedKeyboard::Reply::Normal;
        });
        ::programKeys(*f.ctx);
        // One refusal gives one "Bad Acknowledge" message, and programming still sends all 46
        // frames.
        QCOMPARE(f.prompter.texts(), QStringList{"Bad Acknowledge"});
        QCOMPARE(f.keyboard->sentFrames().size(), 46);
    }

    void unwritableDefaultSettingsFileIsReported()
    {
        SimFixture f;
        f.open();
        // A folder that cannot be made: its parent is a file.
        QFile blocker(f.dir.filePath(QStringLiteral("a file")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        f.ctx->paths.settingsFolder = f.dir.filePath(QStringLiteral("a file/settings"));
        f.ctx->ConfigModified = true;
        // A failed save makes programKeys return false with one error naming Mirel, and leaves
        // ConfigModified set and SavedSinceEdit clear.
        QVERIFY(!::programKeys(*f.ctx));
        QCOMPARE(int(f.prompter.messages.size()), 1);
        QVERIFY(f.prompter.messages[0].text.contains(QStringLiteral("Mirel")));
        QCOMPARE(f.prompter.messages[0].icon, MessageIcon::Error);
        QVERIFY(f.ctx->ConfigModified);
        QVERIFY(!f.ctx->SavedSinceEdit);
        QVERIFY(!f.ctx->ProgramAllRunning);
    }

    // The keyboard goes away in the middle of a read-back: the rest of it fails at
    // once and the user hears of it once.
    void keyboardVanishes()
    {
        SimFixture f;
        f.open();
        int reads = 0;
        SimulatedKeyboard *k = f.keyboard.get();
        k->setReplyRule([&](const Report &r) {
            // 0x4B is 'K', so this counts the E5 4B key reads and unplugs on the fifth.
            if (r[0] == 0xE5 && r[1] == 'K' && ++reads == 5)
                k->unplug();
            return SimulatedKeyboard::Reply::Normal;
        });
        QElapsedTimer timer;
        timer.start();
        ::readAllKeys(*f.ctx);
        readFirmwareVersion(*f.ctx);
        // After the unplug no call waits for answers, so all remaining reads fail well within 1 s.
        QVERIFY(timer.elapsed() < 1000);
        QCOMPARE(int(f.prompter.messages.size()), 1);
        QVERIFY(f.prompter.messages[0].text.contains(QStringLiteral("disconnected")));
        // The version read fails as well and leaves "00".
        QCOMPARE(f.ctx->FirmwareVersionText, QStringLiteral("00"));
    }

    void startLink()
    {
        SimFixture f;
        // startLink runs on a fixture not opened; it sends three E5 45 frames and sets
        // KeyboardFound.
        QVERIFY(::startLink(*f.ctx));
        QVERIFY(f.ctx->KeyboardFound);
        QCOMPARE(f.keyboard->sentFrames(), (QStringList{"E5 45 31 31", "E5 45 32 31", "E5 45 33 31"}));
        SimFixture none;
        none.keyboard->unplug();
        // With the keyboard unplugged it returns false and writes nothing at all.
        QVERIFY(!::startLink(*none.ctx));
        QVERIFY(none.keyboard->transcript().empty());
    }
};

// Runs the test slots without a GUI application.
QTEST_GUILESS_MAIN(TestSequences)
#include "tst_sequences.moc"
