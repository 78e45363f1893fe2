// Checked atomic writes on Windows: what a replacement keeps of the file it
// replaces, a read-only file refused, devices and pipes written directly, and
// the console's control events, which must leave no temporary file behind.
// The events a program can send (Ctrl+C, Ctrl+Break) go to this test program
// run again as a child (see main) on a console of its own, sent by a third
// run of it that joins that console; the others (the console closed, logoff,
// shutdown) are handed to the handler directly.
#include "SimFixture.h"
#include "model/FileError.h"
#include "model/FileWrite.h"
#include "model/FileWrite_win.h"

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

const QByteArray OldContent = "the file as it was\r\n";
// Big enough that writing it takes a while, so an event lands in the middle.
constexpr qsizetype SlowWriteBytes = 192 * 1024 * 1024;
// How the system's own handler ends a program on a console event; Wine's
// ends it with 0.
constexpr DWORD ControlCExit = 0xC000013A;  // STATUS_CONTROL_C_EXIT
// What the child returns when no event ended it.
constexpr int NotEnded = 4;

bool underWine() { return GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr; }

void put(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(bytes), bytes.size());
}

QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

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

BOOL WINAPI ignoreEvent(DWORD) { return TRUE; }

// The child's side. "hold FILE": makes FILE, guards it and waits for the
// event. "write FILE": writes SlowWriteBytes over FILE. "send EVENT PID":
// sends EVENT to the console of process PID, returns 0 or the system's error.
int child(const QStringList &args)
{
    if (args.value(0) == QLatin1String("send")) {
        // Events go to the processes of the sender's own console, so it joins
        // the child's, and lets the event pass itself by.
        FreeConsole();
        if (!AttachConsole(args.value(2).toULong()))
            return int(GetLastError());
        SetConsoleCtrlHandler(ignoreEvent, TRUE);
        return GenerateConsoleCtrlEvent(args.value(1).toULong(), 0) ? 0 : int(GetLastError());
    }
    // Ctrl+C reaches the handlers even where this program was started with it ignored.
    SetConsoleCtrlHandler(nullptr, FALSE);
    if (args.value(0) == QLatin1String("hold")) {
        QFile f(args.value(1));
        if (!f.open(QIODevice::WriteOnly))
            return 3;
        f.close();
        const TemporaryFileGuard guard(args.value(1));
        std::printf(guard.active() ? "ready\n" : "not guarded\n");
        std::fflush(stdout);
        QThread::sleep(30);
        return NotEnded;
    }
    if (args.value(0) == QLatin1String("write")) {
        const QByteArray bytes(SlowWriteBytes, 'n');
        std::printf("writing\n");
        std::fflush(stdout);
        try {
            writeFileAtomically(args.value(1), bytes);
        } catch (const FileError &e) {
            std::fprintf(stderr, "%s\n", qPrintable(e.message()));
            return 1;
        }
        return NotEnded;
    }
    return 2;
}

struct Child {
    explicit Child(const QStringList &args)
    {
        // A console of its own (its window hidden), so that the event
        // reaches the child alone; its output still comes through pipes.
        process.setCreateProcessArgumentsModifier([](QProcess::CreateProcessArguments *a) {
            a->flags = (a->flags & ~DWORD(CREATE_NO_WINDOW)) | CREATE_NEW_CONSOLE;
            a->startupInfo->dwFlags |= STARTF_USESHOWWINDOW;
            a->startupInfo->wShowWindow = SW_HIDE;
        });
        process.start(QCoreApplication::applicationFilePath(), QStringList{QStringLiteral("--child")} + args);
    }
    ~Child()
    {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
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
    // 0, or the system's error when the event could not be sent.
    DWORD send(DWORD event)
    {
        QProcess sender;
        sender.start(QCoreApplication::applicationFilePath(),
                     {QStringLiteral("--child"), QStringLiteral("send"), QString::number(event),
                      QString::number(process.processId())});
        if (!sender.waitForFinished(10000))
            return ERROR_TIMEOUT;
        return DWORD(sender.exitCode());
    }
    // True when the system's handler ended the child, after ours.
    bool endedByTheEvent()
    {
        process.waitForFinished(30000);
        return process.state() == QProcess::NotRunning &&
               DWORD(process.exitCode()) == (underWine() ? 0 : ControlCExit);
    }
    QProcess process;
};

}  // namespace

class TestFileWriteWindows : public QObject {
    Q_OBJECT

private slots:
    // The new file takes the old one's attributes (ReplaceFileW), where a
    // move would have left them behind.
    void replacementKeepsTheAttributes()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("out.txt"));
        put(path, OldContent);
        QVERIFY(SetFileAttributesW(native(path).c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE));
        writeFileAtomically(path, "new\r\n");
        QCOMPARE(fileBytes(path), QByteArray("new\r\n"));
        if (underWine())
            QEXPECT_FAIL("", "Wine's ReplaceFileW renames the new file over the old one and keeps none of its attributes",
                         Continue);
        QVERIFY(GetFileAttributesW(native(path).c_str()) & FILE_ATTRIBUTE_HIDDEN);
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
            QCOMPARE(e.message(), path + QStringLiteral(": cannot be written (") + systemText(ERROR_ACCESS_DENIED) + u')');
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
        QVERIFY(!QFileInfo::exists(QDir::current().filePath(QStringLiteral("NUL.txt"))));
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
    void guardOnConsoleEvent_data()
    {
        QTest::addColumn<int>("event");
        QTest::newRow("Ctrl+C") << int(CTRL_C_EVENT);
        QTest::newRow("Ctrl+Break") << int(CTRL_BREAK_EVENT);
    }
    void guardOnConsoleEvent()
    {
        QFETCH(int, event);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("out.txt.AbC123"));
        Child c({QStringLiteral("hold"), file});
        QVERIFY(c.waitForLine("ready"));
        if (const DWORD error = c.send(DWORD(event)))
            QSKIP(qPrintable(QStringLiteral("the event cannot be sent here: ") + systemText(error)));
        QVERIFY(c.endedByTheEvent());
        QVERIFY(!QFileInfo::exists(file));
    }

    // Ctrl+C in the middle of a slow write, once its temporary file is seen:
    // the old file stays whole (or the new one is whole, when the write got
    // there first) and no temporary file is left.
    void consoleEventInTheMiddleOfAWrite()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("out.txt"));
        put(path, OldContent);
        Child c({QStringLiteral("write"), path});
        QVERIFY(c.waitForLine("writing"));
        QElapsedTimer clock;
        clock.start();
        while (entries(dir.path()).size() < 2 && clock.elapsed() < 20000)
            QThread::usleep(200);
        QCOMPARE(entries(dir.path()).size(), 2);  // the temporary file is there
        if (const DWORD error = c.send(CTRL_C_EVENT))
            QSKIP(qPrintable(QStringLiteral("the event cannot be sent here: ") + systemText(error)));
        QVERIFY(c.endedByTheEvent());
        QCOMPARE(entries(dir.path()), QStringList{QStringLiteral("out.txt")});
        const QByteArray now = fileBytes(path);
        QVERIFY(now == OldContent || now == QByteArray(SlowWriteBytes, 'n'));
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
