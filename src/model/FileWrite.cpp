#include "model/FileWrite.h"

#include "model/FileError.h"

#include <QSaveFile>

void writeFileAtomically(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw FileError(path, 0, QStringLiteral("cannot be written (%1)").arg(file.errorString()));
    // commit() alone does not notice a failed flush (QTBUG-75077): check every
    // byte count and the flush ourselves, and give up before the rename.
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        throw FileError(path, 0, QStringLiteral("could not be saved (%1)").arg(reason));
    }
    if (!file.commit())
        throw FileError(path, 0, QStringLiteral("could not be saved (%1)").arg(file.errorString()));
}
