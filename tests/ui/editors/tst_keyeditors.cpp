/*
 * Drives the single-key, string-key and key-lock editors through their widgets, found by object
 * name, against a simulated keyboard opened in a fresh fixture before each test. Each test clicks
 * or types as a user would, then checks the stored key tables, the modified flag, the prompter's
 * messages and the reports sent to the keyboard. The recorder below takes the main window's place:
 * the editors call it to redraw captions, and the test compares what it drew. The single-key and
 * string editors are modal and run through runModal, whose queued steps act once the dialog is up.
 * The key-lock editor is non-modal, so its tests call openFor and then act directly.
 */
#include "SimFixture.h"
#include "device/SingleSend.h"
#include "model/KeyRecord.h"
#include "ui/common/KeyCaptionTarget.h"
#include "model/KeyCaptions.h"
#include "ui/common/Twips.h"
#include "ui/common/FittedText.h"
#include "ui/editors/EditorWindow.h"
#include "ui/editors/KeyLockEditor.h"
#include "ui/editors/SingleKeyEditor.h"
#include "ui/editors/StringKeyEditor.h"

#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <QAccessible>
#include <QApplication>
#include "ui/editors/OnScreenKeyboard.h"

#include <functional>
#include <map>

// The three key editors driven through their widgets by object name, on a
// simulated keyboard, with the main window's buttons stood in for by a
// recorder of the captions written to them.

namespace {

// Stands in for the main window: draws what it is asked to redraw by the main
// window's caption rule, and keeps the captions drawn.
struct CaptionRecorder : KeyCaptionTarget {
    // Set by init to the current fixture's context before any editor can ask for a redraw;
    // redrawCaptions reads the tables and configuration through it.
    const AppContext *ctx = nullptr;
    // Passed unchanged to drawnKeyCaptions. It stays default-constructed because init resets the
    // whole recorder.
    CaptionState state;
    // Button index to the last caption drawn for it. A later redraw overwrites an entry, so each
    // map's size counts distinct buttons, not redraws.
    std::map<int, QString> keys, locks;
    // Key-lock redraws fill locks. Every other request fills keys, asking for string captions only
    // when which is StringKeys; that is how stringSet sees just one entry while singleSet sees 40.
    void redrawCaptions(Buttons which) override
    {
        if (which == Buttons::KeyLockPositions) {
            for (const CaptionUpdate &u : drawnKeyLockCaptions(ctx->tables, ctx->config))
                locks[u.button] = u.caption;
        } else {
            for (const CaptionUpdate &u :
                 drawnKeyCaptions(ctx->tables, ctx->config, state, which == Buttons::StringKeys))
                keys[u.button] = u.caption;
        }
    }
};

// Returns nullptr with a warning when no child has that object name. clickKeys then skips the
// name, and tests that wrap the result in QVERIFY fail there instead.
QAbstractButton *findButton(QWidget &window, const QString &name)
{
    auto *b = window.findChild<QAbstractButton *>(name);
    if (!b)
        qWarning("no button %s", qPrintable(name));
    return b;
}

// Clicks the buttons named, in order; a number stands for Command1(n).
void clickKeys(QWidget &window, const QString &names)
{
    // Empty parts are skipped, so repeated spaces are harmless. For example, "shiftL 43" clicks
    // the shiftL button and then Command1(43).
    for (QString name : names.split(u' ', Qt::SkipEmptyParts)) {
        bool number = false;
        // toInt sets number only when the whole word parses, so names such as "Command2" or
        // "CtrlL" pass through unchanged.
        name.toInt(&number);
        if (number)
            name = QStringLiteral("Command1(%1)").arg(name);
        if (QAbstractButton *b = findButton(window, name))
            QTest::mouseClick(b, Qt::LeftButton);
    }
}

// A missing Label1 yields a marker text rather than a null dereference, so a comparison fails with
// a readable value.
QString labelText(QWidget &window)
{
    auto *label = window.findChild<QLabel *>(QStringLiteral("Label1"));
    return label ? label->text() : QStringLiteral("<no Label1>");
}

// Runs a modal editor on `key`: `steps` once it is up, then it is made to close
// if the steps left it open, so a failing test cannot hang.
template <class Editor> void runModal(Editor &editor, int key, const std::function<void()> &steps)
{
    // Queued before openFor so that it fires from the event loop the modal editor runs. By then
    // the window exists and can take clicks and focus.
    QTimer::singleShot(0, &editor, [&] {
        steps();
        // Steps that already ended the dialog (Set, OK, Cancel, close) leave it hidden, and the
        // reject is skipped.
        if (editor.isVisible())
            editor.reject();
    });
    editor.openFor(key);
}

// Builds the 17-slot code array used by string keys: slot 0 is 0, slots 1 onward take the given
// codes in order, and every slot after them is -1. For example, Codes({43}) gives {0, 43, -1, ...,
// -1}. It takes at most 16 values; editorsFromTheKeyboardAlone reads codes until the first
// negative slot.
std::array<qint16, 17> Codes(std::initializer_list<qint16> first)
{
    std::array<qint16, 17> c;
    c.fill(-1);
    c[0] = 0;
    int j = 1;
    for (qint16 v : first)
        c[j++] = v;
    return c;
}

// Sets only the number, make and attribute. Every other field keeps KeyRecord's default, so
// comparing against a record built here also checks that the editor left IsStringKey and Codes at
// their defaults.
KeyRecord single(qint16 number, qint16 make, qint16 attribute)
{
    KeyRecord r;
    r.KeyNumber = number;
    r.MakeIndex = make;
    r.AttributeIndex = attribute;
    return r;
}

// Object name of the focused widget, or a marker when nothing has focus, so focus checks compare
// plain strings.
QString focusName()
{
    QWidget *w = QApplication::focusWidget();
    return w ? w->objectName() : QStringLiteral("<no focus>");
}

// Types `steps` at whatever has the focus, as a user would: "<Tab>", "<Space>",
// "<Enter>", "<Esc>", "<Backtab>" and the arrows "<Left>" ... by name, any other
// word character by character ("A" with its text, as a shifted key sends it).
void typeSteps(const QString &steps)
{
    // Built once. "<F5>" is not among these names, which is why editorsFromTheKeyboardAlone sends
    // that key itself; given here, it would be typed as four characters.
    static const std::map<QString, Qt::Key> named{
        {"<Tab>", Qt::Key_Tab},   {"<Backtab>", Qt::Key_Backtab}, {"<Space>", Qt::Key_Space},
        {"<Enter>", Qt::Key_Return}, {"<Esc>", Qt::Key_Escape}, {"<Left>", Qt::Key_Left},
        {"<Right>", Qt::Key_Right}, {"<Up>", Qt::Key_Up},       {"<Down>", Qt::Key_Down}};
    // The focus is looked up again before every step, because a step can move it (Tab, the arrows)
    // or close the window.
    for (const QString &step : steps.split(u' ', Qt::SkipEmptyParts)) {
        QWidget *to = QApplication::focusWidget();
        // With no focus target a keystroke has nowhere to go, so the remaining steps are dropped
        // after the warning.
        if (!to) {
            qWarning("nothing has the focus at %s", qPrintable(step));
            return;
        }
        // A named key is sent as one key code. Any other word goes through keyClicks, character by
        // character, each with its text, so "hi" is two presses.
        if (const auto n = named.find(step); n != named.end())
            QTest::keyClick(to, n->second);
        else
            QTest::keyClicks(to, step);
    }
}

}  // namespace

// One object serves every test function. f and captions are rebuilt by init before each one, so no
// state carries over between tests.
class TestKeyEditors : public QObject {
    Q_OBJECT

private:
    // Held by unique_ptr so init can rebuild it and setWithoutKeyboard can swap in a fixture whose
    // link was never opened.
    std::unique_ptr<SimFixture> f;
    CaptionRecorder captions;

    // Valid only while f holds a fixture; init and setWithoutKeyboard set it before any use.
    AppContext &ctx() { return *f->ctx; }
    // Frames the simulated keyboard received since its transcript was last cleared, which is at
    // the end of init.
    QStringList sentFrames() { return f->keyboard->sentFrames(); }
    // Every report written since the link opened, as sent.
    std::vector<Report> sentReports() { return f->keyboard->sentReports(); }

private slots:
    // QtTest calls init before each test function. The order matters: the link must open and find
    // the keyboard before the transcript is cleared, so the opening traffic never counts as a
    // send.
    void init()
    {
        f = std::make_unique<SimFixture>();
        f->open();
        QVERIFY(ctx().KeyboardFound);
        f->keyboard->clearTranscript();
        // The reset comes first because assigning {} also nulls ctx, which the next line then sets
        // to the new fixture's context.
        captions = {};
        captions.ctx = f->ctx.get();
    }

    // Expected window look of each editor. Titles are compared exactly, including the trailing
    // space in two of them and the double space in the lock title.
    void windowConventions_data()
    {
        QTest::addColumn<QString>("editor");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("frame");
        QTest::addColumn<QStringList>("buttons");  // name|text|tool tip
        QTest::addColumn<bool>("modal");

        // Shared by the single and lock rows, which use the same three buttons; the string editor
        // numbers and labels its buttons differently.
        const QStringList single = {"Command2|Set|Set It Immediately", "Command3|OK|When Program All Will Set It",
                                    "Command4|Cancel|Exit"};
        QTest::newRow("single") << "KeyBoardSingle" << "KeyBoardSingle" << "KeyBoard SingleKey Define"
                                << "Setting Key" << single << true;
        QTest::newRow("string") << "KeyBoardString" << "SetKeyBoardString" << "KeyBoard String Define "
                                << "Setting Key String"
                                << QStringList{"Command200|BACK|", "Command3|CLS|",
                                               "Command4|OK|When Program All Will Set It",
                                               "Command2|Set|Set It Immediately", "Command5|Cancel|Not Do Anything"}
                                << true;
        QTest::newRow("lock") << "KeyBoardLock" << "KeyBoardLock" << "KeyBoard Lock  Define " << "Setting Key"
                              << single << false;
    }
    // Builds the row's editor without opening it, so only construction-time properties are
    // checked: name, caption, modality, fixed size, title font and the button texts and tips.
    void windowConventions()
    {
        QFETCH(QString, editor);
        QFETCH(QString, caption);
        QFETCH(QString, title);
        QFETCH(QString, frame);
        QFETCH(QStringList, buttons);
        QFETCH(bool, modal);

        std::unique_ptr<QDialog> w;
        if (editor == u"KeyBoardSingle")
            w = std::make_unique<SingleKeyEditor>(ctx(), captions, nullptr);
        else if (editor == u"KeyBoardString")
            w = std::make_unique<StringKeyEditor>(ctx(), captions, nullptr);
        else
            w = std::make_unique<KeyLockEditor>(ctx(), captions, nullptr);

        QCOMPARE(w->objectName(), editor);
        QCOMPARE(w->windowTitle(), caption);
        QCOMPARE(w->isModal(), modal);
        // Equal minimum and maximum sizes mean the window cannot be resized.
        QCOMPARE(w->minimumSize(), w->maximumSize());
        QVERIFY(!(w->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        auto *label2 = w->findChild<QLabel *>(QStringLiteral("Label2"));
        QVERIFY(label2);
        QCOMPARE(label2->text(), title);
        QVERIFY(label2->font().bold());
        QCOMPARE(label2->font().pointSize(), 18);
        auto *frame1 = w->findChild<QGroupBox *>(QStringLiteral("Frame1"));
        QVERIFY(frame1);
        QCOMPARE(frame1->title(), frame);
        // Each entry is "name|text|tip". An empty tip part requires the button to have no tool
        // tip.
        for (const QString &b : buttons) {
            const QStringList parts = b.split(u'|');
            QAbstractButton *button = findButton(*w, parts[0]);
            QVERIFY2(button, qPrintable(parts[0]));
            QCOMPARE(button->text(), parts[1]);
            QCOMPARE(button->toolTip(), parts[2]);
        }
        // The string editor hides Command300 and Label1; its Text1 box shows the sequence instead.
        if (editor == u"KeyBoardString") {
            QVERIFY(findButton(*w, QStringLiteral("Command300"))->isHidden());
            QVERIFY(w->findChild<QLabel *>(QStringLiteral("Label1"))->isHidden());
        }
    }

    // The keyboard as each editor opens it, and the modifier buttons' latching.
    void keyboardAtOpening_data()
    {
        // nullEnabled is false only for the string editor, where the NULL key (Command1(0)) cannot
        // be entered.
        QTest::addColumn<QString>("editor");
        QTest::addColumn<bool>("nullEnabled");
        QTest::newRow("single") << "single" << true;
        QTest::newRow("string") << "string" << false;
        QTest::newRow("lock") << "lock" << true;
    }
    void keyboardAtOpening()
    {
        QFETCH(QString, editor);
        QFETCH(bool, nullEnabled);

        // Checks run inside the open window, so enabled states reflect what openFor set up, not
        // just the constructor.
        auto check = [&](QDialog &w) {
            const TextTable &names = ctx().tables.KeyNameTable;
            // Every on-screen key from 0 through 104 exists and shows its KeyNameTable entry. A
            // caption longer than two characters is drawn at 9 points, and a shorter one is not.
            for (int i = 0; i <= 104; ++i) {
                auto *b = w.findChild<QPushButton *>(QStringLiteral("Command1(%1)").arg(i));
                QVERIFY2(b, qPrintable(QString::number(i)));
                QCOMPARE(b->text(), names[i]);
                QCOMPARE(b->font().pointSize() == 9, names[i].size() > 2);
            }
            // A single & in a button text marks a mnemonic, so the table's "7(&)" is stored
            // doubled to show a literal ampersand. screenReadersReadWhatShows expects the single &
            // as the accessible name.
            QCOMPARE(findButton(w, "Command1(22)")->text(), QStringLiteral("7(&&)"));
            // Narrowed by 70 twips from the 650 drawn.
            QCOMPARE(findButton(w, "Command1(43)")->width(), twipsToPixels(580));
            QCOMPARE(findButton(w, "Command1(0)")->isEnabled(), nullEnabled);
            QVERIFY(findButton(w, "Command1(43)")->isEnabled());
            // At opening the six modifier buttons are toggles, all up and all enabled, whatever
            // was chosen in an earlier opening.
            for (const char *m : {"shiftL", "shiftR", "CtrlL", "CtrlR", "AltL", "AltR"}) {
                QAbstractButton *b = findButton(w, m);
                QVERIFY(b->isCheckable());
                QVERIFY(!b->isChecked());
                QVERIFY(b->isEnabled());
            }
            // Each modifier button lies exactly over its on-screen key, and that key is disabled,
            // so only the toggle can be clicked. For example, shiftL covers Command1(55).
            const std::pair<const char *, int> over[] = {{"shiftL", 55}, {"shiftR", 66}, {"CtrlL", 68},
                                                         {"CtrlR", 87},  {"AltL", 69},   {"AltR", 86}};
            for (const auto &[name, key] : over) {
                QAbstractButton *under = findButton(w, QStringLiteral("Command1(%1)").arg(key));
                QVERIFY(!under->isEnabled());
                QCOMPARE(findButton(w, name)->geometry(), under->geometry());
            }
            // One side down disables the other; letting it up enables it.
            const std::pair<const char *, const char *> sides[] = {
                {"shiftL", "shiftR"}, {"CtrlR", "CtrlL"}, {"AltL", "AltR"}, {"AltR", "AltL"}};
            // Every pair is clicked twice: down, then up. The check covers both directions of the
            // same modifier.
            for (const auto &[one, other] : sides) {
                clickKeys(w, one);
                QVERIFY(findButton(w, one)->isChecked());
                QVERIFY(!findButton(w, other)->isEnabled());
                clickKeys(w, one);
                QVERIFY(!findButton(w, one)->isChecked());
                QVERIFY(findButton(w, other)->isEnabled());
            }
        };
        // The single and string editors are modal and go through runModal. The lock editor is
        // non-modal: openFor returns at once, so the check runs directly and close ends it.
        if (editor == u"single") {
            SingleKeyEditor w(ctx(), captions, nullptr);
            runModal(w, 1, [&] { check(w); });
        } else if (editor == u"string") {
            StringKeyEditor w(ctx(), captions, nullptr);
            runModal(w, 1, [&] { check(w); });
        } else {
            KeyLockEditor w(ctx(), captions, nullptr);
            w.openFor(1);
            check(w);
            w.close();
        }
    }

    void singleSet()
    {
        // Key 8 is preset so that the full caption redraw after Set can be checked against a key
        // the test did not edit.
        ctx().config.KeyTable[8] = single(8, 16, 2);
        SingleKeyEditor w(ctx(), captions, nullptr);
        runModal(w, 7, [&] {
            // shiftL latches shift, and key 43 is then shown shifted as "A".
            clickKeys(w, "shiftL 43");
            QCOMPARE(labelText(w), QStringLiteral("A"));
            clickKeys(w, "Command2");
        });
        QVERIFY(!w.isVisible());
        // The stored record takes the chosen key 43 and attribute 2 from the latched shift.
        QCOMPARE(ctx().config.KeyTable[7], single(7, 43, 2));
        QVERIFY(ctx().ConfigModified);
        // Set confirms once, and the message carries the bracketed code that was sent.
        QCOMPARE(f->prompter.texts(), QStringList{"Set Single Key  OK\r\r[22=1C02]"});
        QCOMPARE(sentReports(), std::vector<Report>{frameBytes("EA 22 E9 1C 02 F4")});
        // Every key's caption is rewritten.
        QCOMPARE(int(captions.keys.size()), 40);
        QCOMPARE(captions.keys[7], QStringLiteral("A"));
        QCOMPARE(captions.keys[8], QStringLiteral("!"));
        // A single-key Set redraws key captions only, never the lock positions.
        QVERIFY(captions.locks.empty());
    }

    // A caption with room neither beside nor under its picture goes without
    // it, at the size that fits: never cut off.
    void captionWithoutRoomForItsPicture()
    {
        QWidget parent;
        const QRect twips = commandPlace(0, CommandRow1);
        // Room is the button's pixel width less 8, the same allowance the last check uses for the
        // fitted text.
        const int room = twipsRect(twips.x(), twips.y(), twips.width(), twips.height()).width() - 8;
        QFont stacked = QPushButton(&parent).font();
        stacked.setPointSizeF(stacked.pointSizeF() - MaxStackedCaptionShrinkPoints);
        QString caption = QStringLiteral("KORREKTUR");
        // Letters are added until the caption no longer fits at the largest stacked shrink. That
        // forces the case where the picture cannot stay above the text.
        while (QFontMetrics(stacked).horizontalAdvance(caption) <= room)
            caption += u'X';
        QFont smallest = stacked;
        smallest.setPointSizeF(SmallestCaptionPointSize);
        // Precondition: at the smallest caption size the text still fits. Otherwise no size could
        // fit and the test would prove nothing.
        QVERIFY2(QFontMetrics(smallest).horizontalAdvance(caption) <= room, qPrintable(caption));

        QPushButton *b = addCommandButton(&parent, QStringLiteral("Probe"), caption, QString(), twips,
                                          QStyle::SP_DialogOkButton);
        // The icon is dropped rather than the caption being cut.
        QVERIFY(b->icon().isNull());
        // The text as drawn, at whatever size the button chose, fits within the width less the
        // margin. The failure message names the size used.
        QVERIFY2(b->fontMetrics().horizontalAdvance(b->text()) <= b->width() - 8,
                 qPrintable(QStringLiteral("%1 at %2 points").arg(caption).arg(b->font().pointSizeF())));
    }

    // Each editor names the key or position it works on in a line of its own,
    // clear of the title and of every control.
    void keyLine()
    {
        auto line = [](QWidget &w) {
            auto *l = w.findChild<QLabel *>(QStringLiteral("KeyLine"));
            return l ? l->text() : QStringLiteral("<no KeyLine>");
        };
        // The key line must be visible and wide enough for its text, and must overlap no other
        // visible direct child.
        auto clearOfTheRest = [](QWidget &w) {
            auto *l = w.findChild<QLabel *>(QStringLiteral("KeyLine"));
            QVERIFY(l && l->isVisible());
            QVERIFY2(QFontMetrics(l->font()).horizontalAdvance(l->text()) <= l->width(), qPrintable(l->text()));
            for (QWidget *other : w.findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
                if (other == l || !other->isVisible())
                    continue;
                QRect taken = other->geometry();
                // The title's label is wider than its text.
                if (auto *title = qobject_cast<QLabel *>(other))
                    taken.setWidth(QFontMetrics(title->font()).horizontalAdvance(title->text()));
                QVERIFY2(!taken.intersects(l->geometry()), qPrintable(other->objectName()));
            }
        };

        SingleKeyEditor single(ctx(), captions, nullptr);
        runModal(single, 7, [&] {
            QCOMPARE(line(single), QStringLiteral("Key 7"));
            clearOfTheRest(single);
        });
        StringKeyEditor string(ctx(), captions, nullptr);
        runModal(string, 40, [&] {
            QCOMPARE(line(string), QStringLiteral("Key 40"));
            clearOfTheRest(string);
        });

        // One lock window is retargeted by openFor without closing, and the line follows each
        // position. After reject, a new openFor opens it again.
        KeyLockEditor lock(ctx(), captions, nullptr);
        lock.openFor(1);
        QCOMPARE(line(lock), QStringLiteral("Key lock position 1 (LOCK)"));
        lock.openFor(3);
        QCOMPARE(line(lock), QStringLiteral("Key lock position 3 (MGR)"));
        clearOfTheRest(lock);
        lock.reject();
        lock.openFor(4);
        QCOMPARE(line(lock), QStringLiteral("Key lock position 4 (AUX)"));
        lock.reject();
    }

    // What the key holds shows in the result frame as the editor opens, and
    // gives way to the user's choice; the choice itself starts empty.
    void currentDefinitionAtOpening()
    {
        const KeyTables &t = ctx().tables;
        auto current = [](QWidget &w) { return w.findChild<QLabel *>(QStringLiteral("CurrentKey")); };
        // Key 7 holds the "1" key with attribute 2, which the current-definition label shows as
        // "[!](Shift)".
        ctx().config.KeyTable[7] = single(7, findLabelIndex(t, QStringLiteral("1")), 2);
        // The shifted 7 is "&", and a QLabel text doubles it, as the expected "[&&](Shift)" on key
        // 9 shows.
        ctx().config.KeyTable[9] = single(9, findLabelIndex(t, QStringLiteral("7")), 2);  // "&"
        KeyRecord &s = ctx().config.KeyTable[8];
        s.IsStringKey = true;
        // Codes 55, "a", 106 are what stringSet records for shiftL down, a key and shift let up,
        // so the line reads ShiftL{ <A> }.
        s.Codes = Codes({55, findLabelIndex(t, QStringLiteral("a")), 106});

        SingleKeyEditor w(ctx(), captions, nullptr);
        runModal(w, 7, [&] {
            QCOMPARE(current(w)->text(), QStringLiteral("Now: [!](Shift)"));
            QVERIFY(current(w)->isVisible());
            QCOMPARE(labelText(w), QString());
            // Choosing a key hides the current-definition label, and Label1 takes the choice
            // instead.
            clickKeys(w, "30");
            QVERIFY(!current(w)->isVisible());
            QCOMPARE(labelText(w), QStringLiteral("q"));
        });
        // The same window is reopened for another key; the current-definition label is visible
        // again for it.
        runModal(w, 8, [&] {
            QCOMPARE(current(w)->text(), QStringLiteral("Now: ShiftL{ <A> }"));
            QVERIFY(current(w)->isVisible());
        });
        runModal(w, 9, [&] { QCOMPARE(current(w)->text(), QStringLiteral("Now: [&&](Shift)")); });
        // The modal runs above ended by runModal's reject, so key 7 keeps its preset record.
        QCOMPARE(ctx().config.KeyTable[7], single(7, findLabelIndex(t, QStringLiteral("1")), 2));

        // The string editor starts from an empty sequence: the key's definition
        // stands greyed in the empty box.
        StringKeyEditor string(ctx(), captions, nullptr);
        // The string editor's text is empty at opening, and the placeholder shows the key's
        // current definition.
        runModal(string, 8, [&] {
            auto *text = string.findChild<QPlainTextEdit *>(QStringLiteral("Text1"));
            QCOMPARE(text->toPlainText(), QString());
            QCOMPARE(text->placeholderText(), QStringLiteral("Now: ShiftL{ <A> }"));
        });
        runModal(string, 7, [&] {
            QCOMPARE(string.findChild<QPlainTextEdit *>(QStringLiteral("Text1"))->placeholderText(),
                     QStringLiteral("Now: [!](Shift)"));
        });

        // The key lock editor, retargeted before a choice, shows the new position's.
        ctx().config.KeyLockTable[1] = single(1, findLabelIndex(t, QStringLiteral("q")), 0);
        ctx().config.KeyLockTable[3] = single(3, findLabelIndex(t, QStringLiteral("F1")), 0);
        KeyLockEditor lock(ctx(), captions, nullptr);
        lock.openFor(1);
        QCOMPARE(current(lock)->text(), QStringLiteral("Now: [q](Normal)"));
        lock.openFor(3);
        QCOMPARE(current(lock)->text(), QStringLiteral("Now: [F1](Normal)"));
        // A modifier alone counts as a choice and hides the current definition.
        clickKeys(lock, "shiftL");
        QVERIFY(!current(lock)->isVisible());
        // Retargeting after a choice keeps the choice, so the current definition stays hidden for
        // the new position.
        lock.openFor(1);
        QVERIFY(!current(lock)->isVisible());  // the choice stays, and speaks for the key
        lock.reject();
    }

    // "Set" with no keyboard keeps its confirmation and then says, once, that
    // nothing reached the keyboard; the definition is kept.
    void setWithoutKeyboard_data()
    {
        // The confirmations differ per editor, and each still appears when nothing can be sent.
        QTest::addColumn<QString>("editor");
        QTest::addColumn<QString>("confirmation");
        QTest::newRow("single") << "single" << "Set Single Key  OK\r\r[22=1C00]";
        QTest::newRow("string") << "string" << "Set String Define OK\r\r[22=1C]";
        QTest::newRow("lock") << "lock" << "Set Key Lock Define OK\r\r[2=1C00]";
    }
    void setWithoutKeyboard()
    {
        QFETCH(QString, editor);
        QFETCH(QString, confirmation);
        // No keyboard at the start: the link was never opened.
        f = std::make_unique<SimFixture>();
        captions.ctx = f->ctx.get();
        if (editor == u"single") {
            SingleKeyEditor w(ctx(), captions, nullptr);
            runModal(w, 7, [&] { clickKeys(w, "43 Command2"); });
            // The definition is stored even though the send cannot happen; no modifier was down,
            // so the attribute is 0.
            QCOMPARE(ctx().config.KeyTable[7], single(7, 43, 0));
        } else if (editor == u"string") {
            StringKeyEditor w(ctx(), captions, nullptr);
            runModal(w, 7, [&] { clickKeys(w, "43 Command2"); });
            QCOMPARE(ctx().config.KeyTable[7].Codes, Codes({43}));
        } else {
            // The lock editor is non-modal, so clicks follow openFor directly without runModal.
            KeyLockEditor w(ctx(), captions, nullptr);
            w.openFor(2);
            clickKeys(w, "43 Command2");
            QCOMPARE(ctx().config.KeyLockTable[2], single(2, 43, 0));
        }
        // The confirmation comes first, then the not-connected text exactly once.
        QCOMPARE(f->prompter.texts(), (QStringList{confirmation, NotConnectedKeyText}));
        QVERIFY(sentFrames().isEmpty());
    }

    void singleOkDoesNotSend()
    {
        SingleKeyEditor w(ctx(), captions, nullptr);
        // Ctrl and shift latched together give attribute 10, and OK stores without sending or
        // prompting.
        runModal(w, 12, [&] { clickKeys(w, "CtrlL shiftL 43 Command3"); });
        QCOMPARE(ctx().config.KeyTable[12], single(12, 43, 10));
        QVERIFY(ctx().ConfigModified);
        QVERIFY(sentFrames().isEmpty());
        QVERIFY(f->prompter.messages.empty());
        // OK still redraws the key captions, so the recorder holds key 12's new caption.
        QCOMPARE(captions.keys[12], QStringLiteral("a"));
    }

    void singleNoInput_data()
    {
        QTest::addColumn<QString>("clicks");
        QTest::newRow("OK at once") << "Command3";
        QTest::newRow("Set at once") << "Command2";
        // Letting shift up after choosing the key also ends in "No input", as if nothing had been
        // chosen.
        QTest::newRow("modifier let go before OK") << "shiftL 43 shiftL Command3";
    }
    // Each row ends in "No input" with the key untouched. ConfigModified is still expected to be
    // set, and captions are still redrawn, with key 5's unchanged "q".
    void singleNoInput()
    {
        QFETCH(QString, clicks);
        const KeyRecord before = single(5, 30, 0);
        ctx().config.KeyTable[5] = before;
        SingleKeyEditor w(ctx(), captions, nullptr);
        runModal(w, 5, [&] { clickKeys(w, clicks); });
        QVERIFY(!w.isVisible());
        QCOMPARE(f->prompter.texts(), QStringList{"No input"});
        QCOMPARE(ctx().config.KeyTable[5], before);
        QVERIFY(ctx().ConfigModified);
        QVERIFY(sentFrames().isEmpty());
        QCOMPARE(captions.keys[5], QStringLiteral("q"));
    }

    void singleCancel_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("Cancel") << "Command4";
        QTest::newRow("close box") << "close";
        QTest::newRow("Esc") << "Esc";
    }
    // Cancel, the close box and Esc all discard a choice made with a latched modifier.
    void singleCancel()
    {
        QFETCH(QString, how);
        const KeyRecord before = single(5, 30, 0);
        ctx().config.KeyTable[5] = before;
        SingleKeyEditor w(ctx(), captions, nullptr);
        runModal(w, 5, [&] {
            clickKeys(w, "shiftR 43");
            if (how == u"close")
                w.close();
            else if (how == u"Esc")
                QTest::keyClick(&w, Qt::Key_Escape);
            else
                clickKeys(w, how);
        });
        QVERIFY(!w.isVisible());
        QCOMPARE(ctx().config.KeyTable[5], before);
        // A cancelled edit leaves the configuration unmodified, yet every key caption is still
        // redrawn: all 40 entries are present.
        QVERIFY(!ctx().ConfigModified);
        QCOMPARE(int(captions.keys.size()), 40);

        // The next opening starts with nothing chosen and every modifier up.
        runModal(w, 5, [&] {
            QVERIFY(!findButton(w, "shiftR")->isChecked());
            QVERIFY(findButton(w, "shiftL")->isEnabled());
            QVERIFY(labelText(w).isEmpty());
            clickKeys(w, "Command3");
        });
        QCOMPARE(f->prompter.texts(), QStringList{"No input"});
        QCOMPARE(ctx().config.KeyTable[5], before);
    }

    void stringSet()
    {
        StringKeyEditor w(ctx(), captions, nullptr);
        QString shown;
        runModal(w, 9, [&] {
            // Shift down, "A", shift up. The text shows the make as "ShiftL{ ", the key as "<A> "
            // and the release as "} ", and Label1 names the last entry as a shift break.
            clickKeys(w, "shiftL 43 shiftL");
            shown = w.findChild<QPlainTextEdit *>(QStringLiteral("Text1"))->toPlainText();
            QCOMPARE(w.findChild<QLabel *>(QStringLiteral("Label1"))->text(), QStringLiteral("shift break"));
            clickKeys(w, "Command2");
        });
        QCOMPARE(shown, QStringLiteral("ShiftL{ <A> } "));
        const KeyRecord &r = ctx().config.KeyTable[9];
        QVERIFY(r.IsStringKey);
        QCOMPARE(r.KeyNumber, 9);
        // Stored as 55 for the shift make, 43 for the key and 106 for the break, ending at slot 3,
        // with -1 after it.
        QCOMPARE(r.Codes, Codes({55, 43, 106}));
        QVERIFY(ctx().ConfigModified);
        QCOMPARE(f->prompter.texts(), QStringList{"Set String Define OK\r\r[24=121C90]"});
        QCOMPARE(sentReports(), std::vector<Report>{frameBytes("EA 24 E9 00 09 EA 09 E8 12 1C 90 00 F4")});
        // Only string keys get their captions rewritten.
        QCOMPARE(captions.keys, (std::map<int, QString>{{9, "String"}}));
    }

    void stringOkAtOnce()
    {
        // Key 4 starts as a single key with make 30.
        ctx().config.KeyTable[4] = single(4, 30, 0);
        StringKeyEditor w(ctx(), captions, nullptr);
        runModal(w, 4, [&] { clickKeys(w, "Command4"); });
        const KeyRecord &r = ctx().config.KeyTable[4];
        QVERIFY(r.IsStringKey);
        // OK with an empty sequence still turns the key into a string key with no codes, keeping
        // its old MakeIndex. Nothing is sent, and the caption drawn is empty.
        QCOMPARE(r.Codes, Codes({}));
        QCOMPARE(r.MakeIndex, 30);
        QVERIFY(ctx().ConfigModified);
        QVERIFY(sentFrames().isEmpty());
        QCOMPARE(captions.keys, (std::map<int, QString>{{4, ""}}));
    }

    // An uncommitted edit gives the key back what it had.
    void stringUndo_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("wasString");
        QTest::newRow("Cancel on a string key") << "Command5" << true;
        QTest::newRow("close box on a string key") << "close" << true;
        QTest::newRow("Cancel on a single key") << "Command5" << false;
        QTest::newRow("close box on a single key") << "close" << false;
    }
    void stringUndo()
    {
        QFETCH(QString, how);
        QFETCH(bool, wasString);
        // The string case holds three codes; the single case holds an all-zero array, not the
        // -1-terminated form from Codes.
        KeyRecord before = single(3, 30, 0);
        before.IsStringKey = wasString;
        before.Codes = wasString ? Codes({43, 44, 45}) : std::array<qint16, 17>{};
        ctx().config.KeyTable[3] = before;
        StringKeyEditor w(ctx(), captions, nullptr);
        runModal(w, 3, [&] {
            // Edits are written into the key table as they are made, and the codes appear before
            // any commit. That is why Cancel and the close box must restore the saved record.
            clickKeys(w, "CtrlL 58 16 17");
            QCOMPARE(ctx().config.KeyTable[3].Codes, Codes({68, 58, 16, 17}));
            if (how == u"close")
                w.close();
            else
                clickKeys(w, how);
        });
        QVERIFY(!w.isVisible());
        QCOMPARE(ctx().config.KeyTable[3], before);
        QVERIFY(!ctx().ConfigModified);
        // Restoring a string key redraws its caption from the restored codes. Restoring a single
        // key draws nothing.
        if (wasString)
            QCOMPARE(captions.keys, (std::map<int, QString>{{3, "asd"}}));
        else
            QVERIFY(captions.keys.empty());
    }

    void stringBackAndClsPutModifiersUp()
    {
        StringKeyEditor w(ctx(), captions, nullptr);
        runModal(w, 2, [&] {
            auto *text = w.findChild<QPlainTextEdit *>(QStringLiteral("Text1"));
            // BACK takes off the last entry. After shiftL 43 that is the key, leaving "ShiftL{ "
            // with shift still held.
            clickKeys(w, "shiftL 43 Command200");
            QCOMPARE(text->toPlainText(), QStringLiteral("ShiftL{ "));
            QVERIFY(findButton(w, "shiftL")->isChecked());
            // A second BACK removes the shift make itself. Shift goes up without a break being
            // appended, and the other side is enabled again.
            clickKeys(w, "Command200");
            // The make entry went: shift is up, silently (no break appended).
            QVERIFY(!findButton(w, "shiftL")->isChecked());
            QVERIFY(findButton(w, "shiftR")->isEnabled());
            QCOMPARE(ctx().config.KeyTable[2].Codes, Codes({}));
            QCOMPARE(text->toPlainText(), QString());

            // CLS empties the sequence and puts every latched modifier up and every modifier
            // enabled, whatever was held.
            clickKeys(w, "AltR 16 CtrlL 17 Command3");
            QCOMPARE(ctx().config.KeyTable[2].Codes, Codes({}));
            QCOMPARE(text->toPlainText(), QString());
            for (const char *m : {"shiftL", "shiftR", "CtrlL", "CtrlR", "AltL", "AltR"}) {
                QVERIFY2(!findButton(w, m)->isChecked(), m);
                QVERIFY2(findButton(w, m)->isEnabled(), m);
            }
            // Typing into the text changes nothing.
            QTest::keyClicks(text, "abc");
            QCOMPARE(text->toPlainText(), QString());
            clickKeys(w, "Command4");
        });
        QCOMPARE(ctx().config.KeyTable[2].Codes, Codes({}));
        QVERIFY(f->prompter.messages.empty());
    }

    void stringOver16()
    {
        StringKeyEditor w(ctx(), captions, nullptr);
        runModal(w, 2, [&] {
            // Sixteen keys fill slots 1 through 16, the most a string key holds, without a prompt.
            clickKeys(w, "16 17 18 19 20 21 22 23 24 25 30 31 32 33 34 35");
            QVERIFY(f->prompter.messages.empty());
            // The shift make and key 36 each overflow and each prompt "Over 16 keys", so the check
            // after the window closes expects two prompts. Neither is stored.
            clickKeys(w, "shiftL 36");
            // The press stays down though nothing was stored.
            QVERIFY(findButton(w, "shiftL")->isChecked());
            clickKeys(w, "Command4");
        });
        QCOMPARE(f->prompter.texts(), (QStringList{"Over 16 keys", "Over 16 keys"}));
        QCOMPARE(ctx().config.KeyTable[2].Codes, Codes({16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 30, 31, 32, 33, 34, 35}));
    }

    void lockRetargeted()
    {
        const KeyRecord first = single(1, 25, 0);
        ctx().config.KeyLockTable[1] = first;
        KeyLockEditor w(ctx(), captions, nullptr);
        // Non-modal, so openFor returns with the window shown and the test continues.
        w.openFor(1);
        QVERIFY(w.isVisible());
        QVERIFY(!w.isModal());
        clickKeys(w, "shiftL 30");
        QCOMPARE(labelText(w), QStringLiteral("Q"));
        // Retargeting moves the same choice and latched shift to position 3; position 1 keeps its
        // preset record.
        w.openFor(3);
        // Same window, same choice and modifiers, new position.
        QVERIFY(w.isVisible());
        QCOMPARE(w.position(), 3);
        QCOMPARE(labelText(w), QStringLiteral("Q"));
        QVERIFY(findButton(w, "shiftL")->isChecked());
        clickKeys(w, "Command3");
        QVERIFY(!w.isVisible());
        // OK stores key 30 with attribute 2 from the latched shift, under the position now
        // targeted.
        QCOMPARE(ctx().config.KeyLockTable[3], single(3, 30, 2));
        QCOMPARE(ctx().config.KeyLockTable[1], first);
        // A stored position counts as unsaved, so closing offers to save it.
        QVERIFY(ctx().ConfigModified);
        QVERIFY(sentFrames().isEmpty());
        QVERIFY(captions.keys.empty());
        // A lock store redraws all four positions and no key captions.
        QCOMPARE(captions.locks, (std::map<int, QString>{{1, "0"}, {2, "NULL"}, {3, "Q"}, {4, "NULL"}}));
    }

    void lockSet()
    {
        KeyLockEditor w(ctx(), captions, nullptr);
        w.openFor(2);
        // A modifier alone is a valid lock choice: AltR is stored as its own key, 86, with
        // attribute 8.
        clickKeys(w, "AltR");
        QCOMPARE(labelText(w), QStringLiteral("alt   make  (right)"));
        clickKeys(w, "Command2");
        QCOMPARE(ctx().config.KeyLockTable[2], single(2, 86, 8));
        QVERIFY(ctx().ConfigModified);
        QCOMPARE(f->prompter.texts(), QStringList{"Set Key Lock Define OK\r\r[2=1108]"});
        // Set on a lock position sends one report and confirms with the position and its code.
        QCOMPARE(sentReports(), std::vector<Report>{frameBytes("EB 02 11 08 F4")});
        QCOMPARE(captions.locks[2], QStringLiteral("Alt(R)"));
    }

    // A position marked as a string key is drawn as the main window draws it:
    // positions have no string captions.
    void lockClosedRedrawsPositions()
    {
        ctx().config.KeyLockTable[4] = single(4, 43, 2);
        ctx().config.KeyLockTable[4].IsStringKey = true;
        KeyLockEditor w(ctx(), captions, nullptr);
        w.openFor(1);
        clickKeys(w, "43");
        w.close();
        QVERIFY(!w.isVisible());
        // Closing discards the choice, so position 1 stays a default record.
        QCOMPARE(ctx().config.KeyLockTable[1], KeyRecord{});
        // Closing still redraws the positions, and position 4 is drawn from its make, ignoring the
        // string flag.
        QCOMPARE(captions.locks[4], QStringLiteral("A"));
        // Opened again, it starts afresh.
        w.openFor(1);
        // Reopening after close starts with nothing chosen, so OK reports "No input".
        QVERIFY(labelText(w).isEmpty());
        clickKeys(w, "Command3");
        QCOMPARE(f->prompter.texts(), QStringList{"No input"});
        // Nothing stored, nothing to save.
        QVERIFY(!ctx().ConfigModified);
    }

    // Without a mouse: Tab into the keyboard, the arrows, Space and Enter, a
    // typed key for its on-screen key, Tab on to the buttons and Enter on one.
    void editorsFromTheKeyboardAlone_data()
    {
        QTest::addColumn<QString>("editor");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QString>("afterwards");  // single: make/attribute; string: codes
        // Both single rows start at Esc, where the editors put the focus. The typed "a" picks key
        // 43, and the arrows and Space latch Shift(L).
        QTest::newRow("single: Shift(L) by the arrows, a typed, OK") << "single" << 7
            << "a <Left> <Down> <Space> a <Tab> <Tab> <Enter>" << "43/2";
        QTest::newRow("single: Enter presses a key, a shifted 1 picks the 1 key, Set") << "single" << 7
            << "<Right> <Enter> ! <Tab> <Enter>" << "16/0";
        QTest::newRow("string: Esc by Space, h and i typed, OK") << "string" << 9
            << "<Space> h i <Tab> <Tab> <Tab> <Enter>" << "1 48 37";
        QTest::newRow("string: BACK by Enter, then OK") << "string" << 9
            << "<Space> h i <Tab> <Enter> <Tab> <Tab> <Enter>" << "1 48";
        QTest::newRow("string: Shift(R) by the arrows, a typed under it") << "string" << 9
            << "/ <Right> <Space> a <Tab> <Tab> <Tab> <Enter>" << "65 66 43";
        // F5 is not a name typeSteps knows, so run sends it as a key press of its own.
        QTest::newRow("lock: F5 typed, OK") << "lock" << 2 << "<F5> <Tab> <Tab> <Enter>" << "6/0";
    }
    void editorsFromTheKeyboardAlone()
    {
        QFETCH(QString, editor);
        QFETCH(int, key);
        QFETCH(QString, steps);
        QFETCH(QString, afterwards);

        // Waits until the editor is the active window, then checks that focus starts on the Esc
        // key before any step is typed.
        auto run = [&](QDialog &w) {
            QTRY_COMPARE(QApplication::activeWindow(), &w);
            QCOMPARE(focusName(), QStringLiteral("Command1(1)"));  // the keyboard, at Esc
            const QStringList parts = steps.split(u' ', Qt::SkipEmptyParts);
            for (const QString &step : parts) {
                if (step == u"<F5>")
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
                else
                    typeSteps(step);
            }
        };
        KeyRecord expected;
        if (editor == u"string") {
            StringKeyEditor w(ctx(), captions, nullptr);
            runModal(w, key, [&] { run(w); });
            QStringList codes;
            // Codes are read from slot 1 up to the first -1, or up to slot 16, and joined for
            // comparison.
            for (int j = 1; j <= 16 && ctx().config.KeyTable[key].Codes[j] >= 0; ++j)
                codes << QString::number(ctx().config.KeyTable[key].Codes[j]);
            QCOMPARE(codes.join(u' '), afterwards);
            QVERIFY(ctx().config.KeyTable[key].IsStringKey);
            // String rows end here; their sends are not checked.
            return;
        }
        const QStringList ma = afterwards.split(u'/');
        if (editor == u"single") {
            SingleKeyEditor w(ctx(), captions, nullptr);
            runModal(w, key, [&] { run(w); });
            QVERIFY(!w.isVisible());
            QCOMPARE(ctx().config.KeyTable[key], single(qint16(key), qint16(ma[0].toInt()), qint16(ma[1].toInt())));
        } else {
            KeyLockEditor w(ctx(), captions, nullptr);
            w.openFor(key);
            run(w);
            QVERIFY(!w.isVisible());
            QCOMPARE(ctx().config.KeyLockTable[key], single(qint16(key), qint16(ma[0].toInt()), qint16(ma[1].toInt())));
        }
        // Set sends, OK does not.
        QCOMPARE(sentReports().empty(), !steps.contains(u"! <Tab> <Enter>"));
    }

    // The arrows go to the key that lies that way on screen, past disabled
    // keys, and stop at the edge.
    void arrowsMoveAsTheKeysLie_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("arrows");
        QTest::addColumn<QString>("to");
        QTest::newRow("Esc right: F1") << "Command1(1)" << "<Right>" << "Command1(2)";
        QTest::newRow("Esc left: the edge") << "Command1(1)" << "<Left>" << "Command1(1)";
        QTest::newRow("Esc up: the edge") << "Command1(1)" << "<Up>" << "Command1(1)";
        QTest::newRow("Esc down: 1") << "Command1(1)" << "<Down>" << "Command1(16)";
        QTest::newRow("F12 right: Print Screen") << "Command1(13)" << "<Right>" << "Command1(103)";
        QTest::newRow("Back space right: Num") << "Command1(28)" << "<Right>" << "Command1(71)";
        QTest::newRow("Enter right: pad 4") << "Command1(54)" << "<Right>" << "Command1(77)";
        QTest::newRow("Tab down: Caps") << "Command1(29)" << "<Down>" << "Command1(42)";
        QTest::newRow("Caps down: Shift(L), over its key") << "Command1(42)" << "<Down>" << "shiftL";
        QTest::newRow("Shift(L) right: z") << "shiftL" << "<Right>" << "Command1(56)";
        QTest::newRow("Ctrl(L) right: Win95(L)") << "CtrlL" << "<Right>" << "Command1(99)";
        QTest::newRow("pad + up: pad -") << "Command1(80)" << "<Up>" << "Command1(73)";
        QTest::newRow("pad . down: Page Up") << "Command1(85)" << "<Down>" << "Command1(91)";
        QTest::newRow("Up down: Down") << "Command1(95)" << "<Down>" << "Command1(97)";
        // NULL is disabled in the string editor, so from Page Up the focus cannot move right
        // there.
        QTest::newRow("Page Up right: NULL (disabled in strings)") << "Command1(91)" << "<Right>" << "Command1(0)";
        // With Alt(L) held, Alt(R) is disabled, so two Rights skip it and land on Command1(100).
        QTest::newRow("Alt(L) held: Alt(R) passed over") << "AltL" << "<Space> <Right> <Right>"
                                                       << "Command1(100)";
    }
    void arrowsMoveAsTheKeysLie()
    {
        QFETCH(QString, from);
        QFETCH(QString, arrows);
        QFETCH(QString, to);
        // Each row runs in the single editor and then in the string editor, whose NULL key
        // differs.
        for (const bool strings : {false, true}) {
            std::unique_ptr<QDialog> w;
            if (strings)
                w = std::make_unique<StringKeyEditor>(ctx(), captions, nullptr);
            else
                w = std::make_unique<SingleKeyEditor>(ctx(), captions, nullptr);
            auto steps = [&] {
                QTRY_COMPARE(QApplication::activeWindow(), w.get());
                findButton(*w, from)->setFocus(Qt::TabFocusReason);
                typeSteps(arrows);
                // NULL cannot be entered in a string: the focus stays.
                const QString expected = strings && to == u"Command1(0)" ? from : to;
                QCOMPARE(focusName(), expected);
                // Tab leaves the keyboard and Backtab comes back to that key.
                typeSteps(QStringLiteral("<Tab> <Backtab>"));
                QCOMPARE(focusName(), expected);
            };
            // runModal calls openFor on the concrete editor type, which QDialog does not have, so
            // the pointer is cast back to the type it was built as.
            if (strings)
                runModal(static_cast<StringKeyEditor &>(*w), 3, steps);
            else
                runModal(static_cast<SingleKeyEditor &>(*w), 3, steps);
        }
    }

    void typedKeysStandForOnScreenKeys_data()
    {
        QTest::addColumn<int>("qtKey");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("index");
        QTest::newRow("a") << int(Qt::Key_A) << 0 << "a" << 43;
        QTest::newRow("A with shift") << int(Qt::Key_A) << int(Qt::ShiftModifier) << "A" << 43;
        // Caps Lock sends "A" with no shift modifier, and the text still maps to key 43.
        QTest::newRow("A under Caps Lock") << int(Qt::Key_A) << 0 << "A" << 43;
        QTest::newRow("! is the 1 key") << int(Qt::Key_Exclam) << int(Qt::ShiftModifier) << "!" << 16;
        QTest::newRow("backslash") << int(Qt::Key_Backslash) << 0 << "\\" << 67;
        QTest::newRow("double quote") << int(Qt::Key_QuoteDbl) << int(Qt::ShiftModifier) << "\"" << 53;
        QTest::newRow("pad 7") << int(Qt::Key_7) << int(Qt::KeypadModifier) << "7" << 74;
        QTest::newRow("pad *") << int(Qt::Key_Asterisk) << int(Qt::KeypadModifier) << "*" << 72;
        QTest::newRow("F12") << int(Qt::Key_F12) << 0 << "" << 13;
        QTest::newRow("Back space") << int(Qt::Key_Backspace) << 0 << "\b" << 28;
        QTest::newRow("Pause") << int(Qt::Key_Pause) << 0 << "" << 104;
        // Kept by the window.
        QTest::newRow("Tab") << int(Qt::Key_Tab) << 0 << "\t" << -1;
        QTest::newRow("Escape") << int(Qt::Key_Escape) << 0 << "\x1b" << -1;
        QTest::newRow("Enter") << int(Qt::Key_Return) << 0 << "\r" << -1;
        QTest::newRow("Space") << int(Qt::Key_Space) << 0 << " " << -1;
        QTest::newRow("Left") << int(Qt::Key_Left) << 0 << "" << -1;
        QTest::newRow("Ctrl+A") << int(Qt::Key_A) << int(Qt::ControlModifier) << "\x01" << -1;
        QTest::newRow("Alt+F4") << int(Qt::Key_F4) << int(Qt::AltModifier) << "" << -1;
        QTest::newRow("Shift alone") << int(Qt::Key_Shift) << int(Qt::ShiftModifier) << "" << -1;
        QTest::newRow("a letter no key has") << int(Qt::Key_unknown) << 0 << "\u00e9" << -1;
    }
    // Maps a built key event straight through onScreenKeyFor, with no window involved.
    void typedKeysStandForOnScreenKeys()
    {
        QFETCH(int, qtKey);
        QFETCH(int, modifiers);
        QFETCH(QString, text);
        QFETCH(int, index);
        const QKeyEvent press(QEvent::KeyPress, qtKey, Qt::KeyboardModifiers(modifiers), text);
        QCOMPARE(onScreenKeyFor(ctx().tables, press), index);
    }

    // Screen readers read the keys and the result labels as they show.
    void screenReadersReadWhatShows()
    {
        // The accessible name is read through QAccessible, so ampersands doubled in the widget
        // text come out single.
        auto name = [](QWidget *w) { return QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name); };
        ctx().config.KeyTable[9] = single(9, findLabelIndex(ctx().tables, QStringLiteral("7")), 2);  // "&"
        SingleKeyEditor w(ctx(), captions, nullptr);
        runModal(w, 9, [&] {
            QTRY_COMPARE(QApplication::activeWindow(), &w);
            QCOMPARE(name(findButton(w, "Command1(22)")), QStringLiteral("7(&)"));
            QCOMPARE(name(findButton(w, "Command1(75)")), QStringLiteral("8 Up"));
            QCOMPARE(name(findButton(w, "shiftL")), QStringLiteral("Shift(L)"));
            QCOMPARE(name(w.findChild<QLabel *>(QStringLiteral("CurrentKey"))), QStringLiteral("Now: [&](Shift)"));
            // The four Downs from Esc reach the left shift toggle, Space latches it, and the typed
            // 7 then picks the 7 key shown as "&".
            typeSteps(QStringLiteral("<Down> <Down> <Down> <Down> <Space> 7"));
            QCOMPARE(labelText(w), QStringLiteral("&&"));
            // Label1's text holds "&&", while its accessible name gives the single "&" that shows.
            QCOMPARE(name(w.findChild<QLabel *>(QStringLiteral("Label1"))), QStringLiteral("&"));
        });

        // The string editor's greyed definition is a placeholder, which is not
        // told: the text box describes itself with it until a key is entered.
        StringKeyEditor string(ctx(), captions, nullptr);
        runModal(string, 9, [&] {
            auto *text = string.findChild<QPlainTextEdit *>(QStringLiteral("Text1"));
            QTRY_COMPARE(QApplication::activeWindow(), &string);
            QAccessibleInterface *box = QAccessible::queryAccessibleInterface(text);
            // The placeholder is offered as the text box's description while the box is empty.
            QCOMPARE(box->text(QAccessible::Description), QStringLiteral("Now: [&](Shift)"));
            // Entering q fills the value with "q " and clears the description.
            typeSteps(QStringLiteral("q"));
            QCOMPARE(box->text(QAccessible::Description), QString());
            QCOMPARE(box->text(QAccessible::Value), QStringLiteral("q "));
            // Two Tabs from the keyboard reach CLS. Clearing the sequence brings the description
            // back.
            typeSteps(QStringLiteral("<Tab> <Tab> <Enter>"));  // CLS
            QCOMPARE(box->text(QAccessible::Description), QStringLiteral("Now: [&](Shift)"));
        });
    }
};

// Creates the application the widgets need and runs every private slot of TestKeyEditors as a
// test, with init before each.
QTEST_MAIN(TestKeyEditors)
#include "tst_keyeditors.moc"
