/*
 * Tests the captions and descriptions drawn for key records, mostly against small hand-made tables
 * and once against the shipped ones. A CaptionState carries whether shift is held from one key to
 * the next, so each row gives the state going in and checks the state coming out. The copy-buffer
 * tests check three things: a paste moves a whole record except its key number, nothing pastes
 * before a copy, and nothing pastes after copying an empty caption.
 */
#include "SimFixture.h"
#include "ui/common/KeyCaptions.h"

#include <QtTest>

#include <initializer_list>

Q_DECLARE_METATYPE(KeyRecord)

namespace {

// Label indexes of the hand-made tables.
enum : qint16 {
    // Values count up from A = 1, so each name equals the label index MakeTables gives it; Empty =
    // 40 has no label, and the rows use 500 for an index past the table.
    A = 1, B, C, D, E, F, One, F1, ShiftL, ShiftBreak, OneParen, EnterPad, LongParen, Seven, BackSpace,
    CtrlL, CtrlBreak, AltR, ShiftR, Accent, AltMakeRight, AltBreakRight, EarlyR, Empty = 40
};

KeyTables MakeTables()
{
    KeyTables t;
    // The labels hold the shapes the captions treat specially: parentheses to split, make and
    // break words with uneven blanks, and "Back space". Index 0 reads "NULL".
    const std::pair<qint16, const char *> labels[] = {
        {0, "NULL"}, {A, "a"}, {B, "b"}, {C, "c"}, {D, "d"}, {E, "e"}, {F, "f"}, {One, "1"}, {F1, "F1"},
        {ShiftL, "Shift(L)"}, {ShiftBreak, "shift break"}, {OneParen, "1(!)"}, {EnterPad, "Enter(pad)"},
        {LongParen, "x(abcdefghijklmnopq)"}, {Seven, "7"}, {BackSpace, "Back space"}, {CtrlL, "Ctrl(L)"},
        {CtrlBreak, "ctrl  break"}, {AltR, "Alt(R)"}, {ShiftR, "Shift(R)"}, {AltMakeRight, "alt   make  (right)"},
        {AltBreakRight, "alt   break (right)"}, {EarlyR, "abr(r(x)"},
    };
    for (const auto &[i, label] : labels)
        t.KeyLabelTable[i] = QString::fromUtf8(label);
    t.KeyLabelTable[Accent] = QStringLiteral("\u00e9");  // one character without a shifted form
    // Only attributes 0 and 2 are named; the rows use 2 as the shift attribute and 3 as one that
    // shifts nothing.
    t.AttributeNameTable[0] = QStringLiteral("Normal");
    t.AttributeNameTable[2] = QStringLiteral("Shift");
    return t;
}

KeyRecord Single(qint16 make, qint16 attribute = 0)
{
    KeyRecord r;
    r.KeyNumber = 5;
    r.MakeIndex = make;
    r.AttributeIndex = attribute;
    // Every code place starts at -1, the value the "empty places skipped" row shows being ignored.
    r.Codes.fill(-1);
    return r;
}

KeyRecord String(std::initializer_list<qint16> codes, qint16 attribute = 0)
{
    KeyRecord r = Single(0, attribute);
    r.IsStringKey = true;
    // String codes fill places from 1 on, leaving place 0 at -1.
    int j = 1;
    for (qint16 c : codes)
        r.Codes[j++] = c;
    return r;
}

}  // namespace

class TestKeyCaptions : public QObject {
    Q_OBJECT

    const KeyTables t = MakeTables();

private slots:
    void keyCaption_data()
    {
        QTest::addColumn<KeyRecord>("record");
        QTest::addColumn<bool>("shiftBefore");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("shiftAfter");

        QTest::newRow("string of three letters") << String({A, B, C}) << false << "abc" << false;
        QTest::newRow("five letters still fit") << String({A, B, C, D, E}) << false << "abcde" << false;
        // A string caption spells out at most five characters, and a sixth turns it into "String".
        QTest::newRow("six letters: String") << String({A, B, C, D, E, F}) << false << "String" << false;
        QTest::newRow("empty places skipped") << String({A, -1, B, -1}) << false << "ab" << false;
        QTest::newRow("no codes: empty caption") << String({}) << false << "" << false;
        // A shift code anywhere in a string gives "String", whether or not it is released inside.
        // A held shift ends the row still held unless a shift break releases it.
        QTest::newRow("shift pressed and released inside")
            << String({ShiftL, A, ShiftBreak}) << false << "String" << false;
        QTest::newRow("shift left held") << String({ShiftL}) << false << "String" << true;
        QTest::newRow("right shift held too") << String({ShiftR}) << false << "String" << true;
        // Under a held shift a string wraps a shifted character in angle brackets, as "<!>", while
        // single keys keep their plain label.
        QTest::newRow("held shift from before") << String({One}) << true << "<!>" << true;
        QTest::newRow("held shift, then released") << String({A, ShiftBreak, A}) << true << "String" << false;
        QTest::newRow("held shift, letter without shifted form") << String({Accent}) << true << "\u00e9" << true;
        QTest::newRow("held shift leaves single keys alone") << Single(One) << true << "1" << true;
        // Attribute 2 shifts a single key's label: "1" becomes "!", "F1" has no shifted form and
        // stays, an empty label gives "~", and a string key's "a" becomes "A". Attribute 3 leaves
        // "1" alone.
        QTest::newRow("shift attribute: 1 -> !") << Single(One, 2) << false << "!" << false;
        QTest::newRow("shift attribute: F1 stays") << Single(F1, 2) << false << "F1" << false;
        QTest::newRow("shift attribute: empty label -> ~") << Single(Empty, 2) << false << "~" << false;
        QTest::newRow("shift attribute on a string key") << String({A}, 2) << false << "A" << false;
        QTest::newRow("other attribute: no shift") << Single(One, 3) << false << "1" << false;
        // A carriage return goes before "(" when it is the label's second character, or when the
        // label's first "r(" starts at the fifth character, as in "Enter(pad)". "abr(r(x)" stays
        // whole because its first "r(" starts at the third. The second line keeps at most 13
        // characters, so "(abcdefghijklmnopq)" becomes "(abcdefghijkl".
        QTest::newRow("1(!) on two lines") << Single(OneParen) << false << "1\r(!)" << false;
        QTest::newRow("r( at the fifth character") << Single(EnterPad) << false << "Enter\r(pad)" << false;
        QTest::newRow("second line at most 13 characters")
            << Single(LongParen) << false << "x\r(abcdefghijkl" << false;
        QTest::newRow("( not second: one line") << Single(ShiftR) << false << "Shift(R)" << false;
        QTest::newRow("an earlier r( keeps one line") << Single(EarlyR) << false << "abr(r(x)" << false;
        QTest::newRow("label index out of the table") << Single(500) << false << "" << false;
    }
    void keyCaption()
    {
        QFETCH(KeyRecord, record);
        QFETCH(bool, shiftBefore);
        QFETCH(QString, caption);
        QFETCH(bool, shiftAfter);

        // Both drawings give the same caption here; only Refreshkb hands back
        // a DisplayText.
        for (bool forRefresh : {false, true}) {
            // Each pass gets a fresh state, so both drawings start from the same shift.
            CaptionState state{shiftBefore};
            QString display = QStringLiteral("untouched");
            QCOMPARE(KeyCaption(t, record, state, forRefresh, &display), caption);
            QCOMPARE(state.ShiftHeld, shiftAfter);
            // Only the Refreshkb drawing may write DisplayText; the other must leave the marker
            // text alone.
            if (!forRefresh)
                QCOMPARE(display, QStringLiteral("untouched"));
        }
    }

    void drawingsDiffer_data()
    {
        QTest::addColumn<KeyRecord>("record");
        QTest::addColumn<bool>("forRefresh");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("displayText");
        // Only the drawn caption doubles "&", since Qt reads a single one as a shortcut mark.
        // DisplayText holds the text before the line split, so "1(!)" pairs with the caption
        // "1\r(!)".
        QTest::newRow("& doubled when drawn") << Single(Seven, 2) << false << "&&" << "untouched";
        QTest::newRow("& kept by Refreshkb") << Single(Seven, 2) << true << "&" << "&";
        QTest::newRow("DisplayText before the split") << Single(OneParen) << true << "1\r(!)" << "1(!)";
        QTest::newRow("DisplayText String") << String({A, B, C, D, E, F}) << true << "String" << "String";
        QTest::newRow("DisplayText shifted") << Single(One, 2) << true << "!" << "!";
    }
    void drawingsDiffer()
    {
        QFETCH(KeyRecord, record);
        QFETCH(bool, forRefresh);
        QFETCH(QString, caption);
        QFETCH(QString, displayText);
        CaptionState state;
        QString display = QStringLiteral("untouched");
        QCOMPARE(KeyCaption(t, record, state, forRefresh, &display), caption);
        QCOMPARE(display, displayText);
    }

    // The shift state runs from key to key through one drawing, with the shipped tables.
    void shiftCarriedThroughADrawing()
    {
        // Indexes are looked up by label text, so the test follows wherever the shipped tables put
        // them; each lookup must give a non-negative index.
        KeyTables shipped;
        LoadKeyTables(DataDir(), shipped);
        const qint16 shiftL = FindLabelIndex(shipped, QStringLiteral("Shift(L)"));
        const qint16 shiftBreak = FindLabelIndex(shipped, QStringLiteral("shift break"));
        const qint16 one = FindLabelIndex(shipped, QStringLiteral("1"));
        const qint16 a = FindLabelIndex(shipped, QStringLiteral("a"));
        QVERIFY(shiftL >= 0 && shiftBreak >= 0 && one >= 0 && a >= 0);

        // One state runs through all five keys. "a" then Shift(L) gives "String" and leaves shift
        // held. The single "1" is unshifted, and the string "1" then reads "<!>". The shift break
        // releases the shift, so "1a" is spelled plainly.
        const KeyRecord keys[] = {String({a, shiftL}), Single(one), String({one}), String({shiftBreak}),
                                  String({one, a})};
        const QStringList expected = {"String", "1", "<!>", "String", "1a"};
        CaptionState state;
        QStringList captions;
        for (const KeyRecord &r : keys)
            captions << KeyCaption(shipped, r, state, false);
        QCOMPARE(captions, expected);
    }

    void keyLockCaption_data()
    {
        QTest::addColumn<KeyRecord>("record");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("displayText");
        // Lock captions apply the shift attribute and double "&" when drawn, but never split at
        // "(".
        QTest::newRow("plain") << Single(F1) << "F1" << "F1";
        QTest::newRow("shifted") << Single(One, 2) << "!" << "!";
        QTest::newRow("no shifted form") << Single(F1, 2) << "F1" << "F1";
        QTest::newRow("&") << Single(Seven, 2) << "&&" << "&";  // doubled only when drawn
        QTest::newRow("never split") << Single(OneParen) << "1(!)" << "1(!)";
        // A string record on a lock position is drawn by its label only.
        QTest::newRow("string record") << String({A, B}) << "NULL" << "NULL";
    }
    void keyLockCaption()
    {
        QFETCH(KeyRecord, record);
        QFETCH(QString, caption);
        QFETCH(QString, displayText);
        // Called once to draw and once for Refreshkb, whose text also comes back through
        // DisplayText.
        QCOMPARE(KeyLockCaption(t, record, false), caption);
        QString display;
        QCOMPARE(KeyLockCaption(t, record, true, &display), displayText);
        QCOMPARE(display, displayText);
    }

    void keyDescription_data()
    {
        QTest::addColumn<KeyRecord>("record");
        QTest::addColumn<bool>("shiftBefore");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("rtb2");  // -1 left as it is, 0 hidden, 1 shown
        QTest::addColumn<bool>("shiftAfter");

        // A string description writes each code's text followed by a blank. A shift, ctrl or alt
        // make code opens a brace, as in "ShiftL{", and its break closes it. Shifted letters
        // appear as <A>, and a shift left held leaves no closing brace. "Back space" shortens to
        // "Back". These rows show rtb2, while single keys give "[label](attribute name)" and hide
        // it.
        QTest::newRow("left shift, a, released")
            << String({ShiftL, A, ShiftBreak}) << false << "ShiftL{ <A> } " << 1 << false;
        QTest::newRow("right shift left held") << String({ShiftR, One}) << false << "ShiftR{ <!> " << 1 << true;
        QTest::newRow("ctrl") << String({CtrlL, A, CtrlBreak}) << false << "CtrlL{ a } " << 1 << false;
        QTest::newRow("right alt") << String({AltMakeRight, A, AltBreakRight}) << false << "AltR{ a } " << 1
                                   << false;
        QTest::newRow("Alt(R) not rewritten") << String({AltR}) << false << "Alt(R) " << 1 << false;
        QTest::newRow("Back space") << String({BackSpace, A}) << false << "Back a " << 1 << false;
        QTest::newRow("shift from an earlier key") << String({A, One}) << true << "<A> <!> " << 1 << true;
        QTest::newRow("string key without codes") << String({}) << false << "" << 1 << false;
        QTest::newRow("single key") << Single(F1) << false << "[F1](Normal)" << 0 << false;
        QTest::newRow("single key under shift") << Single(One, 2) << false << "[!](Shift)" << 0 << false;
        QTest::newRow("single key keeps held shift") << Single(A) << true << "[a](Normal)" << 0 << true;
        // An index of 0 or below gives no text and leaves rtb2 unset, whereas a lock description
        // still writes index 0 as "[NULL](Normal)".
        QTest::newRow("single key, index 0: empty") << Single(0) << false << "" << -1 << false;
        QTest::newRow("single key, negative index: empty") << Single(-1) << false << "" << -1 << false;
        QTest::newRow("single key labels not abbreviated") << Single(BackSpace) << false << "[Back space](Normal)"
                                                           << 0 << false;
    }
    void keyDescription()
    {
        QFETCH(KeyRecord, record);
        QFETCH(bool, shiftBefore);
        QFETCH(QString, text);
        QFETCH(int, rtb2);
        QFETCH(bool, shiftAfter);

        CaptionState state{shiftBefore};
        const Description d = KeyDescription(t, record, state);
        QCOMPARE(d.text, text);
        // An unset optional maps to -1, so all three outcomes compare as one int column.
        QCOMPARE(d.showRtb2.has_value() ? int(*d.showRtb2) : -1, rtb2);
        QCOMPARE(state.ShiftHeld, shiftAfter);
    }

    void keyLockDescription_data()
    {
        QTest::addColumn<KeyRecord>("record");
        QTest::addColumn<QString>("text");
        QTest::newRow("plain") << Single(F1) << "[F1](Normal)";
        QTest::newRow("shifted") << Single(One, 2) << "[!](Shift)";
        QTest::newRow("index 0 still written") << Single(0) << "[NULL](Normal)";
    }
    void keyLockDescription()
    {
        QFETCH(KeyRecord, record);
        QFETCH(QString, text);
        const Description d = KeyLockDescription(t, record);
        QCOMPARE(d.text, text);
        // No lock row sets rtb2.
        QVERIFY(!d.showRtb2.has_value());
    }

    void pasteBeforeCopy()
    {
        KeyCopyBuffer buffer;
        KeyRecord key = Single(F1);
        const KeyRecord before = key;
        QVERIFY(!PasteKeySetting(buffer, key));
        QCOMPARE(key, before);
    }

    void copyAndPaste()
    {
        KeyRecord three = String({A, One, ShiftL}, 2);
        three.KeyNumber = 3;
        three.Codes[0] = 77;  // travels with the record
        three.DisplayText = QStringLiteral("a1Shift(L)");
        KeyRecord nine = Single(F1);
        nine.KeyNumber = 9;

        KeyCopyBuffer buffer;
        // The caption given with the copy is kept in the buffer as it is; a later copy with an
        // empty caption makes pastes fail.
        CopyKeySetting(buffer, three, QStringLiteral("1\r(!)"));
        QVERIFY(PasteKeySetting(buffer, nine));
        KeyRecord expected = three;
        expected.KeyNumber = 9;
        // The target ends up equal to the copied record in every field, including codes, attribute
        // and DisplayText, except KeyNumber, which stays 9.
        QCOMPARE(nine, expected);
        QCOMPARE(buffer.caption, QStringLiteral("1\r(!)"));

        // The buffer stays for further pastes; pasting a key back onto itself changes nothing.
        KeyRecord again = Single(A);
        again.KeyNumber = 12;
        QVERIFY(PasteKeySetting(buffer, again));
        QCOMPARE(again.KeyNumber, qint16(12));
        QCOMPARE(again.Codes, three.Codes);
        KeyRecord same = three;
        CopyKeySetting(buffer, same, QStringLiteral("String"));
        QVERIFY(PasteKeySetting(buffer, same));
        QCOMPARE(same, three);
    }

    void copyOfAnEmptyCaptionPastesNothing()
    {
        KeyCopyBuffer buffer;
        CopyKeySetting(buffer, Single(F1), QStringLiteral("F1"));
        // The empty-caption copy replaces the earlier F1 copy, so the buffer then pastes nothing.
        CopyKeySetting(buffer, Single(Empty), QString());
        KeyRecord key = Single(A);
        const KeyRecord before = key;
        QVERIFY(!PasteKeySetting(buffer, key));
        QCOMPARE(key, before);
    }
};

// No application object is created; these tests build no widgets.
QTEST_APPLESS_MAIN(TestKeyCaptions)
#include "tst_keycaptions.moc"
