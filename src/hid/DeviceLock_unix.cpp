#include "hid/DeviceLock.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

QString testFolder;

QString errorText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

QString keepsChanging(const QString &file)
{
    return QStringLiteral("its lock file %1 keeps being made and removed by another program").arg(file);
}

// Lock files are opened, never written: a file planted under the name can
// only be locked, and a link is never followed.
int openLockFile(const QByteArray &file, QString &why)
{
    const QString shown = QFile::decodeName(file);
    for (int attempt = 0; attempt < 10; ++attempt) {
        int fd = ::open(file.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0 && errno == ENOENT) {
            // Opened without O_CREAT first: where regular files in sticky
            // folders are protected, O_CREAT on another user's file is refused.
            fd = ::open(file.constData(), O_RDONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0444);
            if (fd < 0 && errno == EEXIST)
                continue;  // another program made it just now
            if (fd >= 0)
                ::fchmod(fd, 0444);  // whatever the umask, every user can open it to lock it
        }
        if (fd < 0) {
            const int error = errno;
            if (error == ELOOP)
                why = QStringLiteral("its lock file %1 is a symbolic link, and a lock is never taken through "
                                     "one: have it removed (its owner or root can) and try again")
                          .arg(shown);
            else
                why = QStringLiteral("its lock file %1 cannot be opened (%2)").arg(shown, errorText(error));
            return -1;
        }
        struct stat st {};
        if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
            ::close(fd);
            why = QStringLiteral("its lock file %1 is not a plain file: have it removed (its owner or root "
                                 "can) and try again")
                      .arg(shown);
            return -1;
        }
        return fd;
    }
    why = keepsChanging(shown);
    return -1;
}

// The program of process `pid`, as its command line names it.
QString programOf(qint64 pid)
{
    QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(pid));
    if (cmdline.open(QIODevice::ReadOnly)) {
        const QByteArray first = cmdline.read(4096).split('\0').value(0);
        const QString name = QFileInfo(QFile::decodeName(first)).fileName();
        if (!name.isEmpty())
            return name;
    }
    QFile comm(QStringLiteral("/proc/%1/comm").arg(pid));
    if (comm.open(QIODevice::ReadOnly))
        return QString::fromLocal8Bit(comm.readAll()).trimmed();
    return {};
}

// Who holds the flock on the file open at `fd`: the kernel's table of locks
// ("1: FLOCK  ADVISORY  WRITE 1234 08:01:5678 0 EOF") has its process.
// Nothing when the table has no holder (it let go just now) or cannot be read.
QString holderOf(int fd)
{
    struct stat st {};
    QFile table(QStringLiteral("/proc/locks"));
    if (::fstat(fd, &st) == 0 && table.open(QIODevice::ReadOnly)) {
        const QList<QByteArray> lines = table.readAll().split('\n');
        for (const QByteArray &line : lines) {
            const QList<QByteArray> f = line.simplified().split(' ');
            // Waiters are marked "->"; no program waits here, but others might.
            if (f.size() < 6 || f[1] != "FLOCK")
                continue;
            const QList<QByteArray> id = f[5].split(':');
            bool ok[4] = {};
            const qint64 pid = f[4].toLongLong(&ok[0]);
            if (id.size() != 3 || id[0].toUInt(&ok[1], 16) != major(st.st_dev) ||
                id[1].toUInt(&ok[2], 16) != minor(st.st_dev) || id[2].toULongLong(&ok[3]) != st.st_ino ||
                !(ok[0] && ok[1] && ok[2] && ok[3]))
                continue;
            if (pid <= 0)
                break;  // in a process namespace this one cannot see
            const QString program = programOf(pid);
            return program.isEmpty() ? QStringLiteral("process %1").arg(pid)
                                     : QStringLiteral("%1 (process %2)").arg(program).arg(pid);
        }
    }
    return {};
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
    // /run/lock is the system's folder for lock files, root's and open to
    // every user (sticky, as /tmp). Where it is not so, /tmp: never a folder
    // that depends on the user (TMPDIR, the runtime folder), or users would
    // miss each other's locks.
    struct stat st {};
    if (::stat("/run/lock", &st) == 0 && S_ISDIR(st.st_mode) && (st.st_mode & 01777) == 01777)
        return QStringLiteral("/run/lock");
    return QStringLiteral("/tmp");
}

QString DeviceLock::fileFor(const QByteArray &path)
{
    QByteArray name = path;
    for (char &c : name) {
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-'))
            c = '_';
    }
    return folder() + QStringLiteral("/vx63-") + QString::fromLatin1(name) + QStringLiteral(".lock");
}

QString DeviceLock::comparablePath(const QString &path)
{
    return path;
}

// 0 when the flock on `fd` is taken, otherwise why not.
static int tryLock(int fd)
{
    int r;
    do {
        r = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (r != 0 && errno == EINTR);
    return r == 0 ? 0 : errno;
}

DeviceLock::Outcome DeviceLock::tryAcquire(const QByteArray &path, QString &why)
{
    release();
    // A device node is the same file for every program that opens the
    // keyboard, whoever runs it, and leaves nothing behind.
    int fd = -1;
    if (path.startsWith('/')) {
        fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
        const int error = errno;
        if (fd < 0 && error != ENOENT && error != ENOTDIR) {
            why = QStringLiteral("its device node cannot be opened to lock it (%1)").arg(errorText(error));
            return Outcome::Unusable;
        }
        struct stat st {};
        if (fd >= 0 && (::fstat(fd, &st) != 0 || !S_ISCHR(st.st_mode))) {
            ::close(fd);
            fd = -1;
        }
    }
    const QByteArray file = fd < 0 ? QFile::encodeName(fileFor(path)) : QByteArray();
    int error = 0;
    for (int attempt = 0; fd < 0 || error == 0; ++attempt) {
        if (fd < 0 && (fd = openLockFile(file, why)) < 0)
            return Outcome::Unusable;
        error = tryLock(fd);
        if (error != 0)
            break;
        // Its last holder removes the file as it lets go: a lock taken on the
        // file it removed is no one's, so take the one now under the name.
        struct stat held {}, named {};
        if (file.isEmpty() || (::fstat(fd, &held) == 0 && ::lstat(file.constData(), &named) == 0 &&
                               held.st_ino == named.st_ino && held.st_dev == named.st_dev)) {
            m_fd = fd;
            m_path = path;
            m_file = file;
            return Outcome::Taken;
        }
        ::close(fd);
        fd = -1;
        if (attempt >= 100) {
            why = keepsChanging(QFile::decodeName(file));
            return Outcome::Unusable;
        }
    }
    why = error == EWOULDBLOCK ? holderOf(fd) : QStringLiteral("its lock cannot be taken (%1)").arg(errorText(error));
    ::close(fd);
    return error == EWOULDBLOCK ? Outcome::Held : Outcome::Unusable;
}

void DeviceLock::release()
{
    // Removed while still held, so that no file is left for every state file
    // ever used; acquire takes care of one opened just before. Only its maker
    // (or root) may remove it from the shared folder: otherwise it stays.
    if (m_fd >= 0) {
        if (!m_file.isEmpty())
            ::unlink(m_file.constData());
        ::close(m_fd);
    }
    m_fd = -1;
    m_path.clear();
    m_file.clear();
}
