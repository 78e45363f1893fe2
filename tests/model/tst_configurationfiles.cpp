/*
 * Tests the plain-text settings and default files: key blocks of six CRLF lines, key-lock blocks
 * whose fifth line is empty, and, in a settings file, 128 device-image values. sample() builds a
 * Configuration with distinct values that round-trips through writeSettingsFile and
 * readSettingsFile. The fault tests spoil one line of its written bytes and expect a FileError
 * that names the file and that line. Other slots cover writes that fail, oversized or
 * control-character files, devices, link loops, absent files and the shipped default.txt.
 */
#include "FullFolder.h"
#include "SystemTexts.h"
#include "SimFixture.h"
#include "model/ConfigurationFiles.h"
#include "model/FileError.h"
#include "model/FileRead.h"
#include "model/KeyBlocks.h"
#include "model/TextLines.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

// Builds a non-string key with codes -1. Codes[0] is set to 0 but is not part of the written form,
// which begins at Codes[1], as keyBlockForms shows.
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

    // Overwrites a file in the shared temporary folder and returns its full path, for the read
    // tests to open.
    QString write(const QString &name, const QByteArray &content)
    {
        QFile f(dir.filePath(name));
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(content);
        return f.fileName();
    }

    // Every key and lock gets its own key, make, attribute and text, so a block read into the
    // wrong slot breaks the equality. Key 7 is turned into a string key with two codes.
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
            // The removed codes are the ones lost on a write, so clearing them keeps the round
            // trip equal.
            c.KeyLockTable[p].Codes = {};  // a key-lock block carries no codes
        }
        c.KeyLockTable[6].IsStringKey = true;
        // Values wrap as quint8: for example, i = 200 gives 401, stored as 145.
        for (int i = 0; i < 128; ++i)
            c.DeviceImage[i] = quint8(i * 2 + 1);
        // Bytes 5 and 6 get the two extremes, 255 and 0, which are then looked for in the written
        // text.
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
        // Splitting on '\n' leaves the '\r' of the CRLF, hence "True\r".
        QCOMPARE(keyBlock(s).split('\n')[1], QByteArray("True\r"));
        QByteArray lock;
        writeKeyLockBlock(lock, singleKey(4, 29, 2, QStringLiteral("F4")));
        QCOMPARE(lock, QByteArray(" 4 \r\nFalse\r\n 29 \r\n 2 \r\n\r\nF4\r\n"));
        // Non-negative numbers get a blank before and after; a negative gets only the trailing
        // blank.
        QCOMPARE(printForm(-1), QByteArray("-1 "));
        QCOMPARE(printForm(255), QByteArray(" 255 "));
    }

    void readKeyBlock_data()
    {
        QTest::addColumn<QByteArray>("block");
        QTest::addColumn<bool>("ok");
        // badLine is the 1-based line within the block at which the read stops.
        QTest::addColumn<int>("badLine");
        const QByteArray codes = "1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16";
        QTest::newRow("written form") << QByteArray(" 7 \r\nFalse\r\n 43 \r\n 2 \r\n" + codes + "\r\nx\r\n") << true << 0;
        // Blanks around a number line are accepted, but the codes line must have single blanks, as
        // the "two blanks in codes" row shows.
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
            // Codes "1 ... 16" put 16 at index 16, which confirms that the codes are read into
            // slots 1 to 16.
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
        // The fifth line is free text here, yet the read succeeds, and the sixth line becomes the
        // display text.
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
        // 40 key blocks of 6 lines make 240, 6 lock blocks of 6 make 36, and 128 image values
        // follow, giving 404 lines.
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
        // The split leaves an empty string after the final "\r\n"; dropping it lets join plus '\n'
        // rebuild the bytes exactly.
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

    // A write that cannot be made leaves what was there byte for byte and no
    // stray file beside it, and names the file and the system's reason.
    void failedWriteLeavesTheEarlierFile_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("reason");
        QTest::newRow("folder missing") << "missing" << missingFolderText();
        QTest::newRow("/dev/full") << "/dev/full" << diskFullText();
        QTest::newRow("full disk") << "full" << diskFullText();
        // No system text is expected here; an empty reason makes the test check only that the
        // message starts with the path.
        QTest::newRow("a folder in the way") << "folder" << "";
    }
    void failedWriteLeavesTheEarlierFile()
    {
        QFETCH(QString, target);
        QFETCH(QString, reason);
        FullFolder full;
        QString path = target;
        QByteArray before;
        if (target == QLatin1String("missing")) {
            path = dir.filePath(QStringLiteral("no such folder/settings.txt"));
        } else if (target == QLatin1String("full")) {
            if (!full.isValid())
                QSKIP(NoFullFolder);
            path = full.filePath(QStringLiteral("settings.txt"));
            // A good file is written before the folder is filled, so the failed write below must
            // leave these exact bytes.
            writeSettingsFile(path, Configuration{});
            before = fileBytes(path);
            full.fill();
        } else if (target == QLatin1String("folder")) {
            path = dir.filePath(QStringLiteral("in the way"));
            QVERIFY(QDir().mkpath(path));
        } else if (!QFileInfo::exists(path)) {
            QSKIP("no /dev/full on this system");
        }
        try {
            writeSettingsFile(path, sample());
            QFAIL("the write should have failed");
        } catch (const FileError &e) {
            QCOMPARE(e.file(), path);
            QVERIFY2(e.message().startsWith(QDir::toNativeSeparators(path)) && e.message().contains(reason),
                     qPrintable(e.message()));
        }
        if (target == QLatin1String("full")) {
            QCOMPARE(fileBytes(path), before);
            // Only the original file is left: no temporary file from the failed write remains in
            // the folder.
            QCOMPARE(full.entries(), QStringList{QStringLiteral("settings.txt")});
        }
        // A device is written, never replaced: no file is renamed over it.
        if (target == QLatin1String("/dev/full")) {
            QVERIFY(!QFileInfo(path).isFile());
            // No "full..." sibling may appear in /dev, such as a temporary file left beside the
            // device.
            QVERIFY(QDir(QStringLiteral("/dev")).entryList({QStringLiteral("full?*")}, QDir::AllEntries | QDir::System).isEmpty());
        }
    }

    void writesStraightToADevice()
    {
        if (!QFileInfo::exists(QStringLiteral("/dev/null")))
            QSKIP("no /dev/null on this system");
        writeSettingsFile(QStringLiteral("/dev/null"), sample());
        // The write goes to the device itself, so /dev/null is still not a regular file
        // afterwards.
        QVERIFY(!QFileInfo(QStringLiteral("/dev/null")).isFile());
    }

    // Files that are not what a settings file is: refused with a short message
    // that shows no raw control character, before anything big is read.
    void hostileSettingsFiles_data()
    {
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<QString>("name");  // a name starting with "/" is read as it is
        QTest::addColumn<int>("line");      // -1: the file reads
        QTest::addColumn<QString>("says");
        const QByteArray good = settingsFileBytes(sample());
        auto withLine7 = [&](const QByteArray &text) {
            QList<QByteArray> lines = good.split('\n');
            lines[6] = text + '\r';
            return lines.join('\n');
        };
        // A UTF-8 byte-order mark before the first line is accepted, and the file reads whole.
        QTest::newRow("byte-order mark") << QByteArray("\xEF\xBB\xBF" + good) << "bom.txt" << -1 << "";
        // A 500000-character line is quoted as its first 60 characters followed by "...", which
        // keeps the message short.
        QTest::newRow("long line") << withLine7(QByteArray(500000, 'x')) << "long.txt" << 7
                                   << '"' + QString(60, u'x') + "\"... is not a key number";
        // The length 7 is given because the bytes hold a NUL, at which a plain C string would
        // stop. The message must show each control byte as an escape such as \x1b.
        QTest::newRow("control characters") << withLine7(QByteArray("\x1b[2J\x07\0\x9b", 7)) << "ctl.txt" << 7
                                            << "\"\\x1b[2J\\x07\\x00\\x9b\" is not";
        // The "%1" in the file name must appear literally in the message, not be replaced by
        // another value.
        QTest::newRow("%1 in the name") << withLine7("x") << "bad%1.txt" << 7
                                        << "bad%1.txt, line 7: \"x\" is not a key number";
        QTest::newRow("over 1 MB") << QByteArray(good + QByteArray(1024 * 1024, ' ')) << "big.txt" << 0
                                   << "larger than 1 MB";
        // /dev/zero never ends, so only the size limit stops the read.
        QTest::newRow("a device without end") << QByteArray() << "/dev/zero" << 0 << "larger than 1 MB";
        QTest::newRow("a link to itself") << QByteArray() << "loop.txt" << 0 << linkLoopText();
    }
    void hostileSettingsFiles()
    {
        QFETCH(QByteArray, contents);
        QFETCH(QString, name);
        QFETCH(int, line);
        QFETCH(QString, says);
        QString path = name;
        if (name == QLatin1String("loop.txt")) {
            if (!linksAreSymbolic())
                QSKIP(NoSymbolicLinks);
            path = dir.filePath(name);
            QFile::remove(path);
            // A link to itself still exists as a link, so it is not absent and the read must fail
            // on it.
            QVERIFY(QFile::link(path, path));
            QVERIFY(!fileIsAbsent(path));
        } else if (name.startsWith(u'/')) {
            if (!QFileInfo::exists(path))
                QSKIP("no such device on this system");
        } else {
            path = write(name, contents);
        }
        try {
            QCOMPARE(readSettingsFile(path), sample());
            QCOMPARE(line, -1);
        } catch (const FileError &e) {
            const QString m = e.message();
            QVERIFY2(line >= 0, qPrintable(m));
            QCOMPARE(e.line(), line);
            QVERIFY2(m.startsWith(QDir::toNativeSeparators(path)) && m.contains(says), qPrintable(m));
            // Even for the 500000-character line, the message stays under the path length plus
            // 150.
            QVERIFY2(m.size() < path.size() + 150, qPrintable(m));
            // No C0 control character, DEL or C1 control character may reach the message.
            for (QChar c : m)
                QVERIFY2(c.unicode() >= 0x20 && (c.unicode() < 0x7F || c.unicode() > 0x9F), qPrintable(m));
        }
    }

    void absentFiles_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("absent");
        QTest::newRow("no such file") << "missing" << true;
        QTest::newRow("link to no file") << "dangling" << true;
        QTest::newRow("link to itself") << "loop" << false;
        QTest::newRow("two links round") << "loop2" << false;
        QTest::newRow("a file") << "file" << false;
    }
    void absentFiles()
    {
        QFETCH(QString, kind);
        QFETCH(bool, absent);
        // Rows other than "missing" and "file" make symbolic links, so they are skipped where such
        // links cannot be made.
        if (kind != QLatin1String("missing") && kind != QLatin1String("file") && !linksAreSymbolic())
            QSKIP(NoSymbolicLinks);
        QTemporaryDir d;
        const QString a = d.filePath(QStringLiteral("a")), b = d.filePath(QStringLiteral("b"));
        if (kind == QLatin1String("dangling"))
            QVERIFY(QFile::link(b, a));
        if (kind == QLatin1String("loop"))
            QVERIFY(QFile::link(a, a));
        if (kind == QLatin1String("loop2"))
            QVERIFY(QFile::link(b, a) && QFile::link(a, b));
        if (kind == QLatin1String("file")) {
            QFile f(a);
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        // Only a missing path or a link to nothing counts as absent; a link loop exists but cannot
        // be followed.
        QCOMPARE(fileIsAbsent(a), absent);
    }

    void defaultFile()
    {
        // The shipped default.txt reads whole, is written in the program's own form and leaves the image alone.
        Configuration c;
        // Image byte 3 is set beforehand to show that loading default.txt leaves the image
        // unchanged.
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
        // A byte-for-byte match shows that the shipped file is written in exactly the writer's
        // form.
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
        // The first block was readable, yet c still has make index 0, not 5, so a failed load
        // leaves the Configuration unchanged.
        QCOMPARE(c.KeyTable[1].MakeIndex, qint16(0));
    }
};

QTEST_GUILESS_MAIN(TestConfigurationFiles)
#include "tst_configurationfiles.moc"
