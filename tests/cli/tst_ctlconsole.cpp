// vx63ctl's standard streams and command line, run as a user runs it: file
// names beyond ASCII reach the commands and come back whole in what they print,
// standard output and standard error carry the same bytes into a file on every
// system, and paths are shown as the system writes them (backslashes and drive
// letters on Windows).

#include "CtlRunner.h"
#include "SimFixture.h"
#include "model/ConfigurationFiles.h"
#include "model/KeyTables.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#if defined(Q_OS_WIN)
#include <windows.h>
#endif

class TestCtlConsole : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir;
    QByteArray out, err;

    QString path(const QString &name) const { return dir.filePath(name); }
    static QByteArray native(const QString &path) { return QDir::toNativeSeparators(path).toUtf8(); }

    // Runs the built tool in the temporary folder. `outFile`, `errFile`: files
    // standard output and standard error go to (then read into out and err),
    // else pipes.
    int run(const QStringList &args, const QString &outFile = {}, const QString &errFile = {})
    {
        QProcess p;
        p.setWorkingDirectory(dir.path());
        if (!outFile.isEmpty())
            p.setStandardOutputFile(path(outFile));
        if (!errFile.isEmpty())
            p.setStandardErrorFile(path(errFile));
        p.start(ctlTool(), args);
        if (!p.waitForFinished(60000)) {
            p.kill();
            p.waitForFinished();
            return -1;
        }
        out = outFile.isEmpty() ? p.readAllStandardOutput() : fileBytes(path(outFile));
        err = errFile.isEmpty() ? p.readAllStandardError() : fileBytes(path(errFile));
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    }

    static QByteArray fileBytes(const QString &name)
    {
        QFile f(name);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(unreadable)");
    }

    bool copyInto(const QString &from, const QString &to)
    {
        QDir(dir.path()).mkpath(QFileInfo(path(to)).path());
        QFile::remove(path(to));
        return QFile::copy(path(from), path(to));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        QVERIFY2(QFile::exists(ctlTool()), "build vx63ctl first");
        // cfg.txt: default.txt's keys; other.txt: key 12 sends F1.
        Configuration c;
        loadDefaultConfiguration(dataDir(), c);
        writeSettingsFile(path(QStringLiteral("cfg.txt")), c);
        KeyTables tables;
        loadKeyTables(dataDir(), tables);
        c.KeyTable[12].IsStringKey = false;
        c.KeyTable[12].MakeIndex = qint16(findLabelIndex(tables, QStringLiteral("F1")));
        c.KeyTable[12].AttributeIndex = 0;
        writeSettingsFile(path(QStringLiteral("other.txt")), c);
    }

    // A file named beyond ASCII is opened, and named as given, byte for byte
    // in UTF-8, on standard output and standard error.
    void namesBeyondAscii_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("German") << QStringLiteral("Kasse-Größe.txt");
        QTest::newRow("Chinese") << QStringLiteral("收银台.txt");
        QTest::newRow("in a folder") << QStringLiteral("Läden/收银台 2.txt");
    }
    void namesBeyondAscii()
    {
        QFETCH(QString, name);
        QVERIFY(copyInto(QStringLiteral("cfg.txt"), name));

        QCOMPARE(run({QStringLiteral("show"), QStringLiteral("cfg.txt")}), 0);
        const QByteArray shown = out;
        QCOMPARE(run({QStringLiteral("show"), name}), 0);
        QCOMPARE(out, shown);
        QCOMPARE(err, QByteArray());

        QCOMPARE(run({QStringLiteral("diff"), name, QStringLiteral("other.txt")}, QStringLiteral("out.txt"),
                     QStringLiteral("err.txt")),
                 12);
        QVERIFY2(out.startsWith("key 12: " + native(name) + " \""), out.constData());
        QVERIFY2(out.contains("\", other.txt \"F1\"\n"), out.constData());
        QCOMPARE(err, "vx63ctl: " + native(name) + " and other.txt differ in 1 place.\n");

        const QString missing = QStringLiteral("nicht-") + name;
        QCOMPARE(run({QStringLiteral("show"), missing}, {}, QStringLiteral("err.txt")), 5);
        QCOMPARE(err, "vx63ctl: the settings file " + native(missing) + " does not exist. Check its name and folder.\n");
    }

    // Into a file, standard output carries what the command wrote: a settings
    // file with its CR LF line ends, as -o writes it; standard error carries
    // messages with LF line ends.
    void bytesIntoFiles()
    {
        QFile::remove(path(QStringLiteral("s.txt")));
        QCOMPARE(run({QStringLiteral("--simulate=s.txt"), QStringLiteral("read"), QStringLiteral("-o"),
                      QStringLiteral("r.txt")}),
                 0);
        const QByteArray written = fileBytes(path(QStringLiteral("r.txt")));
        QVERIFY(written.count("\r\n") > 40);
        QCOMPARE(written.count("\r\n"), written.count('\n'));

        QCOMPARE(run({QStringLiteral("--simulate=s.txt"), QStringLiteral("read")}, QStringLiteral("out.txt"),
                     QStringLiteral("err.txt")),
                 0);
        QCOMPARE(out, written);
        QCOMPARE(err, QByteArray("vx63ctl: key-lock positions 5 and 6 cannot be read back; the file gives them "
                                 "default.txt's.\n"));

        // JSON goes into a file as through a pipe: LF line ends, nothing added.
        QCOMPARE(run({QStringLiteral("show"), QStringLiteral("--json"), QStringLiteral("cfg.txt")}), 0);
        const QByteArray piped = out;
        QCOMPARE(run({QStringLiteral("show"), QStringLiteral("--json"), QStringLiteral("cfg.txt")},
                     QStringLiteral("out.txt")),
                 0);
        QCOMPARE(out, piped);
        QVERIFY2(out.startsWith('{') && out.endsWith("}\n") && !out.contains('\r'), out.left(200).constData());
    }

    // --help's "Files:" names this copy's folders as the system writes them.
    void helpNamesNativeFolders()
    {
        QCOMPARE(run({QStringLiteral("--help")}), 0);
        const qsizetype files = out.indexOf("\nFiles:\n");
        QVERIFY2(files >= 0, out.constData());
        const QByteArray section = out.mid(files);
        const QString toolFolder = QFileInfo(ctlTool()).absolutePath();
        QVERIFY2(section.contains(native(toolFolder)), section.constData());
#if defined(Q_OS_WIN)
        QVERIFY2(!section.contains('/'), section.constData());
        QVERIFY2(QRegularExpression(QStringLiteral("looked for in [A-Z]:\\\\")).match(QString::fromUtf8(section)).hasMatch(),
                 section.constData());
#endif
    }

    // A state file's path as list shows it; --device takes it so, or as given.
    void listNamesNativePaths()
    {
        QDir(dir.path()).mkpath(QStringLiteral("sim"));
        const QString given = QStringLiteral("sim/s.txt");
        QCOMPARE(run({QStringLiteral("--simulate=") + given, QStringLiteral("list")}), 0);
        QVERIFY2(out.contains("\n  path       " + native(given) + "\n"), out.constData());
        for (const QString &device : {given, QDir::toNativeSeparators(given)}) {
            QCOMPARE(run({QStringLiteral("--simulate=") + given, QStringLiteral("--device"), device,
                          QStringLiteral("version")}),
                     0);
        }
        QCOMPARE(run({QStringLiteral("--simulate=") + given, QStringLiteral("--device"), QStringLiteral("sim/t.txt"),
                      QStringLiteral("version")}),
                 3);
        QVERIFY2(err.contains("(attached: 1 (" + native(given) + ", serial SIM1))"), err.constData());
    }

    // Messages name the files they are about as the system writes paths.
    void messagesNameNativePaths_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("named");  // a path the message holds, in the system's form
        QTest::newRow("missing settings file") << QStringList{"show", "no-folder/none.txt"} << 5
                                               << QDir::toNativeSeparators(QStringLiteral("no-folder/none.txt"));
        QTest::newRow("state file's folder missing")
            << QStringList{"--simulate=no-folder/s.txt", "version"} << 8
            << QDir::toNativeSeparators(QStringLiteral("no-folder/s.txt"));
        QTest::newRow("state file's folder named absolutely")
            << QStringList{"--simulate=no-folder/s.txt", "version"} << 8
            << QDir::toNativeSeparators(path(QStringLiteral("no-folder")));
    }
    void messagesNameNativePaths()
    {
        QFETCH(QStringList, args);
        QFETCH(int, status);
        QFETCH(QString, named);
        QCOMPARE(run(args), status);
        QVERIFY2(err.contains(named.toUtf8()), err.constData());
#if defined(Q_OS_WIN)
        QVERIFY2(!err.contains('/'), err.constData());
#endif
    }

    // "legends" is handed on to vx63ctl-sheet beside the tool, with names
    // beyond ASCII intact.
    void legendsHandedOn()
    {
        const QString name = QStringLiteral("收银台.txt"), pdf = QStringLiteral("Größe.pdf");
        QVERIFY(copyInto(QStringLiteral("cfg.txt"), name));
        QFile::remove(path(pdf));
        QCOMPARE(run({QStringLiteral("legends"), name, QStringLiteral("-o"), pdf}), 0);
        QVERIFY2(out.contains(native(name) + " to " + native(pdf)), out.constData());
        QCOMPARE(fileBytes(path(pdf)).left(5), QByteArray("%PDF-"));
    }

    // Standard output that can no longer be written (a pipe nobody reads):
    // the command fails with status 8 and says why.
    void standardOutputGone()
    {
#if defined(Q_OS_WIN)
        if (GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version"))
            QSKIP("Wine lets the write to a pipe whose reader is gone succeed: not testable here");
        QProcess p;
        p.setWorkingDirectory(dir.path());
        p.start(ctlTool(), {QStringLiteral("--simulate"), QStringLiteral("read")});
        QVERIFY(p.waitForStarted());
        p.closeReadChannel(QProcess::StandardOutput);  // before the read-back is done
        QVERIFY(p.waitForFinished(60000));
        const QByteArray said = p.readAllStandardError();
        QCOMPARE(p.exitCode(), 8);
        QVERIFY2(said.contains("vx63ctl: standard output could not be written ("), said.constData());
#else
        QSKIP("on Linux, tst_vx63ctl's failedWrites (/dev/full, a closed descriptor)");
#endif
    }
};

QTEST_GUILESS_MAIN(TestCtlConsole)
#include "tst_ctlconsole.moc"
