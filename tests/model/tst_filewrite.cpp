// Checked atomic writes as every system has them: the new content whole and
// byte for byte, or the earlier file as it was with nothing left beside it and
// the system's reason told. What a system does of its own is in
// tst_filewrite_unix.cpp (modes, links, signals) and tst_filewrite_win.cpp
// (attributes, devices and pipes, console control events).
#include "FullFolder.h"
#include "SimFixture.h"
#include "model/FileError.h"
#include "model/FileWrite.h"
#include "FileWriteTestFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {


// The system's own words, as QFile reports them, for why `path` cannot be
// opened for writing; empty when it can.
QString openRefusal(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Append) ? QString() : f.errorString();
}

// The same for a write into the full `folder`.
QString fullRefusal(const QString &folder)
{
    QFile f(QDir(folder).filePath(QStringLiteral("probe")));
    QString why;
    if (f.open(QIODevice::WriteOnly | QIODevice::Unbuffered) && f.write(QByteArray(64 * 1024, 'p')) < 0)
        why = f.errorString();
    f.close();
    f.remove();
    return why;
}

// Every byte value, and line ends of every kind (CR LF, a lone CR, LF CR):
// nothing on the way may translate them.
QByteArray everyByte()
{
    QByteArray bytes = QByteArray("line\r\n").repeated(1000) + "\r" + "\n\r" + "\x1a";
    for (int b = 0; b < 256; ++b)
        bytes += char(b);
    return bytes;
}

}  // namespace

class TestFileWrite : public QObject {
    Q_OBJECT

private slots:
    // The new content replaces the old whole, byte for byte, in a new file or
    // over an old one, and nothing is left beside it.
    void replacesByteForByte_data()
    {
        QTest::addColumn<bool>("named");
        QTest::addColumn<bool>("existing");
        QTest::addColumn<QByteArray>("bytes");
        for (bool named : {false, true}) {
            for (bool existing : {false, true}) {
                const QString row = QLatin1String(named ? "named temporary, " : "nameless temporary, ") +
                                    QLatin1String(existing ? "over a file: " : "new file: ");
                QTest::newRow(qPrintable(row + QLatin1String("every byte"))) << named << existing << everyByte();
                QTest::newRow(qPrintable(row + QLatin1String("empty"))) << named << existing << QByteArray();
            }
        }
    }
    void replacesByteForByte()
    {
        QFETCH(bool, named);
        QFETCH(bool, existing);
        QFETCH(QByteArray, bytes);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("out.txt"));
        if (existing)
            put(path, OldContent.repeated(5000));
        writeBy(named, path, bytes);
        QCOMPARE(fileBytes(path), bytes);
        QCOMPARE(entries(dir.path()), QStringList{QStringLiteral("out.txt")});
    }

    // A write that fails leaves the earlier file byte for byte and nothing
    // beside it, and says why in the system's words.
    void failureLeavesTheEarlierFile_data()
    {
        QTest::addColumn<bool>("named");
        QTest::addColumn<QString>("kind");
        for (bool named : {false, true}) {
            const QString way = QLatin1String(named ? "named temporary: " : "nameless temporary: ");
            for (const char *kind : {"folder missing", "full disk", "read-only file"})
                QTest::newRow(qPrintable(way + QLatin1String(kind))) << named << QString::fromLatin1(kind);
        }
    }
    void failureLeavesTheEarlierFile()
    {
        QFETCH(bool, named);
        QFETCH(QString, kind);
        FullFolder full;
        QTemporaryDir dir;
        QString folder = dir.path(), path = dir.filePath(QStringLiteral("out.txt")), expected;
        if (kind == QLatin1String("folder missing")) {
            path = dir.filePath(QStringLiteral("none/out.txt"));
            expected = QStringLiteral("cannot be written (") + openRefusal(path) + u')';
        } else if (kind == QLatin1String("full disk")) {
            if (!full.isValid())
                QSKIP(NoFullFolder);
            folder = full.path();
            path = full.filePath(QStringLiteral("out.txt"));
            put(path, OldContent);
            full.fill();
            const QString why = fullRefusal(folder);
            QVERIFY2(!why.isEmpty(), "the folder was not full");
            expected = QStringLiteral("could not be saved (") + why + u')';
        } else {
            put(path, OldContent);
            QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadUser | QFile::ReadGroup | QFile::ReadOther));
            const QString why = openRefusal(path);
            if (why.isEmpty()) {
                QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
                QSKIP("this user may open a read-only file for writing (root, or Wine run by root): the system gives no "
                      "reason to compare with");
            }
            expected = QStringLiteral("cannot be written (") + why + u')';
        }
        const QStringList before = kind == QLatin1String("full disk") ? full.entries() : entries(folder);
        try {
            writeBy(named, path, QByteArray(256 * 1024, 'x'));
            QFAIL("the write should have failed");
        } catch (const FileError &e) {
            QCOMPARE(e.file(), path);
            QCOMPARE(e.message(), QDir::toNativeSeparators(path) + QStringLiteral(": ") + expected);
        }
        QCOMPARE(kind == QLatin1String("full disk") ? full.entries() : entries(folder), before);
        if (kind != QLatin1String("folder missing"))
            QCOMPARE(fileBytes(path), OldContent);
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    }
};

QTEST_GUILESS_MAIN(TestFileWrite)
#include "tst_filewrite.moc"
