/*
 * Tests the editors' key rules against the key tables the simulator fixture loads, with no widgets
 * involved. Each data row is a script of space-separated steps that press or release modifiers,
 * click keys or edit the sequence. The matching test replays the script on a SingleKeyChoice or a
 * StringSequence, then checks what it shows, returns and writes back. A StringSequence writes its
 * codes into the caller's record while it is open. Closing keeps those codes only after commit;
 * otherwise it puts back the codes the record held at opening.
 */
#include "SimFixture.h"
#include "ui/editors/SingleKeyChoice.h"
#include "ui/editors/StringSequence.h"

#include <QtTest>

// The editors' widget-free rules on the shipped key tables: what a single key
// or key-lock position gets from the modifiers and the key clicked, how a
// string key's sequence and its text are built and taken apart, and the
// captions written back when an editor closes.

static std::optional<Modifier> modifierNamed(const QString &name)
{
    // Walks every modifier and matches the script's name against its object name, so script names
    // must be spelled exactly as those names are; returns nullopt when none matches.
    for (Modifier m : AllModifiers) {
        if (modifierObjectName(m) == name)
            return m;
    }
    return std::nullopt;
}

// Lists held modifiers in AllModifiers order, not press order, joined by single spaces; nothing
// held gives the empty string that the rows' "held" column expects.
static QString heldNames(const HeldModifiers &held)
{
    QStringList names;
    for (Modifier m : AllModifiers) {
        if (held[m])
            names << modifierObjectName(m);
    }
    return names.join(u' ');
}

// "1 2 -1 ..." -> codes 1..16, the rest -1.
static StringSequence::Codes codesOf(const QString &list)
{
    // Every slot starts at -1 so unused places compare equal; slot 0 is always 0 and the listed
    // codes start at slot 1, e.g. "30 31" gives 0, 30, 31, -1, -1 and so on.
    StringSequence::Codes codes;
    codes.fill(-1);
    codes[0] = 0;
    int j = 1;
    for (const QString &c : list.split(u' ', Qt::SkipEmptyParts))
        codes[j++] = qint16(c.toInt());
    return codes;
}

// One fixture serves every test slot, so the tables are loaded once and each test builds its own
// editor on them.
class TestEditorRules : public QObject {
    Q_OBJECT

private:
    SimFixture f;
    const KeyTables &tables() { return f.ctx->tables; }

private slots:
    // Scripts: "+shiftL" presses, "-shiftL" releases, a number clicks that key.
    void singleKeyChoice_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<bool>("keyLock");
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("makeIndex");  // -1: "No input"
        QTest::addColumn<int>("attribute");

        // The attribute column comes from the held modifiers: the same key 16 gives 0 alone, 1
        // with ctrl, 3 with left alt and 12 with shift and left alt.
        QTest::newRow("no modifier") << "16" << false << "1" << 16 << 0;
        QTest::newRow("shift a") << "+shiftL 43" << false << "A" << 43 << 2;
        QTest::newRow("right shift 1") << "+shiftR 16" << false << "!" << 16 << 2;
        QTest::newRow("shift without a shifted form") << "+shiftL 2" << false << "F1" << 2 << 2;
        QTest::newRow("ctrl") << "+CtrlL 16" << false << "1" << 16 << 1;
        QTest::newRow("left alt") << "+AltL 16" << false << "1" << 16 << 3;
        QTest::newRow("right alt") << "+AltR 16" << false << "1" << 16 << 4;
        QTest::newRow("ctrl shift a") << "+CtrlL +shiftL 43" << false << "A" << 43 << 10;
        QTest::newRow("left alt right ctrl") << "+AltL +CtrlR 45" << false << "d" << 45 << 11;
        QTest::newRow("shift left alt") << "+shiftL +AltL 16" << false << "!" << 16 << 12;
        QTest::newRow("shift left alt ctrl") << "+shiftL +AltL +CtrlL 16" << false << "!" << 16 << 13;
        QTest::newRow("right alt ctrl") << "+AltR +CtrlL 16" << false << "1" << 16 << 14;
        QTest::newRow("shift right alt") << "+shiftR +AltR 16" << false << "!" << 16 << 15;
        QTest::newRow("shift right alt ctrl") << "+shiftR +AltR +CtrlR 16" << false << "!" << 16 << 16;
        QTest::newRow("print screen") << "103" << false << "Print Screen" << 103 << 6;
        // Right alt with print screen confirms a different make index (114) than print screen
        // alone (103), while the label stays the same.
        QTest::newRow("right alt print screen") << "+AltR 103" << false << "Print Screen" << 114 << 6;
        QTest::newRow("pause") << "104" << false << "Pause" << 104 << 7;
        QTest::newRow("ctrl pause") << "+CtrlR 104" << false << "Pause" << 104 << 6;
        QTest::newRow("alt pause") << "+AltL 104" << false << "Pause" << 104 << 6;
        QTest::newRow("shift insert is extended") << "+shiftL 89" << false << "Insert" << 89 << 8;
        QTest::newRow("shift ctrl insert") << "+shiftL +CtrlL 89" << false << "Insert" << 89 << 10;
        QTest::newRow("windows key") << "99" << false << "Win95(L)" << 99 << 8;
        QTest::newRow("NULL") << "0" << false << "NULL" << 0 << 9;
        // A modifier pressed with no key clicked is a choice of its own: its own key becomes the
        // make index.
        QTest::newRow("shift alone") << "+shiftL" << false << "Shift(L)" << 55 << 0;
        QTest::newRow("right ctrl alone") << "+CtrlR" << false << "Ctrl(R)" << 87 << 8;
        QTest::newRow("right alt alone") << "+AltR" << false << "Alt(R)" << 86 << 8;
        QTest::newRow("key lock right alt") << "+AltR" << true << "alt   make  (right)" << 86 << 8;
        QTest::newRow("shift quote") << "+shiftL 53" << false << "\"\"" << 53 << 2;
        QTest::newRow("shift 7 doubles the ampersand") << "+shiftL 22" << false << "&&" << 22 << 2;
        QTest::newRow("last click wins") << "16 43" << false << "a" << 43 << 0;
        // Releasing a modifier after a click replaces the choice with a break caption, and
        // confirming then yields nothing.
        QTest::newRow("release discards the choice") << "+shiftL 43 -shiftL" << false << "shift break" << -1 << -1;
        QTest::newRow("right shift release") << "+shiftR 43 -shiftR" << false << "shift break" << -1 << -1;
        QTest::newRow("ctrl release") << "+CtrlL 43 -CtrlL" << false << "ctrl  break" << -1 << -1;
        QTest::newRow("alt releases") << "+AltL -AltL +AltR -AltR" << false << "alt   break (right)" << -1 << -1;
        QTest::newRow("nothing chosen") << "" << false << "" << -1 << -1;
        QTest::newRow("key after a release") << "+shiftL -shiftL 43" << false << "a" << 43 << 0;
    }
    void singleKeyChoice()
    {
        QFETCH(QString, script);
        QFETCH(bool, keyLock);
        QFETCH(QString, label);
        QFETCH(int, makeIndex);
        QFETCH(int, attribute);

        // The key-lock flag changes only the captions, as the "key lock right alt" row shows
        // against "right alt alone".
        SingleKeyChoice choice(tables(), keyLock);
        choice.reset();
        // The first character picks the step kind: '+' presses, '-' releases, and anything else is
        // read as a key number to click.
        for (const QString &step : script.split(u' ', Qt::SkipEmptyParts)) {
            if (step[0] == u'+')
                choice.press(*modifierNamed(step.mid(1)));
            else if (step[0] == u'-')
                choice.release(*modifierNamed(step.mid(1)));
            else
                choice.click(step.toInt());
        }
        // The label is read before confirm because confirm clears both the label and the choice.
        QCOMPARE(choice.label(), label);
        const auto result = choice.confirm();
        // A negative make index in the row means confirm must return an empty optional.
        if (makeIndex < 0) {
            QVERIFY(!result);
        } else {
            QVERIFY(result);
            QCOMPARE(result->makeIndex, makeIndex);
            QCOMPARE(result->attributeIndex, attribute);
        }
        // Confirming clears the choice: a second confirm has nothing.
        QVERIFY(choice.label().isEmpty());
        QVERIFY(!choice.confirm());
    }

    void singleKeyChoiceResetsAtOpening()
    {
        // Without the second reset, the earlier ctrl press would still be held and shift with 43
        // would confirm as ctrl and shift (10, as in the "ctrl shift a" row) instead of 2.
        SingleKeyChoice choice(tables(), false);
        choice.reset();
        choice.press(Modifier::CtrlL);
        choice.click(43);
        choice.reset();
        QVERIFY(!choice.held().any());
        choice.press(Modifier::ShiftL);
        choice.click(43);
        // The ctrl group of the last opening is gone: shift alone.
        QCOMPARE(choice.confirm()->attributeIndex, 2);
    }

    // Scripts: "+shiftL"/"-shiftL" press and release, a number clicks that
    // key, "back", "cls", "add:LABEL" appends a label directly.
    void stringSequence_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("codes");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("held");
        QTest::addColumn<QString>("refused");  // the failed appends, in order

        // With shift down, the key is written as the make 55 followed by 43, and the release adds
        // the break 106. The text groups the keys pressed under shift in braces.
        const QString example = QStringLiteral("+shiftL 43 -shiftL 16");
        QTest::newRow("shift make and break") << example << "55 43 106 16" << "ShiftL{ <A> } 1 " << "" << "";
        QTest::newRow("BACK once") << example + " back" << "55 43 106" << "ShiftL{ <A> } " << "" << "";
        QTest::newRow("BACK to empty") << example + " back back back back" << "" << "" << "" << "";
        QTest::newRow("BACK on empty") << "back" << "" << "" << "" << "";
        // Stepping back over both the key and the shift make leaves nothing held, so the held
        // column is empty.
        QTest::newRow("BACK over the make lets shift go") << "+shiftL 43 back back" << "" << "" << "" << "";
        QTest::newRow("BACK over the break keeps shift up") << "+shiftL 43 -shiftL back" << "55 43"
                                                            << "ShiftL{ <A> " << "" << "";
        QTest::newRow("BACK over a key keeps shift down") << "+shiftL 43 back" << "55" << "ShiftL{ " << "shiftL"
                                                          << "";
        QTest::newRow("shifted digit") << "+shiftR 16" << "66 16" << "ShiftR{ <!> " << "shiftR" << "";
        QTest::newRow("ctrl c") << "+CtrlL 58 -CtrlL" << "68 58 107" << "CtrlL{ c } " << "" << "";
        QTest::newRow("right ctrl") << "+CtrlR -CtrlR" << "87 107" << "CtrlR{ } " << "" << "";
        QTest::newRow("left alt") << "+AltL -AltL" << "69 108" << "AltL{ } " << "" << "";
        QTest::newRow("right alt") << "+AltR -AltR" << "109 110" << "AltR{ } " << "" << "";
        QTest::newRow("release when not held") << "-shiftL 43" << "43" << "a " << "" << "";
        QTest::newRow("print screen entered as 112") << "103" << "112" << "PrtSc " << "" << "";
        QTest::newRow("pause entered as 113") << "104" << "113" << "Pause key " << "" << "";
        QTest::newRow("editing keys") << "89 90 91 92 93 94" << "117 116 123 118 114 122"
                                      << "Ins key Home key PgUp key Del key End key PgDn key " << "" << "";
        QTest::newRow("arrows") << "95 96 97 98" << "121 115 119 120" << "Up key Left key Down key Right key "
                                << "" << "";
        QTest::newRow("back space abbreviated") << "28 88" << "28 88" << "Back padEnter " << "" << "";
        QTest::newRow("windows keys abbreviated") << "99 100 101" << "99 100 101" << "W95L W95R W95F " << ""
                                                  << "";
        QTest::newRow("shifted character taken back") << "add:!" << "16" << "1 " << "" << "";
        QTest::newRow("unknown label") << "43 add:nothing" << "43" << "a " << "" << "error input";
        QTest::newRow("CLS with shift down") << "+shiftL 43 cls" << "" << "" << "" << "";

        // These sixteen codes fill every place; any further click or press is refused as "Over 16
        // keys" and leaves the record unchanged.
        const QString sixteen = QStringLiteral("16 17 18 19 20 21 22 23 24 25 30 31 32 33 34 35");
        QTest::newRow("17 entries") << sixteen + " 36" << sixteen << "1 2 3 4 5 6 7 8 9 0 q w e r t y " << ""
                                    << "Over 16 keys";
        // The refused shift press still counts as held even though no code was written; the
        // following CLS row shows that clearing lets it go.
        QTest::newRow("full: a press stays down") << sixteen + " +shiftL 36" << sixteen
                                                  << "1 2 3 4 5 6 7 8 9 0 q w e r t y " << "shiftL"
                                                  << "Over 16 keys,Over 16 keys";
        QTest::newRow("CLS lets go a press that was refused") << sixteen + " +CtrlR cls" << "" << "" << ""
                                                              << "Over 16 keys";
        // BACK removes the last code, 35, so the second click of 36 fits in the freed sixteenth
        // place.
        QTest::newRow("BACK frees a place") << sixteen + " 36 back 36" << "16 17 18 19 20 21 22 23 24 25 30 31 32 33 34 36"
                                            << "1 2 3 4 5 6 7 8 9 0 q w e r t u " << "" << "Over 16 keys";
    }
    void stringSequence()
    {
        QFETCH(QString, script);
        QFETCH(QString, codes);
        QFETCH(QString, text);
        QFETCH(QString, held);
        QFETCH(QString, refused);

        // The record is filled before opening so that every row also shows that opening empties
        // it. The "BACK to empty" row would otherwise pass even if old codes survived.
        StringSequence::Codes record = codesOf(QStringLiteral("30 31"));
        StringSequence sequence(tables());
        sequence.open(record);
        QStringList failures;
        // Only the Full and UnknownLabel results are recorded, in order; any other result,
        // including an empty optional, adds nothing.
        auto note = [&](std::optional<StringSequence::Append> a) {
            if (a == StringSequence::Append::Full)
                failures << QStringLiteral("Over 16 keys");
            else if (a == StringSequence::Append::UnknownLabel)
                failures << QStringLiteral("error input");
        };
        // The exact words "back" and "cls" and the "add:" prefix are tested before the first
        // character, so those steps are never read as key numbers.
        for (const QString &step : script.split(u' ', Qt::SkipEmptyParts)) {
            if (step == u"back")
                sequence.back();
            else if (step == u"cls")
                sequence.clear();
            else if (step.startsWith(u"add:"))
                note(sequence.append(step.mid(4)));
            else if (step[0] == u'+')
                note(sequence.press(*modifierNamed(step.mid(1))));
            else if (step[0] == u'-')
                note(sequence.release(*modifierNamed(step.mid(1))));
            else
                note(sequence.click(step.toInt()));
        }
        // The record is compared with no commit or close, because the sequence writes its codes
        // into it as each step is taken.
        QCOMPARE(record, codesOf(codes));
        QCOMPARE(sequence.text(), text);
        QCOMPARE(heldNames(sequence.held()), held);
        QCOMPARE(failures.join(u','), refused);
        // Codes start at slot 1, so the next free position is the code count plus one; "55 43 106
        // 16" gives 5.
        QCOMPARE(sequence.nextPosition(), int(codes.split(u' ', Qt::SkipEmptyParts).size()) + 1);
    }

    void stringSequenceCloses_data()
    {
        QTest::addColumn<bool>("committed");
        QTest::newRow("uncommitted edit undone") << false;
        QTest::newRow("committed edit kept") << true;
    }
    void stringSequenceCloses()
    {
        QFETCH(bool, committed);
        // These codes stand for an earlier saved sequence that an uncommitted edit must leave as
        // it was.
        StringSequence::Codes record = codesOf(QStringLiteral("43 44 45"));
        StringSequence sequence(tables());
        sequence.open(record);
        // Every edit starts from an empty sequence.
        QCOMPARE(record, codesOf(QString()));
        sequence.press(Modifier::ShiftL);
        sequence.click(16);
        // Only a commit before close keeps the edit "55 16"; without it, close writes back the
        // codes saved at opening.
        if (committed)
            sequence.commit();
        sequence.close();
        QCOMPARE(record, codesOf(committed ? QStringLiteral("55 16") : QStringLiteral("43 44 45")));
        // Close also releases the shift that was still down, so no modifier carries over to the
        // next opening.
        QVERIFY(!sequence.held().any());
        // The next opening starts afresh.
        sequence.open(record);
        QVERIFY(!sequence.committed());
        QCOMPARE(sequence.nextPosition(), 1);
        QVERIFY(sequence.text().isEmpty());
    }

    // One record on key 1 and on position 1, and what each editor writes for
    // it on closing ("-": the string key editor leaves the button alone).
};

// The rules under test create no windows, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestEditorRules)
#include "tst_editorrules.moc"
