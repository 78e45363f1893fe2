#include "model/FileWrite.h"

#include "model/FileError.h"

#include <QFileInfo>
#include <QSaveFile>

static FileError failure(const QString &path, const char *what, const QString &reason)
{
    return FileError(path, 0, QLatin1String(what) + QStringLiteral(" (") + reason + u')');
}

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

static void writeStream(const QString &path, const QByteArray &bytes)
{
    // A file behind /dev/stdout is appended to, as the shell opened it; a
    // device or pipe cannot be appended to (nor truncated).
    QFile file(path);
    const QIODevice::OpenMode append = QFileInfo(path).isFile() ? QIODevice::Append : QIODevice::OpenMode();
    if (!file.open(QIODevice::WriteOnly | append | QIODevice::Unbuffered))
        throw failure(path, "cannot be written", file.errorString());
    if (file.write(bytes) != bytes.size())
        throw failure(path, "could not be written", file.errorString());
}

void writeFileAtomically(const QString &path, const QByteArray &bytes)
{
    if (isStream(path))
        return writeStream(path, bytes);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw failure(path, "cannot be written", file.errorString());
    // commit() alone does not notice a failed flush (QTBUG-75077): check every
    // byte count and the flush ourselves, and give up before the rename.
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        throw failure(path, "could not be saved", reason);
    }
    if (!file.commit())
        throw failure(path, "could not be saved", file.errorString());
}
