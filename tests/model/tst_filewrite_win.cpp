// Checked atomic writes on Windows: what a replacement keeps of the file it
// replaces, a read-only file refused, devices and pipes written directly, and
// the console's control events, which must leave no temporary file behind.
// The events a program can send (Ctrl+C, Ctrl+Break) go to this test program
// run again as a child (see main) on a console of its own: the child sends the
// event to its console, which hands it to the child's handlers on a thread of
// their own as a key press would. The events no program can send (the console
// closed, logoff, shutdown) are handed to the handler directly.
#include "SimFixture.h"
#include "SystemTexts.h"
#include "model/FileError.h"
#include "model/FileWrite.h"
#include "model/FileWrite_win.h"
#include "FileWriteTestFiles.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <cstdio>
#include <cstring>
#include <thread>

namespace {

// Big enough that writing it takes a while, so an event lands in the middle.
constexpr qsizetype SlowWriteBytes = 192 * 1024 * 1024;
// How the system's own handler ends a program on a console event; Wine's
// ends it with 0.
constexpr DWORD ControlCExit = 0xC000013A;  // STATUS_CONTROL_C_EXIT

std::wstring native(const QString &path) { return QDir::toNativeSeparators(path).toStdWString(); }

QString systemText(DWORD error)
{
    wchar_t *text = nullptr;
    const DWORD n = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                       FORMAT_MESSAGE_IGNORE_INSERTS,
                                   nullptr, error, 0, reinterpret_cast<wchar_t *>(&text), 0, nullptr);
    const QString s = QString::fromWCharArray(text, int(n)).trimmed();
    LocalFree(text);
    return s;
}

// What the child returns when no event ended it, and when it could not send one.
constexpr int NotEnded = 4, CannotSend = 5;

// Sends `event` to this process's console; on failure ends the program with
// CannotSend, the system's error on stderr.
void sendToOwnConsole(DWORD event)
{
    if (GenerateConsoleCtrlEvent(event, 0))
        return;
    std::fprintf(stderr, "%lu\n", GetLastError());
    std::fflush(stderr);
    ExitProcess(CannotSend);
}

// The child's side, on a console of its own. "hold EVENT FILE": makes FILE,
// guards it and sends EVENT. "write EVENT FILE": writes SlowWriteBytes over
// FILE and sends EVENT once the temporary file is there.
int child(const QStringList &args)
{
    // Ctrl+C reaches the handlers even where this program was started with it ignored.
    SetConsoleCtrlHandler(nullptr, FALSE);
    const DWORD event = args.value(1).toULong();
    const QString file = args.value(2);
    if (args.value(0) == QLatin1String("hold")) {
        QFile f(file);
        if (!f.open(QIODevice::WriteOnly))
            return 3;
        f.close();
        const TemporaryFileGuard guard(file);
        if (!guard.active())
            return 3;
        sendToOwnConsole(event);
        QThread::sleep(30);
        return NotEnded;
    }
    if (args.value(0) == QLatin1String("write")) {
        const QByteArray bytes(SlowWriteBytes, 'n');
        const QString folder = QFileInfo(file).absolutePath();
        std::thread([folder, event] {
            while (entries(folder).size() < 2)
                Sleep(1);
            sendToOwnConsole(event);
        }).detach();
        try {
            writeFileAtomically(file, bytes);
        } catch (const FileError &e) {
            std::fprintf(stderr, "%s\n", qPrintable(e.message()));
            return 1;
        }
        return NotEnded;
    }
    return 2;
}

// Runs the child and tells how it ended.
struct Child {
    explicit Child(const QStringList &args)
    {
        // A console of its own (its window hidden), so that the event reaches
        // the child alone; its output still comes through pipes.
        process.setCreateProcessArgumentsModifier([](QProcess::CreateProcessArguments *a) {
            a->flags = (a->flags & ~DWORD(CREATE_NO_WINDOW)) | CREATE_NEW_CONSOLE;
            a->startupInfo->dwFlags |= STARTF_USESHOWWINDOW;
            a->startupInfo->wShowWindow = SW_HIDE;
        });
        process.start(QCoreApplication::applicationFilePath(), QStringList{QStringLiteral("--child")} + args);
        process.waitForFinished(60000);
    }
    ~Child()
    {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(5000);
        }
    }
    // Empty, or why the event could not be sent.
    QString notSent()
    {
        if (process.state() != QProcess::NotRunning || process.exitCode() != CannotSend)
            return {};
        return systemText(process.readAllStandardError().trimmed().toULong());
    }
    // True when the system's handler ended the child, after ours.
    bool endedByTheEvent() const
    {
        return process.state() == QProcess::NotRunning &&
               DWORD(process.exitCode()) == (underWine() ? 0 : ControlCExit);
    }
    QProcess process;
};

}  // namespace

class TestFileWriteWindows : public QObject {
    Q_OBJECT

private slots:
    // The new file takes the old one's attributes and creation time, which a
    // bare rename would leave behind.
    void replacementKeepsTheAttributes()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("out.txt"));
        put(path, OldContent);
        QVERIFY(SetFileAttributesW(native(path).c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE));
        const QDateTime born = QFileInfo(path).birthTime();
        QTest::qSleep(1100);  // a later creation time would show
        writeFileAtomically(path, "new\r\n");
        QCOMPARE(fileBytes(path), QByteArray("new\r\n"));
        QVERIFY(GetFileAttributesW(native(path).c_str()) & FILE_ATTRIBUTE_HIDDEN);
        if (underWine())
            QEXPECT_FAIL("", "Wine cannot set a creation time: Linux keeps one that no call can change", Continue);
        QCOMPARE(QFileInfo(path).birthTime(), born);
        QCOMPARE(entries(dir.path()), QStringList{QStringLiteral("out.txt")});
    }

    // The read-only attribute refuses the write, whoever runs it, and the
    // file stays as it was.
    void readOnlyAttributeRefuses()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("out.txt"));
        put(path, OldContent);
        QVERIFY(SetFileAttributesW(native(path).c_str(), FILE_ATTRIBUTE_READONLY));
        try {
            writeFileAtomically(path, "new\r\n");
            QFAIL("the write should have been refused");
        } catch (const FileError &e) {
            QCOMPARE(e.message(), QDir::toNativeSeparators(path) + QStringLiteral(": cannot be written (") + systemText(ERROR_ACCESS_DENIED) + u')');
        }
        QCOMPARE(fileBytes(path), OldContent);
        QCOMPARE(entries(dir.path()), QStringList{QStringLiteral("out.txt")});
        SetFileAttributesW(native(path).c_str(), FILE_ATTRIBUTE_NORMAL);
    }

    // A device is written to, never replaced by a file of its name.
    void devicesAreWrittenDirectly_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("inFolder");
        QTest::newRow("NUL") << "NUL" << false;
        QTest::newRow("nul in a folder") << "nul" << true;
        QTest::newRow("\\\\.\\NUL") << "\\\\.\\NUL" << false;
    }
    void devicesAreWrittenDirectly()
    {
        QFETCH(QString, name);
        QFETCH(bool, inFolder);
        QTemporaryDir dir;
        writeFileAtomically(inFolder ? dir.filePath(name) : name, QByteArray(100 * 1024, 'd'));
        QCOMPARE(entries(dir.path()), QStringList());
        QVERIFY(!entries(QDir::currentPath()).contains(QStringLiteral("NUL"), Qt::CaseInsensitive));
    }

    // A named pipe gets every byte, in order.
    void pipeIsWrittenDirectly()
    {
        const QString name = QStringLiteral("\\\\.\\pipe\\vx63-filewrite-%1").arg(GetCurrentProcessId());
        const HANDLE pipe = CreateNamedPipeW(native(name).c_str(), PIPE_ACCESS_INBOUND, PIPE_TYPE_BYTE | PIPE_WAIT, 1,
                                             0, 64 * 1024, 0, nullptr);
        QVERIFY(pipe != INVALID_HANDLE_VALUE);
        QByteArray received;
        std::thread reader([&] {
            if (!ConnectNamedPipe(pipe, nullptr) && GetLastError() != ERROR_PIPE_CONNECTED)
                return;
            char buffer[8192];
            DWORD n = 0;
            while (ReadFile(pipe, buffer, sizeof buffer, &n, nullptr) && n > 0)
                received.append(buffer, n);
        });
        QByteArray bytes;
        for (int i = 0; i < 50000; ++i)
            bytes += QByteArray::number(i) + "\r\n";
        QString error;
        try {
            writeFileAtomically(name, bytes);
        } catch (const FileError &e) {
            error = e.message();
            // Lets the reader go when the write never connected.
            const HANDLE h = CreateFileW(native(name).c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
            if (h != INVALID_HANDLE_VALUE)
                CloseHandle(h);
        }
        reader.join();
        CloseHandle(pipe);
        QCOMPARE(error, QString());
        QCOMPARE(received.size(), bytes.size());
        QVERIFY(received == bytes);
    }

    // Every console event removes the guarded files and goes on to the next
    // handler (FALSE), in the end the system's, which ends the program. A
    // guard gone takes its file out of the handler's hands.
    void handlerRemovesGuardedFiles_data()
    {
        QTest::addColumn<int>("event");
        QTest::newRow("Ctrl+C") << int(CTRL_C_EVENT);
        QTest::newRow("Ctrl+Break") << int(CTRL_BREAK_EVENT);
        QTest::newRow("console closed") << int(CTRL_CLOSE_EVENT);
        QTest::newRow("logoff") << int(CTRL_LOGOFF_EVENT);
        QTest::newRow("shutdown") << int(CTRL_SHUTDOWN_EVENT);
    }
    void handlerRemovesGuardedFiles()
    {
        QFETCH(int, event);
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("out.txt")), temp = dir.filePath(QStringLiteral("out.txt.AbC123"));
        put(target, OldContent);
        for (int round = 0; round < 2; ++round) {  // the second in a slot the first gave back
            put(temp, "half");
            const TemporaryFileGuard guard(temp);
            QVERIFY(guard.active());
            QCOMPARE(removeGuardedFilesOnConsoleEvent(DWORD(event)), FALSE);
            QCOMPARE(entries(dir.path()), QStringList{QStringLiteral("out.txt")});
        }
        put(temp, "kept");
        { const TemporaryFileGuard guard(temp); }
        QCOMPARE(removeGuardedFilesOnConsoleEvent(DWORD(event)), FALSE);
        QCOMPARE(fileBytes(temp), QByteArray("kept"));
        QCOMPARE(fileBytes(target), OldContent);
    }

    // The events a program can send, sent to a child holding a guarded file:
    // the file goes and the child ends as the system's handler ends it.
    // Ctrl+C in the middle of a slow write, once its temporary file is there:
    // the old file stays whole (or the new one is whole, when the write got
    // there first) and no temporary file is left.
    void consoleEvent_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<int>("event");
        for (const char *what : {"hold", "write"}) {
            QTest::newRow(qPrintable(QLatin1String(what) + QLatin1String(", Ctrl+C"))) << what << int(CTRL_C_EVENT);
            QTest::newRow(qPrintable(QLatin1String(what) + QLatin1String(", Ctrl+Break"))) << what << int(CTRL_BREAK_EVENT);
        }
    }
    void consoleEvent()
    {
        QFETCH(QString, what);
        QFETCH(int, event);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("out.txt")), temp = dir.filePath(QStringLiteral("out.txt.AbC123"));
        put(path, OldContent);
        Child c({what, QString::number(event), what == QLatin1String("hold") ? temp : path});
        if (const QString why = c.notSent(); !why.isEmpty()) {
            QSKIP(qPrintable(QStringLiteral("the event cannot be sent here: ") + why +
                             QLatin1String(underWine() ? " (Wine 8 sends Ctrl+C alone)" : "")));
        }
        QVERIFY2(c.endedByTheEvent(), qPrintable(QStringLiteral("exit code %1, %2").arg(c.process.exitCode())
                                                   .arg(QString::fromLocal8Bit(c.process.readAllStandardError()))));
        QCOMPARE(entries(dir.path()), QStringList{QStringLiteral("out.txt")});
        const QByteArray now = fileBytes(path);
        QVERIFY(now == OldContent || (what == QLatin1String("write") && now == QByteArray(SlowWriteBytes, 'n')));
    }
};

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc >= 2 && std::strcmp(argv[1], "--child") == 0)
        return child(QCoreApplication::arguments().mid(2));
    TestFileWriteWindows test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_filewrite_win.moc"
