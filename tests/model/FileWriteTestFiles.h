#pragma once
// What the write tests of both systems share: a file put in place, a write by
// either way, and what a folder holds.
#include "model/FileWrite.h"

#include <QDir>
#include <QFile>
#include <QtTest>

inline const QByteArray OldContent = "the file as it was\r\n";

inline void put(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(bytes), bytes.size());
}

inline void writeBy(bool named, const QString &path, const QByteArray &bytes)
{
    if (named)
        writeFileThroughNamedTemporary(path, bytes);
    else
        writeFileAtomically(path, bytes);
}

inline QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}
