/*
 * Tests that fileKindOf tells each kind of file from its bytes alone, and that parseSettingsFile
 * turns down anything but a settings file with a FileError whose message names the kind found or
 * the damaged line. The helpers build inputs: a settings file saved from the default
 * configuration, the default.txt key layout, and a copy with one line swapped. Each _data slot
 * adds rows that its matching slot fetches and checks.
 */
#include "SimFixture.h"
#include "model/ConfigurationFiles.h"
#include "model/FileError.h"
#include "model/FileKind.h"

#include <QtTest>

// What a file is, told from its bytes: every kind, and damaged settings files
// that must stay settings files so their message names the line.
class TestFileKind : public QObject {
    Q_OBJECT

    static QByteArray settings()
    {
        Configuration c;
        loadDefaultConfiguration(dataDir(), c);
        c.DeviceImage[61] = 64;
        return settingsFileBytes(c);
    }
    static QByteArray keyLayout() { return fileBytes(QDir(dataDir()).filePath(QStringLiteral("default.txt"))); }
    static QByteArray withLine(QByteArray bytes, int line, const QByteArray &text)
    {
        QList<QByteArray> lines = bytes.split('\n');
        lines[line - 1] = text + '\r';
        return lines.join('\n');
    }

private slots:
    void kinds_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("kind");
        // Kinds go through an int column, so each enumerator is cast once here and fileKindOf's
        // result is cast the same way when compared.
        const auto S = int(FileKind::SettingsFile), K = int(FileKind::KeyLayout), J = int(FileKind::JsonLayout),
                   L = int(FileKind::LegendsFile), OJ = int(FileKind::OtherJson), O = int(FileKind::Other),
                   E = int(FileKind::Empty);
        QTest::newRow("settings file") << settings() << S;
        // The three leading bytes are the UTF-8 byte-order mark, which must not change the kind.
        QTest::newRow("settings file with a byte-order mark") << "\xEF\xBB\xBF" + settings() << S;
        QTest::newRow("settings file with LF line ends") << settings().replace("\r\n", "\n") << S;
        QTest::newRow("settings file damaged in its block") << withLine(settings(), 300, " 300 ") << S;
        QTest::newRow("settings file damaged on line 2") << withLine(settings(), 2, "Maybe") << S;
        // Only the first 2000 bytes are kept, cutting the file inside its block, yet it stays a
        // settings file.
        QTest::newRow("settings file cut short in the block") << settings().left(2000) << S;
        QTest::newRow("key layout") << keyLayout() << K;
        QTest::newRow("key layout and blank lines") << keyLayout() + "\r\n  \r\n" << K;
        QTest::newRow("JSON layout") << QByteArray("\n {\"format\": \"vx63-settings\", \"version\": 1}") << J;
        QTest::newRow("legends file") << QByteArray("{\"format\": \"vx63-legends\", \"version\": 1}") << L;
        QTest::newRow("other JSON") << QByteArray("{\"a\": 1}") << OJ;
        QTest::newRow("JSON array") << QByteArray("[1, 2]") << OJ;
        // An unfinished object still counts as other JSON rather than plain text.
        QTest::newRow("broken JSON") << QByteArray("{\"format\": ") << OJ;
        QTest::newRow("text") << QByteArray("hello\r\n") << O;
        QTest::newRow("empty file") << QByteArray() << E;
        // Whitespace-only lines after a byte-order mark count as empty; one line of text after a
        // blank line does not.
        QTest::newRow("blank lines and a byte-order mark") << QByteArray("\xEF\xBB\xBF \r\n\t\r\n") << E;
        QTest::newRow("a blank line, then text") << QByteArray("\r\nx\r\n") << O;
    }
    void kinds()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, kind);
        QCOMPARE(int(fileKindOf(bytes)), kind);
    }

    // A file of another kind given as a settings file is named for what it
    // is; a damaged settings file keeps its line.
    void settingsFileMessages_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");
        QTest::newRow("key layout") << keyLayout()
                                    << "f: is a key layout (default.txt's form: keys and key-lock positions, no "
                                       "card-reader or beep settings), not a settings file";
        QTest::newRow("JSON layout") << QByteArray("{\"format\": \"vx63-settings\"}")
                                     << "f: is a JSON layout (what \"vx63ctl show --json\" prints), not a settings file";
        QTest::newRow("empty") << QByteArray() << "f: is an empty file, not a settings file";
        // The swapped line's number and its quoted text both appear in the message.
        QTest::newRow("damaged") << withLine(settings(), 300, "x") << "f, line 300: \"x\" is not a settings byte from 0 to 255";
    }
    void settingsFileMessages()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        try {
            // The name "f" starts every expected message.
            parseSettingsFile(bytes, QStringLiteral("f"));
            // Reached only when parsing accepted the bytes.
            QFAIL("taken");
        } catch (const FileError &e) {
            QCOMPARE(e.message(), message);
            // What the file holds is at fault, not whether it could be read.
            QVERIFY(e.fault() == FileError::Fault::Content);
        }
    }
};

QTEST_GUILESS_MAIN(TestFileKind)
#include "tst_filekind.moc"
