/*
 * Runs the built command-line tool in child processes against files written into one scratch
 * folder, and checks exit statuses, messages and the frames counted in the simulated keyboard's
 * trace. initTestCase must run first: it loads the key tables and writes the shared settings, key
 * layout, JSON, legends and odd files. Later cases refer to those files by bare name, which works
 * because run sets the child's working folder to that scratch folder. readmeRecipe instead pulls
 * shell lines out of README.md, runs them in a folder of its own, and compares the settings files
 * they leave. Every case reads the last run's streams from the out and err members.
 */
#include "CtlRunner.h"
#include "SimFixture.h"
#include "formats/JsonLayout.h"
#include "model/ConfigurationFiles.h"
#include "model/KeyTables.h"
#include "model/SettingsImage.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

// Where one vx63ctl command meets another, a file or the user: every kind of
// file against every command, the README's own recipe, settings blocks that
// would silence a keyboard, and the command line's slips.
class TestCtlSeams : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    // Loaded once in initTestCase and used to build the JSON layouts that several cases write.
    KeyTables tables;
    // Passed to finishCtlProcess on every run; each check reads the last run's streams from them.
    QByteArray out, err;

    QString path(const QString &name) const { return dir.filePath(name); }
    static QString tool() { return ctlTool(); }

    // The child works in dir, so relative names such as settings.txt mean the files initTestCase
    // put there. An empty env leaves the child the parent's environment. A non-empty stdinFrom
    // names a file in dir that becomes the child's standard input.
    int run(const QStringList &args, const QString &stdinFrom = {}, const QProcessEnvironment &env = {})
    {
        QProcess p;
        // Written here as well as in `tst_ctllegends.cpp`, but this run has no display removed.
        p.setWorkingDirectory(dir.path());
        if (!env.isEmpty())
            p.setProcessEnvironment(env);
        if (!stdinFrom.isEmpty())
            p.setStandardInputFile(path(stdinFrom));
        p.start(tool(), args);
        return finishCtlProcess(p, out, err);
    }

    // Truncates, so a case that rewrites a name gets exactly these bytes and nothing left over
    // from before.
    void put(const QString &name, const QByteArray &bytes)
    {
        QFile f(path(name));
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }

    // default.txt's keys and a settings block a keyboard really holds.
    static Configuration shop()
    {
        // Built fresh on each call, so callers can change their copy freely and compare results
        // against a new one.
        Configuration c;
        loadDefaultConfiguration(dataDir(), c);
        c.DeviceImage[49] = 0x07;  // tracks 1 to 3 on
        c.DeviceImage[60] = 64;
        c.DeviceImage[61] = 64;
        return c;
    }

private slots:
    // Qt Test runs this before any other slot, so every file written here exists for all later
    // cases.
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        loadKeyTables(dataDir(), tables);
        // Checked before anything is written, so a missing build fails once with this message
        // instead of every case failing on exit codes.
        QVERIFY2(QFile::exists(tool()), "build vx63ctl first");
        const Configuration c = shop();
        writeSettingsFile(path(QStringLiteral("settings.txt")), c);
        QFile::copy(QDir(dataDir()).filePath(QStringLiteral("default.txt")), path(QStringLiteral("keys.txt")));
        // layout.json carries the settings block along with the keys; keys.json is written with
        // false, and the data rows treat it as a JSON layout without settings.
        put(QStringLiteral("layout.json"), layoutJson(tables, c));
        put(QStringLiteral("keys.json"), layoutJson(tables, c, false));
        // Named as keys.txt's companion, with an empty keys object, so it is sound JSON of the
        // legends kind rather than a broken file.
        put(QStringLiteral("keys.txt.legends.json"), "{\"format\": \"vx63-legends\", \"version\": 1, \"keys\": {}}");
        // Plain text with a CR LF ending, a file of no kind the tool knows.
        put(QStringLiteral("notes.txt"), "Lane 4 keyboard\r\n");
        put(QStringLiteral("other.json"), "{\"lanes\": 4}");
        // Zero bytes, for the empty-file row.
        put(QStringLiteral("nothing.txt"), "");
    }

    // Each kind of file against each command that takes a file: what it
    // takes, and for what it refuses, the message names the kind.
    void fileKinds_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QList<int>>("statuses");  // program, verify, apply, show, diff, legends, import-json
        QTest::addColumn<QString>("kind");         // what a refusal calls it
        // Reading a row: settings.txt passes every command except import-json, so its last status
        // is 7.
        QTest::newRow("settings file") << "settings.txt" << QList<int>{0, 0, 0, 0, 0, 0, 7} << "is a settings file";
        QTest::newRow("key layout") << "keys.txt" << QList<int>{7, 7, 7, 0, 0, 0, 7} << "is a key layout";
        // Only a JSON layout with settings passes import-json; keys.json, without them, gets 7
        // there like the other kinds.
        QTest::newRow("JSON layout") << "layout.json" << QList<int>{7, 7, 7, 0, 0, 0, 0} << "is a JSON layout";
        QTest::newRow("JSON layout, no settings") << "keys.json" << QList<int>{7, 7, 7, 0, 0, 0, 7}
                                                  << "is a JSON layout";
        QTest::newRow("legends file") << "keys.txt.legends.json" << QList<int>{7, 7, 7, 7, 7, 7, 7}
                                      << "is a legends file";
        QTest::newRow("text") << "notes.txt" << QList<int>{7, 7, 7, 7, 7, 7, 7} << "is a file of another kind";
        QTest::newRow("other JSON") << "other.json" << QList<int>{7, 7, 7, 7, 7, 7, 7} << "is JSON of another kind";
        QTest::newRow("empty") << "nothing.txt" << QList<int>{7, 7, 7, 7, 7, 7, 7} << "is an empty file";
    }
    void fileKinds()
    {
        QFETCH(QString, file);
        QFETCH(QList<int>, statuses);
        QFETCH(QString, kind);
        const QString pdf = path(QStringLiteral("sheet.pdf"));
        // In the same order as the statuses column. diff gets the file twice so it has two names,
        // and legends writes sheet.pdf.
        const QList<QStringList> commands = {
            {QStringLiteral("--simulate"), QStringLiteral("program"), file},
            {QStringLiteral("--simulate"), QStringLiteral("verify"), file},
            {QStringLiteral("--simulate"), QStringLiteral("apply"), file},
            {QStringLiteral("show"), file},
            {QStringLiteral("diff"), file, file},
            {QStringLiteral("legends"), file, QStringLiteral("-o"), pdf},
            {QStringLiteral("import-json"), file},
        };
        // All seven commands run for one file; the first mismatch ends the row, and the message
        // names the status, the command and its standard error.
        for (qsizetype i = 0; i < commands.size(); ++i) {
            const int status = run(commands[i]);
            const QString what = commands[i].join(u' ') + QStringLiteral(": ") + QString::fromLocal8Bit(err);
            QVERIFY2(status == statuses[i], qPrintable(QString::number(status) + QStringLiteral(" from ") + what));
            // A refusal says what the file is, unless the JSON itself is what was wrong.
            const bool jsonFault = commands[i][0] == QLatin1String("import-json") && file.endsWith(QLatin1String(".json"));
            if (status == 7 && !jsonFault)
                QVERIFY2(err.contains(kind.toLocal8Bit()), qPrintable(what));
        }
    }

    // README.md's integrator recipe, run as it stands there: it starts from the
    // shop's settings file and leaves every keyboard's card reader and beeps
    // as the shop has them; the apply transcript after it says what apply prints.
    void readmeRecipe()
    {
#if defined(Q_OS_WIN)
        QSKIP("the recipe is a POSIX shell session; scripts/cross-check.sh runs its command lines with the "
              "Windows build and compares them with Linux's");
#endif
        // VX63_SOURCE_DIR is joined to the name as a string literal, so the README is read from
        // the source tree, not the build folder.
        QFile readme(QStringLiteral(VX63_SOURCE_DIR "/README.md"));
        QVERIFY(readme.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(readme.readAll());
        // The recipe is the first fenced block that starts with build/vx63ctl --simulate= and
        // mentions import-json; [^`]* keeps the match inside that one block.
        const QRegularExpression block(QStringLiteral("```\\n(build/vx63ctl --simulate=[^`]*import-json[^`]*)```"));
        const QRegularExpressionMatch m = block.match(text);
        QVERIFY2(m.hasMatch(), "the recipe is not in README.md");
        // A folder of the recipe's own, so its files do not mix with dir's.
        QTemporaryDir work;
        QStringList ran;
        // Each line runs in a fresh shell, so no shell state carries from one line to the next;
        // files pass between lines only through the scratch folder.
        for (QString line : m.captured(1).split(u'\n', Qt::SkipEmptyParts)) {
            // A comment line in the block marks the reader's hand edit, which is done here on
            // layout.json instead of being run.
            if (line.startsWith(u'#')) {
                // The edit the reader makes by hand: key 12 becomes Shift+a.
                QFile json(work.filePath(QStringLiteral("layout.json")));
                QVERIFY(json.open(QIODevice::ReadWrite));
                QString j = QString::fromUtf8(json.readAll());
                // Captures key 12's text up to its label and the text between label and attribute,
                // so the replacement keeps those parts and changes only the two quoted values on
                // that one line.
                const QRegularExpression key12(QStringLiteral("(\\{\"key\": 12,[^\\n]*\"label\": )\"[^\"]*\"(, \"attribute\": )\"[^\"]*\""));
                QVERIFY(key12.match(j).hasMatch());
                j.replace(key12, QStringLiteral("\\1\"a\"\\2\"Shift\""));
                // Emptied before writing, since the edited text may be shorter than what was read.
                json.resize(0);
                json.write(j.toUtf8());
                continue;
            }
            // Drops a trailing comment that starts with two spaces and #, so only the command
            // reaches the shell.
            line = line.section(QStringLiteral("  #"), 0, 0).trimmed();
            // The scratch folder first: the tool's own path may lie under /tmp too.
            line.replace(QStringLiteral("/tmp/"), work.path() + u'/').replace(QStringLiteral("build/vx63ctl"), tool());
            QProcess sh;
            sh.setWorkingDirectory(work.path());
            sh.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), line});
            QVERIFY(sh.waitForFinished(60000));
            const int status = sh.exitCode();
            // diff tells the change it finds with 12.
            const int expected = line.contains(QLatin1String(" diff ")) ? 12 : 0;
            QVERIFY2(status == expected, qPrintable(line + u'\n' + QString::fromLocal8Bit(sh.readAllStandardError())));
            // Only the diff line's output is fixed: key 12 is Tab in the shop's file and Shift+a
            // after the hand edit.
            if (expected == 12)
                QCOMPARE(sh.readAllStandardOutput(), QByteArray("key 12: shop.txt \"Tab\", layout.txt \"Shift+a\"\n"));
            ran << line;
        }
        // At least six lines must have run, so a recipe cut short here fails with the lines that
        // did run.
        QVERIFY2(ran.size() >= 6, qPrintable(ran.join(u'\n')));

        // Then the apply transcript, in order: each "$ " line run, and what it
        // prints (both streams, as a terminal shows them) is the text below it.
        const QRegularExpression transcript(QStringLiteral("```\\n(\\$ build/vx63ctl [^`]*apply[^`]*)```"));
        // The transcript block starts with a "$ build/vx63ctl" line and mentions apply.
        const QRegularExpressionMatch t = transcript.match(text);
        QVERIFY2(t.hasMatch(), "the apply transcript is not in README.md");
        // /tmp/ becomes the scratch path in the commands and in the expected output alike, so
        // printed paths still match.
        const QString scratch = work.path() + u'/';
        QString command, shown;
        int applied = 0;
        // Runs the pending command with both streams merged, as a terminal interleaves them, and
        // compares all of it with the lines gathered under it. Before the first "$ " line there is
        // nothing to run.
        const auto runShown = [&] {
            if (command.isEmpty())
                return;
            QProcess sh;
            sh.setWorkingDirectory(work.path());
            sh.setProcessChannelMode(QProcess::MergedChannels);
            sh.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), command});
            QVERIFY(sh.waitForFinished(60000));
            QCOMPARE(sh.exitCode(), 0);
            QCOMPARE(QString::fromLocal8Bit(sh.readAll()), shown);
            ++applied;
        };
        // A "$ " line runs the previous command against its gathered text and then starts the next
        // command; any other line is expected output.
        for (const QString &line : t.captured(1).split(u'\n', Qt::SkipEmptyParts)) {
            if (line.startsWith(QLatin1String("$ "))) {
                runShown();
                // A failed QCOMPARE inside the lambda returns only from the lambda, so the loop
                // asks whether the test has failed and stops.
                if (QTest::currentTestFailed())
                    return;
                command = line.mid(2).replace(QStringLiteral("/tmp/"), scratch).replace(QStringLiteral("build/vx63ctl"), tool());
                shown.clear();
            } else {
                // QString(line) makes a copy, since line is const and replace changes the string
                // in place.
                shown += QString(line).replace(QStringLiteral("/tmp/"), scratch) + u'\n';
            }
        }
        // The last command has no "$ " line after it, so it runs here.
        runShown();
        // The transcript must hold exactly three commands.
        QCOMPARE(applied, 3);

        // The shop's own block must not be silent, and each keyboard file the recipe wrote must
        // keep the shop's values in the low three bits of byte 49 and in both volume bytes.
        const Configuration kept = readSettingsFile(work.filePath(QStringLiteral("shop.txt")));
        QVERIFY(!settingsBlockSilent(kept.DeviceImage));
        for (const char *keyboard : {"a.txt", "b.txt"}) {
            const Configuration now = readSettingsFile(work.filePath(QLatin1String(keyboard)));
            // & 0x07 compares only bits 0 to 2, the ones shop() sets; the other bits of byte 49
            // may differ.
            QCOMPARE(now.DeviceImage[49] & 0x07, kept.DeviceImage[49] & 0x07);
            QCOMPARE(now.DeviceImage[BuzzerVolumeImageByte], kept.DeviceImage[BuzzerVolumeImageByte]);
            QCOMPARE(now.DeviceImage[KeyBeepVolumeImageByte], kept.DeviceImage[KeyBeepVolumeImageByte]);
        }
    }

    // What would silence a keyboard or cannot come from a window is refused
    // before anything is sent, with the ways out; said so, it is sent.
    void settingsBlockGuards_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("says");
        QTest::addColumn<int>("frames");  // sent to the keyboard: 3 to start, then the command's
        // Reading the frames column: a full program expects 3 + 60 = 63 frames, a keys-only one 3
        // + 46 = 49, and a refused row 0.
        QTest::newRow("empty block") << QStringList{"program", "empty.txt"} << 7 << "--allow-empty-settings" << 0;
        QTest::newRow("empty block, meant") << QStringList{"program", "--allow-empty-settings", "empty.txt"} << 0
                                            << "" << 3 + 60;
        QTest::newRow("key layout, keys only") << QStringList{"program", "--keys-only", "keys.txt"} << 0 << "" << 3 + 46;
        QTest::newRow("settings file, keys only") << QStringList{"program", "--keys-only", "settings.txt"} << 0 << ""
                                                  << 3 + 46;
        QTest::newRow("volume 200") << QStringList{"program", "loud.txt"} << 7
                                    << "the buzzer volume is 200, and volumes run from 0 to 128" << 0;
        // The same volume check applies when the block comes from JSON, not only from a settings
        // file.
        QTest::newRow("volume 200 from JSON") << QStringList{"import-json", "loud.json"} << 7
                                              << "the buzzer volume is 200, and volumes run from 0 to 128" << 0;
        QTest::newRow("JSON without settings") << QStringList{"import-json", "keys.json"} << 7 << "--settings-from" << 0;
        // --settings-from supplies the block keys.json lacks. Writing to out.txt sends nothing to
        // the keyboard, hence 0 frames, and the test then compares out.txt's block with shop()'s.
        QTest::newRow("JSON without settings, taken from a file")
            << QStringList{"import-json", "--settings-from", "settings.txt", "keys.json", "-o", "out.txt"} << 0 << ""
            << 0;
        // --keys-only and --allow-empty-settings together are refused with status 2, and the
        // message says which one to leave out.
        QTest::newRow("keys only and empty") << QStringList{"program", "--keys-only", "--allow-empty-settings", "keys.txt"}
                                             << 2 << "leave out --allow-empty-settings" << 0;
    }
    void settingsBlockGuards()
    {
        QFETCH(QStringList, args);
        QFETCH(int, status);
        QFETCH(QString, says);
        QFETCH(int, frames);
        // empty.txt, loud.txt and loud.json are rewritten for every row from a fresh shop(). empty
        // zeroes the whole block; loud sets the buzzer volume to 200, past the 128 the message
        // names.
        Configuration empty = shop();
        empty.DeviceImage.fill(0);
        writeSettingsFile(path(QStringLiteral("empty.txt")), empty);
        Configuration loud = shop();
        loud.DeviceImage[BuzzerVolumeImageByte] = 200;
        writeSettingsFile(path(QStringLiteral("loud.txt")), loud);
        put(QStringLiteral("loud.json"), layoutJson(tables, loud));
        const QString trace = path(QStringLiteral("trace.txt"));
        QFile::remove(trace);
        // The trace is removed first, so a run that writes none counts 0 rather than an earlier
        // row's frames.
        QCOMPARE(run(QStringList{QStringLiteral("--simulate"), QStringLiteral("--trace"), trace} + args), status);
        // An empty says is found in any err, so rows that succeed pass this check whatever is
        // printed.
        QVERIFY2(err.contains(says.toLocal8Bit()), err.constData());
        int sent = 0;
        QFile t(trace);
        if (t.open(QIODevice::ReadOnly)) {
            const QList<QByteArray> lines = t.readAll().split('\n');
            // Each trace line holding " out " counts as one frame sent, e.g. 63 for a full
            // program.
            for (const QByteArray &l : lines)
                sent += l.contains(" out ") ? 1 : 0;
        }
        QCOMPARE(sent, frames);
        // Only the row that writes out.txt checks that the block came over from settings.txt
        // unchanged.
        if (args.contains(QStringLiteral("out.txt")))
            QCOMPARE(readSettingsFile(path(QStringLiteral("out.txt"))).DeviceImage, shop().DeviceImage);
    }

    // The command line's slips are told with the way out; what the other
    // commands take, every command takes.
    void commandLine_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("stdinFrom");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("says");  // in standard error, or standard output when 0
        QTest::newRow("a slip of a command") << QStringList{"programm", "settings.txt"} << "" << 2
                                             << "there is no command \"programm\"; did you mean \"program\"? Run";
        QTest::newRow("a slip of an option") << QStringList{"program", "--verfy", "settings.txt"} << "" << 2
                                             << "did you mean \"--verify\"?";
        // The message shows the = form the state file must take.
        QTest::newRow("state file after a space") << QStringList{"--simulate", "state.txt", "list"} << "" << 2
                                                  << "--simulate=state.txt";
        QTest::newRow("state file is the settings file")
            << QStringList{"--simulate=settings.txt", "program", "settings.txt"} << "" << 2
            << "settings.txt is also the simulated keyboard's state file";
        // The state file and the -o file are the same path spelled differently, and the tool still
        // refuses.
        QTest::newRow("read over the state file") << QStringList{"--simulate=settings.txt", "read", "-o", "./settings.txt"}
                                                  << "" << 2 << "is also the simulated keyboard's state file";
        // Option values may follow after a space as well as after =.
        QTest::newRow("a value after a space") << QStringList{"legends", "--insert", "14", "--pitch", "19.05",
                                                              "settings.txt", "-o", "s.pdf"}
                                               << "" << 0 << "Wrote the legend sheet";
        // layout.json becomes standard input through stdinFrom; as the status is 0, the text is
        // looked for on standard output.
        QTest::newRow("JSON on standard input") << QStringList{"import-json", "-"} << "layout.json" << 0 << "False\r\n";
        QTest::newRow("version") << QStringList{"--version"} << "" << 0
                                 << "vx63ctl " VX63_VERSION " (settings files and keyboard frames of VX63 Utility 1.26)\n";
        QTest::newRow("one file too many") << QStringList{"show", "settings.txt", "keys.txt"} << "" << 2
                                           << "show takes one file name, not 2 (\"settings.txt\", \"keys.txt\")";
        QTest::newRow("a word after --version") << QStringList{"--version", "extra"} << "" << 2
                                                << "--version shows the version alone; leave out \"extra\"";
        QTest::newRow("-o with no name") << QStringList{"read", "-o"} << "" << 2 << "vx63ctl: -o needs a file name. Run";
        // An = with nothing after it is refused with a message naming the three kinds of value
        // --device takes.
        QTest::newRow("an empty value after =") << QStringList{"--simulate", "read", "--device="} << "" << 2
                                                << "--device= needs an index, a path or a serial number";
        QTest::newRow("-o elsewhere") << QStringList{"version", "--output=x.txt"} << "" << 2
                                      << "-o belongs to \"read\", \"import-json\" and \"legends\" only";
        QTest::newRow("--each elsewhere") << QStringList{"show", "--each", "settings.txt"} << "" << 2
                                          << "--each belongs to \"program\", \"verify\" and \"apply\" only";
        // --each with a single simulated keyboard still prints the count line.
        QTest::newRow("one keyboard counted") << QStringList{"--simulate", "program", "--each", "settings.txt"} << ""
                                              << 0 << "\n1 keyboard: 1 programmed, 0 failed\n";
        // huge.json carries a label of 900 * 1024 letters; commandLine also checks that the
        // message quoting it stays under 600 bytes.
        QTest::newRow("a huge label in JSON") << QStringList{"import-json", "huge.json"} << "" << 7
                                              << "no key code has the label \"AAAA";
    }
    void commandLine()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, stdinFrom);
        QFETCH(int, status);
        QFETCH(QString, says);
        // Rewritten on every row from shop()'s layout, with F1's label replaced by 921600 letters
        // A.
        QByteArray json = layoutJson(tables, shop());
        json.replace("\"label\": \"F1\"", "\"label\": \"" + QByteArray(900 * 1024, 'A') + '"');
        put(QStringLiteral("huge.json"), json);
        QCOMPARE(run(args, stdinFrom), status);
        // With an expected status of 0 the text is looked for on standard output, otherwise on
        // standard error; a failed check shows at most 600 bytes of the two together.
        QVERIFY2((status == 0 ? out : err).contains(says.toLocal8Bit()), (out + err).left(600).constData());
        // Messages stay short, whatever they quote.
        QVERIFY2(err.size() < 600, err.left(600).constData());
        // No row may change settings.txt: its size must still match shop()'s file as initTestCase
        // wrote it, which catches the rows that aim a write at it.
        QCOMPARE(QFileInfo(path(QStringLiteral("settings.txt"))).size(), settingsFileBytes(shop()).size());
    }

    // The legend sheet needs fonts, not a session: no word from Qt about a
    // missing runtime folder (cron, sudo, CI).
    void legendsWithoutRuntimeFolder()
    {
        // The parent's environment minus XDG_RUNTIME_DIR; run uses it because it is not empty.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
        QCOMPARE(run({QStringLiteral("--quiet"), QStringLiteral("legends"), QStringLiteral("settings.txt"),
                      QStringLiteral("-o"), QStringLiteral("s.pdf")},
                     {}, env),
                 0);
        // Even with --quiet, any Qt warning would land on standard error, so it must stay empty.
        QCOMPARE(err, QByteArray());
    }

    // --quiet: read says nothing but the data.
    void quietRead()
    {
        // Reads the simulated keyboard into r.txt, with a state file of the tool's own choosing.
        QCOMPARE(run({QStringLiteral("--simulate"), QStringLiteral("--quiet"), QStringLiteral("read"), QStringLiteral("-o"),
                      QStringLiteral("r.txt")}),
                 0);
        QCOMPARE(err, QByteArray());
        QCOMPARE(out, QByteArray());
    }
};

// The test process itself starts no GUI application object.
QTEST_GUILESS_MAIN(TestCtlSeams)
#include "tst_ctlseams.moc"
