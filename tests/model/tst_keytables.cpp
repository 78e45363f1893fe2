/*
 * Checks the loading of the text tables that map indexes to key labels and codes, and the helpers
 * that read them. loadTableFile parses lines of the form (index) "text" into a fixed-size
 * TextTable and throws FileError with the file, the line number and the problem. loadKeyTables
 * fills a KeyTables from the files in one directory. Further tests pin codeByteToIndex,
 * hexTextValue, findLabelIndex, the built-in names and the character rows. The last test checks
 * the shipped files for the properties the caption code depends on.
 */
#include "SimFixture.h"
#include "model/FileError.h"
#include "model/KeyTables.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

class TestKeyTables : public QObject {
    Q_OBJECT

private:
    // One temporary directory per test object, removed with it; write always uses the same file
    // name, so each call replaces the previous contents.
    QTemporaryDir dir;
    QString write(const QByteArray &content)
    {
        const QString path = dir.filePath(QStringLiteral("table.txt"));
        QFile f(path);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(content);
        // f is closed by its destructor as the function returns, so the contents are on disk
        // before the caller opens the path.
        return path;
    }

private slots:
    void tableLines_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("entry");
        QTest::newRow("usual form") << QByteArray("(5) \"F4\"\r\n") << 5 << "F4";
        // The entry runs from after the first double quote to the end of the line less its last
        // character, so any text after the closing quote moves the cut: here "F4\"".
        QTest::newRow("text after the quote") << QByteArray("(5) \"F4\"x\r\n") << 5 << "F4\"";
        // With no quote, the whole line less its last character is kept: "(7) abc" gives "(7) ab".
        QTest::newRow("no quote: line less its last character") << QByteArray("(7) abc\r\n") << 7 << "(7) ab";
        QTest::newRow("no opening bracket") << QByteArray("12) \"x\"\r\n") << 12 << "x";
        QTest::newRow("blanks round the index") << QByteArray("( 3 ) \"c\"\r\n") << 3 << "c";
        QTest::newRow("second line for an index wins") << QByteArray("(4) \"a\"\r\n(4) \"b\"\r\n") << 4 << "b";
        // A line whose brackets hold no number, such as "(index)", is skipped without error.
        QTest::newRow("comment line changes nothing") << QByteArray("(index) \"text\"\r\n(1) \"z\"\r\n") << 1 << "z";
        QTest::newRow("CR without LF ends a line") << QByteArray("(1) \"a\"\r(2) \"b\"\r") << 2 << "b";
        QTest::newRow("last line without line end") << QByteArray("(9) \"end\"") << 9 << "end";
        QTest::newRow("blanks kept in the entry") << QByteArray("(2) \"  8     Up\"\r\n") << 2 << "  8     Up";
        // Bytes are read as Latin-1, so 0xE9 becomes é.
        QTest::newRow("8-bit text") << QByteArray("(6) \"\xe9t\xe9\"\r\n") << 6 << QString::fromLatin1("\xe9t\xe9");
        // The UTF-8 byte-order mark at the start is dropped before the first line is parsed.
        QTest::newRow("byte-order mark skipped") << QByteArray("\xEF\xBB\xBF(3) \"c\"\r\n") << 3 << "c";
    }
    void tableLines()
    {
        QFETCH(QByteArray, file);
        QFETCH(int, index);
        QFETCH(QString, entry);
        // A table of 41 slots takes indexes 0 to 40; no row writes index 0, so it must stay empty.
        TextTable table(41);
        loadTableFile(write(file), table);
        QCOMPARE(table[index], entry);
        QVERIFY(table[0].isEmpty());
    }

    void badTableLines_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("problem");
        // An empty line is an error, not a skipped line, and counts in the line numbers.
        QTest::newRow("empty line") << QByteArray("(1) \"a\"\r\n\r\n(2) \"b\"\r\n") << 2 << "no \")\"";
        QTest::newRow("no closing bracket") << QByteArray("(1 \"a\"\r\n") << 1 << "no \")\"";
        QTest::newRow("closing before opening") << QByteArray(")1( \"a\"\r\n") << 1 << "stands before";
        QTest::newRow("quote last") << QByteArray("(1) \"a\"\r\n(2) \"\r\n") << 2 << "double quote";
        // 41 is one past the last slot of the 41-slot table.
        QTest::newRow("index out of range") << QByteArray("(41) \"a\"\r\n") << 1 << "outside";
        QTest::newRow("negative index") << QByteArray("(-1) \"a\"\r\n") << 1 << "outside";
        // A number too big for any table is still an index, not a comment.
        QTest::newRow("index above 10^9") << QByteArray("(1) \"a\"\r\n(99999999999) \"x\"\r\n") << 2 << "outside";
        QTest::newRow("index of 30 digits") << QByteArray("(" + QByteArray(30, '9') + ") \"x\"\r\n") << 1 << "outside";
    }
    void badTableLines()
    {
        QFETCH(QByteArray, file);
        QFETCH(int, line);
        QFETCH(QString, problem);
        TextTable table(41);
        const QString path = write(file);
        try {
            // Problems are reported only by throwing FileError; reaching QFAIL means nothing was
            // thrown.
            loadTableFile(path, table);
            QFAIL("the load should have failed");
        } catch (const FileError &e) {
            QCOMPARE(e.file(), path);
            QCOMPARE(e.line(), line);
            QVERIFY2(e.problem().contains(problem), qPrintable(e.message()));
            // message() includes "line N" along with the problem text.
            QVERIFY(e.message().contains(QStringLiteral("line %1").arg(line)));
        }
    }

    void missingTableFileNamesIt()
    {
        KeyTables tables;
        QTemporaryDir empty;
        try {
            // Loading from an empty directory fails with a message that names attr.txt.
            loadKeyTables(empty.path(), tables);
            QFAIL("the load should have failed");
        } catch (const FileError &e) {
            QVERIFY2(e.message().contains(QStringLiteral("attr.txt")), qPrintable(e.message()));
        }
    }

    void codeByteToIndex()
    {
        // codeByteToIndex looks for the entry equal to the byte written as two upper-case hex
        // digits, up to the given last index, and returns the lowest match or the fallback value.
        TextTable t(10);
        t[2] = QStringLiteral("7c");
        t[3] = QStringLiteral("05");
        t[4] = QStringLiteral("7C");
        t[5] = QStringLiteral("7C");
        QCOMPARE(::codeByteToIndex(0x05, t, 9, 99), qint16(3));
        QCOMPARE(::codeByteToIndex(0x7C, t, 9, 99), qint16(4));  // "7c" never matches; lowest wins
        // With the search ending at 3, the "7C" entries at 4 and 5 are out of reach, so the
        // fallback 99 comes back.
        QCOMPARE(::codeByteToIndex(0x7C, t, 3, 99), qint16(99)); // outside the range searched
        // The fallback is returned as given, even when negative.
        QCOMPARE(::codeByteToIndex(0x11, t, 9, -7), qint16(-7));
    }

    // hexTextValue reads leading hex digits of either case and stops at the first other character:
    // "1Cx9" gives 0x1C = 28, and text with no leading digit gives 0.
    void hexTextValue_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("value");
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("lower case") << "1f" << 31;
        QTest::newRow("upper case") << "7C" << 124;
        QTest::newRow("lower 7c") << "7c" << 124;
        QTest::newRow("one digit") << "5" << 5;
        QTest::newRow("stops at other characters") << "1Cx9" << 28;
        QTest::newRow("nothing hex") << "zz" << 0;
    }
    void hexTextValue()
    {
        QFETCH(QString, text);
        QFETCH(int, value);
        QCOMPARE(::hexTextValue(text), value);
    }

    void findLabelIndex()
    {
        KeyTables t;
        t.KeyLabelTable[104] = QStringLiteral("Pause");
        t.KeyLabelTable[113] = QStringLiteral("Pause");
        t.KeyLabelTable[200] = QStringLiteral("Last");
        // The lowest index with an exactly equal label wins, and case matters.
        QCOMPARE(::findLabelIndex(t, QStringLiteral("Pause")), qint16(104));
        // Index 200 lies outside the range searched, so "Last" is not found and -1 comes back.
        QCOMPARE(::findLabelIndex(t, QStringLiteral("Last")), qint16(-1));
        QCOMPARE(::findLabelIndex(t, QStringLiteral("pause")), qint16(-1));
    }

    void builtInNames()
    {
        // 201 slots: 0 to 123 filled and 124 to 200 empty. "7(&&)" is stored with the ampersand
        // already doubled, and runs of blanks such as in "ctrl  break" must match table labels
        // exactly.
        const TextTable &names = builtInKeyNames();
        QCOMPARE(names.size(), size_t(201));
        QCOMPARE(names[0], QStringLiteral("NULL"));
        QCOMPARE(names[15], QStringLiteral("`(~)"));
        QCOMPARE(names[22], QStringLiteral("7(&&)"));
        QCOMPARE(names[53], QStringLiteral("'(\")"));
        QCOMPARE(names[67], QStringLiteral("\\(|)"));
        QCOMPARE(names[75], QStringLiteral("  8     Up"));
        QCOMPARE(names[107], QStringLiteral("ctrl  break"));
        QCOMPARE(names[109], QStringLiteral("alt   make  (right)"));
        QCOMPARE(names[122], QStringLiteral("PAGE DOWN key ( not numeric part )"));
        QCOMPARE(names[123], QStringLiteral("PAGE UP key   ( not numeric part )"));
        for (int i = 0; i < 124; ++i)
            QVERIFY(!names[i].isEmpty());
        for (int i = 124; i <= 200; ++i)
            QVERIFY(names[i].isEmpty());
    }

    void characterRows()
    {
        // The rows are parallel: a character's shifted form sits at the same position in
        // ShiftedChars.
        QCOMPARE(UnshiftedChars.size(), 47);
        QCOMPARE(ShiftedChars.size(), 47);
        QCOMPARE(ShiftedChars[UnshiftedChars.indexOf(u'1')], u'!');
        QCOMPARE(ShiftedChars[UnshiftedChars.indexOf(u'\'')], u'"');
        QCOMPARE(ShiftedChars[UnshiftedChars.indexOf(u'\\')], u'|');
    }

    // What the rest of the program relies on in the shipped table files.
    void shippedTables()
    {
        KeyTables t;
        loadKeyTables(dataDir(), t);
        const QStringList modifiers = {"Shift(L)", "Shift(R)", "Ctrl(L)", "Ctrl(R)", "Alt(L)",
                                       "alt   make  (right)", "shift break", "ctrl  break",
                                       "alt   break (left)", "alt   break (right)"};
        // Each modifier label must sit at exactly this index.
        const int modifierIndexes[] = {55, 66, 68, 87, 69, 109, 106, 107, 108, 110};
        for (int i = 0; i < modifiers.size(); ++i)
            QCOMPARE(::findLabelIndex(t, modifiers[i]), qint16(modifierIndexes[i]));
        for (const char *label : {"Back space", "pad Enter", "Win95 Function", "Win95(R)", "Win95(L)"})
            QVERIFY2(::findLabelIndex(t, QLatin1String(label)) >= 0, label);

        QSet<QString> seen;
        // Labels 0 to 123 must be non-empty and distinct, so findLabelIndex maps each one back to
        // its own index.
        for (int i = 0; i <= 123; ++i) {
            const QString &label = t.KeyLabelTable[i];
            QVERIFY2(!label.isEmpty(), qPrintable(QString::number(i)));
            QVERIFY2(!seen.contains(label), qPrintable(QStringLiteral("label %1 repeats at %2").arg(label).arg(i)));
            seen.insert(label);
            // A one-character label must be in UnshiftedChars so that shifting finds a partner.
            if (label.size() == 1)
                QVERIFY2(UnshiftedChars.contains(label), qPrintable(label));
            QCOMPARE(::findLabelIndex(t, label), qint16(i));
            // Make codes must be two upper-case hex digits, because codeByteToIndex never matches
            // lower case.
            QVERIFY2(QRegularExpression(QStringLiteral("^[0-9A-F]{2}$")).match(t.MakeCodeTable[i]).hasMatch(),
                     qPrintable(QString::number(i)));
        }
        // Slots 124 to 199 may hold labels, but none may repeat one from 0 to 123, because
        // findLabelIndex would then return the lower index.
        for (int i = 124; i < 200; ++i)
            QVERIFY(t.KeyLabelTable[i].isEmpty() || !seen.contains(t.KeyLabelTable[i]));
        // A printable character key's label is its unshifted character.
        QCOMPARE(t.KeyLabelTable[16], QStringLiteral("1"));
        QCOMPARE(t.KeyLabelTable[43], QStringLiteral("a"));
        QCOMPARE(t.KeyLabelTable[53], QStringLiteral("'"));

        // Attribute slot 5 is skipped; every other slot from 0 to 16 needs a two-digit upper-case
        // code and a name.
        for (int a = 0; a <= 16; ++a) {
            if (a == 5)
                continue;
            QVERIFY2(QRegularExpression(QStringLiteral("^[0-9A-F]{2}$")).match(t.AttributeCodeTable[a]).hasMatch(),
                     qPrintable(QString::number(a)));
            QVERIFY(!t.AttributeNameTable[a].isEmpty());
        }
        QCOMPARE(t.AttributeNameTable[2], QStringLiteral("Shift"));

        // Matrix codes 1 to 40 are one or two hex digits of either case; a set of their values
        // with 40 entries shows that no two keys share a code.
        QSet<int> matrix;
        for (int k = 1; k <= 40; ++k) {
            QVERIFY2(QRegularExpression(QStringLiteral("^[0-9A-Fa-f]{1,2}$")).match(t.MatrixCodeTable[k]).hasMatch(),
                     qPrintable(QString::number(k)));
            matrix.insert(::hexTextValue(t.MatrixCodeTable[k]));
        }
        QCOMPARE(matrix.size(), 40);
    }
};

// Creates a QCoreApplication, so no GUI is set up.
QTEST_GUILESS_MAIN(TestKeyTables)
#include "tst_keytables.moc"
