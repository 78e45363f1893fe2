// What a preamble or postamble field takes as it is typed: the text
// "Msr Pre/Postamble Set" would send, or on the way to it.

#include "model/AmbleInput.h"
#include "model/SettingsImage.h"

#include <QtTest>

// Registers AmbleInput as a metatype so a test column can hold it and QFETCH can read it back.
Q_DECLARE_METATYPE(AmbleInput)

class TestAmbleInput : public QObject {
    Q_OBJECT

private slots:
    void input_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("limit");
        QTest::addColumn<int>("cursor");
        QTest::addColumn<AmbleInput>("state");
        // Refused text is taken neither now nor by typing more; Unfinished may still become
        // Acceptable.
        const auto ok = AmbleInput::Acceptable, partial = AmbleInput::Unfinished, no = AmbleInput::Refused;
        QTest::newRow("empty") << "" << 3 << 0 << ok;
        QTest::newRow("letters and digits up to the limit") << "aZ9" << 3 << 3 << ok;
        QTest::newRow("one over the limit") << "aZ9b" << 3 << 4 << no;
        QTest::newRow("six in a track field") << "<>abcd" << 6 << 6 << ok;
        QTest::newRow("seven in a track field") << "<>abcde" << 6 << 7 << no;
        QTest::newRow("blank") << "a b" << 6 << 3 << no;
        QTest::newRow("punctuation") << "a;" << 6 << 2 << no;
        // The text is ten characters, but each braced token counts as one, so it is three against
        // the limit of 3.
        QTest::newRow("a token counts as one") << "{CR}{ESC}A" << 3 << 10 << ok;
        QTest::newRow("tokens over the limit") << "{CR}{CR}{CR}{CR}" << 3 << 16 << no;
        QTest::newRow("a token being typed") << "A{ES" << 3 << 4 << partial;
        QTest::newRow("an opening brace alone") << "{" << 3 << 1 << partial;
        // The same text "{AB" is Unfinished with the cursor after the brace and Refused with the
        // cursor at the end, so the cursor position decides whether a token is still being typed.
        QTest::newRow("a token begun before text") << "{AB" << 3 << 1 << partial;
        QTest::newRow("a token left unfinished behind the cursor") << "{AB" << 3 << 3 << no;
        // "ABC" already fills the limit of 3, so an opening brace cannot start a fourth item.
        QTest::newRow("a token being typed, no room for it") << "ABC{" << 3 << 4 << no;
        QTest::newRow("lower-case token") << "{cr}" << 3 << 4 << no;
        // Unlike "{ES" in a limit-3 field, a begun TAB token is refused at once.
        QTest::newRow("tab token begun") << "{T" << 6 << 2 << no;
        QTest::newRow("tab token") << "{TAB}" << 6 << 5 << no;
        QTest::newRow("closing brace alone") << "}" << 6 << 1 << no;
    }
    void input()
    {
        QFETCH(QString, text);
        QFETCH(int, limit);
        QFETCH(int, cursor);
        QFETCH(AmbleInput, state);
        QCOMPARE(ambleInput(text, limit, cursor), state);
        // One rule: whatever is taken as finished, the Set check takes too.
        AmbleCodeBuffer codes;
        // Acceptable and Refused must agree with the Set check; Unfinished text carries no Set
        // expectation.
        if (state == AmbleInput::Acceptable)
            QVERIFY(ambleCheck(text, limit, AmbleCheckForm::Set, codes).ok);
        else if (state == AmbleInput::Refused)
            QVERIFY(!ambleCheck(text, limit, AmbleCheckForm::Set, codes).ok);
    }
};

QTEST_GUILESS_MAIN(TestAmbleInput)
#include "tst_ambleinput.moc"
