#include "hid/DeviceLock.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#if defined(Q_OS_UNIX)
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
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
    const int fd = ::open(file.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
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
    const QByteArray me = QStringLiteral("%1 (process %2)\n").arg(programName()).arg(::getpid()).toUtf8();
    // Should the name not be written, the lock still holds; the next program says "another program".
    if (::ftruncate(fd, 0) == 0) {
        [[maybe_unused]] const ssize_t written = ::pwrite(fd, me.constData(), size_t(me.size()), 0);
    }
    m_fd = fd;
    m_path = path;
    return true;
}

void DeviceLock::release()
{
    // The file stays: removing it while another program waits to open it
    // would let two programs lock two different files.
    if (m_fd >= 0) {
        [[maybe_unused]] const int cleared = ::ftruncate(m_fd, 0);
        ::close(m_fd);
    }
    m_fd = -1;
    m_path.clear();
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
