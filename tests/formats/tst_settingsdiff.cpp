/*
 * Checks compareConfigurations and differenceLine, which list how two configurations differ for
 * programming, and the JSON form made by layoutJson and taken back by configurationFromJson.
 * initTestCase loads the key tables and a default configuration into fields shared by all slots,
 * then adjusts that base. Each test copies the base, changes the copy and compares. Data rows
 * carry a change either as a lambda applied to a copy or as a text replacement in the generated
 * JSON, with the expected lines or error text. Refused JSON must leave the target configuration
 * exactly as it was.
 */
#include "SimFixture.h"
#include "model/ConfigurationFiles.h"
#include "model/KeyTables.h"
#include "formats/JsonLayout.h"
#include "formats/SettingsDiff.h"

#include <QtTest>

#include <functional>

using Change = std::function<void(Configuration &)>;
// Registers the std::function type with Qt's meta-type system so it can serve as a QTest column.
Q_DECLARE_METATYPE(Change)

// Comparing configurations as programming sees them, and the JSON form of a
// settings file: what each difference line says, and what import takes.
class TestSettingsDiff : public QObject {
    Q_OBJECT

private:
    // Loaded once in initTestCase and shared by all slots, which change only copies of base.
    KeyTables tables;
    Configuration base;

    // Makes a record a string key: all codes become -1 and the given ones fill slots from 1, so an
    // empty list gives an empty string and a -1 in the list leaves a gap.
    static void string(KeyRecord &r, std::initializer_list<int> codes)
    {
        r.IsStringKey = true;
        r.Codes.fill(-1);
        int j = 1;
        for (int c : codes)
            r.Codes[j++] = qint16(c);
    }

    // Renders each difference with the sides named A and B; readBack and scope pass straight to
    // the comparison.
    QStringList lines(const Configuration &a, const Configuration &b, bool readBack = false, DiffScope scope = {})
    {
        QStringList out;
        for (const Difference &d : compareConfigurations(tables, a, b, readBack, scope))
            out << differenceLine(d, QStringLiteral("A"), QStringLiteral("B"));
        return out;
    }

    // The JSON of the base configuration, which the edit and refusal tests alter as text.
    QByteArray json() const { return layoutJson(tables, base); }

private slots:
    void initTestCase()
    {
        loadKeyTables(dataDir(), tables);
        loadDefaultConfiguration(dataDir(), base);
        // Key 7 becomes a string of indices 43 and 60, a and b; byte 49 and the two volume bytes
        // get values the difference rows compare against.
        string(base.KeyTable[7], {43, 60});  // a b
        base.DeviceImage[49] = 0x07;
        base.DeviceImage[60] = 64;
        base.DeviceImage[61] = 64;
    }

    // Each change made to B, and the lines the comparison gives for it.
    void differences_data()
    {
        QTest::addColumn<Change>("change");
        QTest::addColumn<QStringList>("expected");
        // Rows expecting no lines are changes the comparison ignores: display text, a single key's
        // unused codes, gaps and NULL in a string, and bytes programming does not send.
        QTest::newRow("nothing") << Change([](Configuration &) {}) << QStringList{};
        QTest::newRow("display text only") << Change([](Configuration &c) { c.KeyTable[1].DisplayText = "xx"; })
                                           << QStringList{};
        QTest::newRow("a single key's unused codes") << Change([](Configuration &c) { c.KeyTable[1].Codes[3] = 9; })
                                                     << QStringList{};
        QTest::newRow("a string's empty places and NULL, which are never sent")
            << Change([](Configuration &c) { string(c.KeyTable[7], {-1, 43, 0, -1, 60}); }) << QStringList{};
        // Key 12 holds Tab in base; make 43 under attribute 2 shows as Shift+a.
        QTest::newRow("a single key under shift")
            << Change([](Configuration &c) {
                   c.KeyTable[12].MakeIndex = 43;
                   c.KeyTable[12].AttributeIndex = 2;
               })
            << QStringList{"key 12: A \"Tab\", B \"Shift+a\""};
        QTest::newRow("a string's codes") << Change([](Configuration &c) { string(c.KeyTable[7], {43, 60, 54}); })
                                          << QStringList{"key 7: A \"string: a b\", B \"string: a b Enter\""};
        // An empty code list shows as "string (empty)".
        QTest::newRow("single becomes string") << Change([](Configuration &c) { string(c.KeyTable[1], {}); })
                                               << QStringList{"key 1: A \"F1\", B \"string (empty)\""};
        QTest::newRow("an attribute dropped")
            << Change([](Configuration &c) { c.KeyTable[13].AttributeIndex = 0; })
            << QStringList{"key 13: A \"Extended (E0)+Up\", B \"Up\""};
        // With no scope given, positions 5 and 6 are compared too; position 2's line carries its
        // OP tag.
        QTest::newRow("key-lock position 2 and 6")
            << Change([](Configuration &c) {
                   c.KeyLockTable[2].AttributeIndex = 0;
                   c.KeyLockTable[6].MakeIndex = 43;
               })
            << QStringList{"key-lock position 2 (OP): A \"Ctrl+F10\", B \"F10\"", "key-lock position 6: A \"F8\", B \"a\""};
        QTest::newRow("bytes programming does not send") << Change([](Configuration &c) {
            c.DeviceImage[0] = 9;
            c.DeviceImage[49] |= 0x08;  // SS/ES
            c.DeviceImage[77] = 'Z';    // a track field's 7th byte
        }) << QStringList{};
        // Track 1 preamble bytes start at offset 71, so 'X' and 'Y' show as XY.
        QTest::newRow("track 1 preamble") << Change([](Configuration &c) {
            c.DeviceImage[71] = 'X';
            c.DeviceImage[72] = 'Y';
        }) << QStringList{"track 1 preamble: A \"\", B \"XY\""};
        // The preamble text stops at its first 00, so when the bytes after it differ, the line
        // adds the raw bytes in parentheses to tell the sides apart.
        QTest::newRow("a byte behind a 0 is sent but not shown")
            << Change([](Configuration &c) { c.DeviceImage[51] = 'Q'; })
            << QStringList{"preamble: A \"\" (00 00 00), B \"\" (00 51 00)"};
        // Control bytes show in braces: 0x11 as {11} and 0x0D as {CR}.
        QTest::newRow("a control character read back, {CR}")
            << Change([](Configuration &c) {
                   c.DeviceImage[53] = 0x11;
                   c.DeviceImage[54] = 0x0D;
               })
            << QStringList{"postamble: A \"\", B \"{11}{CR}\""};
        // One change can give several lines, one for each setting that differs.
        QTest::newRow("track and CA Driver ID, volumes") << Change([](Configuration &c) {
            c.DeviceImage[49] = 0x16;
            c.DeviceImage[60] = 0;
            c.DeviceImage[61] = 128;
        }) << QStringList{"Track1 Enable: A \"on\", B \"off\"", "CA Driver ID: A \"off\", B \"on\"",
                          "buzzer volume: A \"64\", B \"128\"", "key-beep volume: A \"64\", B \"0\""};
    }
    void differences()
    {
        QFETCH(Change, change);
        QFETCH(QStringList, expected);
        Configuration b = base;
        change(b);
        QCOMPARE(lines(base, b), expected);
        // Alike both ways round.
        QCOMPARE(lines(b, base).size(), expected.size());
    }

    // A read-back names the string's number and tells a key that holds nothing.
    void readBackSide()
    {
        Configuration back = base;
        back.KeyTable[7].KeyNumber = 9;       // string held under another number
        back.KeyTable[8].KeyNumber = -1;      // no definition
        back.KeyLockTable[6].MakeIndex = 43;  // not read back: left out below
        DiffScope scope;
        scope.keyLockFiveAndSix = false;
        // With readBack true, the string line names its held number and a key with KeyNumber -1
        // shows "(no definition)"; keyLockFiveAndSix false drops position 6 from the comparison.
        QCOMPARE(lines(base, back, true, scope),
                 QStringList({"key 7: A \"string: a b\", B \"string 9: a b\"", "key 8: A \"F8\", B \"(no definition)\""}));
    }

    // show --json, then import: the very same configuration, through odd corners.
    void jsonRoundTrip()
    {
        Configuration c = base;
        string(c.KeyTable[40], {0, -1, 126, 43});             // NULL, a gap, an index with no label
        c.KeyTable[3].MakeIndex = 126;                       // a code no table holds, read back
        c.KeyTable[5].DisplayText = QStringLiteral("\"Q\\\xe9");  // quote, backslash, Latin-1
        c.KeyTable[6].KeyNumber = -1;
        c.KeyLockTable[5].IsStringKey = true;
        for (int i = 0; i < DeviceImageSize; ++i)
            c.DeviceImage[size_t(i)] = quint8(i * 37 + 11);
        // The check is on file bytes: file, configuration, JSON, configuration, file must give the
        // same bytes.
        const QByteArray file = settingsFileBytes(c);
        // Parsing the bytes first makes the JSON describe what the file keeps rather than c
        // itself.
        const QByteArray json = layoutJson(tables, parseSettingsFile(file, QStringLiteral("c")));
        Configuration back;
        QString error;
        QVERIFY2(configurationFromJson(tables, json, back, error), qPrintable(error));
        QCOMPARE(settingsFileBytes(back), file);
    }

    // The words a person edits win over the exact fields; their display text
    // follows the new caption.
    void jsonEdits_data()
    {
        QTest::addColumn<QByteArray>("from");
        QTest::addColumn<QByteArray>("to");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("a label and attribute")
            << QByteArray(R"~("key": 12, "kind": "single", "caption": "Tab", "label": "Tab", "attribute": "Normal")~")
            << QByteArray(R"~("key": 12, "kind": "single", "caption": "Tab", "label": "a", "attribute": "Shift")~")
            << QStringList{"key 12: A \"Tab\", B \"Shift+a\""};
        QTest::newRow("a string's labels") << QByteArray(R"~("labels": ["a", "b"])~")
                                           << QByteArray(R"~("labels": ["a", "Shift(L)", "b", "shift break"])~")
                                           << QStringList{"key 7: A \"string: a b\", B \"string: a Shift(L) b shift break\""};
        QTest::newRow("single to string, codes left to the labels")
            << QByteArray(R"~("key": 1, "kind": "single", "caption": "F1", "label": "F1", "attribute": "Normal")~")
            << QByteArray(R"~("key": 1, "kind": "string", "caption": "F1", "labels": ["1", "2"])~")
            << QStringList{"key 1: A \"F1\", B \"string: 1 2\""};
        QTest::newRow("a preamble in its {CR} form")
            << QByteArray(R"~("preamble": "",)~") + "\n    " + R"~("postamble": "")~"
            << QByteArray(R"~("preamble": "{CR}A",)~") + "\n    " + R"~("postamble": "")~"
            << QStringList{"preamble: A \"\", B \"{CR}A\""};
        QTest::newRow("a track switched off") << QByteArray(R"~("track": 2, "enabled": true)~")
                                              << QByteArray(R"~("track": 2, "enabled": false)~")
                                              << QStringList{"Track2 Enable: A \"on\", B \"off\""};
    }
    void jsonEdits()
    {
        QFETCH(QByteArray, from);
        QFETCH(QByteArray, to);
        QFETCH(QStringList, expected);
        // The from text must occur in the generated JSON, or the test fails with the JSON printed;
        // replace then changes every occurrence.
        QByteArray edited = json();
        QVERIFY2(edited.contains(from), edited.constData());
        edited.replace(from, to);
        Configuration c;
        QString error;
        QVERIFY2(configurationFromJson(tables, edited, c, error), qPrintable(error));
        QCOMPARE(lines(base, c), expected);
        // Only the label row also checks that the display text followed the new caption.
        if (QByteArray(QTest::currentDataTag()).startsWith("a label")) {
            QCOMPARE(c.KeyTable[12].DisplayText, QStringLiteral("A"));  // the caption of Shift+a
        }
    }

    // JSON that cannot be taken names the place and changes nothing.
    void jsonRefused_data()
    {
        QTest::addColumn<QByteArray>("from");
        QTest::addColumn<QByteArray>("to");
        QTest::addColumn<QString>("says");
        // The error names the line of the JSON where parsing failed.
        QTest::newRow("not JSON") << QByteArray("\"version\": 1,") << QByteArray("\"version\": 1 1,") << "line 3: ";
        QTest::newRow("another version") << QByteArray("\"version\": 1") << QByteArray("\"version\": 2")
                                         << "\"version\" must be 1";
        QTest::newRow("unknown label") << QByteArray(R"~("label": "F3")~") << QByteArray(R"~("label": "F33")~")
                                       << "key 3: no key code has the label \"F33\"";
        QTest::newRow("unknown attribute")
            << QByteArray(R"~("key": 2, "kind": "single", "caption": "F2", "label": "F2", "attribute": "Normal")~")
            << QByteArray(R"~("key": 2, "kind": "single", "caption": "F2", "label": "F2", "attribute": "Hyper")~")
            << "key 2: no attribute is named \"Hyper\"";
        QTest::newRow("misspelt field") << QByteArray(R"~("label": "F3")~") << QByteArray(R"~("lable": "F3")~")
                                        << "key 3: \"lable\" is not a field here";
        // Renumbering key 4 to 3 makes key 3 appear twice.
        QTest::newRow("key given twice") << QByteArray("\"key\": 4,") << QByteArray("\"key\": 3,")
                                         << "key 3: it is given twice";
        QTest::newRow("seventeen labels")
            << QByteArray(R"~("labels": ["a", "b"])~")
            << QByteArray(R"~("labels": ["a","a","a","a","a","a","a","a","a","a","a","a","a","a","a","a","a"])~")
            << "key 7: a string holds at most 16 key codes, not 17";
        QTest::newRow("preamble too long") << QByteArray(R"~("preamble": "",)~") << QByteArray(R"~("preamble": "ABCD",)~")
                                           << "\"ABCD\" holds more than 3 characters";
        QTest::newRow("preamble character") << QByteArray(R"~("preamble": "",)~") << QByteArray(R"~("preamble": "a-",)~")
                                            << "may hold only 0-9, A-Z, a-z";
        QTest::newRow("volume out of range") << QByteArray(R"~("buzzerVolume": 64)~") << QByteArray(R"~("buzzerVolume": 256)~")
                                             << "\"buzzerVolume\" must be a whole number from 0 to 255";
        QTest::newRow("display text with a line break")
            << QByteArray(R"~("displayText": "F3")~") << QByteArray(R"~("displayText": "F\n3")~")
            << "a settings file cannot keep";
    }
    void jsonRefused()
    {
        QFETCH(QByteArray, from);
        QFETCH(QByteArray, to);
        QFETCH(QString, says);
        QByteArray edited = json();
        QVERIFY2(edited.contains(from), from.constData());
        // Only the first occurrence is replaced, so one "key": 4 or one label changes and the rest
        // stay as made.
        edited.replace(edited.indexOf(from), from.size(), to);
        Configuration c = base;
        // A field that base lacks marks c, so a partial import would show in the final comparison.
        c.KeyTable[1].DisplayText = QStringLiteral("kept");
        const Configuration before = c;
        QString error;
        // The refused import returns false, its error holds the expected text, and c stays
        // unchanged.
        QVERIFY(!configurationFromJson(tables, edited, c, error));
        QVERIFY2(error.contains(says), qPrintable(error));
        QCOMPARE(c, before);
    }
};

QTEST_GUILESS_MAIN(TestSettingsDiff)
#include "tst_settingsdiff.moc"
