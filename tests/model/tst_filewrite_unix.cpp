// Checked atomic writes on POSIX systems: what replaces a file (its mode, a
// link), what is left when a write fails or a signal ends the program in the
// middle of one. The signal cases run this test program again as a child (see
// main) and kill it. What every system shares is in tst_filewrite.cpp.
#include "FullFolder.h"
#include "SimFixture.h"
#include "model/FileError.h"
#include "model/FileWrite.h"
#include "FileWriteTestFiles.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Big enough that writing it takes a while, so a signal lands in the middle.
constexpr qsizetype SlowWriteBytes = 192 * 1024 * 1024;

// The child's side. "hold FILE [ignore-hup]": makes FILE, guards it and waits
// to be killed. "write named|nameless FILE": writes SlowWriteBytes over FILE.
int child(const QStringList &args)
{
    if (args.value(0) == QLatin1String("hold")) {
        if (args.value(2) == QLatin1String("ignore-hup"))
            std::signal(SIGHUP, SIG_IGN);
        QFile f(args.value(1));
        if (!f.open(QIODevice::WriteOnly))
            return 3;
        f.close();
        const TemporaryFileGuard guard(args.value(1));
        std::printf(guard.active() ? "ready\n" : "not guarded\n");
        std::fflush(stdout);
        QThread::sleep(30);
        return 0;
    }
    if (args.value(0) == QLatin1String("write")) {
        const QByteArray bytes(SlowWriteBytes, 'n');
        std::printf("writing\n");
        std::fflush(stdout);
        try {
            writeBy(args.value(1) == QLatin1String("named"), args.value(2), bytes);
        } catch (const FileError &e) {
            std::fprintf(stderr, "%s\n", qPrintable(e.message()));
            return 1;
        }
        return 0;
    }
    return 2;
}

struct Child {
    explicit Child(const QStringList &args)
    {
        process.start(QCoreApplication::applicationFilePath(), QStringList{QStringLiteral("--child")} + args);
    }
    ~Child()
    {
        if (process.state() != QProcess::NotRunning) {
            ::kill(pid_t(process.processId()), SIGKILL);
            process.waitForFinished(5000);
        }
    }
    bool waitForLine(const QByteArray &line)
    {
        QElapsedTimer clock;
        clock.start();
        while (!process.canReadLine() && clock.elapsed() < 10000)
            process.waitForReadyRead(100);
        return process.readLine().trimmed() == line;
    }
    void signal(int sig) { ::kill(pid_t(process.processId()), sig); }
    // True when the child ended by a signal, not by returning.
    bool killed()
    {
        process.waitForFinished(30000);
        return process.state() == QProcess::NotRunning && process.exitStatus() == QProcess::CrashExit;
    }
    QProcess process;
};

}  // namespace

class TestFileWrite : public QObject {
    Q_OBJECT

private slots:
    // The new content replaces the old whole; the file keeps its mode, a link
    // stays a link and its file is replaced; nothing is left beside them.
    void replaces_data()
    {
        QTest::addColumn<bool>("named");
        QTest::addColumn<QString>("kind");
        for (bool named : {false, true}) {
            const char *way = named ? "named temporary: " : "nameless temporary: ";
            for (const char *kind : {"new file", "existing file", "through a link", "through a dangling link"})
                QTest::newRow(qPrintable(QLatin1String(way) + QLatin1String(kind))) << named << QString::fromLatin1(kind);
        }
    }
    void replaces()
    {
        QFETCH(bool, named);
        QFETCH(QString, kind);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("out.txt")), link = dir.filePath(QStringLiteral("link.txt"));
        QString path = file;
        if (kind == QLatin1String("existing file") || kind == QLatin1String("through a link")) {
            put(file, OldContent);
            QVERIFY(QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
        }
        if (kind.startsWith(QLatin1String("through"))) {
            QVERIFY(QFile::link(file, link));
            path = link;
        }
        const QByteArray bytes = QByteArray("new\r\n").repeated(1000);
        writeBy(named, path, bytes);
        QCOMPARE(fileBytes(file), bytes);
        struct stat st {};
        QCOMPARE(::stat(QFile::encodeName(file).constData(), &st), 0);
        if (kind == QLatin1String("existing file") || kind == QLatin1String("through a link")) {
            QCOMPARE(st.st_mode & 0777, mode_t(0640));
        } else {
            const mode_t mask = ::umask(0);
            ::umask(mask);
            QCOMPARE(st.st_mode & 0777, mode_t(0666 & ~mask));
        }
        QCOMPARE(QFileInfo(link).isSymLink(), kind.startsWith(QLatin1String("through")));
        QStringList expected{QStringLiteral("out.txt")};
        if (kind.startsWith(QLatin1String("through")))
            expected.prepend(QStringLiteral("link.txt"));
        QCOMPARE(entries(dir.path()), expected);
    }

    // A write that fails leaves the earlier file byte for byte and nothing beside it.
    void failureLeavesTheEarlierFile_data()
    {
        QTest::addColumn<bool>("named");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        for (bool named : {false, true}) {
            const char *way = named ? "named temporary: " : "nameless temporary: ";
            QTest::newRow(qPrintable(QLatin1String(way) + QLatin1String("full disk")))
                << named << "full" << "could not be saved (No space left on device)";
            QTest::newRow(qPrintable(QLatin1String(way) + QLatin1String("link to itself")))
                << named << "loop" << "cannot be written (Too many levels of symbolic links)";
            QTest::newRow(qPrintable(QLatin1String(way) + QLatin1String("folder missing")))
                << named << "missing" << "cannot be written (No such file or directory)";
        }
    }
    void failureLeavesTheEarlierFile()
    {
        QFETCH(bool, named);
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        FullFolder full;
        QTemporaryDir dir;
        QString folder = dir.path(), path = dir.filePath(QStringLiteral("out.txt"));
        QStringList before;
        if (kind == QLatin1String("full")) {
            if (!full.isValid())
                QSKIP(NoFullFolder);
            folder = full.path();
            path = full.filePath(QStringLiteral("out.txt"));
            put(path, OldContent);
            full.fill();
        } else if (kind == QLatin1String("loop")) {
            QVERIFY(QFile::link(path, path));
        } else {
            path = dir.filePath(QStringLiteral("none/out.txt"));
        }
        before = kind == QLatin1String("full") ? full.entries() : entries(folder);
        try {
            writeBy(named, path, QByteArray(256 * 1024, 'x'));
            QFAIL("the write should have failed");
        } catch (const FileError &e) {
            QCOMPARE(e.file(), path);
            QCOMPARE(e.message(), path + QStringLiteral(": ") + reason);
        }
        QCOMPARE(kind == QLatin1String("full") ? full.entries() : entries(folder), before);
        if (kind == QLatin1String("full"))
            QCOMPARE(fileBytes(path), OldContent);
        if (kind == QLatin1String("loop"))
            QVERIFY(QFileInfo(path).isSymLink());
    }

    // A guarded file goes when SIGINT or SIGTERM ends the program, which then
    // ends by that signal; a signal the program ignores changes nothing.
    void guardOnSignal_data()
    {
        QTest::addColumn<int>("sig");
        QTest::addColumn<bool>("ignoreHangUp");
        QTest::addColumn<bool>("removed");
        QTest::newRow("SIGTERM") << int(SIGTERM) << false << true;
        QTest::newRow("SIGINT") << int(SIGINT) << false << true;
        QTest::newRow("SIGHUP") << int(SIGHUP) << false << true;
        QTest::newRow("SIGHUP ignored (nohup)") << int(SIGHUP) << true << false;
    }
    void guardOnSignal()
    {
        QFETCH(int, sig);
        QFETCH(bool, ignoreHangUp);
        QFETCH(bool, removed);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("out.txt.AbC123"));
        QStringList args{QStringLiteral("hold"), file};
        if (ignoreHangUp)
            args << QStringLiteral("ignore-hup");
        Child c(args);
        QVERIFY(c.waitForLine("ready"));
        c.signal(sig);
        if (removed) {
            QVERIFY(c.killed());
        } else {
            QVERIFY(!c.process.waitForFinished(300));
        }
        QCOMPARE(QFileInfo::exists(file), !removed);
    }

    // SIGTERM in the middle of a slow write: the old file stays whole (or the
    // new one is whole, when the write got there first) and no temporary file
    // is left. The named way is killed once its temporary file is seen, so the
    // handler must remove it; the nameless way at moments drawn at random.
    void sigtermInTheMiddleOfAWrite_data()
    {
        QTest::addColumn<bool>("named");
        QTest::newRow("named temporary") << true;
        QTest::newRow("nameless temporary") << false;
    }
    void sigtermInTheMiddleOfAWrite()
    {
        QFETCH(bool, named);
        for (int round = 0; round < (named ? 2 : 4); ++round) {
            QTemporaryDir dir;
            const QString path = dir.filePath(QStringLiteral("out.txt"));
            put(path, OldContent);
            Child c({QStringLiteral("write"), named ? QStringLiteral("named") : QStringLiteral("nameless"), path});
            QVERIFY(c.waitForLine("writing"));
            if (named) {
                QElapsedTimer clock;
                clock.start();
                while (entries(dir.path()).size() < 2 && clock.elapsed() < 10000)
                    QThread::usleep(200);
                QCOMPARE(entries(dir.path()).size(), 2);  // the temporary file is there
            } else {
                QThread::msleep(QRandomGenerator::global()->bounded(1, 120));
            }
            c.signal(SIGTERM);
            const bool killed = c.killed();
            QCOMPARE(entries(dir.path()), QStringList{QStringLiteral("out.txt")});
            const QByteArray now = fileBytes(path);
            if (killed && named)
                QCOMPARE(now, OldContent);
            else
                QVERIFY(now == OldContent || now == QByteArray(SlowWriteBytes, 'n'));
        }
    }
};

int main(int argc, char *argv[])
{
    if (argc >= 2 && std::strcmp(argv[1], "--child") == 0) {
        QCoreApplication app(argc, argv);
        return child(QCoreApplication::arguments().mid(2));
    }
    QCoreApplication app(argc, argv);
    TestFileWrite test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_filewrite_unix.moc"
