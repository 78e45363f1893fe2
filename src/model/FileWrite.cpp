#include "model/FileWrite.h"

#include "model/FileWriteCommon.h"

#include <QFile>
#include <QFileInfo>

FileError failure(const QString &path, const char *what, const QString &reason)
{
    return FileError(path, 0, QLatin1String(what) + QStringLiteral(" (") + reason + u')');
}

void writeStream(const QString &path, const QByteArray &bytes)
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
