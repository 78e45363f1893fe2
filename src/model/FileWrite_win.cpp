// Checked file writes on Windows: a temporary file beside the target, written
// whole and flushed, then renamed over the target in one step (MoveFileExW
// with write-through); the console's control events remove the temporary
// files of writes under way.
#include "model/FileWrite.h"

#include "model/FileWriteCommon.h"
#include "model/FileWrite_win.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <mutex>
#include <string>

namespace {

// The paths the console control handler removes, in fixed slots that it reads
// without a lock or an allocation. The handler runs on a thread of its own
// while the writes go on, so a slot also says when its writer is making or
// renaming its file: a file removed by name at the moment it is renamed would
// take the target with it, so the handler waits those few calls out.
constexpr int GuardSlots = 64;
constexpr int GuardedPathLength = 4096;  // wide characters, the closing zero included
enum SlotState : int {
    Free,
    Filling,   // the path is being put in
    Busy,      // its writer makes or renames the file right now
    Guarded,   // the file is there; the handler removes it
    Removing,  // the handler is removing it
    Removed,   // the handler removed it
};
struct GuardSlot {
    std::atomic<int> state{Free};
    wchar_t path[GuardedPathLength];
};
static_assert(std::atomic<int>::is_always_lock_free, "the handler reads the slots");
// Zeroed memory from the start (half a megabyte), touched only page by page.
constinit GuardSlot guardSlots[GuardSlots]{};

void installHandler()
{
    static std::once_flag once;
    std::call_once(once, [] { SetConsoleCtrlHandler(removeGuardedFilesOnConsoleEvent, TRUE); });
}

int claimGuardSlot(const std::wstring &path, SlotState state)
{
    if (path.empty() || path.size() >= size_t(GuardedPathLength))
        return -1;
    installHandler();
    for (int i = 0; i < GuardSlots; ++i) {
        int expected = Free;
        if (guardSlots[i].state.compare_exchange_strong(expected, Filling, std::memory_order_acquire)) {
            std::memcpy(guardSlots[i].path, path.c_str(), (path.size() + 1) * sizeof(wchar_t));
            guardSlots[i].state.store(state, std::memory_order_release);
            return i;
        }
    }
    return -1;
}

void releaseGuardSlot(int slot)
{
    if (slot < 0)
        return;
    std::atomic<int> &state = guardSlots[slot].state;
    for (;;) {
        int now = state.load(std::memory_order_acquire);
        if (now == Removing) {  // the handler still reads the path
            Sleep(1);
            continue;
        }
        if (state.compare_exchange_weak(now, Free, std::memory_order_release))
            return;
    }
}

void setGuardSlot(int slot, SlotState state)
{
    if (slot >= 0)
        guardSlots[slot].state.store(state, std::memory_order_release);
}

// Takes the file back from the handler before it is renamed or removed:
// false when the handler has already removed it.
bool holdGuardSlot(int slot)
{
    int expected = Guarded;
    return slot < 0 || guardSlots[slot].state.compare_exchange_strong(expected, Busy, std::memory_order_acquire);
}

// A slot taken for a file about to be made, the file unmade yet (Busy): the
// handler waits until it is made (Guarded) or its making failed (freed), so
// that it never removes another's file of the same name.
struct GuardedName {
    explicit GuardedName(const std::wstring &path) : slot(claimGuardSlot(path, Busy)) {}
    ~GuardedName() { releaseGuardSlot(slot); }
    GuardedName(const GuardedName &) = delete;
    GuardedName &operator=(const GuardedName &) = delete;
    int slot;
};

QString reason(DWORD error) { return qt_error_string(int(error)); }

// The path as the wide calls take it: absolute, with backslashes, and past
// MAX_PATH in its \\?\ form, the only one they take there.
std::wstring win32Path(const QString &path)
{
    QString p = QDir::toNativeSeparators(QDir::cleanPath(QFileInfo(path).absoluteFilePath()));
    if (p.size() >= MAX_PATH - 12 && !p.startsWith(QLatin1String("\\\\?\\"))) {
        p = p.startsWith(QLatin1String("\\\\")) ? QStringLiteral("\\\\?\\UNC\\") + p.mid(2)
                                                : QStringLiteral("\\\\?\\") + p;
    }
    return p.toStdWString();
}

// A device (NUL, CON, COM1, \\.\pipe\name, ...) cannot be replaced by a new
// file: the system's full path of it lies in the device namespace, \\.\.
// That path, or empty for any other.
std::wstring devicePath(const QString &path)
{
    const std::wstring given = QDir::toNativeSeparators(path).toStdWString();
    std::wstring full(MAX_PATH, L'\0');
    DWORD length = GetFullPathNameW(given.c_str(), DWORD(full.size()), full.data(), nullptr);
    if (length >= full.size()) {
        full.resize(length);
        length = GetFullPathNameW(given.c_str(), DWORD(full.size()), full.data(), nullptr);
    }
    if (length > 0 && length < full.size() && full.compare(0, 4, L"\\\\.\\") == 0)
        return full.substr(0, length);
    return {};
}

// Closes the handle it holds when it goes, unless told it was closed.
struct Handle {
    HANDLE h = INVALID_HANDLE_VALUE;
    ~Handle()
    {
        if (h != INVALID_HANDLE_VALUE)
            CloseHandle(h);
    }
    // 0, or the error of the close.
    DWORD close()
    {
        if (h == INVALID_HANDLE_VALUE)
            return 0;
        const BOOL closed = CloseHandle(h);
        h = INVALID_HANDLE_VALUE;
        return closed ? 0 : GetLastError();
    }
};

// 0 when every byte was written, else the error.
DWORD writeAll(HANDLE h, const QByteArray &bytes)
{
    const char *p = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        DWORD written = 0;
        if (!WriteFile(h, p, DWORD(std::min<qsizetype>(left, 1 << 30)), &written, nullptr))
            return GetLastError();
        if (written == 0)
            return ERROR_WRITE_FAULT;
        p += written;
        left -= written;
    }
    return 0;
}

// 0 when every byte was written and is on the disk, else the error.
DWORD writeAndFlush(HANDLE h, const QByteArray &bytes)
{
    if (const DWORD error = writeAll(h, bytes))
        return error;
    // The bytes are on the disk before the file takes the target's name.
    if (!FlushFileBuffers(h)) {
        const DWORD error = GetLastError();
        if (error != ERROR_INVALID_FUNCTION && error != ERROR_NOT_SUPPORTED)  // a file system that cannot
            return error;
    }
    return 0;
}

// Writes to a device directly, by the name the system gave it (QFile would
// take NUL for a file of that name in the current folder).
void writeDevice(const QString &path, const std::wstring &device, const QByteArray &bytes)
{
    Handle h;
    h.h = CreateFileW(device.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                      FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h.h == INVALID_HANDLE_VALUE)
        throw failure(path, "cannot be written", reason(GetLastError()));
    if (const DWORD error = writeAll(h.h, bytes))
        throw failure(path, "could not be written", reason(error));
}

std::wstring temporaryName(const std::wstring &target)
{
    static const wchar_t letters[] = L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::wstring name = target + L'.';
    for (int i = 0; i < 6; ++i)
        name += letters[QRandomGenerator::global()->bounded(int(std::size(letters) - 1))];
    return name;
}

// What a write replaces: the file a symbolic link leads to, so the link stays.
struct Target {
    std::wstring name;
    bool exists = false;
    DWORD attributes = 0;
    FILETIME created{};
};

Target targetOf(const QString &path)
{
    QFileInfo info(path);
    for (int depth = 0; info.isSymbolicLink(); ++depth) {
        if (depth >= 40)
            throw failure(path, "cannot be written", reason(ERROR_CANT_RESOLVE_FILENAME));
        info.setFile(info.symLinkTarget());
    }
    Target t;
    t.name = win32Path(info.filePath());
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!GetFileAttributesExW(t.name.c_str(), GetFileExInfoStandard, &data)) {
        const DWORD error = GetLastError();
        // A folder missing is told when the temporary file cannot be made there.
        if (error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND)
            throw failure(path, "cannot be written", reason(error));
        return t;
    }
    t.exists = true;
    t.attributes = data.dwFileAttributes;
    t.created = data.ftCreationTime;
    // A file its owner made read-only is not replaced behind their back: the
    // attribute, or a file this user may not write or that another program
    // holds shut.
    if (t.attributes & FILE_ATTRIBUTE_READONLY)
        throw failure(path, "cannot be written", reason(ERROR_ACCESS_DENIED));
    Handle probe;
    probe.h = CreateFileW(t.name.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                          nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (probe.h == INVALID_HANDLE_VALUE)
        throw failure(path, "cannot be written", reason(GetLastError()));
    return t;
}

// Puts the temporary file in the target's place: 0, or the error. A rename
// is one step, so the name always holds the old file or the new one, also
// when the program is ended in the middle. (ReplaceFileW keeps the old file's
// ACL but is not one step: it moves the old file aside first, and Wine's
// leaves the name empty until it puts the new one there.) The attributes and
// creation time it would have kept are carried over beforehand; the new file
// has the folder's ACL, as any file made there.
DWORD putInPlace(const std::wstring &temp, const Target &t)
{
    constexpr DWORD Carried = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE |
                              FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
    if (t.exists && (t.attributes & Carried))
        SetFileAttributesW(temp.c_str(), t.attributes & Carried);
    if (MoveFileExW(temp.c_str(), t.name.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return 0;
    return GetLastError();
}

void writeReplacing(const QString &path, const Target &t, const QByteArray &bytes)
{
    for (int attempt = 0;; ++attempt) {
        const std::wstring temp = temporaryName(t.name);
        const GuardedName guard(temp);
        Handle file;
        // Shared for deletion, so that the handler can remove it while it is
        // being written; the system then removes it when the program ends.
        file.h = CreateFileW(temp.c_str(), GENERIC_WRITE, FILE_SHARE_DELETE, nullptr, CREATE_NEW,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file.h == INVALID_HANDLE_VALUE) {
            const DWORD error = GetLastError();
            if ((error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS) && attempt < 100)
                continue;
            throw failure(path, "cannot be written", reason(error));
        }
        setGuardSlot(guard.slot, Guarded);
        DWORD error = writeAndFlush(file.h, bytes);
        if (!error && t.exists)
            SetFileTime(file.h, &t.created, nullptr, nullptr);
        if (!error)
            error = file.close();
        if (!holdGuardSlot(guard.slot))
            throw failure(path, "could not be saved", reason(error ? error : ERROR_OPERATION_ABORTED));
        if (!error)
            error = putInPlace(temp, t);
        if (!error)
            return;
        file.close();
        DeleteFileW(temp.c_str());
        throw failure(path, "could not be saved", reason(error));
    }
}

}  // namespace

BOOL WINAPI removeGuardedFilesOnConsoleEvent(DWORD)
{
    for (GuardSlot &s : guardSlots) {
        int state = s.state.load(std::memory_order_acquire);
        for (; state == Busy; state = s.state.load(std::memory_order_acquire))
            Sleep(1);
        if (state == Guarded && s.state.compare_exchange_strong(state, Removing, std::memory_order_acquire)) {
            DeleteFileW(s.path);
            s.state.store(Removed, std::memory_order_release);
        }
    }
    return FALSE;
}

TemporaryFileGuard::TemporaryFileGuard(const QString &path) : m_slot(claimGuardSlot(win32Path(path), Guarded)) {}

TemporaryFileGuard::~TemporaryFileGuard() { releaseGuardSlot(m_slot); }

void writeFileThroughNamedTemporary(const QString &path, const QByteArray &bytes)
{
    writeFileAtomically(path, bytes);
}

void writeFileAtomically(const QString &path, const QByteArray &bytes)
{
    const std::wstring device = devicePath(path);
    if (!device.empty())
        return writeDevice(path, device, bytes);
    // Something there that is not a file (a folder) is not replaced either:
    // the attempt to write it says why not.
    const QFileInfo info(path);
    if (info.exists() && !info.isFile())
        return writeStream(path, bytes);
    writeReplacing(path, targetOf(path), bytes);
}
