/*
 * Reads text files under a size limit and tells a missing file from a broken symbolic link. A
 * regular file's size is checked before it is read. Any device is read for at most limit + 1
 * bytes, so going over the limit is caught without reading the rest. fileIsAbsent follows chains
 * of links until it reaches an existing file, a dead end, or a loop.
 */
#include "model/FileRead.h"

#include "model/FileError.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>

// Example: 1048576 gives "1 MB"; 1536000 is not whole megabytes and gives "1500 KB".
static QString tooLarge(qint64 limit)
{
    constexpr qint64 MB = 1024 * 1024;
    const QString size = limit % MB == 0 ? QString::number(limit / MB) + QStringLiteral(" MB")
                                         : QString::number(limit / 1024) + QStringLiteral(" KB");
    return QStringLiteral("is larger than ") + size + QStringLiteral(", more than any file of this program holds; it was not read");
}

QByteArray readTextFile(QIODevice &device, const QString &name, qint64 limit)
{
    // A sequential device has no meaningful size, so it is checked only after reading.
    if (!device.isSequential() && device.size() > limit)
        throw FileError(name, 0, tooLarge(limit));
    QByteArray data;
    // A pipe or terminal hands its bytes over in pieces.
    while (data.size() <= limit) {
        // Each read asks only for what reaches limit + 1: with a limit of 10 and 4 bytes held, it
        // asks for 7.
        const QByteArray piece = device.read(limit + 1 - data.size());
        if (piece.isEmpty())
            break;
        data += piece;
    }
    if (data.size() > limit)
        throw FileError(name, 0, tooLarge(limit));
    // A failed read also ends the loop with an empty piece; this check keeps that partial data
    // from passing as the whole file.
    if (auto *file = qobject_cast<QFileDevice *>(&device); file && file->error() != QFileDevice::NoError)
        throw FileError(name, 0, QStringLiteral("cannot be read (") + file->errorString() + u')');
    return data;
}

QByteArray readTextFile(const QString &path, qint64 limit)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw FileError(path, 0, QStringLiteral("cannot be opened (") + file.errorString() + u')');
    return readTextFile(file, path, limit);
}

bool fileIsAbsent(const QString &path)
{
    QFileInfo info(path);
    QSet<QString> seen;
    // exists() follows links, so a dangling link reports false while isSymLink() still reports
    // true.
    while (!info.exists()) {
        if (!info.isSymLink())
            return true;
        // Linux gives up after 40 links; a chain that comes back on itself never ends.
        const QString target = info.symLinkTarget();
        // A loop, or a chain longer than 40 links, counts as present and returns false.
        if (seen.contains(target) || seen.size() >= 40)
            return false;
        seen.insert(target);
        info = QFileInfo(target);
    }
    return false;
}
