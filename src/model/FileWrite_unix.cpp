// Checked file writes on POSIX systems: a temporary file beside the target
// (nameless where Linux offers one), renamed over it; SIGINT, SIGTERM and
// SIGHUP remove the temporary files of writes under way.
#include "model/FileWrite.h"

#include "model/FileWriteCommon.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <optional>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

// A device or pipe cannot be replaced by renaming a new file over it (as root
// the rename would even succeed and put a plain file in /dev). /dev/stdout and
// /dev/fd/N name a descriptor already open, whatever lies behind it.
static bool isStream(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return false;
    if (!info.isFile())
        return true;
    const QString absolute = info.absoluteFilePath();
    return info.isSymLink() &&
           (absolute.startsWith(QLatin1String("/dev/")) || absolute.startsWith(QLatin1String("/proc/")));
}

namespace {

// The paths the signal handler removes, in fixed slots, so that the handler
// reads them without a lock or an allocation. One slot per write under way:
// a line of keyboards saves its state files at once.
constexpr int GuardSlots = 64;
struct GuardSlot {
    std::atomic<int> state{0};  // 0 free, 1 being filled, 2 holds a path to remove
    char path[PATH_MAX];
};
static_assert(std::atomic<int>::is_always_lock_free, "the signal handler reads the slots");
// Constant-initialized: in zeroed memory from the start, not cleared by code
// at every program's start (a quarter of a megabyte, touched page by page).
constinit GuardSlot guardSlots[GuardSlots]{};
constexpr int GuardedSignals[] = {SIGINT, SIGTERM, SIGHUP};

extern "C" void removeGuardedFiles(int signal)
{
    // Only async-signal-safe calls here.
    for (GuardSlot &s : guardSlots) {
        if (s.state.load(std::memory_order_acquire) == 2)
            ::unlink(s.path);
    }
    // The signal ends the program as it would have without this handler: it
    // is delivered again, with the default action, when the handler returns.
    struct sigaction original {};
    original.sa_handler = SIG_DFL;
    sigemptyset(&original.sa_mask);
    ::sigaction(signal, &original, nullptr);
    ::raise(signal);
}

void installSignalHandler()
{
    static std::once_flag once;
    std::call_once(once, [] {
        for (int sig : GuardedSignals) {
            struct sigaction old {};
            if (::sigaction(sig, nullptr, &old) != 0)
                continue;
            // Ignored (nohup) or handled by the program itself: not ours to change.
            if ((old.sa_flags & SA_SIGINFO) || old.sa_handler != SIG_DFL)
                continue;
            struct sigaction act {};
            act.sa_handler = removeGuardedFiles;
            sigemptyset(&act.sa_mask);
            for (int other : GuardedSignals)
                sigaddset(&act.sa_mask, other);
            act.sa_flags = SA_RESTART;
            ::sigaction(sig, &act, nullptr);
        }
    });
}

int claimGuardSlot(const QByteArray &absolutePath)
{
    if (absolutePath.isEmpty() || absolutePath.size() >= PATH_MAX)
        return -1;
    installSignalHandler();
    for (int i = 0; i < GuardSlots; ++i) {
        int expected = 0;
        if (guardSlots[i].state.compare_exchange_strong(expected, 1, std::memory_order_acquire)) {
            std::memcpy(guardSlots[i].path, absolutePath.constData(), size_t(absolutePath.size()) + 1);
            guardSlots[i].state.store(2, std::memory_order_release);
            return i;
        }
    }
    return -1;
}

QString reason(int error) { return qt_error_string(error); }

// Holds off the guarded signals in this thread from the moment a temporary
// file gets its name until its guard is in place. The name is taken in only
// once the file exists, since a name taken in before might be another's file.
class SignalsHeld {
public:
    SignalsHeld()
    {
        sigset_t set;
        sigemptyset(&set);
        for (int sig : GuardedSignals)
            sigaddset(&set, sig);
        m_held = ::pthread_sigmask(SIG_BLOCK, &set, &m_before) == 0;
    }
    ~SignalsHeld()
    {
        if (m_held)
            ::pthread_sigmask(SIG_SETMASK, &m_before, nullptr);
    }
    SignalsHeld(const SignalsHeld &) = delete;
    SignalsHeld &operator=(const SignalsHeld &) = delete;

private:
    sigset_t m_before;
    bool m_held;
};

// Closes the descriptor it holds when it goes, unless told it was closed.
struct Descriptor {
    int fd = -1;
    ~Descriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
    // 0, or the error of the close (a delayed write error shows there).
    int close()
    {
        const int r = ::close(fd);
        fd = -1;
        return r == 0 ? 0 : errno;
    }
};

// 0 when every byte was written and is on the disk, else the error.
int writeAndSync(int fd, const QByteArray &bytes)
{
    const char *p = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, size_t(left));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (n == 0)
            return EIO;
        p += n;
        left -= n;
    }
#if defined(Q_OS_LINUX)
    const int r = ::fdatasync(fd);
#else
    const int r = ::fsync(fd);
#endif
    // A file system that cannot sync (EINVAL, EROFS) still has the bytes.
    if (r != 0 && errno != EINVAL && errno != EROFS && errno != ENOTSUP)
        return errno;
    return 0;
}

QByteArray temporaryName(const QByteArray &target)
{
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QByteArray name = target + '.';
    for (int i = 0; i < 6; ++i)
        name += letters[QRandomGenerator::global()->bounded(int(sizeof letters - 1))];
    return name;
}

// What a write replaces: the file a symbolic link leads to, so the link
// stays, as QSaveFile and editors keep it.
struct Target {
    QByteArray name;     // encoded, for the system calls
    QByteArray folder;   // where the temporary file goes
    bool exists = false;
    mode_t mode = 0;     // of the file replaced, which the new one keeps
};

Target targetOf(const QString &path)
{
    QFileInfo info(path);
    for (int depth = 0; info.isSymLink(); ++depth) {
        if (depth >= 40)
            throw failure(path, "cannot be written", reason(ELOOP));
        info.setFile(info.symLinkTarget());
    }
    Target t;
    t.name = QFile::encodeName(info.filePath());
    t.folder = QFile::encodeName(info.absolutePath());
    struct stat st {};
    if (::stat(t.name.constData(), &st) == 0) {
        t.exists = true;
        t.mode = st.st_mode & 07777;
        // A file its owner made read-only is not replaced behind their back.
        if (::access(t.name.constData(), W_OK) != 0)
            throw failure(path, "cannot be written", reason(errno));
    }
    return t;
}

void writeNamed(const QString &path, const Target &t, const QByteArray &bytes)
{
    for (int attempt = 0;; ++attempt) {
        const QByteArray temp = temporaryName(t.name);
        Descriptor d;
        std::optional<TemporaryFileGuard> guard;
        {
            const SignalsHeld held;
            d.fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, t.exists ? 0600 : 0666);
            if (d.fd < 0) {
                if ((errno == EEXIST || errno == EINTR) && attempt < 100)
                    continue;
                throw failure(path, "cannot be written", reason(errno));
            }
            guard.emplace(QFile::decodeName(temp));
        }
        int error = writeAndSync(d.fd, bytes);
        if (!error && t.exists)
            ::fchmod(d.fd, t.mode);
        if (!error)
            error = d.close();
        if (!error && ::rename(temp.constData(), t.name.constData()) != 0)
            error = errno;
        if (error) {
            ::unlink(temp.constData());
            throw failure(path, "could not be saved", reason(error));
        }
        return;
    }
}

#if defined(O_TMPFILE)
// A file without a name until it is whole, so that no kill leaves one behind;
// it is linked under a temporary name only for the rename over the old file.
// False when the file system makes no such file (the named way then).
bool writeNameless(const QString &path, const Target &t, const QByteArray &bytes)
{
    Descriptor d;
    d.fd = ::open(t.folder.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, t.exists ? 0600 : 0666);
    if (d.fd < 0) {
        if (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)
            return false;
        throw failure(path, "cannot be written", reason(errno));
    }
    if (const int error = writeAndSync(d.fd, bytes))
        throw failure(path, "could not be saved", reason(error));
    if (t.exists)
        ::fchmod(d.fd, t.mode);
    const QByteArray self = "/proc/self/fd/" + QByteArray::number(d.fd);
    // A new file appears under its own name in one step.
    if (!t.exists && ::linkat(AT_FDCWD, self.constData(), AT_FDCWD, t.name.constData(), AT_SYMLINK_FOLLOW) == 0)
        return true;
    if (!t.exists && errno != EEXIST) {
        if (errno == ENOENT)
            return false;  // no /proc to link from
        throw failure(path, "could not be saved", reason(errno));
    }
    for (int attempt = 0;; ++attempt) {
        const QByteArray temp = temporaryName(t.name);
        std::optional<TemporaryFileGuard> guard;
        {
            const SignalsHeld held;
            if (::linkat(AT_FDCWD, self.constData(), AT_FDCWD, temp.constData(), AT_SYMLINK_FOLLOW) != 0) {
                if (errno == EEXIST && attempt < 100)
                    continue;
                if (errno == ENOENT)
                    return false;  // no /proc to link from
                throw failure(path, "could not be saved", reason(errno));
            }
            guard.emplace(QFile::decodeName(temp));
        }
        if (::rename(temp.constData(), t.name.constData()) != 0) {
            const int error = errno;
            ::unlink(temp.constData());
            throw failure(path, "could not be saved", reason(error));
        }
        return true;
    }
}
#endif

}  // namespace

TemporaryFileGuard::TemporaryFileGuard(const QString &path)
    : m_slot(claimGuardSlot(QFile::encodeName(QFileInfo(path).absoluteFilePath())))
{
}

TemporaryFileGuard::~TemporaryFileGuard()
{
    if (m_slot >= 0)
        guardSlots[m_slot].state.store(0, std::memory_order_release);
}

void writeFileThroughNamedTemporary(const QString &path, const QByteArray &bytes)
{
    if (isStream(path))
        return writeStream(path, bytes);
    writeNamed(path, targetOf(path), bytes);
}

void writeFileAtomically(const QString &path, const QByteArray &bytes)
{
    if (isStream(path))
        return writeStream(path, bytes);
    const Target t = targetOf(path);
#if defined(O_TMPFILE)
    if (writeNameless(path, t, bytes))
        return;
#endif
    writeNamed(path, t, bytes);
}
