#include "SimFixture.h"
#include "model/ConfigurationFiles.h"
#include "model/FileError.h"
#include "model/KeyBlocks.h"
#include "model/TextLines.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

static KeyRecord singleKey(int key, int make, int attribute, const QString &text)
{
    KeyRecord r;
    r.KeyNumber = qint16(key);
    r.MakeIndex = qint16(make);
    r.AttributeIndex = qint16(attribute);
    r.Codes.fill(-1);
    r.Codes[0] = 0;
    r.DisplayText = text;
    return r;
}

static QByteArray keyBlock(const KeyRecord &r)
{
    QByteArray out;
    writeKeyBlock(out, r);
    return out;
}


class TestConfigurationFiles : public QObject {
    Q_OBJECT

    QTemporaryDir dir;

    QString write(const QString &name, const QByteArray &content)
    {
        QFile f(dir.filePath(name));
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(content);
        return f.fileName();
    }

    static Configuration sample()
    {
        Configuration c;
        for (int k = 1; k <= 40; ++k)
            c.KeyTable[k] = singleKey(k, k + 1, k % 17, QStringLiteral("K%1").arg(k));
        KeyRecord &s = c.KeyTable[7];
        s.IsStringKey = true;
        s.MakeIndex = 0;
        s.Codes[1] = 30;
        s.Codes[2] = 31;
        s.DisplayText = QStringLiteral("qw");
        for (int p = 1; p <= 6; ++p) {
            c.KeyLockTable[p] = singleKey(p, 10 + p, p, QStringLiteral("L%1").arg(p));
            c.KeyLockTable[p].Codes = {};  // a key-lock block carries no codes
        }
        c.KeyLockTable[6].IsStringKey = true;
        for (int i = 0; i < 128; ++i)
            c.DeviceImage[i] = quint8(i * 2 + 1);
        c.DeviceImage[5] = 255;
        c.DeviceImage[6] = 0;
        return c;
    }

private slots:
    void keyBlockForms()
    {
        // Key 7, a single key: print form numbers, blank before and after.
        QCOMPARE(keyBlock(singleKey(7, 43, 2, QStringLiteral("a"))),
                 QByteArray(" 7 \r\nFalse\r\n 43 \r\n 2 \r\n-1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1\r\na\r\n"));
        KeyRecord s = singleKey(3, 0, 0, QString());
        s.IsStringKey = true;
        s.Codes[1] = 30;
        s.Codes[2] = 31;
        QCOMPARE(codesLine(s), QByteArray("30 31 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1"));
        QCOMPARE(keyBlock(s).split('\n')[1], QByteArray("True\r"));
        QByteArray lock;
        writeKeyLockBlock(lock, singleKey(4, 29, 2, QStringLiteral("F4")));
        QCOMPARE(lock, QByteArray(" 4 \r\nFalse\r\n 29 \r\n 2 \r\n\r\nF4\r\n"));
        QCOMPARE(printForm(-1), QByteArray("-1 "));
        QCOMPARE(printForm(255), QByteArray(" 255 "));
    }

    void readKeyBlock_data()
    {
        QTest::addColumn<QByteArray>("block");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("badLine");
        const QByteArray codes = "1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16";
        QTest::newRow("written form") << QByteArray(" 7 \r\nFalse\r\n 43 \r\n 2 \r\n" + codes + "\r\nx\r\n") << true << 0;
        QTest::newRow("blanks round numbers") << QByteArray("7\r\nTrue\r\n   43\r\n2   \r\n" + codes + "\r\nx\r\n") << true << 0;
        QTest::newRow("number as boolean") << QByteArray("7\r\n-1\r\n43\r\n2\r\n" + codes + "\r\nx\r\n") << true << 0;
        QTest::newRow("LF line ends") << QByteArray("7\nFalse\n43\n2\n" + codes + "\nx\n") << true << 0;
        QTest::newRow("not a number") << QByteArray("seven\r\nFalse\r\n43\r\n2\r\n" + codes + "\r\nx\r\n") << false << 1;
        QTest::newRow("not a boolean") << QByteArray("7\r\nmaybe\r\n43\r\n2\r\n" + codes + "\r\nx\r\n") << false << 2;
        QTest::newRow("out of 16-bit range") << QByteArray("7\r\nFalse\r\n40000\r\n2\r\n" + codes + "\r\nx\r\n") << false << 3;
        QTest::newRow("two blanks in codes")
            << QByteArray("7\r\nFalse\r\n43\r\n2\r\n1  2 3 4 5 6 7 8 9 10 11 12 13 14 15 16\r\nx\r\n") << false << 5;
        QTest::newRow("15 codes") << QByteArray("7\r\nFalse\r\n43\r\n2\r\n1 2 3 4 5 6 7 8 9 10 11 12 13 14 15\r\nx\r\n") << false << 5;
        QTest::newRow("17 codes") << QByteArray("7\r\nFalse\r\n43\r\n2\r\n" + codes + " 17\r\nx\r\n") << false << 5;
        QTest::newRow("ends early") << QByteArray("7\r\nFalse\r\n43\r\n") << false << 4;
    }
    void readKeyBlock()
    {
        QFETCH(QByteArray, block);
        QFETCH(bool, ok);
        QFETCH(int, badLine);
        TextLines lines(block, QStringLiteral("block.txt"));
        KeyRecord r;
        try {
            ::readKeyBlock(lines, r);
            QVERIFY(ok);
            QCOMPARE(r.KeyNumber, qint16(7));
            QCOMPARE(r.MakeIndex, qint16(43));
            QCOMPARE(r.Codes[16], qint16(16));
            QCOMPARE(r.DisplayText, QStringLiteral("x"));
        } catch (const FileError &e) {
            QVERIFY2(!ok, qPrintable(e.message()));
            QCOMPARE(e.line(), badLine);
            QCOMPARE(e.file(), QStringLiteral("block.txt"));
        }
    }

    void keyLockFifthLineIgnored()
    {
        TextLines lines(QByteArray(" 2 \r\nFalse\r\n 5 \r\n 1 \r\nanything at all\r\nF4\r\n"), QStringLiteral("l"));
        KeyRecord r;
        readKeyLockBlock(lines, r);
        QCOMPARE(r.KeyNumber, qint16(2));
        QCOMPARE(r.MakeIndex, qint16(5));
        QCOMPARE(r.DisplayText, QStringLiteral("F4"));
    }

    void settingsFileRoundTrip()
    {
        const Configuration c = sample();
        const QString path = dir.filePath(QStringLiteral("settings.txt"));
        writeSettingsFile(path, c);
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        QCOMPARE(bytes.count("\r\n"), 404);
        QVERIFY(bytes.endsWith("\r\n"));
        QVERIFY(bytes.contains("\r\n 255 \r\n 0 \r\n"));  // image bytes 5 and 6
        QCOMPARE(readSettingsFile(path), c);
    }

    void settingsFileFaults_data()
    {
        QTest::addColumn<int>("line");      // the line to spoil
        QTest::addColumn<QByteArray>("with");
        QTest::addColumn<bool>("truncate");
        QTest::newRow("image value 256") << 280 << QByteArray(" 256 ") << false;
        QTest::newRow("image value negative") << 404 << QByteArray("-1 ") << false;
        QTest::newRow("key number not a number") << 7 << QByteArray("x") << false;
        QTest::newRow("codes line with a doubled blank") << 11 << QByteArray("1  2 3 4 5 6 7 8 9 10 11 12 13 14 15 16") << false;
        QTest::newRow("lock boolean") << 242 << QByteArray("Yes") << false;
        QTest::newRow("ends before line 404") << 404 << QByteArray() << true;
    }
    void settingsFileFaults()
    {
        QFETCH(int, line);
        QFETCH(QByteArray, with);
        QFETCH(bool, truncate);
        QList<QByteArray> lines = settingsFileBytes(sample()).split('\n');
        lines.removeLast();  // after the last line end
        if (truncate)
            lines = lines.mid(0, line - 1);
        else
            lines[line - 1] = with + '\r';
        const QString path = write(QStringLiteral("bad.txt"), lines.join('\n') + '\n');
        try {
            readSettingsFile(path);
            QFAIL("the read should have failed");
        } catch (const FileError &e) {
            QCOMPARE(e.line(), line);
            QCOMPARE(e.file(), path);
        }
    }

    void linesAfter404NotRead()
    {
        const QString path = write(QStringLiteral("long.txt"), settingsFileBytes(sample()) + "garbage\r\n");
        QCOMPARE(readSettingsFile(path), sample());
    }

    void failedWriteNamesTheFile()
    {
        const QString path = dir.filePath(QStringLiteral("no such folder/settings.txt"));
        try {
            writeSettingsFile(path, sample());
            QFAIL("the write should have failed");
        } catch (const FileError &e) {
            QCOMPARE(e.file(), path);
            QVERIFY(e.message().startsWith(path));
        }
    }

    void defaultFile()
    {
        // The shipped default.txt reads whole, is written in the program's own form and leaves the image alone.
        Configuration c;
        c.DeviceImage[3] = 9;
        loadDefaultConfiguration(dataDir(), c);
        QCOMPARE(c.DeviceImage[3], quint8(9));
        for (int k = 1; k <= 40; ++k)
            QCOMPARE(c.KeyTable[k].KeyNumber, qint16(k));
        QFile f(QDir(dataDir()).filePath(QStringLiteral("default.txt")));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QByteArray rewritten;
        for (int k = 1; k <= 40; ++k)
            writeKeyBlock(rewritten, c.KeyTable[k]);
        for (int p = 1; p <= 6; ++p)
            writeKeyLockBlock(rewritten, c.KeyLockTable[p]);
        QCOMPARE(f.readAll(), rewritten);
    }

    void brokenDefaultFileChangesNothing()
    {
        QTemporaryDir app;
        Configuration c;
        try {
            loadDefaultConfiguration(app.path(), c);
            QFAIL("a missing default.txt must fail");
        } catch (const FileError &e) {
            QVERIFY(e.message().contains(QStringLiteral("default.txt")));
        }
        QFile out(QDir(app.path()).filePath(QStringLiteral("default.txt")));
        out.open(QIODevice::WriteOnly);
        QByteArray first;
        writeKeyBlock(first, singleKey(1, 5, 0, QStringLiteral("F4")));
        out.write(first + "2\r\nFalse\r\n");
        out.close();
        try {
            loadDefaultConfiguration(app.path(), c);
            QFAIL("a truncated default.txt must fail");
        } catch (const FileError &e) {
            QCOMPARE(e.line(), 9);
        }
        QCOMPARE(c.KeyTable[1].MakeIndex, qint16(0));
    }
};

QTEST_GUILESS_MAIN(TestConfigurationFiles)
#include "tst_configurationfiles.moc"
