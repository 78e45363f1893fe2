// "vx63ctl legends": the legend sheet made by the built tool, with no display
// and no widgets, and what it says about bad files and sizes.

#include "CtlRunner.h"
#include "SimFixture.h"
#include "model/ConfigurationFiles.h"
#include "model/Legends.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

// Runs the built tool's legends command in a child process and checks its exit status, its two
// captured streams and the PDF it writes. Every case shares one scratch folder, so each case
// rewrites the files it depends on before it runs.
class TestCtlLegends : public QObject {
    Q_OBJECT

private:
    // dir holds the settings files and sheets the cases make. runtimeDir is handed to the child as
    // XDG_RUNTIME_DIR, so the child has a runtime folder of its own. QTemporaryDir removes both
    // folders when the test object is destroyed.
    QTemporaryDir dir, runtimeDir;
    // Passed to finishCtlProcess on every run; the checks that follow read the last run's streams
    // from them.
    QByteArray out, err;

    QString path(const QString &name) const { return dir.filePath(name); }
    QString tool() const { return ctlTool(); }

    // Runs the tool as from a terminal without a display.
    int run(const QStringList &args)
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // With these three removed, the child cannot reach a display server and picks its Qt
        // platform on its own, as from a bare terminal. A test run inside a desktop session would
        // otherwise hide any need for a display.
        for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            env.remove(QLatin1String(name));
        // A login session has one; without it Qt warns on standard error.
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeDir.path());
        p.setProcessEnvironment(env);
        p.start(tool(), args);
        return finishCtlProcess(p, out, err);
    }

    // Writes the default configuration as the settings file name in dir and sets up its companion
    // legends file. A null json leaves no companion; any other bytes are written as they are, even
    // malformed or oversized ones, which the refusal rows need. Returns the settings file's path.
    QString settingsWithLegends(const QString &name, const QByteArray &json)
    {
        Configuration c;
        loadDefaultConfiguration(dataDir(), c);
        writeSettingsFile(path(name), c);
        // Removed first because rows reuse the same name, and a companion left by an earlier row
        // would otherwise be read.
        QFile::remove(legendsFilePath(path(name)));
        // isNull, not isEmpty: QByteArray() means no companion, while a non-null empty array would
        // still create an empty file.
        if (!json.isNull()) {
            QFile f(legendsFilePath(path(name)));
            if (f.open(QIODevice::WriteOnly))
                f.write(json);
        }
        return path(name);
    }

private slots:
    // Each row gives the companion JSON, extra options placed before the settings file, and text
    // the tool must print on standard output. Two keys get legends, so those rows expect 2 of 40;
    // with no companion none are counted.
    void makesTheSheet_data()
    {
        QTest::addColumn<QByteArray>("json");  // null: no companion file
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("said");
        Legends legends;
        legends.keys[1] = QStringLiteral("TOTAL");
        // An accented letter and an embedded line break, so the sheet must carry text beyond ASCII
        // and across lines.
        legends.keys[2] = QStringLiteral("Café\nnoir");
        QTest::newRow("with legends") << legendsJson(legends) << QStringList() << "2 of 40 keys";
        QTest::newRow("no companion: captions") << QByteArray() << QStringList() << "0 of 40 keys";
        // Sizes the tool accepts: an insert of 12 under a pitch of 18.
        QTest::newRow("sizes given") << legendsJson(legends) << QStringList{"--insert=12", "--pitch=18"}
                                     << "2 of 40 keys";
    }

    void makesTheSheet()
    {
        QFETCH(QByteArray, json);
        QFETCH(QStringList, options);
        QFETCH(QString, said);
        // Every row uses the same name, so settingsWithLegends overwrites the previous row's
        // files.
        const QString settings = settingsWithLegends(QStringLiteral("shop"), json);
        const QString pdf = path(QStringLiteral("sheet.pdf"));
        // Removed so the header check below can only pass on a file this run wrote.
        QFile::remove(pdf);

        // Options come between the command word and the settings file, and -o comes after the
        // file, so both positions are exercised.
        QCOMPARE(run(QStringList{"legends"} + options + QStringList{settings, "-o", pdf}), 0);

        QVERIFY2(QString::fromLocal8Bit(out).contains(said), out.constData());
        // A clean run writes nothing at all on standard error, so a Qt warning about a missing
        // display or runtime folder fails here too.
        QVERIFY2(err.isEmpty(), err.constData());
        QFile f(pdf);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // Every PDF opens with %PDF-, so five bytes show the output is a PDF without parsing it.
        QCOMPARE(f.read(5), QByteArray("%PDF-"));
    }

    // refuses replaces the word SETTINGS in args with the path of a settings file it writes. Each
    // row gives the expected exit status and a fragment of the error message. Most rows aim -o at
    // refused.pdf, which the test then checks was never made.
    void refuses_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("said");
        const QString pdf = path(QStringLiteral("refused.pdf"));
        QTest::newRow("no -o") << QStringList{"legends", "SETTINGS"} << QByteArray() << 2 << "needs -o";
        QTest::newRow("insert wider than the pitch")
            << QStringList{"legends", "--insert=20", "SETTINGS", "-o", pdf} << QByteArray() << 2 << "vx63ctl: the insert size";
        QTest::newRow("pitch not a number")
            << QStringList{"legends", "--pitch=wide", "SETTINGS", "-o", pdf} << QByteArray() << 2 << "millimetres";
        // A path in dir that nothing creates, so the tool meets a missing file rather than a bad
        // one.
        QTest::newRow("no such file") << QStringList{"legends", path(QStringLiteral("none")), "-o", pdf}
                                      << QByteArray() << 5 << "does not exist";
        // The settings file itself is sound, so the message must name the broken .legends.json
        // companion.
        QTest::newRow("malformed companion") << QStringList{"legends", "SETTINGS", "-o", pdf}
                                             << QByteArray("{not json") << 7 << ".legends.json";
        // 1024 * 1024 + 1 = 1048577 spaces; the tool must refuse to read the companion with status
        // 6 rather than try to parse it.
        QTest::newRow("companion too large to read")
            << QStringList{"legends", "SETTINGS", "-o", pdf} << QByteArray(1024 * 1024 + 1, ' ') << 6 << "larger than";
        // - as the file name means standard input; legends refuses it and asks for a file given by
        // name.
        QTest::newRow("standard input") << QStringList{"legends", "-", "-o", pdf} << QByteArray() << 2 << "by name";
        // The folder "no folder" does not exist in dir, so writing the PDF fails and the message
        // quotes the path.
        QTest::newRow("unwritable sheet")
            << QStringList{"legends", "SETTINGS", "-o", path(QStringLiteral("no folder/sheet.pdf"))} << QByteArray()
            << 8 << "no folder";
        // --pitch given to another command is refused, and the message names the command it
        // belongs to.
        QTest::newRow("--pitch elsewhere") << QStringList{"version", "--pitch=19"} << QByteArray() << 2
                                           << "belong to \"legends\"";
    }

    void refuses()
    {
        QFETCH(QStringList, args);
        QFETCH(QByteArray, json);
        QFETCH(int, status);
        QFETCH(QString, said);
        // Written for every row, with the row's companion bytes or none, so rows that name
        // SETTINGS reach the check they aim at instead of failing on a missing file.
        const QString settings = settingsWithLegends(QStringLiteral("refused"), json);
        args.replaceInStrings(QStringLiteral("SETTINGS"), settings);

        QCOMPARE(run(args), status);
        // Refusals are reported on standard error; a failed check prints the whole of it.
        QVERIFY2(QString::fromLocal8Bit(err).contains(said), err.constData());
        // No refusal may leave a sheet at the path most rows give to -o.
        QVERIFY(!QFile::exists(path(QStringLiteral("refused.pdf"))));
    }

    // vx63ctl loads no GUI library; the helper it hands "legends" on to draws
    // the sheet with QtGui, and neither links widgets.
    void linksNoWidgets()
    {
#if defined(Q_OS_LINUX)
        // Reads a built binary from dataDir whole. If it cannot be opened, it returns an empty
        // array, which the next check turns into a failure instead of a pass with nothing
        // searched.
        auto bytesOf = [](const QString &name) {
            QFile binary(QDir(dataDir()).filePath(name));
            return binary.open(QIODevice::ReadOnly) ? binary.readAll() : QByteArray();
        };
        const QByteArray tool = bytesOf(QStringLiteral("vx63ctl")), sheet = bytesOf(QStringLiteral("vx63ctl-sheet"));
        QVERIFY(!tool.isEmpty() && !sheet.isEmpty());
        // A shared library a binary links is named in its bytes: the tool must not name QtGui, and
        // the sheet helper must.
        QVERIFY(!tool.contains("libQt6Gui.so"));
        QVERIFY(sheet.contains("libQt6Gui.so"));
        // Neither binary may name the widgets or print support libraries.
        for (const QByteArray &b : {tool, sheet}) {
            QVERIFY(!b.contains("libQt6Widgets.so"));
            QVERIFY(!b.contains("libQt6PrintSupport.so"));
        }
#else
        QSKIP("checked on Linux");
#endif
    }
};

// The test process itself runs with a non-GUI application object, so it needs no display either.
QTEST_GUILESS_MAIN(TestCtlLegends)
#include "tst_ctllegends.moc"
