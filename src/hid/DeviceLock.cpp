#include "hid/DeviceLock.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#if defined(Q_OS_UNIX)
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

QString DeviceLock::fileFor(const QByteArray &path)
{
    QString dir = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (dir.isEmpty() || !QFileInfo(dir).isDir())
        dir = QDir::tempPath();
    QByteArray name = path;
    for (char &c : name) {
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-'))
            c = '_';
    }
    return dir + QStringLiteral("/vx63-") + QString::fromLatin1(name) + QStringLiteral(".lock");
}

#if defined(Q_OS_UNIX)

static QString programName()
{
    const QString name = QCoreApplication::applicationName();
    return name.isEmpty() ? QStringLiteral("a VX63 program") : name;
}

bool DeviceLock::acquire(const QByteArray &path, QString *holder)
{
    release();
    const QByteArray file = QFile::encodeName(fileFor(path));
    int fd = -1;
    for (int attempt = 0; fd < 0; ++attempt) {
        fd = ::open(file.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (fd < 0)
            return true;  // no place for a lock (a read-only folder): go on unguarded, as before locks
        int r;
        do {
            r = ::flock(fd, LOCK_EX | LOCK_NB);
        } while (r != 0 && errno == EINTR);
        if (r != 0) {
            char text[256];
            const ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
            ::close(fd);
            const QString who = n > 0 ? QString::fromUtf8(text, int(n)).trimmed() : QString();
            if (holder)
                *holder = who.isEmpty() ? QStringLiteral("another program") : who;
            return false;
        }
        // The last holder removes the file as it lets go: a lock taken on the
        // file it removed is no one's, so take the one now under the name.
        struct stat held {}, named {};
        if (::fstat(fd, &held) != 0 || ::stat(file.constData(), &named) != 0 || held.st_ino != named.st_ino ||
            held.st_dev != named.st_dev) {
            ::close(fd);
            fd = -1;
            if (attempt >= 100)
                return true;  // the name keeps changing under us: go on unguarded
        }
    }
    const QByteArray me = QStringLiteral("%1 (process %2)\n").arg(programName()).arg(::getpid()).toUtf8();
    // Should the name not be written, the lock still holds; the next program says "another program".
    if (::ftruncate(fd, 0) == 0) {
        [[maybe_unused]] const ssize_t written = ::pwrite(fd, me.constData(), size_t(me.size()), 0);
    }
    m_fd = fd;
    m_path = path;
    m_file = file;
    return true;
}

void DeviceLock::release()
{
    // Removed while still held, so no file is left for every keyboard and
    // state file ever used; acquire takes care of one opened just before.
    if (m_fd >= 0) {
        ::unlink(m_file.constData());
        ::close(m_fd);
    }
    m_fd = -1;
    m_path.clear();
    m_file.clear();
}

#else

bool DeviceLock::acquire(const QByteArray &path, QString *)
{
    m_fd = 0;  // held, as far as this platform can tell
    m_path = path;
    return true;
}

void DeviceLock::release()
{
    m_fd = -1;
    m_path.clear();
}

#endif
