/*
 * Checks how key records become captions and descriptions. Small hand-made label tables let each
 * expected string be traced by hand, and one test runs against the shipped tables. keyCaption and
 * keyDescription read and update a CaptionState whose ShiftHeld flag carries a held shift from one
 * key to the next, so tests seed that flag and check it afterwards. keyLockCaption and
 * keyLockDescription take no state. The last tests cover the copy buffer: copyKeySetting stores a
 * record with a caption, and pasteKeySetting writes it onto another key while that key keeps its
 * KeyNumber.
 */
#include "SimFixture.h"
#include "model/KeyCaptions.h"

#include <QtTest>

#include <initializer_list>

// Registers KeyRecord with the meta-type system so it can be a column type in the QTest data
// tables and be read back with QFETCH.
Q_DECLARE_METATYPE(KeyRecord)

namespace {

// Label indexes of the hand-made tables.
enum : qint16 {
    // Each enumerator is the index of one label set in makeTables, counting from A=1 up to
    // EarlyR=23; Empty=40 gets no label there, so its label is empty.
    A = 1, B, C, D, E, F, One, F1, ShiftL, ShiftBreak, OneParen, EnterPad, LongParen, Seven, BackSpace,
    CtrlL, CtrlBreak, AltR, ShiftR, Accent, AltMakeRight, AltBreakRight, EarlyR, Empty = 40
};

// Only the listed indexes get labels. Index 0 is "NULL", which keyLockCaption shows for string
// records because string() leaves MakeIndex at 0. Attribute 2 is named "Shift" and is the
// attribute the rows use for shifted captions; attribute 3 has no name and gives no shift.
KeyTables makeTables()
{
    KeyTables t;
    // Each label serves one rule: the letters test the five-character limit, "1(!)", "Enter(pad)",
    // "x(abc...)" and "abr(r(x)" test the two-line split, and the modifier labels test the
    // rewrites in keyDescription.
    const std::pair<qint16, const char *> labels[] = {
        {0, "NULL"}, {A, "a"}, {B, "b"}, {C, "c"}, {D, "d"}, {E, "e"}, {F, "f"}, {One, "1"}, {F1, "F1"},
        {ShiftL, "Shift(L)"}, {ShiftBreak, "shift break"}, {OneParen, "1(!)"}, {EnterPad, "Enter(pad)"},
        {LongParen, "x(abcdefghijklmnopq)"}, {Seven, "7"}, {BackSpace, "Back space"}, {CtrlL, "Ctrl(L)"},
        {CtrlBreak, "ctrl  break"}, {AltR, "Alt(R)"}, {ShiftR, "Shift(R)"}, {AltMakeRight, "alt   make  (right)"},
        {AltBreakRight, "alt   break (right)"}, {EarlyR, "abr(r(x)"},
    };
    for (const auto &[i, label] : labels)
        t.KeyLabelTable[i] = QString::fromUtf8(label);
    // é is not in UnshiftedChars, so a held shift leaves it unchanged.
    t.KeyLabelTable[Accent] = QStringLiteral("\u00e9");  // one character without a shifted form
    t.AttributeNameTable[0] = QStringLiteral("Normal");
    t.AttributeNameTable[2] = QStringLiteral("Shift");
    return t;
}

// Builds a non-string record whose caption comes from MakeIndex alone; KeyNumber is fixed at 5 and
// every code slot starts as -1, which the caption code skips.
KeyRecord single(qint16 make, qint16 attribute = 0)
{
    KeyRecord r;
    r.KeyNumber = 5;
    r.MakeIndex = make;
    r.AttributeIndex = attribute;
    r.Codes.fill(-1);
    return r;
}

// Builds a string record from a non-string one with MakeIndex 0, so keyLockCaption falls back to
// label 0 for it.
KeyRecord string(std::initializer_list<qint16> codes, qint16 attribute = 0)
{
    KeyRecord r = single(0, attribute);
    r.IsStringKey = true;
    // Codes are written from slot 1 onward and slot 0 stays -1; the captions in these rows come
    // from slots 1 and up.
    int j = 1;
    for (qint16 c : codes)
        r.Codes[j++] = c;
    return r;
}

}  // namespace

// Each pair of slots follows the QTest data-driven pattern: the _data slot fills a table of rows
// and the slot of the same name runs once per row.
class TestKeyCaptions : public QObject {
    Q_OBJECT

    const KeyTables t = makeTables();

private slots:
    void keyCaption_data()
    {
        QTest::addColumn<KeyRecord>("record");
        QTest::addColumn<bool>("shiftBefore");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("shiftAfter");

        QTest::newRow("string of three letters") << string({A, B, C}) << false << "abc" << false;
        QTest::newRow("five letters still fit") << string({A, B, C, D, E}) << false << "abcde" << false;
        // "abcdef" has six characters, one over the limit, so the whole caption is replaced by
        // "String".
        QTest::newRow("six letters: String") << string({A, B, C, D, E, F}) << false << "String" << false;
        QTest::newRow("empty places skipped") << string({A, -1, B, -1}) << false << "ab" << false;
        QTest::newRow("no codes: empty caption") << string({}) << false << "" << false;
        // The labels "Shift(L)" and "shift break" push the text far past five characters, so it
        // becomes "String"; ShiftHeld ends false because the break follows the make.
        QTest::newRow("shift pressed and released inside")
            << string({ShiftL, A, ShiftBreak}) << false << "String" << false;
        // A shift make with no break after it leaves ShiftHeld true for the next key.
        QTest::newRow("shift left held") << string({ShiftL}) << false << "String" << true;
        QTest::newRow("right shift held too") << string({ShiftR}) << false << "String" << true;
        // With shift already held, "1" is shown as its shifted character in angle brackets, three
        // characters in all, and the shift stays held.
        QTest::newRow("held shift from before") << string({One}) << true << "<!>" << true;
        // The first "a" is shown shifted and the break clears the shift. The text is then over
        // five characters, giving "String" with ShiftHeld false.
        QTest::newRow("held shift, then released") << string({A, ShiftBreak, A}) << true << "String" << false;
        QTest::newRow("held shift, letter without shifted form") << string({Accent}) << true << "\u00e9" << true;
        // Single keys ignore ShiftHeld and do not change it.
        QTest::newRow("held shift leaves single keys alone") << single(One) << true << "1" << true;
        // Attribute 2 turns a one-character label into its ShiftedChars partner; "F1" has two
        // characters, so it stays as it is.
        QTest::newRow("shift attribute: 1 -> !") << single(One, 2) << false << "!" << false;
        QTest::newRow("shift attribute: F1 stays") << single(F1, 2) << false << "F1" << false;
        // Under attribute 2 an empty label yields "~".
        QTest::newRow("shift attribute: empty label -> ~") << single(Empty, 2) << false << "~" << false;
        // Under attribute 2 a string key shows the shifted letter without angle brackets.
        QTest::newRow("shift attribute on a string key") << string({A}, 2) << false << "A" << false;
        QTest::newRow("other attribute: no shift") << single(One, 3) << false << "1" << false;
        // A "\r" goes before "(" when "(" is the second character, or when the first "r(" starts
        // at the fifth character, as in "Enter(pad)" where 'r' is at index 4.
        QTest::newRow("1(!) on two lines") << single(OneParen) << false << "1\r(!)" << false;
        QTest::newRow("r( at the fifth character") << single(EnterPad) << false << "Enter\r(pad)" << false;
        // The part after the break is cut to 13 characters: "(abcdefghijkl" is 13 long.
        QTest::newRow("second line at most 13 characters")
            << single(LongParen) << false << "x\r(abcdefghijkl" << false;
        // "(" is at index 5 of "Shift(R)" but follows 't', not 'r', so there is no split.
        QTest::newRow("( not second: one line") << single(ShiftR) << false << "Shift(R)" << false;
        // The first "r(" in "abr(r(x)" is at index 2, so the later one at index 4 does not cause a
        // split.
        QTest::newRow("an earlier r( keeps one line") << single(EarlyR) << false << "abr(r(x)" << false;
        // An index past the table gives an empty caption, not an error.
        QTest::newRow("label index out of the table") << single(500) << false << "" << false;
    }
    // Runs each row twice, as a normal drawing and as a refresh, each with a fresh CaptionState,
    // so ShiftHeld from one pass cannot reach the other.
    void keyCaption()
    {
        QFETCH(KeyRecord, record);
        QFETCH(bool, shiftBefore);
        QFETCH(QString, caption);
        QFETCH(bool, shiftAfter);

        // Both drawings give the same caption here; only redrawAfterLoad hands back
        // a DisplayText.
        for (bool forRefresh : {false, true}) {
            CaptionState state{shiftBefore};
            QString display = QStringLiteral("untouched");
            // The leading :: is needed because this slot is itself named keyCaption and would
            // otherwise hide the free function.
            QCOMPARE(::keyCaption(t, record, state, forRefresh, &display), caption);
            QCOMPARE(state.ShiftHeld, shiftAfter);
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
        // A shifted "7" gives "&", which the normal caption doubles to "&&" and leaves the display
        // text alone.
        QTest::newRow("& doubled when drawn") << single(Seven, 2) << false << "&&" << "untouched";
        // The refresh pass keeps the single "&" in both the caption and the display text.
        QTest::newRow("& kept by redrawAfterLoad") << single(Seven, 2) << true << "&" << "&";
        // The display text is taken before the two-line split, so it keeps "1(!)" while the
        // caption holds "1\r(!)".
        QTest::newRow("DisplayText before the split") << single(OneParen) << true << "1\r(!)" << "1(!)";
        QTest::newRow("DisplayText String") << string({A, B, C, D, E, F}) << true << "String" << "String";
        QTest::newRow("DisplayText shifted") << single(One, 2) << true << "!" << "!";
    }
    void drawingsDiffer()
    {
        QFETCH(KeyRecord, record);
        QFETCH(bool, forRefresh);
        QFETCH(QString, caption);
        QFETCH(QString, displayText);
        CaptionState state;
        QString display = QStringLiteral("untouched");
        QCOMPARE(::keyCaption(t, record, state, forRefresh, &display), caption);
        QCOMPARE(display, displayText);
    }

    // The shift state runs from key to key through one drawing, with the shipped tables.
    void shiftCarriedThroughADrawing()
    {
        KeyTables shipped;
        // Indexes are found by label, so the test does not rely on the numbering in the shipped
        // files.
        loadKeyTables(dataDir(), shipped);
        const qint16 shiftL = findLabelIndex(shipped, QStringLiteral("Shift(L)"));
        const qint16 shiftBreak = findLabelIndex(shipped, QStringLiteral("shift break"));
        const qint16 one = findLabelIndex(shipped, QStringLiteral("1"));
        const qint16 a = findLabelIndex(shipped, QStringLiteral("a"));
        QVERIFY(shiftL >= 0 && shiftBreak >= 0 && one >= 0 && a >= 0);

        // Trace: "a" plus "Shift(L)" is over five characters, so "String", with shift left held;
        // the single "1" ignores it; the next string "1" is shifted to "<!>"; the break alone
        // gives "String" and releases; so "1a" comes out unshifted.
        const KeyRecord keys[] = {string({a, shiftL}), single(one), string({one}), string({shiftBreak}),
                                  string({one, a})};
        const QStringList expected = {"String", "1", "<!>", "String", "1a"};
        // One state object goes through every call, which is how the shift from the first key
        // reaches the third.
        CaptionState state;
        QStringList captions;
        for (const KeyRecord &r : keys)
            captions << ::keyCaption(shipped, r, state, false);
        QCOMPARE(captions, expected);
    }

    // Lock captions use only the label and the attribute: there is no shift state, no split and no
    // five-character rule.
    void keyLockCaption_data()
    {
        QTest::addColumn<KeyRecord>("record");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("displayText");
        QTest::newRow("plain") << single(F1) << "F1" << "F1";
        QTest::newRow("shifted") << single(One, 2) << "!" << "!";
        QTest::newRow("no shifted form") << single(F1, 2) << "F1" << "F1";
        QTest::newRow("&") << single(Seven, 2) << "&&" << "&";  // doubled only when drawn
        QTest::newRow("never split") << single(OneParen) << "1(!)" << "1(!)";
        // A string record on a lock position is drawn by its label only.
        QTest::newRow("string record") << string({A, B}) << "NULL" << "NULL";
    }
    void keyLockCaption()
    {
        QFETCH(KeyRecord, record);
        QFETCH(QString, caption);
        QFETCH(QString, displayText);
        // Without refresh only the caption is returned, with & doubled.
        QCOMPARE(::keyLockCaption(t, record, false), caption);
        QString display;
        // With refresh the returned text and the text written to display are the same.
        QCOMPARE(::keyLockCaption(t, record, true, &display), displayText);
        QCOMPARE(display, displayText);
    }

    void keyDescription_data()
    {
        QTest::addColumn<KeyRecord>("record");
        QTest::addColumn<bool>("shiftBefore");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("rtb2");  // -1 left as it is, 0 hidden, 1 shown
        QTest::addColumn<bool>("shiftAfter");

        // String codes become tokens, each followed by a space: a shift make becomes "ShiftL{",
        // its break "}", and a letter under shift is upper-cased in angle brackets.
        QTest::newRow("left shift, a, released")
            << string({ShiftL, A, ShiftBreak}) << false << "ShiftL{ <A> } " << 1 << false;
        QTest::newRow("right shift left held") << string({ShiftR, One}) << false << "ShiftR{ <!> " << 1 << true;
        // Ctrl gets the same brace form but does not shift letters.
        QTest::newRow("ctrl") << string({CtrlL, A, CtrlBreak}) << false << "CtrlL{ a } " << 1 << false;
        QTest::newRow("right alt") << string({AltMakeRight, A, AltBreakRight}) << false << "AltR{ a } " << 1
                                   << false;
        // Only the label "alt   make  (right)" is rewritten to "AltR{"; the label "Alt(R)" is kept
        // as it is.
        QTest::newRow("Alt(R) not rewritten") << string({AltR}) << false << "Alt(R) " << 1 << false;
        // "Back space" is cut to "Back" in string descriptions; single-key descriptions keep it
        // whole.
        QTest::newRow("Back space") << string({BackSpace, A}) << false << "Back a " << 1 << false;
        QTest::newRow("shift from an earlier key") << string({A, One}) << true << "<A> <!> " << 1 << true;
        // A string key with no codes gives empty text but still sets showRtb2 to shown.
        QTest::newRow("string key without codes") << string({}) << false << "" << 1 << false;
        // Single keys give "[label](attribute name)" and set showRtb2 to hidden.
        QTest::newRow("single key") << single(F1) << false << "[F1](Normal)" << 0 << false;
        QTest::newRow("single key under shift") << single(One, 2) << false << "[!](Shift)" << 0 << false;
        QTest::newRow("single key keeps held shift") << single(A) << true << "[a](Normal)" << 0 << true;
        // A MakeIndex of 0 or below gives empty text and leaves showRtb2 unset.
        QTest::newRow("single key, index 0: empty") << single(0) << false << "" << -1 << false;
        QTest::newRow("single key, negative index: empty") << single(-1) << false << "" << -1 << false;
        QTest::newRow("single key labels not abbreviated") << single(BackSpace) << false << "[Back space](Normal)"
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
        const Description d = ::keyDescription(t, record, state);
        QCOMPARE(d.text, text);
        // Maps the optional to a single int so it can be compared with the rtb2 column: unset
        // becomes -1.
        QCOMPARE(d.showRtb2.has_value() ? int(*d.showRtb2) : -1, rtb2);
        QCOMPARE(state.ShiftHeld, shiftAfter);
    }

    // Unlike keyDescription, index 0 is written with its label, and showRtb2 is never set.
    void keyLockDescription_data()
    {
        QTest::addColumn<KeyRecord>("record");
        QTest::addColumn<QString>("text");
        QTest::newRow("plain") << single(F1) << "[F1](Normal)";
        QTest::newRow("shifted") << single(One, 2) << "[!](Shift)";
        QTest::newRow("index 0 still written") << single(0) << "[NULL](Normal)";
    }
    void keyLockDescription()
    {
        QFETCH(KeyRecord, record);
        QFETCH(QString, text);
        const Description d = ::keyLockDescription(t, record);
        QCOMPARE(d.text, text);
        QVERIFY(!d.showRtb2.has_value());
    }

    void pasteBeforeCopy()
    {
        KeyCopyBuffer buffer;
        KeyRecord key = single(F1);
        const KeyRecord before = key;
        // A fresh buffer holds nothing, so paste reports false and leaves the key as it was.
        QVERIFY(!pasteKeySetting(buffer, key));
        QCOMPARE(key, before);
    }

    void copyAndPaste()
    {
        KeyRecord three = string({A, One, ShiftL}, 2);
        three.KeyNumber = 3;
        three.Codes[0] = 77;  // travels with the record
        three.DisplayText = QStringLiteral("a1Shift(L)");
        KeyRecord nine = single(F1);
        nine.KeyNumber = 9;

        KeyCopyBuffer buffer;
        // The buffer keeps the caption passed here, not one worked out from the record.
        copyKeySetting(buffer, three, QStringLiteral("1\r(!)"));
        QVERIFY(pasteKeySetting(buffer, nine));
        // Paste copies every field, including Codes[0] and DisplayText; only KeyNumber stays the
        // target's 9.
        KeyRecord expected = three;
        expected.KeyNumber = 9;
        QCOMPARE(nine, expected);
        QCOMPARE(buffer.caption, QStringLiteral("1\r(!)"));

        // The buffer stays for further pastes; pasting a key back onto itself changes nothing.
        KeyRecord again = single(A);
        again.KeyNumber = 12;
        QVERIFY(pasteKeySetting(buffer, again));
        QCOMPARE(again.KeyNumber, qint16(12));
        QCOMPARE(again.Codes, three.Codes);
        KeyRecord same = three;
        // Copying a record and pasting it back onto itself must leave it equal to the original.
        copyKeySetting(buffer, same, QStringLiteral("String"));
        QVERIFY(pasteKeySetting(buffer, same));
        QCOMPARE(same, three);
    }

    void copyOfAnEmptyCaptionPastesNothing()
    {
        KeyCopyBuffer buffer;
        copyKeySetting(buffer, single(F1), QStringLiteral("F1"));
        // The copy with an empty caption replaces the earlier F1 copy, after which the buffer
        // counts as empty and paste fails.
        copyKeySetting(buffer, single(Empty), QString());
        KeyRecord key = single(A);
        const KeyRecord before = key;
        QVERIFY(!pasteKeySetting(buffer, key));
        QCOMPARE(key, before);
    }
};

// No application object is created; these tests need none.
QTEST_APPLESS_MAIN(TestKeyCaptions)
#include "tst_keycaptions.moc"
