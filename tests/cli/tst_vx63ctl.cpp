/*
 * Exercises the vx63ctl command-line tool end to end, both by starting the built executable with
 * QProcess and by running it in-process through runCtlInProcess with a SimulatedKeyboard whose
 * reply rule can refuse, stay silent, withhold data or unplug. Every run works inside one
 * QTemporaryDir, which serves both as the working directory and as the home of the settings files,
 * state files and traces the tool reads and writes. sample() builds the one Configuration most
 * tests program, compare or corrupt, and run() and runInProcess() both leave the tool's standard
 * output and error in the shared out and err fields for the checks that follow. Data-driven slots
 * pair a _data table of arguments, expected exit status and message with one checking body.
 */
#include "CtlRunner.h"
#include "FullFolder.h"
#include "SystemTexts.h"
#include "SimFixture.h"
#include "model/ConfigurationFiles.h"
#include "model/KeyTables.h"
#include "sim/SimulatedKeyboard.h"
#include "wiring/DeviceList.h"
#include "ctl/Vx63Ctl.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <initializer_list>

// vx63ctl run as a user runs it (the built executable, on simulated keyboards
// kept in state files of a temporary folder), and in-process where the
// simulated keyboard has to refuse, fall silent or vanish.
Q_DECLARE_METATYPE(AttachedKeyboard)

class TestVx63Ctl : public QObject {
    Q_OBJECT

private:
    // The working directory of every run and the home of each settings, state and trace file the
    // tests make; its files persist from one test slot to the next.
    QTemporaryDir dir;
    // Set once in initTestCase by copying the data files; runCtlInProcess receives it as the
    // program's folder, and one test checks that nothing extra is left in it.
    QString appDir;  // a copy of the program's data files, for the in-process runs
    // Loaded once in initTestCase from dataDir(); stringCodes and the read-back comparison turn
    // table indexes into the code bytes actually sent through its make and attribute code tables.
    KeyTables tables;
    // Overwritten by each run() and runInProcess() call, so a test must check them before its next
    // run.
    QByteArray out, err;

    // Resolves a bare file name inside the temporary folder, which is also the tool's working
    // directory, so relative names given on the command line and paths built here point at the
    // same file.
    QString path(const QString &name) const { return dir.filePath(name); }

    // `stdoutTo`: a file standard output goes to, or "closed"; `stdinFrom`: a
    // file standard input comes from.
    int run(const QStringList &args, const QString &stdoutTo = {}, const QString &stdinFrom = {})
    {
        // A fresh process for each run; finishCtlProcess waits for it and fills out and err from
        // it.
        QProcess p;
        // Relative names in args, such as s.txt or none/r.txt, resolve against the temporary
        // folder because of this.
        p.setWorkingDirectory(dir.path());
        const QString tool = ctlTool();
        // Standard input is redirected only when a file is named; otherwise the child keeps
        // QProcess's default input channel.
        if (!stdinFrom.isEmpty())
            p.setStandardInputFile(stdinFrom);
        // "closed" is a sentinel rather than a file: the tool is started through /bin/sh with
        // stdout closed by `>&-`, so the tool itself sees a closed descriptor 1 instead of a
        // redirected one.
        if (stdoutTo == QLatin1String("closed")) {
            // In `sh -c` the first argument after the script becomes $0, so the tool path lands in
            // $0 and the tool's own arguments in $@; exec replaces the shell so the exit status is
            // the tool's.
            p.start(QStringLiteral("/bin/sh"), QStringList{QStringLiteral("-c"), QStringLiteral("exec \"$0\" \"$@\" >&-"), tool} + args);
        } else {
            // An empty stdoutTo leaves standard output captured into out; a file name sends it
            // there instead, which leaves out empty.
            if (!stdoutTo.isEmpty())
                p.setStandardOutputFile(stdoutTo);
            p.start(tool, args);
        }
        // The value returned is compared by the tests against the tool's documented exit statuses
        // (0, 1, 2, 3, 5 to 9, 11, 12).
        return finishCtlProcess(p, out, err);
    }

    // Runs the tool inside this process so `prepare` can set up the SimulatedKeyboard (reply
    // rules, identity, unplugging) before commands go out; `terminal` true makes the run behave as
    // if standard error were a terminal, which the progress-bar test relies on.
    int runInProcess(const QStringList &args, const std::function<void(SimulatedKeyboard &)> &prepare = {},
                     bool terminal = false)
    {
        return runCtlInProcess(dir.path(), appDir, args, out, err, prepare, terminal);
    }

    // Writes the given bytes into consecutive DeviceImage slots starting at `first`; fill(c, 50,
    // {1, 2, 3}) sets slots 50, 51 and 52.
    static void fill(Configuration &c, int first, std::initializer_list<int> bytes)
    {
        for (int b : bytes)
            c.DeviceImage[first++] = quint8(b);
    }

    // default.txt's keys with a single key, a string key with a gap, a full
    // string, six key-lock positions and a settings block that differs from
    // the keyboard's own.
    Configuration sample() const
    {
        // Every caller gets an identical configuration built from scratch, so tests can change one
        // field of a copy and compare against a fresh sample().
        Configuration c;
        loadDefaultConfiguration(dataDir(), c);
        // Turns a key into a single key: one make code and one attribute, with the string flag
        // cleared so the string codes are ignored.
        auto single = [](KeyRecord &r, int make, int attribute) {
            r.IsStringKey = false;
            r.MakeIndex = qint16(make);
            r.AttributeIndex = qint16(attribute);
        };
        single(c.KeyTable[3], 43, 2);  // 1C under shift
        KeyRecord &gap = c.KeyTable[7];
        gap.IsStringKey = true;
        // -1 marks an empty slot; only slots 1 and 3 are set, so slot 2 is the gap that
        // programming must close, as the key 7 frame in traceShowsTheExactFrames shows.
        gap.Codes.fill(-1);
        gap.Codes[1] = 43;  // 1C
        gap.Codes[3] = 60;  // 32, after an empty slot
        KeyRecord &full = c.KeyTable[40];
        full.IsStringKey = true;
        // Slots 1 to 16 are all used: odd j gives index 58, even j gives 31, so the key sends 16
        // codes alternating between those two.
        for (int j = 1; j <= 16; ++j)
            full.Codes[j] = qint16(j % 2 ? 58 : 31);  // 21 1D 21 1D ...
        // Row 0 is never used because key-lock positions run 1 to 6; each later row is {make
        // index, attribute index} for that position.
        const int locks[7][2] = {{0, 0}, {30, 0}, {31, 1}, {43, 2}, {58, 3}, {60, 4}, {31, 2}};
        for (int p = 1; p <= 6; ++p)
            single(c.KeyLockTable[p], locks[p][0], locks[p][1]);
        // Cleared after loading the defaults so that only the bytes set below are nonzero and a
        // read-back can be compared byte for byte.
        c.DeviceImage.fill(0);
        c.DeviceImage[0] = 99;  // not a byte programming sends
        fill(c, 50, {1, 2, 3});
        fill(c, 53, {4, 5, 6});
        fill(c, 71, {0x11, 0x12, 0x13, 0x14, 0x15, 0x16});
        fill(c, 79, {0x31, 0x32, 0x33, 0x34, 0x35, 0x36});
        fill(c, 87, {0x51, 0x52, 0x53, 0x54, 0x55, 0x56});
        fill(c, 95, {0x21, 0x22, 0x23, 0x24, 0x25, 0x26});
        fill(c, 103, {0x41, 0x42, 0x43, 0x44, 0x45, 0x46});
        fill(c, 111, {0x61, 0x62, 0x63, 0x64, 0x65, 0x66});
        c.DeviceImage[49] = 0x1A;  // tracks 2 and CA Driver ID on, SS/ES (never sent) on
        c.DeviceImage[60] = 10;    // key-beep volume
        c.DeviceImage[61] = 100;   // buzzer volume
        return c;
    }

    // Saves sample() under `name` in the temporary folder and returns the full path, overwriting
    // what an earlier test left there.
    QString writeSample(const QString &name)
    {
        writeSettingsFile(path(name), sample());
        return path(name);
    }

    // The make codes a string key sends, in order.
    QList<quint8> stringCodes(const KeyRecord &r) const
    {
        // Slots holding 0 or -1 are skipped, so a gap collapses: key 7 of the sample gives two
        // bytes, for indexes 43 and 60, with nothing between them.
        QList<quint8> codes;
        for (int j = 1; j <= 16; ++j) {
            if (r.Codes[j] > 0)
                codes << codeByte(tables.MakeCodeTable, r.Codes[j]);
        }
        return codes;
    }

private slots:
    void initTestCase()
    {
        // A temporary folder that could not be made would invalidate every path below, so the test
        // case stops here.
        QVERIFY(dir.isValid());
        appDir = dir.filePath(QStringLiteral("app"));
        // runInProcess hands appDir to the in-process tool as its program folder, so the data
        // files must be copied there first.
        QVERIFY(copyDataFiles(appDir));
        loadKeyTables(dataDir(), tables);
        // Tests that use run() start the built executable, so they cannot work until it exists.
        QVERIFY2(QFile::exists(ctlTool()), "build vx63ctl first");
    }

    // Programming a file and reading the keyboard back gives the file's keys,
    // key-lock positions 1..4 and the settings that programming sends.
    void programThenReadGivesTheFileBack()
    {
        const QString cfg = writeSample(QStringLiteral("cfg.txt"));
        // Removing s.txt means the program run begins with no earlier state file for the simulated
        // keyboard.
        QFile::remove(path(QStringLiteral("s.txt")));
        QCOMPARE(run({QStringLiteral("--simulate=s.txt"), QStringLiteral("program"), cfg}), 0);
        QVERIFY2(err.isEmpty(), err.constData());
        // 60 is the count of acknowledged commands one program run sends for the sample; the three
        // start frames before them are not counted.
        QVERIFY(out.contains("60 commands acknowledged"));

        QCOMPARE(run({QStringLiteral("--simulate=s.txt"), QStringLiteral("read")}), 0);
        // The read succeeds but warns on standard error, with exactly one line, that positions 5
        // and 6 come from default.txt.
        QCOMPARE(err, QByteArray("vx63ctl: key-lock positions 5 and 6 cannot be read back; the file gives them "
                                 "default.txt's.\n"));
        // Kept so that the later `read -o` run can be checked to write exactly these bytes to
        // r.txt.
        const QByteArray stdoutFile = out;
        const Configuration back = parseSettingsFile(stdoutFile, QStringLiteral("read"));
        const Configuration sent = sample();
        // Keys are compared by the bytes they send rather than by table index, since different
        // indexes may map to the same code byte.
        for (int k = 1; k <= KeyCount; ++k) {
            const KeyRecord &a = back.KeyTable[k], &b = sent.KeyTable[k];
            QCOMPARE(a.IsStringKey, b.IsStringKey);
            if (b.IsStringKey) {
                QCOMPARE(stringCodes(a), stringCodes(b));
                // A string key read back must carry its own key number.
                QCOMPARE(a.KeyNumber, qint16(k));
            } else {
                QCOMPARE(codeByte(tables.MakeCodeTable, a.MakeIndex), codeByte(tables.MakeCodeTable, b.MakeIndex));
                QCOMPARE(codeByte(tables.AttributeCodeTable, a.AttributeIndex),
                         codeByte(tables.AttributeCodeTable, b.AttributeIndex));
            }
        }
        // Only positions 1 to 4 can match the sample; 5 and 6 are checked against default.txt just
        // below.
        for (int p = 1; p <= 4; ++p) {
            QCOMPARE(back.KeyLockTable[p].MakeIndex, sent.KeyLockTable[p].MakeIndex);
            QCOMPARE(back.KeyLockTable[p].AttributeIndex, sent.KeyLockTable[p].AttributeIndex);
        }
        // Positions 5 and 6 cannot be read back: the file gives default.txt's.
        Configuration defaults;
        loadDefaultConfiguration(dataDir(), defaults);
        QCOMPARE(back.KeyLockTable[5], defaults.KeyLockTable[5]);
        QCOMPARE(back.KeyLockTable[6], defaults.KeyLockTable[6]);

        // These are the settings bytes that programming sends: 50 to 55 and the two volumes at 60
        // and 61.
        for (int i : {50, 51, 52, 53, 54, 55, 60, 61})
            QCOMPARE(back.DeviceImage[i], sent.DeviceImage[i]);
        // Six six-byte preamble and postamble blocks starting at 71, 79, 87, 95, 103 and 111.
        for (int first : {71, 79, 87, 95, 103, 111}) {
            for (int i = first; i < first + 6; ++i)
                QCOMPARE(back.DeviceImage[i], sent.DeviceImage[i]);
        }
        // Bits 0, 1, 2 and 4 of byte 49 are sent; bit 3 and byte 0 keep the keyboard's.
        QCOMPARE(back.DeviceImage[49], quint8(0x12));
        // The sample's 99 in byte 0 is never sent, so the keyboard keeps its 0.
        QCOMPARE(back.DeviceImage[0], quint8(0));

        // -o writes the very bytes standard output carried.
        QCOMPARE(run({QStringLiteral("--simulate=s.txt"), QStringLiteral("read"), QStringLiteral("-o"),
                      QStringLiteral("r.txt")}),
                 0);
        // With -o, standard output still carries a short message that includes the firmware
        // version string.
        QVERIFY(out.contains("VX63 V1.20"));
        QCOMPARE(fileBytes(path(QStringLiteral("r.txt"))), stdoutFile);
    }

    // The trace holds every frame, in order, byte for byte, each answered FA.
    void traceShowsTheExactFrames()
    {
        // The bare `--simulate` option takes no state file, so the keyboard is not kept between
        // runs here.
        const QString cfg = writeSample(QStringLiteral("cfg.txt"));
        QFile::remove(path(QStringLiteral("t.txt")));
        // `--trace t.txt` writes every frame sent and every answer received to t.txt, which the
        // loop below parses.
        QCOMPARE(run({QStringLiteral("--simulate"), QStringLiteral("--trace"), QStringLiteral("t.txt"),
                      QStringLiteral("program"), cfg}),
                 0);
        QStringList frames;
        int acknowledgements = 0;
        // Matches trace lines of the form "<number> out <hex bytes>" and captures the hex bytes of
        // each frame sent.
        static const QRegularExpression outLine(QStringLiteral("^\\s*\\d+ out (.*)$"));
        // A text file: CR LF line ends on Windows.
        for (QByteArray line : fileBytes(path(QStringLiteral("t.txt"))).split('\n')) {
            // Splitting on LF leaves a CR at the end of each line of a CR LF file; removing it
            // lets the regular expression's $ and the " in1 FA" suffix match.
            if (line.endsWith('\r'))
                line.chop(1);
            const auto m = outLine.match(QString::fromLatin1(line));
            if (m.hasMatch())
                frames << m.captured(1);
            // Only answers ending in FA are counted, so 63 frames sent and 60 acknowledgements
            // means the three start frames are not answered that way.
            acknowledgements += line.endsWith(" in1 FA") ? 1 : 0;
        }
        // 3 start frames, 40 key frames, 6 key-lock positions, 8 settings blocks, 4 further E7
        // frames and 2 volume frames: 63 in all, the last 20 listed in `rest`.
        QCOMPARE(frames.size(), 3 + 40 + 6 + 8 + 4 + 2);
        QCOMPARE(acknowledgements, 60);
        QCOMPARE(frames.mid(0, 3), QStringList({"E5 45 31 31", "E5 45 32 31", "E5 45 33 31"}));
        // Key k sits at index 3 + k - 1, after the three start frames; key 3 is the shifted single
        // key of the sample.
        QCOMPARE(frames[3 + 2], QStringLiteral("EA 13 E9 1C 02 F4"));                      // key 3
        // Key 7's two codes come out next to each other even though the sample left slot 2 empty.
        QCOMPARE(frames[3 + 6], QStringLiteral("EA 22 E9 00 07 EA 07 E8 1C 32 00 F4"));   // key 7, gap closed
        QCOMPARE(frames[3 + 39], QStringLiteral("EA 85 E9 00 28 EA 28 E8 21 1D 21 1D 21 1D 21 1D 21 1D 21 1D 21 "
                                                "1D 21 1D 00 F4"));  // key 40, 16 codes
        const QStringList rest = {
            "EB 01 15 00 F4", "EB 02 1D 01 F4", "EB 03 1C 02 F4", "EB 04 21 03 F4", "EB 05 32 04 F4",
            "EB 06 1D 02 F4", "E7 2E 01 02 03", "E7 2F 04 05 06", "E7 43 11 12 13 14 15 16",
            "E7 46 21 22 23 24 25 26", "E7 44 31 32 33 34 35 36", "E7 47 41 42 43 44 45 46",
            "E7 45 51 52 53 54 55 56", "E7 48 61 62 63 64 65 66", "E7 40 30 E6", "E7 41 31 E6", "E7 42 30 E6",
            "E7 73 31 E6", "E5 42 64", "E5 44 0A",
        };
        // Everything after the 40 key frames, in order: the six key-lock positions, then the
        // settings and volume frames.
        QCOMPARE(frames.mid(43), rest);
    }

    // Each kind of failure: its own exit status, one line on standard error,
    // and the simulated keyboard's state file as it was.
    void failures_data()
    {
        // Each row gives the arguments, the exit status expected, a piece of the single line on
        // standard error, and the state file that must stay unchanged (empty when no simulated
        // keyboard is involved).
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("says");
        QTest::addColumn<QString>("stateFile");
        // Status 5 is for a settings file that does not exist; diffFiles expects the same status
        // for a missing file.
        QTest::newRow("settings file missing") << QStringList{"--simulate=s.txt", "program", "nope.txt"} << 5
                                               << "nope.txt does not exist" << "s.txt";
        QTest::newRow("settings file is a folder")
            << QStringList{"--simulate=s.txt", "program", "folder"} << 6 << "folder: cannot be opened" << "s.txt";
        QTest::newRow("settings file cut short")
            << QStringList{"--simulate=s.txt", "program", "short.txt"} << 7 << "short.txt, line 25" << "s.txt";
        // The same truncated file, read as a state file instead, also gives status 7 and names the
        // line.
        QTest::newRow("state file malformed") << QStringList{"--simulate=short.txt", "read"} << 7
                                              << "state file short.txt, line 25" << "short.txt";
        // The same bytes as a state file and as the file to program: one status.
        QTest::newRow("state file of another kind") << QStringList{"--simulate=x.txt", "read"} << 7
                                                    << "state file x.txt: is a file of another kind" << "x.txt";
        QTest::newRow("settings file of another kind") << QStringList{"--simulate=s.txt", "program", "x.txt"} << 7
                                                       << "x.txt is a file of another kind" << "s.txt";
        // nothing.txt is created empty by failures() before each row runs.
        QTest::newRow("state file empty") << QStringList{"--simulate=nothing.txt", "read"} << 7
                                          << "state file nothing.txt: is an empty file" << "nothing.txt";
        // Status 8 covers files that cannot be written or whose folder is missing: state file, -o
        // output and trace file alike.
        QTest::newRow("state file in a missing folder")
            << QStringList{"--simulate=none/s.txt", "read"} << 8 << "none does not exist" << "none/s.txt";
        QTest::newRow("output in a missing folder")
            << QStringList{"--simulate=s.txt", "read", "-o", "none/r.txt"} << 8 << "none/r.txt" << "s.txt";
        QTest::newRow("trace in a missing folder")
            << QStringList{"--simulate=s.txt", "--trace", "none/t.txt", "version"} << 8 << "trace file" << "s.txt";
        // Wrong usage gives status 2 and points to the help.
        QTest::newRow("unknown command") << QStringList{"--simulate=s.txt", "erase"} << 2 << "vx63ctl --help"
                                         << "s.txt";
        QTest::newRow("program without a file") << QStringList{"--simulate=s.txt", "program"} << 2
                                                << "needs the settings file" << "s.txt";
        // Without --simulate the tool looks at the real bus; status 3 means no keyboard answered,
        // and the empty state file means nothing is compared afterwards.
        QTest::newRow("no keyboard on the bus") << QStringList{"version"} << 3 << "no VX63 keyboard found" << "";
    }
    void failures()
    {
        QFETCH(QStringList, args);
        QFETCH(int, status);
        QFETCH(QString, says);
        QFETCH(QString, stateFile);
        // The inputs that rows refer to are recreated for every row, so a row cannot depend on
        // what an earlier row did to them.
        QDir(dir.path()).mkpath(QStringLiteral("folder"));
        // s.txt is removed so that rows naming it start without a state file; the byte comparison
        // below then checks that the failure did not create one.
        QFile::remove(path(QStringLiteral("s.txt")));
        {
            QFile cut(path(QStringLiteral("short.txt")));
            QVERIFY(cut.open(QIODevice::WriteOnly | QIODevice::Truncate));
            cut.write(settingsFileBytes(sample()).left(300));
            QFile other(path(QStringLiteral("x.txt")));
            QVERIFY(other.open(QIODevice::WriteOnly | QIODevice::Truncate));
            // A single line that is not the settings file format, used both as a state file and as
            // a file to program.
            other.write("x\r\n");
            QFile nothing(path(QStringLiteral("nothing.txt")));
            QVERIFY(nothing.open(QIODevice::WriteOnly | QIODevice::Truncate));
        }
        // Read before the run so that a failure that wrote to the state file is caught.
        const QByteArray stateBefore = stateFile.isEmpty() ? QByteArray() : fileBytes(path(stateFile));

        const int got = run(args);
        // The "no keyboard" row only holds where no VX63 keyboard is attached; a successful run
        // means one is, so the row is skipped instead of failing.
        if (stateFile.isEmpty() && got == 0)
            QSKIP("a VX63 keyboard is attached to this machine");
        // Under Wine the USB layer can fail to start with status 4, which says nothing about the
        // tool's own handling, so that case is skipped too.
        if (stateFile.isEmpty() && got == 4 && underWine() && err.contains("USB access could not be started"))
            QSKIP("Wine cannot start USB access (its cfgmgr32 lacks CM_Get_Device_Interface_PropertyW): no bus to look at");
        QCOMPARE(got, status);
        // Exactly one line, prefixed with the tool's name and ending in a newline: err.count('\n')
        // == 1 together with endsWith('\n') rules out both extra lines and a missing line end.
        QVERIFY2(err.startsWith("vx63ctl: ") && err.endsWith('\n') && err.count('\n') == 1, err.constData());
        // Paths in the expected text use slashes; converting them to native separators lets the
        // same rows pass on Windows, where the tool prints backslashes.
        QVERIFY2(err.contains(QDir::toNativeSeparators(says).toLocal8Bit()), err.constData());
        QVERIFY(out.isEmpty());
        if (!stateFile.isEmpty())
            QCOMPARE(fileBytes(path(stateFile)), stateBefore);
    }

    // A write that fails, wherever it goes, makes the command fail with
    // status 8 and one line naming what and why; what was there stays.
    // FULL/ is a full file system, where files were put before it filled.
    void failedWrites_data()
    {
        // `stdoutTo` is handed to run(): empty for captured output, a file path, or "closed".
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("stdoutTo");
        QTest::addColumn<QString>("says");
        QTest::addColumn<QString>("kept");    // stays byte for byte
        QTest::addColumn<QString>("absent");  // is not made
        // /dev/full accepts opening but fails every write with "No space left on device", which is
        // the error text each row expects.
        QTest::newRow("read -o /dev/full") << QStringList{"--simulate", "read", "-o", "/dev/full"} << ""
                                           << "/dev/full: could not be written (No space left on device)" << "" << "";
        QTest::newRow("read > /dev/full") << QStringList{"--simulate", "read"} << "/dev/full"
                                          << "standard output could not be written (No space left on device)" << ""
                                          << "";
        QTest::newRow("help > /dev/full") << QStringList{"--help"} << "/dev/full"
                                          << "standard output could not be written (No space left on device)" << ""
                                          << "";
        QTest::newRow("standard output closed") << QStringList{"--simulate", "version"} << "closed"
                                                << "standard output could not be written (Bad file descriptor)" << ""
                                                << "";
        // FULL/ is replaced in failedWrites() by the path of a FullFolder, a file system already
        // filled, where r.txt, s.txt and t.txt were placed before it filled.
        QTest::newRow("read -o on a full disk") << QStringList{"--simulate", "read", "-o", "FULL/r.txt"} << ""
                                                << "FULL/r.txt: could not be saved (No space left on device)"
                                                << "FULL/r.txt" << "";
        QTest::newRow("trace on a full disk") << QStringList{"--simulate", "--trace", "FULL/t.txt", "version"} << ""
                                              << "the trace file FULL/t.txt: could not be written (No space left on "
                                                 "device)"
                                              << "FULL/t.txt" << "";
        QTest::newRow("state file on a full disk")
            << QStringList{"--simulate=FULL/s.txt", "program", "cfg.txt"} << ""
            << "state file FULL/s.txt: could not be saved (No space left on device)" << "FULL/s.txt" << "";
        // Unlike the row above, no earlier file exists here, so the check is that the failed save
        // does not leave a new file behind.
        QTest::newRow("new state file on a full disk")
            << QStringList{"--simulate=FULL/new.txt", "program", "cfg.txt"} << ""
            << "state file FULL/new.txt: could not be saved (No space left on device)" << "" << "FULL/new.txt";
    }
    void failedWrites()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, stdoutTo);
        QFETCH(QString, says);
        QFETCH(QString, kept);
        QFETCH(QString, absent);
#if defined(Q_OS_WIN)
        // Under Wine, /dev/full would even be found (as Z:\dev\full).
        QSKIP("/dev/full, a closed standard output and a small tmpfs are Linux's; "
              "standardOutputGone is the Windows case");
#endif
        // Every row redirects to /dev/full or checks it at the end, so without it nothing here can
        // run.
        if (!QFileInfo::exists(QStringLiteral("/dev/full")))
            QSKIP("no /dev/full on this system");
        // The state-file rows program cfg.txt, so it is written before any row runs.
        writeSample(QStringLiteral("cfg.txt"));
        FullFolder full;
        // Only rows that mention FULL/ need the full file system; the others run without it.
        if (args.join(u' ').contains(QLatin1String("FULL/"))) {
            if (!full.isValid())
                QSKIP(NoFullFolder);
            // FULL/ in the arguments, the expected message, `kept` and `absent` all become the
            // real folder, so the message check still matches the path the tool prints.
            const QString place = full.path() + u'/';
            for (QString &a : args)
                a.replace(QLatin1String("FULL/"), place);
            says.replace(QLatin1String("FULL/"), place);
            kept.replace(QLatin1String("FULL/"), place);
            absent.replace(QLatin1String("FULL/"), place);
            // These files exist before the folder fills, so the rows with `kept` have earlier
            // contents that a failed write must not change.
            writeSettingsFile(full.filePath(QStringLiteral("r.txt")), sample());
            writeSettingsFile(full.filePath(QStringLiteral("s.txt")), sample());
            QFile trace(full.filePath(QStringLiteral("t.txt")));
            QVERIFY(trace.open(QIODevice::WriteOnly));
            // 4095 dots and a newline fill exactly 4096 bytes, one whole page, so any further
            // trace line needs a new page, which a full file system cannot provide.
            trace.write(QByteArray(4095, '.') + '\n');  // a whole page: a line more needs one more
            trace.close();
            // Filled last, after the files that must survive were written.
            full.fill();
        }
        const QByteArray before = kept.isEmpty() ? QByteArray() : fileBytes(kept);
        // Taken before the run so the check after it catches any file the failed write left
        // behind, such as a partly written temporary file.
        const QStringList entries = full.isValid() ? full.entries() : QStringList();

        // Status 8 is expected whichever write failed: standard output, -o, trace or state file.
        QCOMPARE(run(args, stdoutTo), 8);
        QVERIFY2(err.startsWith("vx63ctl: ") && err.endsWith('\n') && err.count('\n') == 1, err.constData());
        QVERIFY2(err.contains(says.toLocal8Bit()), err.constData());
        // No success message may appear, even though the simulated keyboard itself answered.
        QVERIFY2(!out.contains("acknowledged") && !out.contains("Read the keyboard"), out.constData());
        if (!kept.isEmpty())
            QCOMPARE(fileBytes(kept), before);
        if (!absent.isEmpty())
            QVERIFY(!QFileInfo::exists(absent));
        if (full.isValid())
            QCOMPARE(full.entries(), entries);
        // /dev/full must still not be a regular file after the run: the failed -o write must not
        // have replaced the device with a file.
        QVERIFY(!QFileInfo(QStringLiteral("/dev/full")).isFile());
    }

    // Input that is not a settings file, or is hostile: a clear refusal in a
    // short line with no raw control character, and nothing sent. Names with
    // "%1" in them, a byte-order mark and standard input are taken as meant.
    void hostileInput_data()
    {
        // `stdinFrom` is empty for none, an absolute device path, or a name inside the temporary
        // folder.
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("stdinFrom");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("says");
        // /dev/zero never ends, so the tool has to stop at its 1 MB limit instead of reading
        // forever; the timer in hostileInput holds it to under ten seconds.
        QTest::newRow("a device without end") << QStringList{"--simulate", "program", "/dev/zero"} << "" << 6
                                              << "/dev/zero: is larger than 1 MB";
        QTest::newRow("a 2 MB file") << QStringList{"--simulate", "program", "huge.txt"} << "" << 6
                                     << "huge.txt: is larger than 1 MB";
        QTest::newRow("long line of escapes") << QStringList{"--simulate", "program", "ctl.txt"} << "" << 7
                                              << "ctl.txt, line 7: \"\\x1b[31m\\x07\\x1b[31m";
        // A %1 in a file name must reach the message as it is and not be filled in as a
        // placeholder.
        QTest::newRow("%1 in a bad file's name") << QStringList{"--simulate", "program", "bad%1.txt"} << "" << 7
                                                 << "bad%1.txt, line 7: \"x\" is not a key number";
        QTest::newRow("%1 in a good file's name")
            << QStringList{"--simulate", "program", "set%1.txt"} << "" << 0
            << "Programmed the keyboard from set%1.txt: 60 commands acknowledged.";
        QTest::newRow("settings file is a link loop") << QStringList{"--simulate", "program", "loop.txt"} << "" << 6
                                                      << "loop.txt: cannot be opened (Too many levels of symbolic links)";
        QTest::newRow("state file is a link loop") << QStringList{"--simulate=loop.txt", "read"} << "" << 6
                                                   << "loop.txt: cannot be opened (Too many levels of symbolic links)";
        // A UTF-8 byte-order mark before an otherwise valid file is accepted and the file is
        // programmed.
        QTest::newRow("byte-order mark") << QStringList{"--simulate", "program", "bom.txt"} << "" << 0
                                         << "60 commands acknowledged";
        // "-" as the file name reads the settings from standard input, which is cfg.txt here, and
        // the message names standard input.
        QTest::newRow("standard input") << QStringList{"--simulate", "program", "-"} << "cfg.txt" << 0
                                        << "Programmed the keyboard from standard input: 60 commands acknowledged.";
        QTest::newRow("standard input without end") << QStringList{"--simulate", "program", "-"} << "/dev/zero" << 6
                                                    << "standard input: is larger than 1 MB";
        // keys.txt holds only the key part of a settings file, as default.txt does; show accepts
        // it and says the card reader and beep settings are absent.
        QTest::newRow("key file on standard input") << QStringList{"show", "-"} << "keys.txt" << 0
                                                    << "No card reader or beep settings";
    }
    void hostileInput()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, stdinFrom);
        QFETCH(int, status);
        QFETCH(QString, says);
#if defined(Q_OS_WIN)
        // Rows that use /dev/ devices, absolute stdin paths or symbolic link loops depend on
        // POSIX, so they are skipped on Windows.
        if (args.join(u' ').contains(QLatin1String("/dev/")) || stdinFrom.startsWith(u'/') ||
            QString(QTest::currentDataTag()).contains(QLatin1String("link loop")))
            QSKIP("devices without end and symbolic link loops are POSIX's");
#endif
        // cfg.txt is written by every row because the stdin row reads it; the other inputs are
        // built from the same bytes.
        const QByteArray good = fileBytes(writeSample(QStringLiteral("cfg.txt")));
        auto put = [&](const QString &name, const QByteArray &bytes) {
            QFile f(path(name));
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(bytes);
        };
        QList<QByteArray> lines = good.split('\n');
        // 10000 repetitions make a line tens of kilobytes long, so the tool's message must shorten
        // it below the 400 bytes checked later.
        lines[6] = QByteArray("\x1b[31m\x07").repeated(10000) + '\r';
        put(QStringLiteral("ctl.txt"), lines.join('\n'));
        lines[6] = "x\r";
        put(QStringLiteral("bad%1.txt"), lines.join('\n'));
        put(QStringLiteral("set%1.txt"), good);
        put(QStringLiteral("bom.txt"), "\xEF\xBB\xBF" + good);
        // 400 copies of the sample give a file that the expected message calls larger than 1 MB.
        put(QStringLiteral("huge.txt"), good.repeated(400));
        // The first 276 lines of the sample, with a final newline.
        put(QStringLiteral("keys.txt"), good.split('\n').mid(0, 46 * 6).join('\n') + '\n');  // as default.txt
#if !defined(Q_OS_WIN)
        // Removed first because QFile::link fails when the link name already exists.
        QFile::remove(path(QStringLiteral("loop.txt")));
        // A link that points to itself, so opening it fails with "Too many levels of symbolic
        // links".
        QVERIFY(QFile::link(path(QStringLiteral("loop.txt")), path(QStringLiteral("loop.txt"))));
#endif
        // A device named as stdin that this system lacks makes the row meaningless, so it is
        // skipped rather than failed.
        if (stdinFrom.startsWith(u'/') && !QFileInfo::exists(stdinFrom))
            QSKIP("no such device on this system");

        QElapsedTimer clock;
        clock.start();
        // Absolute stdin paths are devices and stay as they are; bare names are resolved inside
        // the temporary folder.
        const int got = run(args, {}, stdinFrom.isEmpty() || stdinFrom.startsWith(u'/') ? stdinFrom : path(stdinFrom));
        // A run that reads /dev/zero without a limit would never finish; ten seconds bounds every
        // row.
        QVERIFY2(clock.elapsed() < 10000, qPrintable(QString::number(clock.elapsed())));
        QVERIFY2(got == status, err.constData());
        // Rows meant to succeed check standard output for the message and require standard error
        // to be empty, then skip the refusal checks.
        if (status == 0) {
            QVERIFY2(out.contains(says.toLocal8Bit()), out.constData());
            QVERIFY(err.isEmpty());
            return;
        }
        QVERIFY(out.isEmpty());
        QVERIFY2(err.startsWith("vx63ctl: ") && err.endsWith('\n') && err.count('\n') == 1, err.constData());
        QVERIFY2(err.contains(says.toLocal8Bit()), err.constData());
        // Even the line of 10000 escape sequences must produce a message under 400 bytes.
        QVERIFY2(err.size() < 400, err.left(400).constData());
        // Every byte before the final newline must be printable ASCII or higher: nothing below
        // 0x20 and not 0x7F, so no raw escape, bell or carriage return reaches the terminal.
        for (char c : err.chopped(1))
            QVERIFY2(uchar(c) >= 0x20 && uchar(c) != 0x7F, err.constData());
#if !defined(Q_OS_WIN)
        // Whatever the row did, loop.txt must still be the symbolic link, not replaced by a file
        // the tool wrote.
        QVERIFY(QFileInfo(path(QStringLiteral("loop.txt"))).isSymLink());
#endif
    }

    // Every command still goes out after a refusal; each refused or
    // unanswered one is named, and the status says not everything was taken.
    void refusedAndUnansweredCommandsAreNamed()
    {
        const QString cfg = writeSample(QStringLiteral("cfg.txt"));
        int frames = 0;
        // The reply rule is consulted for every frame sent, so `frames` counts all of them, start
        // frames included.
        const int status = runInProcess({QStringLiteral("--simulate"), QStringLiteral("program"), cfg},
                                        [&](SimulatedKeyboard &kb) {
                                            kb.setReplyRule([&](const Report &f) {
                                                ++frames;
                                                // Key-lock position 6's frame begins EB 06, the last
                                                // of the six in traceShowsTheExactFrames.
                                                if (f[0] == 0xEB && f[1] == 6)
                                                    return SimulatedKeyboard::Reply::Refuse;
                                                // E5 42 is the buzzer volume frame; Silent means no
                                                // answer comes, which the tool reports differently
                                                // from a refusal.
                                                if (f[0] == 0xE5 && f[1] == 0x42)
                                                    return SimulatedKeyboard::Reply::Silent;
                                                return SimulatedKeyboard::Reply::Normal;
                                            });
                                        });
        // Status 1 means the run finished but not every command was acknowledged.
        QCOMPARE(status, 1);
        // 3 start frames and all 60 commands: the refusal and the missing answer do not stop the
        // sending.
        QCOMPARE(frames, 63);
        const QStringList lines = QString::fromLocal8Bit(err).split(u'\n', Qt::SkipEmptyParts);
        // One line per problem in the order the commands went out, then a summary that counts
        // both, 2 of 60.
        QCOMPARE(lines, QStringList({
                            "vx63ctl: the keyboard refused key-lock position 6 (sent EB 06 1D 02 F4, answered FE).",
                            "vx63ctl: the keyboard did not answer buzzer volume (sent E5 42 64).",
                            "vx63ctl: 2 of 60 commands were not acknowledged; the keyboard holds only what it "
                            "acknowledged. Check the keyboard and run the command again.",
                        }));
        QVERIFY(out.isEmpty());
        // The default settings file is not left in the program's folder.
        QVERIFY(!QFile::exists(QDir(appDir).filePath(QStringLiteral("Mirel"))));
    }

    // A read or version query the keyboard does not fully answer (refused, or
    // acknowledged with its data never coming) fails and writes nothing: the
    // earlier file stays whole, no version is printed.
    void incompleteAnswersWriteNothing_data()
    {
        // `frame` is the hex text of the one query that gets the chosen reply; frameBytes turns it
        // into a Report to compare each frame against.
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("frame");  // the query that is not fully answered
        // QTest columns carry the enum as an int, converted back with
        // SimulatedKeyboard::Reply(reply) in the reply rule.
        QTest::addColumn<int>("reply");      // SimulatedKeyboard::Reply
        QTest::addColumn<QString>("says");
        const int refuse = int(SimulatedKeyboard::Reply::Refuse), withhold = int(SimulatedKeyboard::Reply::WithholdData);
        // E5 4B 22 is the query for key 7, as the expected message says; a refusal answers FE.
        QTest::newRow("key refused") << "read" << "E5 4B 22" << refuse
                                     << "refused key 7 query (sent E5 4B 22, answered FE)";
        QTest::newRow("key data missing") << "read" << "E5 4B 22" << withhold
                                          << "acknowledged key 7 query but its data never came (sent E5 4B 22)";
        QTest::newRow("settings block missing") << "read" << "E7 63" << withhold
                                                << "acknowledged settings block query but its data never came";
        // The firmware version query is also part of a read, so withholding its data fails the
        // read as well.
        QTest::newRow("version missing in read") << "read" << "E5 56" << withhold
                                                 << "acknowledged firmware version query but its data never came";
        QTest::newRow("version missing") << "version" << "E5 56" << withhold
                                         << "acknowledged firmware version query but its data never came";
    }
    void incompleteAnswersWriteNothing()
    {
        QFETCH(QString, command);
        QFETCH(QString, frame);
        QFETCH(int, reply);
        QFETCH(QString, says);
        // For read rows -o points at this existing file, which must survive the failure byte for
        // byte; for the version row it is only checked as untouched.
        const QString earlier = writeSample(QStringLiteral("r.txt"));
        const QByteArray before = fileBytes(earlier);
        QStringList args{QStringLiteral("--simulate"), command};
        if (command == QLatin1String("read"))
            args << QStringLiteral("-o") << earlier;
        const Report query = frameBytes(frame);
        const int status = runInProcess(args, [&](SimulatedKeyboard &kb) {
            kb.setReplyRule([&](const Report &f) {
                // Only the frame equal to `query` gets the chosen reply; every other frame is
                // answered normally.
                return f == query ? SimulatedKeyboard::Reply(reply) : SimulatedKeyboard::Reply::Normal;
            });
        });
        QCOMPARE(status, 1);
        QVERIFY2(err.contains(says.toLocal8Bit()), err.constData());
        // Every row's message ends by asking to run the command again.
        QVERIFY2(err.endsWith("run the command again.\n"), err.constData());
        QVERIFY(out.isEmpty());
        // A read that did not get all its data must not write a partial file over the earlier one.
        QCOMPARE(fileBytes(earlier), before);
    }

    // A keyboard that stops answering ends the run after three unanswered
    // commands in a row, each waiting a second, with one line.
    void silentKeyboardEndsTheRun_data()
    {
        QTest::addColumn<QString>("command");
        QTest::newRow("read") << "read";
        QTest::newRow("program") << "program";
    }
    void silentKeyboardEndsTheRun()
    {
        QFETCH(QString, command);
        QStringList args{QStringLiteral("--simulate"), command};
        // Both commands are run because the give-up rule must hold whether the tool is sending
        // queries or programming commands.
        if (command == QLatin1String("program"))
            args << writeSample(QStringLiteral("cfg.txt"));
        std::vector<Report> sent;
        QElapsedTimer clock;
        clock.start();
        const int status = runInProcess(args, [&](SimulatedKeyboard &kb) {
            // Each read with no answer waits one second, so three unanswered commands take about
            // three seconds, under the five seconds checked below.
            kb.setEmptyReadWait(1000);
            kb.setReplyRule([&](const Report &f) {
                sent.push_back(f);
                // The first three frames, the start frames, get normal answers; every later frame
                // gets none.
                return sent.size() > 3 ? SimulatedKeyboard::Reply::Silent : SimulatedKeyboard::Reply::Normal;
            });
        });
        QVERIFY2(clock.elapsed() < 5000, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(status, 1);
        // The run stops after the third unanswered command, so no fourth one is ever sent.
        QCOMPARE(int(sent.size()), 3 + 3);  // the start frames, then three without an answer
        QCOMPARE(err.count('\n'), 1);
        // "after 0 of" says none of the commands was acknowledged before the keyboard went silent.
        QVERIFY2(err.startsWith("vx63ctl: the keyboard stopped answering: three commands in a row got no answer, "
                                "after 0 of "),
                 err.constData());
        QVERIFY(out.isEmpty());
    }

    // The keyboard pulled out while keys are programmed: the run ends at
    // once, with one line that says how far it got.
    void keyboardGoneMidway()
    {
        const QString cfg = writeSample(QStringLiteral("cfg.txt"));
        QElapsedTimer clock;
        clock.start();
        const int status = runInProcess({QStringLiteral("--simulate"), QStringLiteral("program"), cfg},
                                        [](SimulatedKeyboard &kb) {
                                            // Held in a shared_ptr and captured by value because
                                            // the reply rule is stored in the keyboard and called
                                            // after this prepare function has returned, when a
                                            // local int would be gone.
                                            auto written = std::make_shared<int>(0);
                                            kb.setReplyRule([&kb, written](const Report &) {
                                                // Frame 10 is the 7th key frame after the 3 start
                                                // frames, so keys 1 to 6 are acknowledged first,
                                                // matching "after 6 of 60 commands".
                                                if (++*written == 10)  // the 7th key, after 3 start frames
                                                    kb.unplug();
                                                return SimulatedKeyboard::Reply::Normal;
                                            });
                                        });
        // Unplugging must end the run at once rather than waiting for answers that cannot come;
        // three seconds bounds it.
        QVERIFY2(clock.elapsed() < 3000, qPrintable(QString::number(clock.elapsed())));
        // Status 9 is the one for a keyboard disconnected during the run.
        QCOMPARE(status, 9);
        QCOMPARE(QString::fromLocal8Bit(err),
                 QStringLiteral("vx63ctl: the keyboard was disconnected after 6 of 60 commands; the keyboard holds "
                                "only what it acknowledged. Connect it again and run the command again.\n"));
    }

    // What answers decides what can be done: a card reader has no keys.
    void deviceKinds_data()
    {
        // Each row gives the simulated device's vendor and product IDs, whether it is plugged in,
        // and the status expected.
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("vendor");
        QTest::addColumn<int>("product");
        QTest::addColumn<bool>("present");
        QTest::addColumn<int>("status");
        QTest::newRow("early identity reads") << "read" << 0x1900 << 0x2000 << true << 0;
        // Status 11 is a card reader asked to read or program keys, which it does not have.
        QTest::newRow("card reader: no keys to read") << "read" << 0x076C << 0x0002 << true << 11;
        QTest::newRow("sibling reader: no keys to program") << "program" << 0x076C << 0x0001 << true << 11;
        // A card reader still answers the version command with status 0.
        QTest::newRow("card reader tells its version") << "version" << 0x076C << 0x0002 << true << 0;
        QTest::newRow("unplugged") << "version" << 0x076C << 0x0102 << false << 3;
    }
    void deviceKinds()
    {
        QFETCH(QString, command);
        QFETCH(int, vendor);
        QFETCH(int, product);
        QFETCH(bool, present);
        QFETCH(int, status);
        QStringList args{QStringLiteral("--simulate"), command};
        if (command == QLatin1String("program"))
            args << writeSample(QStringLiteral("cfg.txt"));
        int frames = 0;
        const int got = runInProcess(args, [&](SimulatedKeyboard &kb) {
            // The identity is set before unplugging and before any frame is sent, so device
            // selection already sees it.
            kb.setIdentity(quint16(vendor), quint16(product));
            if (!present)
                kb.unplug();
            kb.setReplyRule([&](const Report &) {
                ++frames;
                return SimulatedKeyboard::Reply::Normal;
            });
        });
        QVERIFY2(got == status, err.constData());
        // With status 11 only the three start frames go out: the tool stops before sending any key
        // command.
        if (status == 11)
            QCOMPARE(frames, 3);  // the start frames, nothing more
    }

    void listShowsTheSimulatedKeyboard()
    {
        QCOMPARE(run({QStringLiteral("--simulate"), QStringLiteral("list")}), 0);
        // One numbered block for the single simulated keyboard; with no report descriptor the
        // report sizes are given as assumed.
        QCOMPARE(out, QByteArray("1  076c:0102  VX63 keyboard\n"
                                 "  path       (simulated)\n"
                                 "  interface  -\n"
                                 "  reports    output id 0, 64 bytes; input id 0, 64 bytes (assumed: no report descriptor)\n"
                                 "  serial     SIM1\n"
                                 "  product    (none)\n"
                                 "  opens      yes\n"));
    }

    // What a real keyboard's block says: all a bug report needs, on lines of their own.
    void identityBlock_data()
    {
        // AttachedKeyboard can be a test column because of the Q_DECLARE_METATYPE above the class.
        QTest::addColumn<AttachedKeyboard>("keyboard");
        QTest::addColumn<QString>("block");
        AttachedKeyboard k;
        k.vendorId = 0x076C;
        k.productId = 0x0102;
        k.kind = QStringLiteral("VX63 keyboard");
        k.path = QStringLiteral("/dev/hidraw4");
        k.interfaceNumber = 1;
        k.serialNumber = QStringLiteral("SN-0042");
        k.productString = QStringLiteral("VX63 POS Keyboard");
        // The four values show up as output id, output size, input id and input size in the
        // reports line.
        k.reports = {2, 64, 2, 64};
        k.reportsFromDescriptor = true;
        k.accessible = true;
        QTest::newRow("ready") << k
                               << "076c:0102  VX63 keyboard\n"
                                  "  path       /dev/hidraw4\n"
                                  "  interface  1\n"
                                  "  reports    output id 2, 64 bytes; input id 2, 64 bytes\n"
                                  "  serial     SN-0042\n"
                                  "  product    VX63 POS Keyboard\n"
                                  "  opens      yes\n";
        // The same device as "ready" but not openable: the opens line then shows the problem text
        // after "no:".
        k.accessible = false;
        // The problem text contains a carriage return; the block must show it as a space so the
        // message stays on one line.
        k.problem = QStringLiteral("The VX63 keyboard (076c:0102, /dev/hidraw4) is in use by vx63-utility (process 77).\rClose it.");
        QTest::newRow("in use, a message of two lines on one")
            << k << "076c:0102  VX63 keyboard\n"
                    "  path       /dev/hidraw4\n"
                    "  interface  1\n"
                    "  reports    output id 2, 64 bytes; input id 2, 64 bytes\n"
                    "  serial     SN-0042\n"
                    "  product    VX63 POS Keyboard\n"
                    "  opens      no: The VX63 keyboard (076c:0102, /dev/hidraw4) is in use by vx63-utility (process 77). Close it.\n";
        // An escape sequence and a bell character in the product string, as a device could report
        // them, must appear as \x1b and \x07 text.
        k.productString = QStringLiteral("VX63\x1b]0;owned\x07");
        k.problem = QStringLiteral("in use");
        QTest::newRow("control characters from the device shown escaped")
            << k << "076c:0102  VX63 keyboard\n"
                    "  path       /dev/hidraw4\n"
                    "  interface  1\n"
                    "  reports    output id 2, 64 bytes; input id 2, 64 bytes\n"
                    "  serial     SN-0042\n"
                    "  product    VX63\\x1b]0;owned\\x07\n"
                    "  opens      no: in use\n";
        // A device with no command interface: the interface and reports lines are left out and
        // path says why.
        AttachedKeyboard none;
        none.vendorId = 0x076C;
        none.productId = 0x0002;
        none.kind = QStringLiteral("VX63 card reader");
        none.problem = QStringLiteral("no interface");
        QTest::newRow("no command interface") << none
                                              << "076c:0002  VX63 card reader\n"
                                                 "  path       (no interface that takes commands)\n"
                                                 "  serial     (none)\n"
                                                 "  product    (none)\n"
                                                 "  opens      no: no interface\n";
    }
    void identityBlock()
    {
        QFETCH(AttachedKeyboard, keyboard);
        QFETCH(QString, block);
        // The global-scope qualifier is needed because this test slot has the same name as the
        // function under test and would hide it.
        QCOMPARE(::identityBlock(keyboard), block);
    }

    void help_data()
    {
        // Each row gives help arguments in a different form and a phrase the help text must
        // contain.
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("says");
        // The global help lists exit statuses, 11 among them.
        QTest::newRow("global") << QStringList{"--help"} << "11  the device attached is a card reader";
        QTest::newRow("help read") << QStringList{"help", "read"} << "key-lock positions 5 and 6";
        QTest::newRow("program --help") << QStringList{"program", "--help"} << "does not write the default settings";
        QTest::newRow("list -h") << QStringList{"list", "-h"} << "udev rule";
        QTest::newRow("verify --help") << QStringList{"verify", "--help"} << "key 12: file \"Shift+a\", keyboard \"F1\"";
        QTest::newRow("help show") << QStringList{"help", "show"} << "vx63-settings-1.schema.json installed";
        QTest::newRow("import-json -h") << QStringList{"import-json", "-h"} << "disagree with the exact fields";
        QTest::newRow("diff --help") << QStringList{"diff", "--help"} << "12 when they differ";
        QTest::newRow("global: --each and 12") << QStringList{"-h"} << "12  verify, program --verify, diff";
    }
    void help()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, says);
        // Every form of help succeeds, prints to standard output only, and leaves standard error
        // empty.
        QCOMPARE(run(args), 0);
        QVERIFY2(out.contains(says.toLocal8Bit()), out.constData());
        QVERIFY(err.isEmpty());
    }

    // Three fresh simulated keyboards: their --simulate options.
    QStringList threeKeyboards()
    {
        // The state files are removed first so each simulated keyboard starts from nothing,
        // whatever an earlier test left.
        QStringList args;
        for (const char *name : {"k1.txt", "k2.txt", "k3.txt"}) {
            QFile::remove(path(QLatin1String(name)));
            // Each name becomes one --simulate option, giving a simulated keyboard per file,
            // numbered 1 to 3 in this order.
            args << QStringLiteral("--simulate=%1").arg(QLatin1String(name));
        }
        return args;
    }

    // A keyboard that holds the sample, compared with the sample changed in one
    // place: one line each, file first; unchanged, nothing.
    void verify_data()
    {
        // `what` chooses which single change case 1 to 5 of verify() makes to the copy of the
        // sample.
        QTest::addColumn<int>("what");
        QTest::addColumn<QString>("line");
        QTest::newRow("equal") << 0 << "";
        QTest::newRow("a key") << 1 << "key 12: file \"Shift+a\", keyboard \"Tab\"";
        QTest::newRow("a string") << 2 << "key 7: file \"string: a b Enter\", keyboard \"string: a b\"";
        // The keyboard's preamble bytes 0x11 to 0x16 show as {11} to {16}; the file's becomes "XY"
        // because a 0 after two letters ends it.
        QTest::newRow("a preamble") << 3 << "track 1 preamble: file \"XY\", keyboard \"{11}{12}{13}{14}{15}{16}\"";
        QTest::newRow("a volume") << 4 << "buzzer volume: file \"64\", keyboard \"100\"";
        // Case 5 changes only things a read-back cannot tell, so verify still reports a match.
        QTest::newRow("only what a read-back cannot tell") << 5 << "";
    }
    void verify()
    {
        QFETCH(int, what);
        QFETCH(QString, line);
        // The keyboard's memory as the sample programmed it.
        const QString state = writeSample(QStringLiteral("s.txt"));
        // Kept to prove afterwards that verify did not write to the keyboard's state file.
        const QByteArray memory = fileBytes(state);
        Configuration c = sample();
        switch (what) {
        case 1:
            c.KeyTable[12].MakeIndex = 43;
            c.KeyTable[12].AttributeIndex = 2;
            break;
        case 2:
            // Adds a code in slot 5 of key 7, so the file's string has one more key, Enter, than
            // the keyboard holds.
            c.KeyTable[7].Codes[5] = 54;
            break;
        case 3:
            c.DeviceImage[71] = 'X';
            c.DeviceImage[72] = 'Y';
            // A 0 after "XY" ends the preamble, so the file holds a two-character preamble where
            // the keyboard holds six bytes.
            c.DeviceImage[73] = 0;
            break;
        case 4:
            c.DeviceImage[61] = 64;
            break;
        case 5:  // display texts, key-lock position 6, a bit never sent
            c.KeyTable[1].DisplayText = QStringLiteral("other");
            c.KeyLockTable[6].MakeIndex = 2;
            // Flips bit 3 of byte 49, the bit that programming never sends.
            c.DeviceImage[49] ^= 0x08;
            break;
        }
        writeSettingsFile(path(QStringLiteral("v.txt")), c);
        // v.txt is compared against the keyboard kept in s.txt, which holds exactly the sample.
        const int status = run({QStringLiteral("--simulate=s.txt"), QStringLiteral("verify"), QStringLiteral("v.txt")});
        // What a read-back cannot tell is said, whatever the outcome.
        const QByteArray notCompared("vx63ctl: not compared: key-lock positions 5 and 6 (a keyboard cannot be asked "
                                     "for them).\n");
        // An empty expected line means a match: status 0 and no difference listed.
        if (line.isEmpty()) {
            QCOMPARE(status, 0);
            QVERIFY2(out.startsWith("The keyboard holds what v.txt says"), out.constData());
            QCOMPARE(err, notCompared);
        } else {
            // Status 12 means the keyboard differs from the file; standard output carries exactly
            // the one difference, file value first.
            QCOMPARE(status, 12);
            QCOMPARE(QString::fromLocal8Bit(out), line + u'\n');
            QCOMPARE(err, notCompared + "vx63ctl: the keyboard differs from v.txt in 1 place.\n");
        }
        // Verifying only reads.
        QCOMPARE(fileBytes(state), memory);
    }

    // A refused key is named when it is sent and shows again in the read-back.
    void programVerifyWithARefusal()
    {
        const QString cfg = writeSample(QStringLiteral("cfg.txt"));
        const int status = runInProcess({QStringLiteral("--simulate"), QStringLiteral("program"), QStringLiteral("--verify"),
                                         cfg},
                                        [](SimulatedKeyboard &kb) {
                                            kb.setReplyRule([](const Report &f) {
                                                // EA 13 begins the key 3 frame, so only that key is
                                                // refused and the keyboard keeps its own key 3.
                                                return f[0] == 0xEA && f[1] == 0x13 ? SimulatedKeyboard::Reply::Refuse
                                                                                    : SimulatedKeyboard::Reply::Normal;
                                            });
                                        });
        QCOMPARE(status, 12);
        // The read-back shows the refused key again, as the one difference: file "Shift+a",
        // keyboard "F3".
        QCOMPARE(QString::fromLocal8Bit(out), QStringLiteral("key 3: file \"Shift+a\", keyboard \"F3\"\n"));
        const QStringList lines = QString::fromLocal8Bit(err).split(u'\n', Qt::SkipEmptyParts);
        // The refusal, the count of unacknowledged commands, the note on key-lock positions 5 and
        // 6, and the summary of differences.
        QCOMPARE(lines.size(), 4);
        QVERIFY2(lines[0].contains("refused key 3 (sent EA 13 E9 1C 02 F4, answered FE)"), err.constData());
        QVERIFY2(lines[1].contains("1 of 60 commands was not acknowledged"), err.constData());
        QVERIFY2(lines[2].startsWith("vx63ctl: not compared: key-lock positions 5 and 6"), err.constData());
        // The summary names the file by its full path, so native separators are applied for
        // Windows.
        QVERIFY2(lines[3].endsWith("differs from " + QDir::toNativeSeparators(cfg) + " in 1 place."), err.constData());

        // Everything taken: programmed and verified, 60 commands and then 50 queries.
        int frames = 0;
        QCOMPARE(runInProcess({QStringLiteral("--simulate"), QStringLiteral("program"), QStringLiteral("--verify"), cfg},
                              [&](SimulatedKeyboard &kb) {
                                  kb.setReplyRule([&](const Report &) {
                                      ++frames;
                                      return SimulatedKeyboard::Reply::Normal;
                                  });
                              }),
                 0);
        // 3 start frames and 60 commands for programming, then 3 more start frames and the
        // read-back queries: 111 frames in all.
        QCOMPARE(frames, 3 + 60 + 3 + 40 + 4 + 1);
        // With nothing refused, the only line on standard error is the note on what could not be
        // compared.
        QVERIFY2(err.startsWith("vx63ctl: not compared:") && err.count('\n') == 1, err.constData());
    }

    // show --json gives JSON the schema in docs/ accepts, and import-json turns it
    // back into the very bytes of the settings file; default.txt, which holds
    // keys only, is shown too.
    void jsonRoundTripAndSchema()
    {
        const QString cfg = writeSample(QStringLiteral("cfg.txt"));
        // --json sends JSON to standard output, which is saved to cfg.json for import-json to read
        // back.
        QCOMPARE(run({QStringLiteral("show"), QStringLiteral("--json"), cfg}), 0);
        QFile json(path(QStringLiteral("cfg.json")));
        QVERIFY(json.open(QIODevice::WriteOnly | QIODevice::Truncate));
        json.write(out);
        json.close();
        QCOMPARE(run({QStringLiteral("import-json"), QStringLiteral("cfg.json"), QStringLiteral("-o"),
                      QStringLiteral("back.txt")}),
                 0);
        // import-json with -o must give back the settings file byte for byte, not just an
        // equivalent one.
        QCOMPARE(fileBytes(path(QStringLiteral("back.txt"))), fileBytes(cfg));
        QCOMPARE(run({QStringLiteral("import-json"), QStringLiteral("cfg.json")}), 0);
        // Without -o, import-json prints the same bytes to standard output.
        QCOMPARE(out, fileBytes(cfg));

        // default.txt is named by absolute path because the working directory is the temporary
        // folder, not the data folder.
        QCOMPARE(run({QStringLiteral("show"), QStringLiteral("--json"), QFileInfo(QDir(dataDir()).filePath("default.txt")).absoluteFilePath()}), 0);
        QFile keysOnly(path(QStringLiteral("default.json")));
        QVERIFY(keysOnly.open(QIODevice::WriteOnly | QIODevice::Truncate));
        keysOnly.write(out);
        keysOnly.close();

#if defined(Q_OS_WIN)
        // The same bytes as on Linux (scripts/cross-check.sh), where the schema is checked.
        QSKIP("the schema is checked with Linux's python3-jsonschema");
#endif
        // VX63_SOURCE_DIR is a compile-time definition giving the source tree, where docs/ holds
        // the schema.
        const QString schema = QDir(QStringLiteral(VX63_SOURCE_DIR)).filePath("docs/vx63-settings-1.schema.json");
        // Debian's python3, where scripts/deps.sh put python3-jsonschema.
        const QString python = QFile::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3")
                                                                                 : QStringLiteral("python3");
        QProcess p;
        // check_schema validates the schema itself against Draft 2020-12 before each JSON file is
        // validated against it; any failure exits nonzero and its message reaches standard error.
        p.start(python,
                {QStringLiteral("-c"),
                 QStringLiteral("import json, sys, jsonschema\n"
                                "v = jsonschema.Draft202012Validator\n"
                                "s = json.load(open(sys.argv[1])); v.check_schema(s)\n"
                                "for f in sys.argv[2:]: v(s).validate(json.load(open(f)))\n"),
                 schema, path(QStringLiteral("cfg.json")), path(QStringLiteral("default.json"))});
        // Sixty seconds covers a slow Python start-up; a timeout fails the test on its own
        // message.
        QVERIFY2(p.waitForFinished(60000), "python3 did not finish");
        QVERIFY2(p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0,
                 qPrintable(QStringLiteral("show --json against the schema (python3-jsonschema, which scripts/deps.sh "
                                           "installs): %1")
                                .arg(QString::fromLocal8Bit(p.readAllStandardError()))));
    }

    void showText()
    {
        const QString cfg = writeSample(QStringLiteral("cfg.txt"));
        QCOMPARE(run({QStringLiteral("show"), cfg}), 0);
        const QString text = QString::fromUtf8(out);
        // The key grid and the lists are matched by exact fragments, spaces included, so a change
        // in layout shows here.
        QVERIFY2(text.contains(QStringLiteral("|  1 F1 ")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("|  3 A ")), qPrintable(text));   // Shift+a as the window draws it
        QVERIFY2(text.contains(QStringLiteral("|  7 ab ")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("  key 3: Shift+a\n")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("  2 OP   w          Ctrl+w\n")), qPrintable(text));
        // The preamble text "123456" comes from the sample's 0x31 to 0x36 bytes at 79 to 84.
        QVERIFY2(text.contains(QStringLiteral("  track 2 on   preamble \"123456\"")), qPrintable(text));
        // The volumes are the sample's 10 and 100 at bytes 60 and 61.
        QVERIFY2(text.contains(QStringLiteral("key-beep volume 10, buzzer volume 100")), qPrintable(text));
    }

    // diff through the tool: the status and the file names (the cases are in tst_settingsdiff).
    void diffFiles()
    {
        const QString a = writeSample(QStringLiteral("a.txt"));
        Configuration c = sample();
        // Display texts are not compared by diff, so this change alone still gives status 0 and no
        // output.
        c.KeyTable[1].DisplayText = QStringLiteral("not compared");
        writeSettingsFile(path(QStringLiteral("b.txt")), c);
        QCOMPARE(run({QStringLiteral("diff"), QStringLiteral("a.txt"), QStringLiteral("b.txt")}), 0);
        QVERIFY(out.isEmpty() && err.isEmpty());
        // Key-lock position 5 is compared between files, even though a keyboard read-back cannot
        // give it.
        c.KeyLockTable[5].MakeIndex = 2;
        writeSettingsFile(path(QStringLiteral("b.txt")), c);
        // Status 12 for files that differ, with one line naming both files.
        QCOMPARE(run({QStringLiteral("diff"), QStringLiteral("a.txt"), QStringLiteral("b.txt")}), 12);
        QCOMPARE(out, QByteArray("key-lock position 5: a.txt \"Right Alt+b\", b.txt \"Right Alt+F1\"\n"));
        // A missing file gives status 5, the same as a missing settings file for program.
        QCOMPARE(run({QStringLiteral("diff"), QStringLiteral("a.txt"), QStringLiteral("none.txt")}), 5);
    }

    // --each: one line per keyboard, a summary, the worst status.
    void eachOverThreeKeyboardsOneRefusing()
    {
        const QString cfg = writeSample(QStringLiteral("cfg.txt"));
        const QStringList sims = threeKeyboards();
        const int status = runInProcess(sims + QStringList{QStringLiteral("program"), QStringLiteral("--each"),
                                                           QStringLiteral("--verify"), cfg},
                                        [](SimulatedKeyboard &kb) {
                                            // Only the keyboard whose state file is k2.txt gets a
                                            // reply rule; the other two answer every frame
                                            // normally.
                                            if (!kb.memoryFile().endsWith(QLatin1String("k2.txt")))
                                                return;
                                            kb.setReplyRule([](const Report &f) {
                                                // 'B' is 0x42, so this refuses the buzzer volume
                                                // frame, E5 42, and keyboard 2 keeps its own buzzer
                                                // volume.
                                                return f[0] == 0xE5 && f[1] == 'B' ? SimulatedKeyboard::Reply::Refuse
                                                                                   : SimulatedKeyboard::Reply::Normal;
                                            });
                                        });
        // --each ends with the worst status of the three runs; keyboard 2's verify difference
        // makes it 12.
        QCOMPARE(status, 12);
        // Keyboard 2's difference line is printed just before its own summary line, and a closing
        // line counts the outcomes.
        QCOMPARE(QString::fromLocal8Bit(out), QStringLiteral("1  k1.txt  serial SIM1  programmed and verified\n"
                                                             "buzzer volume: file \"100\", keyboard \"64\"\n"
                                                             "2  k2.txt  serial SIM2  failed (exit 12: differs from the file)\n"
                                                             "3  k3.txt  serial SIM3  programmed and verified\n"
                                                             "3 keyboards: 2 programmed and verified, 1 failed\n"));
        // What a read-back cannot tell is said once, for all of them, at the end.
        QStringList lines = QString::fromLocal8Bit(err).split(u'\n', Qt::SkipEmptyParts);
        // The last line is the note on key-lock positions 5 and 6, said once for all keyboards.
        QCOMPARE(lines.takeLast().left(22), QStringLiteral("vx63ctl: not compared:"));
        // Every other line on standard error belongs to keyboard 2, the only one with a refusal.
        for (const QString &line : std::as_const(lines))
            QVERIFY2(line.startsWith(QStringLiteral("vx63ctl: keyboard 2: ")), qPrintable(line));
        // Each keyboard kept what it took.
        QCOMPARE(run(sims + QStringList{QStringLiteral("verify"), QStringLiteral("--each"), cfg}), 12);
        QVERIFY2(out.endsWith("3 keyboards: 2 verified, 1 failed\n"), out.constData());
    }

    // --each on a full disk: every keyboard whose memory could not be kept is
    // told so, not only the first; a "%3" in a file's name stays as it is.
    void eachTellsEveryWriteProblem()
    {
        // The state files must sit on a full file system, which this machine may not be able to
        // make.
        FullFolder full;
        if (!full.isValid())
            QSKIP(NoFullFolder);
        const QString cfg = writeSample(QStringLiteral("cfg.txt"));
        QStringList args;
        // %3 in the names tests that a file name is not treated as a placeholder when the message
        // is built.
        for (const char *name : {"a%3.txt", "b%3.txt"}) {
            writeSettingsFile(full.filePath(QLatin1String(name)), sample());
            args << QStringLiteral("--simulate=") + full.filePath(QLatin1String(name));
        }
        Configuration changed = sample();
        // A changed key 1 makes programming alter each keyboard's memory, so each state file has
        // to be saved and each save fails.
        changed.KeyTable[1].MakeIndex = 20;
        writeSettingsFile(cfg, changed);
        // Filled after both state files and cfg.txt are written, so only the saves after
        // programming fail.
        full.fill();

        // Status 8 because the state files could not be saved.
        QCOMPARE(run(args + QStringList{QStringLiteral("program"), QStringLiteral("--each"), cfg}), 8);
        const QStringList lines = QString::fromLocal8Bit(out).split(u'\n', Qt::SkipEmptyParts);
        // One line per keyboard and a summary: the failure of the first keyboard does not hide the
        // second's.
        QCOMPARE(lines.size(), 3);
        QVERIFY2(lines[0].startsWith(QStringLiteral("1  ") + full.filePath(QStringLiteral("a%3.txt")) +
                                     QStringLiteral("  serial SIM1  failed (exit 8")), qPrintable(lines[0]));
        QVERIFY2(lines[1].startsWith(QStringLiteral("2  ") + full.filePath(QStringLiteral("b%3.txt")) +
                                     QStringLiteral("  serial SIM2  failed (exit 8")), qPrintable(lines[1]));
        QCOMPARE(lines[2], QStringLiteral("2 keyboards: 0 programmed, 2 failed"));
    }

    // A serial number or path that is also another keyboard's number in the
    // list is not guessed at; a number alone still chooses by the list.
    void deviceNamedLikeANumber()
    {
        writeSample(QStringLiteral("cfg.txt"));
        // The first simulated keyboard's state file is named "2", so "2" is both its path and the
        // number of the second keyboard.
        const QStringList sims{QStringLiteral("--simulate=2"), QStringLiteral("--simulate=k2.txt")};
        QFile::remove(path(QStringLiteral("2")));
        QFile::remove(path(QStringLiteral("k2.txt")));
        // "2" is refused as ambiguous with status 2 rather than chosen by either meaning.
        QCOMPARE(run(sims + QStringList{QStringLiteral("--device"), QStringLiteral("2"), QStringLiteral("version")}), 2);
        QVERIFY2(err.contains("\"2\" names keyboard 1 and is the number of keyboard 2"), err.constData());
        // A serial number that matches only keyboard 2 chooses it without doubt.
        QCOMPARE(run(sims + QStringList{QStringLiteral("--device"), QStringLiteral("SIM2"), QStringLiteral("version")}), 0);
    }

    // With several keyboards, a command that needs one is told which.
    void deviceChoice_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("says");
        // With three keyboards attached and no --device, a command that needs one fails with
        // status 2 and lists each keyboard with its path and serial.
        QTest::newRow("none chosen") << QStringList{"version"} << 2
                                     << "vx63ctl: 3 keyboards are attached; choose one with --device and its number, "
                                        "path or serial number (attached: 1 (k1.txt, serial SIM1); 2 (k2.txt, serial "
                                        "SIM2); 3 (k3.txt, serial SIM3)).\n";
        // For rows that succeed, `says` names the state file whose key 1 the read must match.
        QTest::newRow("by index") << QStringList{"--device", "2", "read", "-o", "r.txt"} << 0 << "k2.txt";
        QTest::newRow("by path") << QStringList{"--device=k3.txt", "read", "-o", "r.txt"} << 0 << "k3.txt";
        QTest::newRow("by serial") << QStringList{"--device", "SIM1", "read", "-o", "r.txt"} << 0 << "k1.txt";
        QTest::newRow("no such") << QStringList{"--device", "7", "version"} << 3 << "no attached keyboard is \"7\"";
        // --each works on every keyboard, so combining it with --device is refused.
        QTest::newRow("--each with --device") << QStringList{"--device", "1", "program", "--each", "cfg.txt"} << 2
                                              << "leave out --device";
        // list with --device shows only the chosen keyboard, with its own number from the full
        // list.
        QTest::newRow("list one") << QStringList{"--device", "SIM2", "list"} << 0 << "2  076c:0102  VX63 keyboard\n  path       k2.txt\n";
    }
    void deviceChoice()
    {
        QFETCH(QStringList, args);
        QFETCH(int, status);
        QFETCH(QString, says);
        writeSample(QStringLiteral("cfg.txt"));
        const QStringList sims = threeKeyboards();
        // Key 1 tells the keyboards apart.
        for (int i = 1; i <= 3; ++i) {
            Configuration c = sample();
            // Indexes 17, 18 and 19 for keyboards 1, 2 and 3, so the key 1 read back tells which
            // keyboard answered.
            c.KeyTable[1].MakeIndex = qint16(16 + i);  // "2", "3", "4"
            writeSettingsFile(path(QStringLiteral("k%1.txt").arg(i)), c);
        }
        // Removed so that a read that picked no keyboard cannot pass on an r.txt left by an
        // earlier row.
        QFile::remove(path(QStringLiteral("r.txt")));
        QCOMPARE(run(sims + args), status);
        // Failing rows only check that the message contains `says`.
        if (status != 0) {
            QVERIFY2(QString::fromLocal8Bit(err).contains(says), err.constData());
            return;
        }
        if (args.contains(QStringLiteral("list"))) {
            // Exactly one device line means only the chosen keyboard was listed.
            QVERIFY2(out.startsWith(says.toLocal8Bit()) && out.count("076c:0102") == 1, out.constData());
            return;
        }
        const Configuration read = readSettingsFile(path(QStringLiteral("r.txt")));
        // `says` names the state file of the keyboard that should have been chosen; its key 1 must
        // match what was read.
        const Configuration wanted = readSettingsFile(path(says));
        QCOMPARE(read.KeyTable[1].MakeIndex, wanted.KeyTable[1].MakeIndex);
    }

    // A terminal sees a progress bar with the count and the step; --quiet and a
    // pipe see none.
    void progressOnATerminal()
    {
        const QString cfg = writeSample(QStringLiteral("cfg.txt"));
        QCOMPARE(runInProcess({QStringLiteral("--simulate"), QStringLiteral("program"), cfg}, {}, true), 0);
        // At 30 of 60 commands the 20-character bar is half full, 10 marks, and the step being
        // sent is key 30; each redraw starts with a carriage return.
        QVERIFY2(err.contains("\rProgramming [##########..........]  30/60  key 30"), err.constData());
        QVERIFY2(err.contains("60/60  key-beep volume"), err.constData());
        // The last redraw ends with a carriage return, so the next output starts at the beginning
        // of the line.
        QVERIFY2(err.endsWith('\r'), err.constData());
        QVERIFY(out.startsWith("Programmed the keyboard"));
        QCOMPARE(runInProcess({QStringLiteral("--simulate"), QStringLiteral("--quiet"), QStringLiteral("program"), cfg},
                              {}, true),
                 0);
        // --quiet removes both the progress bar and the final message, even on a terminal.
        QVERIFY(err.isEmpty() && out.isEmpty());
        // Without a terminal no progress bar is drawn, so no carriage return appears even though
        // verify ends with status 12.
        QCOMPARE(runInProcess({QStringLiteral("--simulate"), QStringLiteral("verify"), cfg}, {}, false), 12);
        QVERIFY(!err.contains('\r'));
    }
};

// QTEST_GUILESS_MAIN gives a main function with a QCoreApplication, enough for QProcess and the
// test slots.
QTEST_GUILESS_MAIN(TestVx63Ctl)
#include "tst_vx63ctl.moc"
