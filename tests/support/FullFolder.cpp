/*
 * Gives tests a folder whose file system can be filled, so that writes fail as on a full disk. The
 * constructor either makes a folder inside the one VX63_FULL_FOLDER names, holding a lock there
 * while the object lives, or mounts a 64 KiB tmpfs over a fresh temporary folder. The destructor
 * unmounts and removes it.
 */
#include "FullFolder.h"

#include <QDir>
#include <QFile>
#include <QProcess>

// Gives the exit code, or -1 after a 10 s timeout or a crash.
static int quietly(const QString &program, const QStringList &args)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    if (!p.waitForFinished(10000))
        return -1;
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

FullFolder::FullFolder()
{
    const QString given = qEnvironmentVariable("VX63_FULL_FOLDER");
    if (!given.isEmpty()) {
        auto lock = std::make_unique<QLockFile>(QDir(given).filePath(QStringLiteral(".vx63-full.lock")));
        // QLockFile::lock waits until another holder lets go; if it fails, m_lock stays empty and
        // isValid is false.
        if (lock->lock())
            m_lock = std::move(lock);
        m_dir = std::make_unique<QTemporaryDir>(QDir(given).filePath(QStringLiteral("full-XXXXXX")));
        // Dropping the lock makes isValid false and frees the folder for other tests.
        if (!m_dir->isValid())
            m_lock.reset();
        return;
    }
    m_dir = std::make_unique<QTemporaryDir>();
    if (!m_dir->isValid())
        return;
    // Only exit code 0 counts as mounted.
    m_mounted = quietly(QStringLiteral("mount"), {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                                                  QStringLiteral("size=64k"), QStringLiteral("tmpfs"), m_dir->path()}) == 0;
}

FullFolder::~FullFolder()
{
    if (m_mounted)
        quietly(QStringLiteral("umount"), {m_dir->path()});
    m_dir.reset();  // the filler with it, before the next test takes the lock
}

void FullFolder::fill()
{
    QFile filler(filePath(QStringLiteral(".filler")));
    // Unbuffered, so each write reaches the file system and a full disk shows at once.
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
        return;
    const QByteArray block(4096, '\0');
    while (filler.write(block) > 0) {
    }
    // The last page may take a few more bytes.
    while (filler.write(block.left(1)) > 0) {
    }
}

QStringList FullFolder::entries() const
{
    // Hidden is needed to list names starting with a dot, so the filler must be taken out by name.
    QStringList names = QDir(path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    names.removeAll(QStringLiteral(".filler"));
    return names;
}
