// The one-program lock on Windows: real second processes (this test run again
// as a holder, and the built vx63ctl), a holder killed while it holds, paths
// that differ only in case, and lock places that cannot be used.
#include "hid/DeviceLock.h"
#include "wiring/DriverStack.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <windows.h>

#include <cstdio>
#include <memory>

namespace {

// A keyboard's command collection as hidapi names it.
const QByteArray HidPath("\\\\?\\hid#vid_076c&pid_0102&mi_01&col02#7&1a2b3c4d&0&0001#{4d1e55b2-f16f-11cf-88cb-001111000030}");

QByteArray contentsOf(const QString &file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(cannot be read)");
}

QString holderName(qint64 pid)
{
    return QStringLiteral("tst_devicelock_win (process %1)").arg(pid);
}

// This test program run again with --hold: it takes the lock of `path` and
// holds it until its standard input closes.
class Holder {
public:
    Holder(const QString &folder, const QByteArray &path)
    {
        m_process.start(QCoreApplication::applicationFilePath(),
                        {QStringLiteral("--hold"), folder, QString::fromUtf8(path)});
        if (m_process.waitForStarted(10000) && m_process.waitForReadyRead(10000))
            m_said = m_process.readLine().trimmed();
    }
    ~Holder()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(10000);
        }
    }
    QByteArray said() const { return m_said; }
    qint64 pid() const { return m_process.processId(); }
    bool letGo()
    {
        m_process.closeWriteChannel();
        return m_process.waitForFinished(10000) && m_process.exitCode() == 0;
    }
    // TerminateProcess: nothing of the holder's own runs.
    bool kill()
    {
        m_process.kill();
        return m_process.waitForFinished(10000);
    }

private:
    QProcess m_process;
    QByteArray m_said;
};

int hold(const QString &folder, const QByteArray &path)
{
    DeviceLock::setFolderForTests(folder);
    DeviceLock lock;
    QString why;
    const bool taken = lock.acquire(path, &why) == DeviceLock::Outcome::Taken;
    std::printf("%s\n", taken ? "taken" : qPrintable(QStringLiteral("not taken: ") + why));
    std::fflush(stdout);
    while (std::fgetc(stdin) != EOF) {
    }
    return taken ? 0 : 1;
}

} // namespace

class TestDeviceLockWin : public QObject {
    Q_OBJECT

private:
    QTemporaryDir lockDir;
    QTemporaryDir dir;

private slots:
    void initTestCase() { DeviceLock::setFolderForTests(lockDir.path()); }

    // Another program is told the holder's program and process; the name is
    // there from the moment the lock is taken and goes with the lock.
    void anotherProgramIsToldTheHolder()
    {
        Holder holder(lockDir.path(), HidPath);
        QCOMPARE(holder.said(), QByteArray("taken"));
        DeviceLock second;
        QString why;
        QCOMPARE(second.acquire(HidPath, &why), DeviceLock::Outcome::Held);
        QCOMPARE(why, holderName(holder.pid()));
        QVERIFY(!second.holds(HidPath));
        QVERIFY(holder.letGo());
        QCOMPARE(contentsOf(DeviceLock::fileFor(HidPath)), QByteArray());
        QCOMPARE(second.acquire(HidPath, &why), DeviceLock::Outcome::Taken);
        QVERIFY(second.holds(HidPath));
        QCOMPARE(contentsOf(DeviceLock::fileFor(HidPath)), holderName(GetCurrentProcessId()).toUtf8());

        // And the other way round: the holder in the other process is refused, told who has it.
        Holder refused(lockDir.path(), HidPath);
        QCOMPARE(refused.said(), "not taken: " + holderName(GetCurrentProcessId()).toUtf8());
        second.release();
        QCOMPARE(contentsOf(DeviceLock::fileFor(HidPath)), QByteArray());
    }

    // The system lets go of a killed holder's lock. The name it leaves behind
    // is never told, since its process has ended.
    void killedHolderFreesIt()
    {
        const QByteArray path("C:/simulated/killed.txt");
        Holder holder(lockDir.path(), path);
        QCOMPARE(holder.said(), QByteArray("taken"));
        const qint64 killed = holder.pid();
        QVERIFY(holder.kill());
        QCOMPARE(contentsOf(DeviceLock::fileFor(path)), holderName(killed).toUtf8());
        DeviceLock first, second;
        QString why;
        QCOMPARE(first.acquire(path, &why), DeviceLock::Outcome::Taken);
        QCOMPARE(second.acquire(path, &why), DeviceLock::Outcome::Held);
        QCOMPARE(why, holderName(GetCurrentProcessId()));

        // As if the killed holder's name were still there when a new holder had
        // just taken the lock.
        QFile stale(DeviceLock::fileFor(path));
        QVERIFY(stale.open(QIODevice::WriteOnly | QIODevice::Truncate));
        stale.write(holderName(killed).toUtf8());
        stale.close();
        QCOMPARE(second.acquire(path, &why), DeviceLock::Outcome::Held);
        QCOMPARE(why, QStringLiteral("another program"));
    }

    void caseDoesNotMatter_data()
    {
        QTest::addColumn<QByteArray>("first");
        QTest::addColumn<QByteArray>("second");
        QTest::addColumn<bool>("same");
        QTest::newRow("HID path") << HidPath << HidPath.toUpper() << true;
        QTest::newRow("state file") << QByteArray("C:/Users/Kim/State.txt") << QByteArray("c:/users/kim/STATE.TXT") << true;
        QTest::newRow("letters beyond ASCII") << QString::fromUtf8("C:/Kassen/Überzug-é.txt").toUtf8()
                                              << QString::fromUtf8("C:/kassen/üBERZUG-É.TXT").toUtf8() << true;
        QTest::newRow("another collection") << HidPath << QByteArray(HidPath).replace("col02", "col03") << false;
        QTest::newRow("ß is not SS") << QString::fromUtf8("C:/Maß.txt").toUtf8() << QByteArray("C:/MASS.txt") << false;
    }

    // Windows' paths ignore case: two spellings of one path are one lock.
    void caseDoesNotMatter()
    {
        QFETCH(QByteArray, first);
        QFETCH(QByteArray, second);
        QFETCH(bool, same);
        QCOMPARE(DeviceLock::fileFor(first) == DeviceLock::fileFor(second), same);
        DeviceLock a, b;
        QString why;
        QCOMPARE(a.acquire(first), DeviceLock::Outcome::Taken);
        QCOMPARE(b.acquire(second, &why), same ? DeviceLock::Outcome::Held : DeviceLock::Outcome::Taken);
        if (same)
            QCOMPARE(why, holderName(GetCurrentProcessId()));
    }

    void unusable_data()
    {
        QTest::addColumn<QString>("place");
        QTest::newRow("a folder where the lock file lies") << "folder";
        QTest::newRow("a lock file another program opened for itself alone") << "unshared";
        QTest::newRow("a file where the lock folder would be") << "no folder";
        QTest::newRow("a symbolic link where the lock file lies") << "link";
    }

    // Nothing is taken, and the text says what is wrong with the lock's place.
    void unusable()
    {
        QFETCH(QString, place);
        const QByteArray path = "C:/simulated/" + place.toUtf8() + ".txt";
        const QString file = DeviceLock::fileFor(path);
        const QString shown = QDir::toNativeSeparators(file);
        QString expected;
        HANDLE keep = INVALID_HANDLE_VALUE;
        auto closeKept = qScopeGuard([&] {
            if (keep != INVALID_HANDLE_VALUE)
                CloseHandle(keep);
            DeviceLock::setFolderForTests(lockDir.path());
        });
        if (place == QLatin1String("folder")) {
            QVERIFY(QDir().mkdir(file));
            expected = QStringLiteral("its lock file %1 is not a plain file: have it removed and try again").arg(shown);
        } else if (place == QLatin1String("unshared")) {
            keep = CreateFileW(shown.toStdWString().c_str(), GENERIC_READ, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
            QVERIFY(keep != INVALID_HANDLE_VALUE);
            expected = QStringLiteral("its lock file %1 cannot be opened (%2)").arg(shown, qt_error_string(ERROR_SHARING_VIOLATION));
        } else if (place == QLatin1String("no folder")) {
            const QString blocker = dir.filePath(QStringLiteral("blocker"));
            QFile f(blocker);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.close();
            DeviceLock::setFolderForTests(blocker + QStringLiteral("/locks"));
            expected = QStringLiteral("its lock folder %1 cannot be made")
                           .arg(QDir::toNativeSeparators(blocker + QStringLiteral("/locks")));
        } else {
            const QString target = dir.filePath(QStringLiteral("target"));
            QFile t(target);
            QVERIFY(t.open(QIODevice::WriteOnly));
            t.write("kept");
            t.close();
            CreateSymbolicLinkW(shown.toStdWString().c_str(), QDir::toNativeSeparators(target).toStdWString().c_str(),
                                SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE);
            const DWORD attributes = GetFileAttributesW(shown.toStdWString().c_str());
            if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_REPARSE_POINT))
                QSKIP("no symbolic link could be made here (Wine makes none; Windows needs the privilege or "
                      "developer mode)");
            expected = QStringLiteral("its lock file %1 is a link (a reparse point), and a lock is never taken "
                                      "through one: have it removed and try again")
                           .arg(shown);
        }
        DeviceLock lock;
        QString why;
        QCOMPARE(lock.acquire(path, &why), DeviceLock::Outcome::Unusable);
        QCOMPARE(why, expected);
        QVERIFY(!lock.holds(path));
    }

    // vx63ctl run twice at once on one simulated keyboard's state file, by
    // two spellings of its name: the second exits 4 naming the first, as on
    // Linux; once the first is killed the keyboard is free.
    void vx63ctlTwiceOnOneStateFile()
    {
        DeviceLock::setFolderForTests({});  // the place vx63ctl uses
        auto back = qScopeGuard([&] { DeviceLock::setFolderForTests(lockDir.path()); });
        const QString ctl = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("vx63ctl.exe"));
        QVERIFY2(QFile::exists(ctl), "build vx63ctl first");
        const QString state = QDir::toNativeSeparators(dir.filePath(QStringLiteral("Shared State.txt")));
        QProcess holder;
        holder.start(ctl, {QStringLiteral("--simulate=") + state, QStringLiteral("--simulate-report-ms=1000"),
                           QStringLiteral("read"), QStringLiteral("-o"), dir.filePath(QStringLiteral("held.txt"))});
        QVERIFY(holder.waitForStarted(10000));
        auto stop = qScopeGuard([&] {
            holder.kill();
            holder.waitForFinished(10000);
        });
        const QString inUse = QStringLiteral("is in use by vx63ctl (process %1)").arg(holder.processId());
        // Waits for its name in a lock file, then this process meets its lock too.
        const QByteArray written = "vx63ctl (process " + QByteArray::number(holder.processId()) + ')';
        bool named = false;
        for (int i = 0; i < 200 && !named; ++i) {
            QTest::qWait(50);
            const QDir locks(DeviceLock::folder());
            for (const QString &name : locks.entryList({QStringLiteral("vx63-*.lock")}, QDir::Files))
                named = named || contentsOf(locks.filePath(name)) == written;
        }
        QVERIFY2(named, "vx63ctl never named itself in a lock file");
        DriverStack probe({true, state, {}, {}, {}, {}}, QCoreApplication::applicationDirPath());
        QCOMPARE(probe.driver().open(0x076C, 0x0102), 0);
        QVERIFY2(probe.driver().openProblem().contains(inUse), qPrintable(probe.driver().openProblem()));

        QProcess second;
        second.start(ctl, {QStringLiteral("--simulate=") + state.toUpper(), QStringLiteral("read"), QStringLiteral("-o"),
                           dir.filePath(QStringLiteral("second.txt"))});
        QVERIFY(second.waitForFinished(60000));
        const QString said = QString::fromLocal8Bit(second.readAllStandardError());
        QCOMPARE(second.exitCode(), 4);
        QVERIFY2(said.contains(inUse), qPrintable(said));
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("second.txt"))));

        holder.kill();
        QVERIFY(holder.waitForFinished(10000));
        QProcess third;
        third.start(ctl, {QStringLiteral("--simulate=") + state, QStringLiteral("--quiet"), QStringLiteral("read"),
                          QStringLiteral("-o"), dir.filePath(QStringLiteral("third.txt"))});
        QVERIFY(third.waitForFinished(60000));
        QVERIFY2(third.exitCode() == 0, third.readAllStandardError().constData());
        QVERIFY(QFile::exists(dir.filePath(QStringLiteral("third.txt"))));
    }
};

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc == 4 && QByteArray(argv[1]) == "--hold")
        return hold(QString::fromLocal8Bit(argv[2]), QByteArray(argv[3]));
    TestDeviceLockWin test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_devicelock_win.moc"
