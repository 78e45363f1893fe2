#include "hid/DeviceLock.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

#include <windows.h>

#include <string>
#include <vector>

// Every keyboard path and every state file locks a file of its own in the
// user's local application data, with a byte-range lock, which the system
// lets go of when its holder ends however it ends. Windows' byte-range locks
// are mandatory: the lock covers one byte far past the end of the file, and
// the holder writes its name at the start, where refused programs read it.
// The name is cleared while the lock is still held, so it names a program
// only while that program has the lock; a holder that was killed leaves its
// name behind, which readers see is stale since its process has ended. The
// files themselves stay (a few bytes each): removing one that another program
// has open would leave its name refused to every newcomer until that program
// closes it.

namespace {

QString testFolder;

// Far past any name written at the file's start.
constexpr quint64 LockOffset = quint64(1) << 40;

// Enough for any program's name; a longer read holds no name.
constexpr DWORD MostHolderBytes = 512;

QString errorText(DWORD error)
{
    return qt_error_string(int(error));
}

std::wstring nativeName(const QString &file)
{
    return QDir::toNativeSeparators(file).toStdWString();
}

QString shown(const QString &file)
{
    return QDir::toNativeSeparators(file);
}

HANDLE handleOf(int value)
{
    return LongToHandle(value);
}

OVERLAPPED at(quint64 offset)
{
    OVERLAPPED o {};
    o.Offset = DWORD(offset);
    o.OffsetHigh = DWORD(offset >> 32);
    return o;
}

// The executable's name without ".exe", as the Linux side names a program by
// its command's file name.
QString programName()
{
    std::vector<wchar_t> buffer(32768);
    const DWORD length = GetModuleFileNameW(nullptr, buffer.data(), DWORD(buffer.size()));
    QString name = QFileInfo(QString::fromWCharArray(buffer.data(), int(length))).fileName();
    if (name.endsWith(QStringLiteral(".exe"), Qt::CaseInsensitive))
        name.chop(4);
    return name.isEmpty() ? QStringLiteral("a program") : name;
}

bool isRunning(DWORD pid)
{
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid);
    if (!process)
        return GetLastError() == ERROR_ACCESS_DENIED;  // there, but not this user's to look at
    DWORD code = 0;
    const bool running = !GetExitCodeProcess(process, &code) || code == STILL_ACTIVE;
    CloseHandle(process);
    return running;
}

// The name the holder wrote, or nothing while it is being written or cleared,
// or when the process it names has ended.
QString writtenHolder(HANDLE file)
{
    char bytes[MostHolderBytes];
    DWORD got = 0;
    OVERLAPPED start = at(0);
    if (!ReadFile(file, bytes, MostHolderBytes, &got, &start) || got == 0 || got == MostHolderBytes)
        return {};
    const QString text = QString::fromUtf8(bytes, int(got));
    static const QRegularExpression form(QStringLiteral("^.+ \\(process (\\d+)\\)$"));
    const QRegularExpressionMatch match = form.match(text);
    bool ok = false;
    const DWORD pid = match.hasMatch() ? match.captured(1).toULong(&ok) : 0;
    return ok && isRunning(pid) ? text : QString();
}

// Cut to nothing, then written at once: a reader sees no name, part of one
// (which it does not take), or all of it.
void clearHolder(HANDLE file)
{
    LARGE_INTEGER start {};
    if (SetFilePointerEx(file, start, nullptr, FILE_BEGIN))
        SetEndOfFile(file);
}

void writeHolder(HANDLE file)
{
    const QByteArray text = QStringLiteral("%1 (process %2)").arg(programName()).arg(GetCurrentProcessId()).toUtf8();
    clearHolder(file);
    DWORD written = 0;
    OVERLAPPED start = at(0);
    WriteFile(file, text.constData(), DWORD(text.size()), &written, &start);
}

QString isALink(const QString &file)
{
    return QStringLiteral("its lock file %1 is a link (a reparse point), and a lock is never taken through one: "
                          "have it removed and try again")
        .arg(shown(file));
}

QString notAPlainFile(const QString &file)
{
    return QStringLiteral("its lock file %1 is not a plain file: have it removed and try again").arg(shown(file));
}

// Opened to be locked and to hold the holder's name; other programs may open
// it too, to try. A link is never followed.
HANDLE openLockFile(const QString &file, QString &why)
{
    const std::wstring name = nativeName(file);
    HANDLE h = CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE,
                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        const DWORD attributes = GetFileAttributesW(name.c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT))
            why = isALink(file);
        else if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
            why = notAPlainFile(file);
        else
            why = QStringLiteral("its lock file %1 cannot be opened (%2)").arg(shown(file), errorText(error));
        return INVALID_HANDLE_VALUE;
    }
    BY_HANDLE_FILE_INFORMATION info {};
    if (!GetFileInformationByHandle(h, &info)) {
        why = QStringLiteral("its lock file %1 cannot be opened (%2)").arg(shown(file), errorText(GetLastError()));
    } else if (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) {
        why = isALink(file);
    } else if ((info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) || GetFileType(h) != FILE_TYPE_DISK) {
        why = notAPlainFile(file);
    } else {
        return h;
    }
    CloseHandle(h);
    return INVALID_HANDLE_VALUE;
}

} // namespace

void DeviceLock::setFolderForTests(const QString &folder)
{
    testFolder = folder;
}

QString DeviceLock::folder()
{
    if (!testFolder.isEmpty())
        return testFolder;
    // %LOCALAPPDATA%: the user's own, on this machine only.
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return data.isEmpty() ? QString() : data + QStringLiteral("/vx63-utility/locks");
}

// Windows compares paths case-blind, by upper case one letter at a time (not
// QString::toUpper, which makes "ß" "SS"), and HID paths come in either case
// ("\\?\hid#vid_076c&pid_0102&mi_01#...").
QString DeviceLock::comparablePath(const QString &path)
{
    std::wstring upper = path.toStdWString();
    if (!upper.empty())
        CharUpperBuffW(upper.data(), DWORD(upper.size()));
    return QString::fromStdWString(upper);
}

QString DeviceLock::fileFor(const QByteArray &path)
{
    const QString where = folder();
    if (where.isEmpty())
        return {};
    const QByteArray hash = QCryptographicHash::hash(comparablePath(QString::fromUtf8(path)).toUtf8(),
                                                     QCryptographicHash::Sha256);
    return where + QStringLiteral("/vx63-") + QString::fromLatin1(hash.toHex().left(24)) + QStringLiteral(".lock");
}

DeviceLock::Outcome DeviceLock::tryAcquire(const QByteArray &path, QString &why)
{
    release();
    const QString file = fileFor(path);
    if (file.isEmpty()) {
        why = QStringLiteral("the folder for its lock file is not known (Windows names no local application data "
                             "folder for this user)");
        return Outcome::Unusable;
    }
    const QString where = QFileInfo(file).absolutePath();
    if (!QDir().mkpath(where)) {
        why = QStringLiteral("its lock folder %1 cannot be made").arg(shown(where));
        return Outcome::Unusable;
    }
    HANDLE h = openLockFile(file, why);
    if (h == INVALID_HANDLE_VALUE)
        return Outcome::Unusable;
    OVERLAPPED lockAt = at(LockOffset);
    if (LockFileEx(h, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &lockAt)) {
        // Not written (a full disk): others are told "another program".
        writeHolder(h);
        m_fd = HandleToLong(h);
        m_path = path;
        m_file = QFile::encodeName(file);
        return Outcome::Taken;
    }
    const DWORD error = GetLastError();
    if (error != ERROR_LOCK_VIOLATION) {
        CloseHandle(h);
        why = QStringLiteral("its lock cannot be taken (%1)").arg(errorText(error));
        return Outcome::Unusable;
    }
    // The holder writes its name just after it takes the lock: wait a little
    // for it, then let acquire try the lock again.
    why.clear();
    for (int look = 0; look < 20 && why.isEmpty(); ++look) {
        if (look > 0)
            Sleep(5);
        why = writtenHolder(h);
    }
    CloseHandle(h);
    return Outcome::Held;
}

void DeviceLock::release()
{
    if (m_fd >= 0) {
        HANDLE h = handleOf(m_fd);
        clearHolder(h);
        OVERLAPPED lockAt = at(LockOffset);
        UnlockFileEx(h, 0, 1, 0, &lockAt);
        CloseHandle(h);
    }
    m_fd = -1;
    m_path.clear();
    m_file.clear();
}
