// The companion legends file beside a settings file: what it keeps, how it
// reads back, and what a bad one does (nothing, with a clear message).

#include "model/FileError.h"
#include "model/FileRead.h"
#include "model/Legends.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

// Every slot builds its settings paths inside dir; roundTrip,
// savingNoLegendsRemovesTheOldCompanion and malformed each use their own base name, so their
// companions stay apart.
class TestLegendsFile : public QObject {
    Q_OBJECT

private:
    // Created with the test object and removed with it, so no companion file written here outlives
    // the run.
    QTemporaryDir dir;

    // Writes raw bytes straight to disk, bypassing writeLegendsFile, so malformed can lay down
    // exactly the broken file each row needs; Truncate matters because every row reuses one path,
    // and a shorter row would otherwise keep the tail of a longer one.
    static void write(const QString &path, const QByteArray &bytes)
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // A short write fails here rather than surfacing later as a misleading parse message.
        QCOMPARE(f.write(bytes), bytes.size());
    }

private slots:
    void roundTrip()
    {
        Legends legends;
        // Keys 1 and 40 are the two ends of the range the reader accepts (see the "key 41" row).
        legends.keys[1] = QStringLiteral("TOTAL");
        legends.keys[7] = QStringLiteral("Kaffee\nsüß\n咖啡 €2");  // three lines, not ASCII
        legends.keys[40] = QStringLiteral("&VOID");
        // Key-lock positions run from 1 to 4 (see the "key-lock position 5" row).
        legends.locks[3] = QStringLiteral("Manager");
        const QString settings = dir.filePath(QStringLiteral("shop"));

        // Both functions take the settings path; legendsFilePath derives the companion by
        // appending ".legends.json".
        writeLegendsFile(settings, legends);

        QCOMPARE(legendsFilePath(settings), settings + QStringLiteral(".legends.json"));
        // The newlines and non-ASCII text of key 7 must survive the write and read unchanged for
        // the two Legends values to compare equal.
        QCOMPARE(readLegendsFile(settings), legends);
        // The form README.md documents: UTF-8 JSON, lines as lists, unnamed keys left out.
        QFile f(legendsFilePath(settings));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QJsonObject root = QJsonDocument::fromJson(f.readAll()).object();
        QCOMPARE(root.value(QStringLiteral("format")).toString(), QStringLiteral("vx63-legends"));
        QCOMPARE(root.value(QStringLiteral("version")).toInt(), 1);
        const QJsonObject keys = root.value(QStringLiteral("keys")).toObject();
        // QJsonObject keeps its keys sorted as strings, so "40" comes before "7"; the expected
        // list follows that order, not numeric order.
        QCOMPARE(keys.keys(), (QStringList{"1", "40", "7"}));
        // The three-line legend of key 7 is split at its newlines into a three-element array.
        QCOMPARE(keys.value(QStringLiteral("7")).toArray(),
                 QJsonArray({QStringLiteral("Kaffee"), QStringLiteral("süß"), QStringLiteral("咖啡 €2")}));
        // Key-lock texts live in their own "keyLock" object, also as lists of lines.
        QCOMPARE(root.value(QStringLiteral("keyLock")).toObject().value(QStringLiteral("3")).toArray(),
                 QJsonArray({QStringLiteral("Manager")}));
    }

    void absentFileMeansNoLegends()
    {
        // With no companion beside the settings file, the read gives empty Legends instead of
        // throwing FileError.
        QVERIFY(readLegendsFile(dir.filePath(QStringLiteral("never saved"))).isEmpty());
    }

    // Saving without legends removes an older companion, which would
    // otherwise come back with the new settings file.
    void savingNoLegendsRemovesTheOldCompanion()
    {
        const QString settings = dir.filePath(QStringLiteral("reused"));
        Legends legends;
        legends.keys[2] = QStringLiteral("OLD");
        writeLegendsFile(settings, legends);
        QVERIFY(QFile::exists(legendsFilePath(settings)));

        // Passing empty Legends is what makes writeLegendsFile delete the existing companion
        // rather than write an empty one.
        writeLegendsFile(settings, Legends{});

        QVERIFY(!QFile::exists(legendsFilePath(settings)));
        // After the removal, reading falls back to the absent-file case.
        QVERIFY(readLegendsFile(settings).isEmpty());
    }

    // Each row pairs file bytes with a fragment that FileError's message must contain, so only a
    // telling part of the text is pinned.
    void malformed_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("problem");
        // A valid header ending in a comma; each row appends the rest of the object, closing brace
        // included, so it changes one thing only.
        const QByteArray head = R"({"format": "vx63-legends", "version": 1, )";
        QTest::newRow("not JSON") << QByteArray("{\"keys\": [") << "is not JSON";
        QTest::newRow("a list") << QByteArray("[]") << "one JSON object";
        QTest::newRow("another format") << QByteArray(R"({"format": "x", "version": 1})") << "not a legends file";
        QTest::newRow("a later version") << QByteArray(R"({"format": "vx63-legends", "version": 2})")
                                         << "\"version\"";
        QTest::newRow("key 41") << head + R"("keys": {"41": ["A"]}})" << "numbered 1 to 40";
        // Refused even though 7 is a valid key, so key names must be written without a leading
        // zero; the message quotes the name as found.
        QTest::newRow("key 07") << head + R"("keys": {"07": ["A"]}})" << "\"07\"";
        QTest::newRow("key-lock position 5") << head + R"("keyLock": {"5": ["A"]}})" << "numbered 1 to 4";
        // A key holds at most three lines, and the message gives the key and its line count.
        QTest::newRow("four lines") << head + R"("keys": {"3": ["A", "B", "C", "D"]}})" << "key 3 has 4 lines";
        // Seventeen characters is one more than the 16-letter line that tst_legendsheet calls the
        // longest there can be.
        QTest::newRow("long line") << head + R"("keys": {"3": ["ABCDEFGHIJKLMNOPQ"]}})" << "17 characters";
        QTest::newRow("a number for a line") << head + R"("keys": {"3": [5]}})" << "list of texts";
        QTest::newRow("text, not lines") << head + R"("keys": {"3": "TOTAL"}})" << "list of lines";
        QTest::newRow("a tab") << head + R"("keys": {"3": ["A\tB"]}})" << "control character";
        // The key is quoted as it stands: a "%" in it is not taken for a place of the message.
        QTest::newRow("a key named %1") << head + R"("keys": {"%1x": ["A"]}})" << "key \"%1x\"; they are numbered 1 to 40";
        // Spaces alone would fail as "is not JSON", so this row passes only if the size check runs
        // before parsing.
        QTest::newRow("over the size limit") << QByteArray(TextFileSizeLimit + 1, ' ') << "larger than 1 MB";
    }

    void malformed()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, problem);
        const QString settings = dir.filePath(QStringLiteral("broken"));
        // The bytes go to the companion path itself, the path readLegendsFile derives from
        // settings.
        write(legendsFilePath(settings), json);
        try {
            readLegendsFile(settings);
            // Reached only when the read accepts the bad file without throwing.
            QFAIL("read without complaint");
        } catch (const FileError &e) {
            // The error names the companion file, not the settings file the caller passed.
            QCOMPARE(e.file(), legendsFilePath(settings));
            QVERIFY2(e.message().contains(problem), qPrintable(e.message()));
        }
    }

    void tidying()
    {
        // Trailing empty lines are dropped: "A\n\n" becomes "A".
        QCOMPARE(tidyLegend(QStringLiteral("A\n\n")), QStringLiteral("A"));
        // Leading empty lines stay while trailing blanks go: "\nB\n " becomes "\nB".
        QCOMPARE(tidyLegend(QStringLiteral("\nB\n ")), QStringLiteral("\nB"));
        // Text made only of empty lines tidies to a null QString.
        QCOMPARE(tidyLegend(QStringLiteral("\n\n")), QString());
        // Five parts when split at newlines, yet accepted, so trailing empty lines do not count
        // toward the three-line limit.
        QVERIFY(legendProblem(QStringLiteral("A\nB\nC\n\n")).isNull());
    }
};

QTEST_GUILESS_MAIN(TestLegendsFile)
#include "tst_legendsfile.moc"
