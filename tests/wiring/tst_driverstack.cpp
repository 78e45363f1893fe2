/*
 * Tests how driver options are taken from a command line, and how a DriverStack built from those
 * options drives either a simulated keyboard or a real one. The option tests pass argument lists
 * to takeDriverOptions and check what it takes out and what it leaves. The stack tests build a
 * DriverStack and use its driver directly, or through a Link with a RecordingPrompter, to check
 * state files, traces, write problems, report timing and the one-program locks. initTestCase runs
 * before every other test, so each lock lands in this test's own folder. Tests that need symbolic
 * links or a full disk skip where those are unavailable.
 */
#include "FullFolder.h"
#include "SimFixture.h"
#include "SystemTexts.h"
#include "device/Frames.h"
#include "device/Link.h"
#include "model/ConfigurationFiles.h"
#include "model/FileError.h"
#include "sim/SimulatedKeyboard.h"
#include "wiring/DriverStack.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include "hid/DeviceLock.h"

#include <QtTest>

// Each private slot is one Qt Test case, and each *_data slot feeds rows to the slot of the same
// name without the suffix.
class TestDriverStack : public QObject {
    Q_OBJECT

private:
    // Holds the state and trace files of every test and lasts for the whole run, so each test uses
    // its own file name and removes any leftover first.
    QTemporaryDir dir;
    // The lock folder handed to DeviceLock; plantedLockLink looks in it for the lock file of an
    // open simulated keyboard.
    QTemporaryDir lockDir;

private slots:
    // The keyboard locks go to a folder of the test's own, not the user's.
    void initTestCase() { DeviceLock::setFolderForTests(lockDir.path()); }

    void options_data()
    {
        // Columns: the command line, whether it is accepted, the expected simulate flag, state and
        // trace file names, and the arguments left once the driver options are taken out (left
        // empty, and not checked, on refused rows).
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<bool>("simulate");
        QTest::addColumn<QString>("stateFile");
        QTest::addColumn<QString>("traceFile");
        QTest::addColumn<QStringList>("rest");
        // With no driver options, every argument stays, even ones such as -o that belong to the
        // command.
        QTest::newRow("none") << QStringList{"p", "read", "-o", "x"} << true << false << "" << ""
                              << QStringList{"p", "read", "-o", "x"};
        QTest::newRow("simulate without a file") << QStringList{"p", "--simulate", "list"} << true << true << "" << ""
                                                 << QStringList{"p", "list"};
        QTest::newRow("state file, after the command")
            << QStringList{"p", "read", "--simulate=s.txt"} << true << true << "s.txt" << "" << QStringList{"p", "read"};
        // --trace followed by a separate word takes that word as the trace file.
        QTest::newRow("trace and its file") << QStringList{"p", "--trace", "t.txt", "version"} << true << false << ""
                                            << "t.txt" << QStringList{"p", "version"};
        QTest::newRow("trace=file") << QStringList{"p", "--trace=t.txt"} << true << false << "" << "t.txt"
                                    << QStringList{"p"};
        QTest::newRow("both") << QStringList{"p", "--trace", "t", "--simulate=s", "program", "f"} << true << true
                              << "s" << "t" << QStringList{"p", "program", "f"};
        // Everything after -- is left to the command, so --trace here is not taken.
        QTest::newRow("after -- they are arguments")
            << QStringList{"p", "program", "--", "--trace", "x"} << true << false << "" << ""
            << QStringList{"p", "program", "--", "--trace", "x"};
        // --trace as the last word has no file to take, so the line is refused.
        QTest::newRow("trace without a file") << QStringList{"p", "version", "--trace"} << false << false << "" << ""
                                              << QStringList{};
        // Each --simulate word asks for a simulated keyboard, but only the first one's file
        // becomes the stack's state file.
        QTest::newRow("several simulated keyboards: the first is the stack's")
            << QStringList{"p", "--simulate=a", "--simulate", "--simulate=b", "list"} << true << true << "a" << ""
            << QStringList{"p", "list"};
        // --simulate= with nothing after the sign is refused rather than read as no state file.
        QTest::newRow("empty state file name") << QStringList{"p", "--simulate="} << false << false << "" << ""
                                               << QStringList{};
    }
    void options()
    {
        QFETCH(QStringList, args);
        QFETCH(bool, ok);
        QFETCH(bool, simulate);
        QFETCH(QString, stateFile);
        QFETCH(QString, traceFile);
        QFETCH(QStringList, rest);
        // Counted before takeDriverOptions changes args. The pattern matches --simulate and
        // --simulate=... but not --simulate-as or --simulate-report-ms, so the "several" row
        // counts 3.
        const qsizetype simulated = args.filter(QRegularExpression(QStringLiteral("^--simulate(=|$)"))).size();
        DriverOptions o;
        QString error;
        // The return value and the error text must agree: the error is empty exactly when the line
        // is accepted.
        QCOMPARE(takeDriverOptions(args, o, error), ok);
        QCOMPARE(error.isEmpty(), ok);
        // A refused line checks nothing further, since no other output is compared for it.
        if (!ok)
            return;
        QCOMPARE(o.simulate, simulate);
        QCOMPARE(o.stateFile, stateFile);
        QCOMPARE(o.traceFile, traceFile);
        QCOMPARE(args, rest);
        QCOMPARE(o.simulations.size(), simulated);  // one simulated keyboard each
    }

    void simulateAs_data()
    {
        QTest::addColumn<QStringList>("args");
        // For example, vendor 0x076c with product 0x0002 is written "076c:0002".
        QTest::addColumn<QString>("opens");  // vendor:product the keyboard answers as; empty: refused
        QTest::addColumn<QString>("stateFile");
        QTest::newRow("reader") << QStringList{"p", "--simulate-as=reader"} << "076c:0002" << "";
        QTest::newRow("sibling-reader, separate word") << QStringList{"p", "--simulate-as", "sibling-reader"}
                                                       << "076c:0001" << "";
        QTest::newRow("keyboard-early with a state file") << QStringList{"p", "--simulate=s", "--simulate-as=keyboard-early"}
                                                          << "1900:2000" << "s";
        QTest::newRow("keyboard") << QStringList{"p", "--simulate-as=keyboard"} << "076c:0102" << "";
        QTest::newRow("unknown name") << QStringList{"p", "--simulate-as=printer"} << "" << "";
        QTest::newRow("no name") << QStringList{"p", "--simulate-as"} << "" << "";
    }
    // The simulated keyboard answers as the identity named, and only as it.
    void simulateAs()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, opens);
        QFETCH(QString, stateFile);
        DriverOptions o;
        QString error;
        // The option is accepted exactly when the row names an identity that answers.
        QCOMPARE(takeDriverOptions(args, o, error), !opens.isEmpty());
        if (opens.isEmpty()) {
            // The refusal lists all four accepted names in this order, so a bad or missing name
            // can be corrected from the message.
            QVERIFY(error.contains(QStringLiteral("keyboard-early, keyboard, reader, sibling-reader")));
            return;
        }
        QCOMPARE(args, QStringList{"p"});
        QVERIFY(o.simulate);
        QCOMPARE(o.stateFile, stateFile);
        // Cleared so the stack has no state file, and nothing named s is read or written in the
        // working folder.
        o.stateFile.clear();
        DriverStack stack(o, dataDir());
        QStringList answered;
        // Tries every known identity in turn. open returns 1 when the keyboard answers, and close
        // comes after every attempt, so one identity's open cannot affect the next one's.
        for (const KeyboardIdentity &id : KeyboardIdentities) {
            if (stack.driver().open(id.vendorId, id.productId) == 1)
                answered << QStringLiteral("%1:%2").arg(id.vendorId, 4, 16, QLatin1Char('0')).arg(id.productId, 4, 16, QLatin1Char('0'));
            stack.driver().close();
        }
        QCOMPARE(answered, QStringList{opens});
    }

    // No state file yet: the keyboard holds default.txt's keys and its own
    // settings, and the file appears with the first change, holding it.
    void newStateFileMadeOnFirstChange()
    {
        // Removed first, since dir outlives each test and a file left behind would be loaded
        // rather than made.
        const QString state = dir.filePath(QStringLiteral("new.txt"));
        QFile::remove(state);
        // Fields in order: simulate, state file, trace file, and the rest empty.
        DriverStack stack({true, state, {}, {}, {}, {}}, dataDir());
        SimulatedKeyboard *kb = stack.simulated();
        QVERIFY(kb);
        Configuration defaults;
        loadDefaultConfiguration(dataDir(), defaults);
        const Configuration memory = kb->memoryAsConfiguration();
        // Two sample entries stand for the whole key table and lock table.
        QCOMPARE(memory.KeyTable[1].MakeIndex, defaults.KeyTable[1].MakeIndex);
        QCOMPARE(memory.KeyLockTable[6].MakeIndex, defaults.KeyLockTable[6].MakeIndex);
        QCOMPARE(memory.DeviceImage, SimulatedKeyboard::defaultImage());

        RecordingPrompter prompter;
        Link link(stack.driver(), prompter);
        QCOMPARE(link.openKeyboard(), qint16(1));
        // Opening alone changes nothing, so no file is written yet.
        QVERIFY(!QFile::exists(state));
        // Setting the key beep volume is the first change, so it is the one that brings the file
        // into being.
        keyBeepVolumeFrame(link, 33);
        QVERIFY(prompter.messages.empty());
        // The file read back holds the new value, not only the defaults.
        QCOMPARE(readSettingsFile(state).DeviceImage[KeyBeepVolumeImageByte], quint8(33));
    }

    void existingStateFileIsLoaded()
    {
        const QString state = dir.filePath(QStringLiteral("kept.txt"));
        Configuration c;
        loadDefaultConfiguration(dataDir(), c);
        // Two values moved away from the defaults show that the stack loaded this file rather than
        // making a fresh keyboard.
        c.KeyLockTable[5].MakeIndex = 43;
        c.DeviceImage[61] = 7;
        writeSettingsFile(state, c);
        DriverStack stack({true, state, {}, {}, {}, {}}, dataDir());
        const Configuration memory = stack.simulated()->memoryAsConfiguration();
        QCOMPARE(memory.KeyLockTable[5].MakeIndex, qint16(43));
        QCOMPARE(memory.DeviceImage[61], quint8(7));
    }

    // A state file that is not a settings file stops the start and stays as it was.
    void malformedStateFileIsKept()
    {
        const QString state = dir.filePath(QStringLiteral("bad.txt"));
        {
            QFile f(state);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            // A first line, then a line that cannot be read as a setting.
            f.write(" 1 \r\nmaybe\r\n");
        }
        const QByteArray before = fileBytes(state);
        try {
            // Construction itself throws, so the stack never exists and the destructor never runs.
            DriverStack stack({true, state, {}, {}, {}, {}}, dataDir());
            QFAIL("a malformed state file was taken");
        } catch (const FileError &e) {
            QCOMPARE(e.file(), state);
            // The error points at the second line, where the file stops being a settings file.
            QCOMPARE(e.line(), 2);
        }
        // Unchanged to the byte: a failed load is never followed by a rewrite with defaults.
        QCOMPARE(fileBytes(state), before);
    }

    // A state file that is a link to itself is one that cannot be read, not a
    // fresh keyboard's: the start stops and the link stays.
    void stateFileLinkLoopIsKept()
    {
        if (!linksAreSymbolic())
            QSKIP(NoSymbolicLinks);
        const QString state = dir.filePath(QStringLiteral("loop.txt"));
        QFile::remove(state);
        // The link points at itself, so opening it can never reach a file.
        QVERIFY(QFile::link(state, state));
        try {
            DriverStack stack({true, state, {}, {}, {}, {}}, dataDir());
            QFAIL("a looping state file was taken");
        } catch (const FileError &e) {
            QCOMPARE(e.line(), 0);
            QVERIFY2(e.message().contains(linkLoopText()), qPrintable(e.message()));
        }
        QVERIFY(QFileInfo(state).isSymLink());
    }

    // On a full disk: the trace and the keyboard's memory are each told once,
    // stay known, and the state file keeps what it held.
    void writeProblemsToldOnce()
    {
        // When no full folder can be had here, the test is skipped rather than failed.
        FullFolder full;
        if (!full.isValid())
            QSKIP(NoFullFolder);
        const QString state = full.filePath(QStringLiteral("s.txt")), trace = full.filePath(QStringLiteral("t.txt"));
        Configuration c;
        loadDefaultConfiguration(dataDir(), c);
        // The state file is written while the disk still has room, so it has contents that must
        // survive.
        writeSettingsFile(state, c);
        const QByteArray before = fileBytes(state);
        {
            QFile t(trace);
            QVERIFY(t.open(QIODevice::WriteOnly));
            t.write(QByteArray(4096, '.'));  // a whole page: a line more needs one more
        }
        // From here on, every write that needs more space fails.
        full.fill();
        // The trace file is opened and its first line written during construction, and that write
        // fails.
        DriverStack stack({true, state, trace, {}, {}, {}}, dataDir());
        QStringList told;
        // Setting the handler passes it the problem already met, so told holds one entry right
        // away.
        stack.setOnWriteProblem([&](const QString &p) { told << p; });
        QCOMPARE(told.size(), 1);  // the trace's first line, before the handler was set
        QVERIFY2(told[0].startsWith(QStringLiteral("the trace file ") + QDir::toNativeSeparators(trace) +
                                    QStringLiteral(": could not be written (") + diskFullText() + u')'),
                 qPrintable(told[0]));

        RecordingPrompter prompter;
        Link link(stack.driver(), prompter);
        QCOMPARE(link.openKeyboard(), qint16(1));
        // Two changes: each one tries to save the state file and to write a trace line.
        keyBeepVolumeFrame(link, 33);
        keyBeepVolumeFrame(link, 34);
        // Only one more report after both changes, the state file's. Neither the second failed
        // save nor the later trace lines are reported again.
        QCOMPARE(told.size(), 2);
        QVERIFY2(told[1].startsWith(QStringLiteral("the simulated keyboard's state file ") +
                                    QDir::toNativeSeparators(state) + QStringLiteral(": could not be saved (") +
                                    diskFullText() + u')'),
                 qPrintable(told[1]));
        // writeProblems keeps the same reports in the same order as the handler received them.
        QCOMPARE(stack.writeProblems(), told);
        QCOMPARE(fileBytes(state), before);
        // The failed saves leave no extra or partial files in the folder.
        QCOMPARE(full.entries(), (QStringList{QStringLiteral("s.txt"), QStringLiteral("t.txt")}));
    }

    void stateFileFolderMissing()
    {
        const QString state = dir.filePath(QStringLiteral("none/s.txt"));
        // The state file's folder does not exist, so construction throws FileError.
        QVERIFY_THROWS_EXCEPTION(FileError, DriverStack({true, state, {}, {}, {}, {}}, dataDir()));
    }

    // Polling an idle simulated keyboard waits as a real read time-out does,
    // and the trace sits between the link and the keyboard.
    void simulatedReadsWaitAndTraceRecords()
    {
        const QString trace = dir.filePath(QStringLiteral("trace.txt"));
        QFile::remove(trace);
        // Simulated with a trace file and no state file.
        DriverStack stack({true, {}, trace, {}, {}, {}}, dataDir());
        UsbDriver &d = stack.driver();
        // 076c:0102 is the identity that answers under --simulate-as=keyboard.
        QCOMPARE(d.open(0x076C, 0x0102), 1);
        Report r{};
        QElapsedTimer clock;
        clock.start();
        // With nothing to report, a Following read returns 0, but only after waiting at least 15
        // ms.
        QCOMPARE(d.read(r, ReadMode::Following), 0);
        QVERIFY2(clock.elapsed() >= 15, qPrintable(QString::number(clock.elapsed())));
        d.write(frameBytes(QStringLiteral("E5 56")));
        // The written frame brings an answer that the next Answer read returns.
        QVERIFY(d.read(r, ReadMode::Answer));
        const QByteArray text = fileBytes(trace).replace("\r\n", "\n");  // a text file: CR LF on Windows
        // The trace records each frame by direction, so both the frame sent and the byte received
        // through the stack's driver are in it.
        QVERIFY2(text.contains(" out E5 56\n") && text.contains(" in1 FA\n"), text.constData());
    }

    void realKeyboardWhenNotSimulating()
    {
        // Default options have simulate off, so the stack makes no simulated keyboard.
        DriverStack stack({}, dataDir());
        QVERIFY(!stack.simulated());
    }

    void reportTime_data()
    {
        QTest::addColumn<QStringList>("args");
        // Accepted values run from 0 to 1000 inclusive.
        QTest::addColumn<int>("ms");  // -1: refused
        QTest::newRow("after =") << QStringList{"p", "--simulate-report-ms=1", "list"} << 1;
        QTest::newRow("as the next word") << QStringList{"p", "--simulate=s", "--simulate-report-ms", "250", "list"} << 250;
        QTest::newRow("zero") << QStringList{"p", "--simulate-report-ms=0"} << 0;
        QTest::newRow("the most") << QStringList{"p", "--simulate-report-ms=1000"} << 1000;
        QTest::newRow("too long") << QStringList{"p", "--simulate-report-ms=1001"} << -1;
        QTest::newRow("negative") << QStringList{"p", "--simulate-report-ms=-1"} << -1;
        QTest::newRow("not a number") << QStringList{"p", "--simulate-report-ms=1ms"} << -1;
        QTest::newRow("no value") << QStringList{"p", "--simulate-report-ms"} << -1;
        QTest::newRow("empty value") << QStringList{"p", "--simulate-report-ms="} << -1;
    }
    // The simulated keyboard takes the time given for each report.
    void reportTime()
    {
        QFETCH(QStringList, args);
        QFETCH(int, ms);
        DriverOptions o;
        QString error;
        // Every refusal gives the same message, whatever made the value bad.
        QCOMPARE(takeDriverOptions(args, o, error), ms >= 0);
        if (ms < 0) {
            QCOMPARE(error, QStringLiteral("--simulate-report-ms needs a whole number of milliseconds from 0 to 1000"));
            return;
        }
        // The option and its value are both taken out; mid(1) skips the program name.
        QCOMPARE(args.mid(1).filter(QStringLiteral("simulate-report")), QStringList{});
        QVERIFY(o.simulate);
        QCOMPARE(o.simulateReportMs, ms);
        // Rows above 100 ms end here, so only the 0 and 1 ms rows time real writes.
        if (ms > 100)
            return;
        // Cleared so the row with --simulate=s writes no file named s.
        o.stateFile.clear();
        DriverStack stack(o, dataDir());
        UsbDriver &d = stack.driver();
        QCOMPARE(d.open(0x076C, 0x0102), 1);
        QElapsedTimer clock;
        clock.start();
        for (int i = 0; i < 10; ++i)
            d.write(frameBytes(QStringLiteral("E5 42 05")));
        // Each write waits its report time, so with 1 ms ten writes take 10 to 209 ms, and with 0
        // ms they take under 200.
        QVERIFY2(clock.elapsed() >= 10 * ms && clock.elapsed() < 10 * ms + 200, qPrintable(QString::number(clock.elapsed())));
    }

    // One program at a time on a simulated keyboard with a state file, as on a
    // real one: the second is told which has it, by whatever name it gives
    // the file; a keyboard without a state file is its program's own.
    void oneProgramPerStateFile()
    {
#if defined(Q_OS_WIN)
        QSKIP("QFile::link makes a shortcut on Windows, not a link; tst_devicelock_win runs vx63ctl twice on one state file");
#endif
        // alias is a second name for the same state file.
        const QString state = dir.filePath(QStringLiteral("locked.txt")), alias = dir.filePath(QStringLiteral("alias.txt"));
        QFile::remove(state);
        QFile::remove(alias);
        // The link is dangling until the first stack saves the state file.
        QVERIFY(QFile::link(state, alias));  // no file behind it yet
        DriverStack first({true, state, {}, {}, {}, {}}, dataDir());
        // The same file again, named with /./ so the path text differs.
        DriverStack second({true, dir.path() + QStringLiteral("/./locked.txt"), {}, {}, {}, {}}, dataDir());
        DriverStack third({true, alias, {}, {}, {}, {}}, dataDir());
        // Building all three stacks succeeds. The lock is taken at open, so the first to open
        // holds it.
        QCOMPARE(first.driver().open(0x076C, 0x0102), 1);
        QCOMPARE(second.driver().open(0x076C, 0x0102), 0);
        QCOMPARE(third.driver().open(0x076C, 0x0102), 0);
        // The holder is this same process, described by application name and process id.
        const QString holder = QStringLiteral("%1 (process %2)").arg(QCoreApplication::applicationName()).arg(QCoreApplication::applicationPid());
        // The message repeats the state file name as the second stack gave it, /./ included.
        QCOMPARE(second.driver().openProblem(),
                 QStringLiteral("The simulated VX63 keyboard (076c:0102, state file %1/./locked.txt) is in use by %2. One "
                                "program at a time can talk to it: close that program, or let it finish, and try again.")
                     .arg(dir.path(), holder));
        // What the first sends before it closes, the second finds at its open.
        RecordingPrompter prompter;
        Link link(first.driver(), prompter);
        link.openKeyboard();
        buzzerVolumeFrame(link, 77);
        // Closing releases the lock, and the change sent before it is in the state file.
        link.close();
        QCOMPARE(second.driver().open(0x076C, 0x0102), 1);
        QVERIFY(second.driver().openProblem().isEmpty());
        // The second stack loads the state file at its open, so it sees the first's buzzer volume.
        QCOMPARE(second.simulated()->image()[BuzzerVolumeImageByte], quint8(77));
        // Now the second holds the lock, so the first is refused in turn.
        QCOMPARE(first.driver().open(0x076C, 0x0102), 0);
        second.driver().close();

        // Without a state file there is nothing shared to lock, so both stacks open.
        DriverStack a({true, {}, {}, {}, {}, {}}, dataDir()), b({true, {}, {}, {}, {}, {}}, dataDir());
        QCOMPARE(a.driver().open(0x076C, 0x0102), 1);
        QCOMPARE(b.driver().open(0x076C, 0x0102), 1);
    }

    // A link planted where the state file's lock lies is never followed: no
    // keyboard opens, and the message says why.
    void plantedLockLink()
    {
#if defined(Q_OS_WIN)
        QSKIP("Linux's lock file names and links; tst_devicelock_win tests Windows' unusable lock places");
#endif
        const QString state = dir.filePath(QStringLiteral("planted.txt"));
        DriverStack first({true, state, {}, {}, {}, {}}, dataDir());
        QCOMPARE(first.driver().open(0x076C, 0x0102), 1);
        // While open, exactly one lock file matching this pattern is in the lock folder.
        const QStringList locks = QDir(lockDir.path()).entryList({QStringLiteral("vx63-simulated-*.lock")});
        QCOMPARE(locks.size(), 1);
        first.driver().close();
        const QString lockFile = lockDir.filePath(locks.front());
        // Closing removes the lock file, leaving its name free to plant a link on.
        QVERIFY(!QFile::exists(lockFile));
        // The link points at the state file, so following it would lock or change that file.
        QVERIFY(QFile::link(state, lockFile));
        // The open is refused rather than taken through the link.
        QCOMPARE(first.driver().open(0x076C, 0x0102), 0);
        QCOMPARE(first.driver().openProblem(),
                 QStringLiteral("The simulated VX63 keyboard (076c:0102, state file %1) was not opened, since its "
                                "one-program lock cannot be taken: its lock file %2 is a symbolic link, and a lock is "
                                "never taken through one: have it removed (its owner or root can) and try again.")
                     .arg(state, lockFile));
        QFile::remove(lockFile);
    }
};

// Runs the tests without a GUI application; the moc include supplies the Q_OBJECT code for a class
// declared in a .cpp file.
QTEST_GUILESS_MAIN(TestDriverStack)
#include "tst_driverstack.moc"
