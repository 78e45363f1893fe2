/*
 * Runs vx63ctl apply inside the test process against simulated keyboards, each keeping its memory
 * in a state file in a temporary folder, with one shared copy of the data files in app. Each test
 * builds a wanted settings file from a fresh keyboard's read-back with wanted(). It runs the tool
 * through run(), which refills out and err, then checks the exit status, the words or JSON lines
 * printed, and the frames a --trace file recorded. sentFrames() turns a trace into a list of
 * frames, so a run can be compared with a plain read-back, and prepare callbacks make a keyboard
 * refuse, forget, withhold, unplug or be held by another program. initTestCase must run first,
 * because appDir stays empty until it has copied the data files.
 */
#include "CtlRunner.h"
#include "FullFolder.h"
#include "SystemTexts.h"
#include "ctl/Progress.h"
#include "SimFixture.h"
#include "model/ConfigurationFiles.h"
#include "model/KeyTables.h"
#include "sim/SimulatedKeyboard.h"
#include "ctl/Vx63Ctl.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

// vx63ctl apply: what it sends, told by the trace frame by frame against a
// read-back's; what it says, in words and in JSON; and what it leaves alone
// when a keyboard refuses, forgets or cannot be read.
class TestCtlApply : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    // Set once by initTestCase and passed to every run as the tool's program folder; only the
    // no-key-tables row passes another folder.
    QString appDir;
    // Overwritten by every run with what the last run printed on standard output and standard
    // error.
    QByteArray out, err;

    // Runs use the temporary folder as their working folder, so a state or trace file named on a
    // command line is the same file path() names.
    QString path(const QString &name) const { return dir.filePath(name); }

    int run(const QStringList &args, const std::function<void(SimulatedKeyboard &)> &prepare = {})
    {
        // Standard error is not treated as a terminal here, so no progress line gets mixed into
        // err.
        return runCtlInProcess(dir.path(), appDir, args, out, err, prepare);
    }

    // The frames a traced run sent, in order.
    QStringList sentFrames(const QString &trace) const
    {
        QStringList frames;
        // Keeps only lines with a leading number, the word out and a frame; the capture is the
        // frame text, so a line ending in "out E5 42 64" yields "E5 42 64". It is static so the
        // pattern is compiled once.
        static const QRegularExpression outLine(QStringLiteral("^\\s*\\d+ out (.*)$"));
        // A text file: CR LF line ends on Windows.
        for (const QByteArray &line : fileBytes(path(trace)).split('\n')) {
            // Splitting on LF leaves a CR at the end of each line of a Windows trace; chopping it
            // lets $ match and keeps the captured frame free of it, while LF-only lines are left
            // as they are.
            const auto m = outLine.match(QString::fromLatin1(line).chopped(line.endsWith('\r') ? 1 : 0));
            if (m.hasMatch())
                frames << m.captured(1);
        }
        return frames;
    }

    // A fresh simulated keyboard's own configuration, as read writes it.
    Configuration fresh()
    {
        // Removed first, so a failing read cannot leave an older read-back behind to be parsed.
        QFile::remove(path(QStringLiteral("fresh.txt")));
        // A failing QCOMPARE returns from the function it sits in; inside this lambda it records
        // the failure and returns, so fresh() can still return a Configuration.
        [&] { QCOMPARE(run({QStringLiteral("--simulate"), QStringLiteral("read"), QStringLiteral("-o"), QStringLiteral("fresh.txt")}), 0); }();
        return parseSettingsFile(fileBytes(path(QStringLiteral("fresh.txt"))), QStringLiteral("fresh.txt"));
    }

    // The fresh keyboard with key 3 as Shift+1C and the buzzer volume 100.
    QString wanted(const QString &name, int key3Make = 43)
    {
        // Starting from a fresh read-back means only key 3 and the volume differ from an untouched
        // simulated keyboard, and the tests' expected change lists depend on that.
        Configuration c = fresh();
        c.KeyTable[3].IsStringKey = false;
        // sendsOnlyWhatDiffers passes 31 for other.txt, giving key 3 a different Shift key from
        // the default 43.
        c.KeyTable[3].MakeIndex = qint16(key3Make);
        c.KeyTable[3].AttributeIndex = 2;
        // The byte the tests treat as the buzzer volume: 100 here, 200 in the over-128 row.
        c.DeviceImage[61] = 100;
        writeSettingsFile(path(name), c);
        return name;
    }

    // Gives one --simulate=name for each name and deletes each state file first, so every
    // simulated keyboard starts fresh and appears in the order the names are given.
    static QStringList simulations(std::initializer_list<const char *> names, QDir dir)
    {
        QStringList args;
        for (const char *name : names) {
            QFile::remove(dir.filePath(QLatin1String(name)));
            args << QStringLiteral("--simulate=%1").arg(QLatin1String(name));
        }
        return args;
    }

    // Empty lines are skipped, so the final newline does no harm; a single line that is not a JSON
    // object empties the whole result, and the callers' size checks then fail.
    static QList<QJsonObject> jsonLines(const QByteArray &bytes)
    {
        QList<QJsonObject> lines;
        for (const QByteArray &line : bytes.split('\n')) {
            if (line.isEmpty())
                continue;
            QJsonParseError e;
            const QJsonDocument d = QJsonDocument::fromJson(line, &e);
            if (e.error != QJsonParseError::NoError || !d.isObject())
                return {};  // standard output is JSON lines and nothing else
            lines << d.object();
        }
        return lines;
    }

private slots:
    void initTestCase()
    {
        // The folder and its copy of the data files are shared by every test; tests only add files
        // beside them or overwrite their own.
        QVERIFY(dir.isValid());
        appDir = dir.filePath(QStringLiteral("app"));
        QVERIFY(copyDataFiles(appDir));
    }

    // Changed, then unchanged, then --check: each costs the read-back, and
    // only a change adds its frames and the queries that verify them.
    void sendsOnlyWhatDiffers()
    {
        const QString want = wanted(QStringLiteral("want.txt"));
        const QStringList sim = simulations({"k.txt"}, QDir(dir.path()));
        // verify against the fresh keyboard exits 12 because it differs, and its trace holds the
        // read-back alone, which becomes the baseline every apply must begin with.
        QCOMPARE(run(sim + QStringList{QStringLiteral("--trace"), QStringLiteral("v.txt"), QStringLiteral("verify"), want}), 12);
        const QStringList readBack = sentFrames(QStringLiteral("v.txt"));
        QCOMPARE(readBack.size(), 3 + 40 + 4 + 1);  // start frames, keys, key lock, settings block

        QCOMPARE(run(sim + QStringList{QStringLiteral("--trace"), QStringLiteral("a1.txt"), QStringLiteral("apply"), want}), 0);
        // After the read-back come a key frame and a volume frame, then two queries repeated from
        // the read-back: the key query at offset 2 after the three start frames, and the
        // settings-block query, which verify what was sent.
        const QStringList changes = {QStringLiteral("EA 13 E9 1C 02 F4"), QStringLiteral("E5 42 64"),
                                     readBack[3 + 2], readBack.last()};
        QCOMPARE(sentFrames(QStringLiteral("a1.txt")), readBack + changes);
        QCOMPARE(QString::fromLocal8Bit(out),
                 QStringLiteral("key 3: keyboard \"F3\", file \"Shift+a\"\n"
                                "buzzer volume: keyboard \"64\", file \"100\"\n"
                                "Applied want.txt: changed key 3, buzzer volume (2 places); the keyboard now holds "
                                "what it says.\n"));
        // The key-lock positions that were skipped are told on standard error, so standard output
        // holds only changes and the summary.
        QCOMPARE(QString::fromLocal8Bit(err), QStringLiteral("vx63ctl: not compared and not sent: key-lock positions 5 "
                                                             "and 6 (a keyboard cannot be asked for them).\n"));
        // verify now exits 0, because the state file k.txt kept the change.
        QCOMPARE(run(sim + QStringList{QStringLiteral("verify"), want}), 0);

        QCOMPARE(run(sim + QStringList{QStringLiteral("--trace"), QStringLiteral("a2.txt"), QStringLiteral("apply"), want}), 0);
        // A second apply finds nothing to change and sends only the read-back.
        QCOMPARE(sentFrames(QStringLiteral("a2.txt")), readBack);
        QCOMPARE(out, QByteArray("The keyboard already holds what want.txt says: nothing was sent.\n"));
        // --quiet leaves both streams empty when nothing changes.
        QCOMPARE(run(sim + QStringList{QStringLiteral("--quiet"), QStringLiteral("apply"), want}), 0);
        QCOMPARE(out + err, QByteArray());

        // Kept so the test can show that --check leaves the state file untouched.
        const QByteArray kept = fileBytes(path(QStringLiteral("k.txt")));
        // other.txt differs from the keyboard only in key 3, because the volume is already 100.
        const QString other = wanted(QStringLiteral("other.txt"), 31);
        QCOMPARE(run(sim + QStringList{QStringLiteral("--trace"), QStringLiteral("c.txt"), QStringLiteral("apply"),
                                       QStringLiteral("--check"), other}),
                 0);
        // --check costs the read-back and sends nothing more.
        QCOMPARE(sentFrames(QStringLiteral("c.txt")), readBack);
        QVERIFY2(out.startsWith("key 3: keyboard \"Shift+a\", file \"Shift+") &&
                     out.endsWith("Applying other.txt would change key 3 (1 place); nothing was sent (--check).\n"),
                 out.constData());
        QCOMPARE(fileBytes(path(QStringLiteral("k.txt"))), kept);
    }

    // --each --json: one JSON line per keyboard in list order and nothing
    // else on standard output; one keyboard's refusal is its own.
    void jsonForEachKeyboard()
    {
        const QString want = wanted(QStringLiteral("want.txt"));
        const QStringList sims = simulations({"j1.txt", "j2.txt", "j3.txt"}, QDir(dir.path()));
        // The first keyboard is brought to want.txt beforehand, so its line must say unchanged.
        QCOMPARE(run({sims[0], QStringLiteral("apply"), want}), 0);  // the first holds it already
        const int status = run(sims + QStringList{QStringLiteral("apply"), QStringLiteral("--each"),
                                                  QStringLiteral("--json"), want},
                               [](SimulatedKeyboard &kb) {
                                   // memoryFile tells the three keyboards of one run apart, so
                                   // only the one kept in j2.txt refuses the volume command.
                                   if (kb.memoryFile().endsWith(QLatin1String("j2.txt")))
                                       kb.setReplyRule([](const Report &f) {
                                           return f[0] == 0xE5 && f[1] == 0x42 ? SimulatedKeyboard::Reply::Refuse
                                                                               : SimulatedKeyboard::Reply::Normal;
                                       });
                               });
        // The single refusal makes the run's status 1, while the other two lines still carry
        // status 0.
        QCOMPARE(status, 1);
        const QList<QJsonObject> lines = jsonLines(out);
        QVERIFY2(lines.size() == 3, out.constData());
        const QJsonArray changes = {
            QJsonObject{{"what", "key 3"}, {"keyboard", "F3"}, {"file", "Shift+a"}},
            QJsonObject{{"what", "buzzer volume"}, {"keyboard", "64"}, {"file", "100"}},
        };
        // The whole object is compared, so its keys and values are fixed, among them the 1-based
        // keyboard number and its serial SIM1.
        QCOMPARE(lines[0], QJsonObject({{"keyboard", 1}, {"path", "j1.txt"}, {"serial", "SIM1"}, {"result", "unchanged"},
                                        {"check", false}, {"changes", QJsonArray()}, {"status", 0}, {"error", ""}}));
        QCOMPARE(lines[1]["result"].toString(), QStringLiteral("failed"));
        QCOMPARE(lines[1]["status"].toInt(), 1);
        // The failed keyboard still lists both changes it set out to make.
        QCOMPARE(lines[1]["changes"].toArray(), changes);
        QVERIFY2(lines[1]["error"].toString().contains(QStringLiteral("not acknowledged")),
                 qPrintable(lines[1]["error"].toString()));
        QCOMPARE(lines[2], QJsonObject({{"keyboard", 3}, {"path", "j3.txt"}, {"serial", "SIM3"}, {"result", "changed"},
                                        {"check", false}, {"changes", changes}, {"status", 0}, {"error", ""}}));

        // --check: "changed" that was not sent.
        QCOMPARE(run({sims[1], QStringLiteral("apply"), QStringLiteral("--check"), QStringLiteral("--json"), want}), 0);
        const QList<QJsonObject> checked = jsonLines(out);
        QCOMPARE(checked.size(), 1);
        QCOMPARE(checked[0]["result"].toString(), QStringLiteral("changed"));
        QCOMPARE(checked[0]["check"].toBool(), true);
        QCOMPARE(checked[0]["changes"].toArray().size(), 1);  // the volume its refusal kept out
    }

    // A keyboard that acknowledges a command and keeps nothing: apply says
    // what still differs and fails, as verify would.
    void forgottenChangeFails()
    {
        const QString want = wanted(QStringLiteral("want.txt"));
        const QStringList sim = simulations({"f.txt"}, QDir(dir.path()));
        const int status = run(sim + QStringList{QStringLiteral("apply"), want}, [](SimulatedKeyboard &kb) {
            kb.setReplyRule([](const Report &f) {
                // Forget acknowledges the volume command without keeping it, so the verifying
                // read-back still finds 64.
                return f[0] == 0xE5 && f[1] == 0x42 ? SimulatedKeyboard::Reply::Forget : SimulatedKeyboard::Reply::Normal;
            });
        });
        // Apply gives the same status 12 that verify gives for a keyboard that differs.
        QCOMPARE(status, 12);
        QVERIFY2(out.endsWith("still differs: buzzer volume: keyboard \"64\", file \"100\"\n"), out.constData());
        QVERIFY2(err.contains("after sending, the keyboard still differs from want.txt in 1 place."), err.constData());
    }

    // Every outcome under --json: standard output holds JSON lines and
    // nothing else, one for each keyboard that was chosen, none for a failure
    // before one was; a run that fails before sending sends only queries and
    // leaves the keyboard's memory as it was.
    void everyOutcomeInJson_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("fault");
        QTest::addColumn<int>("status");
        QTest::addColumn<QStringList>("results");  // each line's "result", in order
        // Rows marked readOnly also check that only queries were sent and that x1.txt is unchanged
        // byte for byte.
        QTest::addColumn<bool>("readOnly");
        const QString s1 = QStringLiteral("--simulate=x1.txt"), s2 = QStringLiteral("--simulate=x2.txt");
        // none: no JSON line expected; failed: one line whose result is failed.
        const QStringList none, failed = {QStringLiteral("failed")};
        QTest::newRow("0: changed") << QStringList{s1} << "" << 0 << QStringList{"changed"} << false;
        // held: the keyboard is brought to the file first, so nothing is sent.
        QTest::newRow("0: unchanged") << QStringList{s1} << "held" << 0 << QStringList{"unchanged"} << true;
        QTest::newRow("0: --check") << QStringList{s1, "--check"} << "" << 0 << QStringList{"changed"} << true;
        QTest::newRow("1: read-back falls short") << QStringList{s1} << "withhold" << 1 << failed << true;
        QTest::newRow("2: two keyboards, no --device") << QStringList{s1, s2} << "" << 2 << none << true;
        QTest::newRow("2: --verify is not apply's") << QStringList{s1, "--verify"} << "" << 2 << none << true;
        QTest::newRow("3: --device names none") << QStringList{s1, "--device=9"} << "" << 3 << none << true;
        // --check: a keyboard that is attached after all is not changed.
        QTest::newRow("3: no keyboard on the bus") << QStringList{"--check"} << "" << 3 << none << true;
        QTest::newRow("4: another program has it") << QStringList{s1} << "locked" << 4 << failed << true;
        QTest::newRow("5: no such file") << QStringList{s1} << "missing" << 5 << none << true;
        QTest::newRow("6: the file is a folder") << QStringList{s1} << "folder" << 6 << none << true;
        QTest::newRow("7: volume over 128") << QStringList{s1} << "loud" << 7 << none << true;
        QTest::newRow("7: key layout without --keys-only") << QStringList{s1} << "layout" << 7 << none << true;
        // other.txt holds only an x and a CR LF, so it is no state file: the first keyboard
        // changes and the second fails with 7, which becomes the run's status, and x1.txt is
        // changed.
        QTest::newRow("7: --each, a state file of another kind")
            << QStringList{s1, QStringLiteral("--simulate=other.txt"), "--each"} << "other" << 7
            << QStringList{"changed", "failed"} << false;
        // xt.txt is removed before each row and this row traces elsewhere, so its query check
        // finds no frames and only the memory comparison bites.
        QTest::newRow("8: trace in a missing folder") << QStringList{s1} << "trace" << 8 << failed << true;
        QTest::newRow("9: unplugged while sending") << QStringList{s1} << "unplug" << 9 << failed << false;
        // The program folder is an empty one made on the spot, so no key tables can be loaded.
        QTest::newRow("10: no key tables") << QStringList{s1} << "tables" << 10 << none << true;
        // --simulate-as=reader simulates a card reader, and the row expects status 11 with one
        // failed line.
        QTest::newRow("11: card reader") << QStringList{QStringLiteral("--simulate-as=reader")} << "" << 11 << failed
                                         << true;
        QTest::newRow("12: still differs after sending") << QStringList{s1} << "forget" << 12 << failed << false;
    }
    void everyOutcomeInJson()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, fault);
        QFETCH(int, status);
        QFETCH(QStringList, results);
        QFETCH(bool, readOnly);
        // Each row writes want.txt anew; some faults then swap it for a missing name, a folder, or
        // default.txt given as an absolute path.
        QString file = wanted(QStringLiteral("want.txt"));
        if (fault == QLatin1String("missing"))
            file = QStringLiteral("none.txt");
        if (fault == QLatin1String("folder"))
            file = QStringLiteral("app");
        if (fault == QLatin1String("layout"))
            file = QDir(appDir).filePath(QStringLiteral("default.txt"));
        // loud rewrites want.txt with the volume at 200.
        if (fault == QLatin1String("loud")) {
            Configuration c = parseSettingsFile(fileBytes(path(file)), file);
            c.DeviceImage[61] = 200;
            writeSettingsFile(path(file), c);
        }
        // Removing these gives each row a fresh keyboard, and an older trace cannot pass the query
        // check.
        QFile::remove(path(QStringLiteral("x1.txt")));
        QFile::remove(path(QStringLiteral("xt.txt")));
        if (fault == QLatin1String("held"))
            QCOMPARE(run({args.first(), QStringLiteral("apply"), file}), 0);
        // other.txt is written in every row, but only the --each row names it as a state file.
        QFile other(path(QStringLiteral("other.txt")));
        QVERIFY(other.open(QIODevice::WriteOnly) && other.write("x\r\n") == 3);
        other.close();
        // Taken before the run, so the last comparison shows whether the run left x1.txt as it
        // found it.
        const QByteArray memory = fileBytes(path(QStringLiteral("x1.txt")));
        const QString trace = fault == QLatin1String("trace") ? QStringLiteral("none/xt.txt") : QStringLiteral("xt.txt");

        // fault is captured by value; each simulated keyboard is handed to this callback inside
        // the run.
        const auto prepare = [fault](SimulatedKeyboard &kb) {
            using Reply = SimulatedKeyboard::Reply;
            if (fault == QLatin1String("withhold"))  // key 5's query gets no data
                kb.setReplyRule([](const Report &f) {
                    return f[0] == 0xE5 && f[1] == 0x4B && f[2] == 0x15 ? Reply::WithholdData : Reply::Normal;
                });
            if (fault == QLatin1String("forget"))  // the buzzer volume acknowledged and not kept
                kb.setReplyRule([](const Report &f) { return f[0] == 0xE5 && f[1] == 0x42 ? Reply::Forget : Reply::Normal; });
            if (fault == QLatin1String("unplug"))  // pulled out at the first key sent
                kb.setReplyRule([&kb](const Report &f) {
                    if (f[0] == 0xEA)
                        kb.unplug();
                    return Reply::Normal;
                });
            // The open hook reports failure and fills in a holder; the second argument is left
            // unset and the second function does nothing.
            if (fault == QLatin1String("locked"))
                kb.setOpenLock(
                    [](QString &holder, QString &) {
                        holder = QStringLiteral("vx63-utility (process 77)");
                        return false;
                    },
                    [] {});
        };
        const QStringList line = args + QStringList{QStringLiteral("--trace"), trace, QStringLiteral("apply"),
                                                    QStringLiteral("--json"), file};
        const QString app = fault == QLatin1String("tables") ? dir.filePath(QStringLiteral("no-tables")) : appDir;
        // Creates the no-tables folder, so the tool finds a folder with no key tables in it rather
        // than none at all.
        QDir().mkpath(app);
        const int got = runCtlInProcess(dir.path(), app, line, out, err, prepare);
        // The row with no --simulate uses real devices: when a keyboard is attached the status
        // differs, and the row is skipped rather than failed.
        if (!args.join(u' ').contains(QStringLiteral("--simulate")) && got != status)
            QSKIP("a VX63 keyboard is attached to this machine");
        QVERIFY2(got == status, qPrintable(QString::number(got) + u' ' + QString::fromLocal8Bit(err)));

        // Each line of standard output is one keyboard's JSON result.
        const QList<QJsonObject> lines = jsonLines(out);
        // Counting newlines as well catches blank lines, which jsonLines would otherwise skip
        // unnoticed.
        QVERIFY2(lines.size() == results.size() && out.count('\n') == results.size(), out.constData());
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const QJsonObject &l = lines[i];
            QCOMPARE(l["result"].toString(), results[i]);
            // Lines are numbered from 1, one for each chosen keyboard, in the order the keyboards
            // were given.
            QCOMPARE(l["keyboard"].toInt(), int(i) + 1);
            QCOMPARE(l["check"].toBool(), args.contains(QStringLiteral("--check")));
            const bool ok = results[i] != QLatin1String("failed");
            // A success line has status 0 and an empty error; a failed line carries the run's
            // status.
            QCOMPARE(l["status"].toInt(), ok ? 0 : status);
            QCOMPARE(l["error"].toString().isEmpty(), ok);
            if (!ok)  // the message, as standard error tells it
                QVERIFY2(err.contains(l["error"].toString().toLocal8Bit()), err.constData());
        }
        if (status != 0)
            QVERIFY(!err.isEmpty());
        if (fault == QLatin1String("forget")) {
            QCOMPARE(lines[0]["changes"].toArray().size(), 2);
            QVERIFY2(err.contains("vx63ctl: still differs: buzzer volume: keyboard \"64\", file \"100\"\n"), err.constData());
        }
        if (fault == QLatin1String("locked"))  // a window's sentence, in lower case after "vx63ctl: "
            QVERIFY2(err.startsWith("vx63ctl: the simulated VX63 keyboard"), err.constData());
        if (fault == QLatin1String("layout"))
            QVERIFY2(err.contains("To apply its keys and key-lock positions alone, add --keys-only"), err.constData());
        // What was left out is told where a keyboard was read, and not where none was chosen.
        if (fault == QLatin1String("withhold") || fault == QLatin1String("forget"))
            QVERIFY2(err.contains("not compared"), err.constData());
        // Where no keyboard was chosen, none was read, so nothing may be reported as left out.
        if (results.isEmpty())
            QVERIFY2(!err.contains("not compared"), err.constData());

        // Rows that change the keyboard stop here.
        if (!readOnly)
            return;
        // Nothing but start frames and queries (keys, key lock, settings block) went out,
        // and the keyboard kept its memory.
        static const QRegularExpression query(QStringLiteral("^(E5 45|E5 4B|E5 4C|E7 63)"));
        for (const QString &frame : sentFrames(QStringLiteral("xt.txt")))
            QVERIFY2(query.match(frame).hasMatch(), qPrintable(frame));
        QCOMPARE(fileBytes(path(QStringLiteral("x1.txt"))), memory);
    }

    // A keyboard whose memory could not be kept on a full disk: the change is
    // a failure in words and in JSON, and the state file is as it was.
    void fullDiskFails()
    {
        // Where no folder that can be filled is available, the test is skipped.
        FullFolder full;
        if (!full.isValid())
            QSKIP(NoFullFolder);
        const QString want = wanted(QStringLiteral("want.txt"));
        const QString state = full.filePath(QStringLiteral("k.txt"));
        // The state file is written before fill(), so it is the run's write of the keyboard's
        // memory that meets the full disk.
        writeSettingsFile(state, fresh());
        const QByteArray before = fileBytes(state);
        full.fill();
        // 8 is also the status of a trace file that cannot be written.
        QCOMPARE(run({QStringLiteral("--simulate=") + state, QStringLiteral("apply"), QStringLiteral("--json"), want}), 8);
        const QList<QJsonObject> lines = jsonLines(out);
        QCOMPARE(lines.size(), 1);
        QCOMPARE(lines[0]["result"].toString(), QStringLiteral("failed"));
        QCOMPARE(lines[0]["status"].toInt(), 8);
        QVERIFY2(lines[0]["error"].toString().contains(diskFullText()),
                 qPrintable(lines[0]["error"].toString()));
        // A failed write must leave the earlier state file whole.
        QCOMPARE(fileBytes(state), before);
    }

    // On a terminal the progress line is cleared before a change is told, so
    // the two never share a line.
    void progressGivesWayToChanges()
    {
        const QString want = wanted(QStringLiteral("want.txt"));
        const QStringList sim = simulations({"p.txt"}, QDir(dir.path()));
        QByteArray screen;  // standard output and error as a terminal shows them, in order
        CtlConsole console;
        // progress makes the tool act as on a terminal and draw its progress line with CR.
        console.progress = true;
        console.out = [&screen](const QByteArray &b) {
            screen += b;
            return QString();
        };
        console.err = [&screen](const QString &t) { screen += t.toLocal8Bit(); };
        QCOMPARE(runCtlInProcess(dir.path(), appDir, sim + QStringList{QStringLiteral("apply"), want}, console), 0);
        // change must be above 0, so something precedes the first change, and that something must
        // end with the sequence clearedProgressLine gives.
        const qsizetype change = screen.indexOf("key 3: keyboard");
        QVERIFY2(change > 0, screen.constData());
        QVERIFY2(screen.mid(0, change).endsWith(clearedProgressLine().toLatin1()), screen.constData());
        QVERIFY(screen.contains("\rApplying ["));
    }

    // --keys-only takes a key layout and leaves the settings alone.
    void keysOnly()
    {
        // default.txt is a key layout, which plain apply refuses with status 7, as the layout row
        // shows.
        const QString layout = QDir(appDir).filePath(QStringLiteral("default.txt"));
        const QStringList sim = simulations({"ko.txt"}, QDir(dir.path()));
        QCOMPARE(run(sim + QStringList{QStringLiteral("apply"), QStringLiteral("--keys-only"), wanted(QStringLiteral("want.txt"))}), 0);
        // Only key 3 is reported, because --keys-only leaves want.txt's volume unapplied.
        QVERIFY2(out.startsWith("key 3: keyboard \"F3\", file \"Shift+a\"\nApplied"), out.constData());
        QCOMPARE(run(sim + QStringList{QStringLiteral("apply"), QStringLiteral("--keys-only"), layout}), 0);
        // Applying default.txt turns key 3 back, and standard error names the card-reader and beep
        // settings as left out.
        QVERIFY2(out.startsWith("key 3: keyboard \"Shift+a\", file \"F3\"\nApplied"), out.constData());
        QVERIFY2(err.contains("and the card-reader and beep settings (--keys-only)"), err.constData());
    }
};

// Runs every private slot as a test without a GUI application object.
QTEST_GUILESS_MAIN(TestCtlApply)
#include "tst_ctlapply.moc"
