/*
 * Tests the key test with Qt Test: the KeyTestWindow and its StateButton captions, the loop that
 * runKeyTest drives against a SimulatedKeyboard, and the SimulatedKeyboardWindow that stands in
 * for real hardware. KeyTestFixture puts the simulated keyboard behind a SlipDriver and joins it
 * to an AppContext with a LoopPrompter, so each zero-millisecond pumpEvents call becomes a
 * callback. In that callback a test can press keys, slip in raw reports, read the painted button
 * colours or click Stop Test. Tests plan their actions by pass number, using the
 * read-one-pass-later timing described on LoopPrompter. Afterwards they check the frames the
 * keyboard received, the messages the prompter recorded and the window's state.
 */
#include "RecordingPrompter.h"
#include "SimFixture.h"
#include "device/AppContext.h"
#include "ui/common/FixedWindow.h"
#include "ui/common/Twips.h"
#include "ui/keytest/KeyTestWindow.h"
#include "ui/keytest/KeyTest.h"
#include "ui/keytest/SimulatedKeyboardWindow.h"

#include "model/SwipePreview.h"

#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

#include <deque>
#include <functional>

namespace {

// Lets the test act from inside the loop: every pumpEvents(0) is one pass of
// the key test loop (the start's only wait is readAllKeys' 80 ms). A press
// made in pass n is read in pass n+1 and shown at that pass's end, after its
// events: a test looks for it in pass n+2.
class LoopPrompter : public RecordingPrompter {
public:
    // Called with the 1-based pass number after the events of a zero-millisecond pump have been
    // handled, so a click queued earlier has already taken effect.
    std::function<void(int pass)> onPass;
    std::function<void(const QString &text)> onMessage;
    int passes = 0;

    // The base pump runs first, for every wait. Only ms == 0 counts as a loop pass, so timed waits
    // such as the start's read-back pause do not shift the pass numbers the tests rely on.
    void pumpEvents(int ms) override
    {
        RecordingPrompter::pumpEvents(ms);
        if (ms != 0)
            return;
        // Incremented before the callback, so the first pass reports 1 and passes ends equal to
        // the number of the last pass run.
        ++passes;
        if (onPass)
            onPass(passes);
    }
    // The hook runs before the base records the message, so it sees the window as it stands while
    // the message would be up. allSeenGivesOneMatchAndEnds counts red buttons here.
    Answer message(const QString &text, const QString &title, MessageIcon icon, MessageButtons buttons) override
    {
        if (onMessage)
            onMessage(text);
        return RecordingPrompter::message(text, title, icon, buttons);
    }
};

// In front of the simulated keyboard: hands out raw reports the keyboard
// would never build, and lets a test act right after any read.
class SlipDriver : public UsbDriver {
public:
    // Keeps a reference only, so the keyboard must outlive the driver. KeyTestFixture declares sim
    // before driver for this reason.
    explicit SlipDriver(SimulatedKeyboard &keyboard) : kb(keyboard) {}

    int open(quint16 v, quint16 p) override { return kb.open(v, p); }
    void close() override { kb.close(); }
    // Clearing the slipped queue too means a queue clear by the program throws away injected
    // reports as it would real ones; reportBeforeTheLockQueryIsKept depends on this.
    int discardPendingInput() override
    {
        slipped.clear();
        return kb.discardPendingInput();
    }
    int write(const Report &r) override { return kb.write(r); }
    // Only Following reads take slipped reports, first in first out, and each one counts as a
    // result of 1. Other modes go straight to the keyboard and leave the queue waiting. afterRead
    // sees every read, whichever source served it.
    int read(Report &r, ReadMode mode) override
    {
        int result;
        if (mode == ReadMode::Following && !slipped.empty()) {
            r = slipped.front();
            slipped.pop_front();
            result = 1;
        } else {
            result = kb.read(r, mode);
        }
        if (afterRead)
            afterRead(mode, result, r);
        return result;
    }
    bool linkLost() const override { return kb.linkLost(); }

    SimulatedKeyboard &kb;
    // Reports waiting to be handed out ahead of the keyboard's own; keyReportMarksItsKey pushes
    // codes the keyboard would not produce.
    std::deque<Report> slipped;
    // Runs after each read with its mode, result and report, letting a test act between the poll's
    // read and whatever the loop sends next.
    std::function<void(ReadMode mode, int result, const Report &r)> afterRead;
};

// All bytes are zero except byte 2, which carries the code. The rows of keyReportMarksItsKey map
// code 1 to key 6 and code 8 to key 2, so the mapping is not by position.
Report keyReportWithCode(quint8 code)
{
    Report r{};
    r[2] = code;
    return r;
}

// Stands for the main window the test window belongs to: its close steps
// close the link.
class OwnerWindow : public QWidget {
public:
    // Set by a test to run the owner's close steps; ownerCloseEndsTheTestFirst uses it to close
    // the link.
    std::function<void()> onClose;

protected:
    // The event is accepted whatever the hook does, so the close always goes ahead and only the
    // link side differs between cases.
    void closeEvent(QCloseEvent *event) override
    {
        if (onClose)
            onClose();
        event->accept();
    }
};

// The three frames, in this order, that end every run; tests compare them with the last three
// reports sent.
const char *const ModeEndFrames[3] = {"E5 45 33 31", "E5 45 31 31", "E5 45 32 31"};

// Members are built in declaration order, and that order is needed: driver takes *sim.keyboard,
// and ctx takes driver, prompter and sim.dir, so each must already exist.
struct KeyTestFixture {
    SimFixture sim;
    LoopPrompter prompter;
    SlipDriver driver{*sim.keyboard};
    AppContext ctx{driver, prompter, sim.dir.path()};
    OwnerWindow mainWindow;
    // drawn counts calls of the draw callback passed to runKeyTest. framesWhenDrawn holds the
    // frame count at the last draw, and stays at -1 if nothing was drawn.
    int drawn = 0;
    qsizetype framesWhenDrawn = -1;

    // KeyboardFound is true only when openKeyboard returns exactly 1.
    KeyTestFixture()
    {
        ctx.tables = sim.tables;
        ctx.KeyboardFound = ctx.link.openKeyboard() == 1;
    }

    // Blocks inside runKeyTest until the loop ends. The test's callback runs first in each pass,
    // then the guard.
    void run(const std::function<void(int)> &onPass)
    {
        prompter.onPass = [this, onPass](int pass) {
            if (onPass)
                onPass(pass);
            // From pass 501 on, each pass closes the window until the loop stops, so a test whose
            // callback never stops still finishes.
            if (pass > 500 && window())  // a test that forgot to stop
                window()->close();
        };
        runKeyTest(ctx, &mainWindow, [this] {
            ++drawn;
            framesWhenDrawn = sim.keyboard->sentFrames().size();
        });
    }

    // Looked up by object name under mainWindow. It is null until runKeyTest creates the window,
    // so control and click work only from inside a pass or after a run.
    KeyTestWindow *window() const { return mainWindow.findChild<KeyTestWindow *>(QStringLiteral("FrmKeymap")); }
    QPushButton *control(const QString &name) const { return window()->findChild<QPushButton *>(name); }
    // A real mouse click through Qt Test, so the button's signals fire as they would for a user.
    void click(const QString &name) { QTest::mouseClick(control(name), Qt::LeftButton); }

    std::vector<Report> sentReports() const { return sim.keyboard->sentReports(); }
    // Counts exact matches of the frame text among all frames sent.
    // secondStartBringsTheWindowForward and ownerCloseEndsTheTestFirst use it to count mode ends.
    int sentCount(const QString &frame) const { return int(sim.keyboard->sentFrames().count(frame)); }
};

// The colour a state button shows, as painted.
QColor Shown(QWidget *button) { return button->grab().toImage().pixelColor(2, 2); }

// The state buttons painted red, by name.
QStringList redButtons(KeyTestWindow *window)
{
    // Judges by the pixel at (2, 2) of a fresh grab, so it checks what is painted, not a stored
    // flag. Keys come first, then lock positions, which fixes the order of the expected lists.
    QStringList red;
    // Key i + 1 runs from 1 to 40; the buttons are looked up by 1-based number.
    for (int i = 0; i < 40; ++i) {
        if (Shown(window->keyButton(i + 1)) == StateButton::seenColour())
            red << window->keyButton(i + 1)->objectName();
    }
    for (int i = 0; i < 4; ++i) {
        if (Shown(window->positionButton(i + 1)) == StateButton::seenColour())
            red << window->positionButton(i + 1)->objectName();
    }
    return red;
}

// Returns false at the first button not painted exactly the unseen colour, so a button in any
// third colour fails too.
bool allBlue(KeyTestWindow *window)
{
    for (int k = 1; k <= 40; ++k) {
        if (Shown(window->keyButton(k)) != StateButton::unseenColour())
            return false;
    }
    for (int p = 1; p <= 4; ++p) {
        if (Shown(window->positionButton(p)) != StateButton::unseenColour())
            return false;
    }
    return true;
}

// Counts paint events on every object it is installed on. Returning false lets each paint go
// through as usual.
class CountPaints : public QObject {
public:
    int paints = 0;
    // The watched object is ignored; only the event type matters.
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

}  // namespace

// Each _data slot feeds rows to the slot of the same name, in Qt Test's data-driven style.
class TestKeyTest : public QObject {
    Q_OBJECT

private slots:
    void windowLayout_data();
    void windowLayout();
    void windowStartsBlank();

    void startReadsBackShowsAndEnds();
    void stopOrCloseEndsWithoutMessage_data();
    void stopOrCloseEndsWithoutMessage();

    void keyReportMarksItsKey_data();
    void keyReportMarksItsKey();
    void lockAnswerMarksItsPosition_data();
    void lockAnswerMarksItsPosition();
    void reportBeforeTheLockQueryIsKept_data();
    void reportBeforeTheLockQueryIsKept();

    void allSeenGivesOneMatchAndEnds();
    void clearStartsTheCountAgain();
    void repaintsOnlyWhenAColourChanges();
    void quietKeyboardDoesNotSpin_data();
    void quietKeyboardDoesNotSpin();
    void secondStartBringsTheWindowForward();
    void ownerCloseEndsTheTestFirst_data();
    void ownerCloseEndsTheTestFirst();
    void windowWithoutOwnerOrLostOwner_data();
    void windowWithoutOwnerOrLostOwner();

    void simulatedKeyboardWindowDrivesTheTest();

    void captionWrapsAtNames_data();
    void captionWrapsAtNames();
    void readBackStringWrapsOnItsButton();
    void simulatedCardReaderSwipes_data();
    void simulatedCardReaderSwipes();
};

// The words a caption may be broken between: each name's words, names run
// together. True when every line ends where a word ends and the lines hold
// every word, in order.
static bool brokenBetweenWords(const QStringList &names, const QStringList &lines)
{
    // Builds all, the words run together with no spaces, and ends, the running length after each
    // word. For {"Shift(L)", "a", "shift break"} the words are Shift(L), a, shift and break,
    // giving ends 8, 9, 14 and 19.
    QString all;
    QList<qsizetype> ends;
    for (const QString &name : names) {
        for (const QString &word : name.split(u' ', Qt::SkipEmptyParts)) {
            all += word;
            ends << all.size();
        }
    }
    QString shown;
    // Spaces are dropped from each line, so a break at a space between two words still lines up
    // with an entry in ends.
    for (const QString &line : lines) {
        shown += QString(line).remove(u' ');
        // Every line must end on a word end. For example, "Shift(L)a" then "shift bre" gives
        // lengths 9 and 17, and 17 is not in ends, so the check fails.
        if (!ends.contains(shown.size()))
            return false;
    }
    // The lengths alone would accept different letters, so the joined text must also equal the
    // words in order.
    return shown == all;
}

void TestKeyTest::captionWrapsAtNames_data()
{
    QTest::addColumn<QStringList>("names");
    // An empty value skips the one-line check; the "a long name alone" row uses this.
    QTest::addColumn<QString>("whole");  // a name that keeps to one line
    QTest::newRow("read back: shift, a, break") << QStringList{"Shift(L)", "t", "shift break", "a", "x"} << "shift break";
    QTest::newRow("two modifiers") << QStringList{"Shift(L)", "a", "shift break", "Ctrl(L)", "c", "ctrl  break"}
                                   << "Shift(L)";
    QTest::newRow("a long name alone") << QStringList{"alt   break (right)"} << QString();
    // Wider than the button yet still expected whole on one line, so the font must shrink rather
    // than the word split.
    QTest::newRow("one word wider than the button") << QStringList{"WWWWWWWWWWWWWWWW"} << "WWWWWWWWWWWWWWWW";
    QTest::newRow("a short caption") << QStringList{"F1"} << "F1";
}

// Never "shift bre" over "ak": a line ends between names or between a
// name's words, smaller type rather than a broken word.
void TestKeyTest::captionWrapsAtNames()
{
    QFETCH(QStringList, names);
    QFETCH(QString, whole);
    StateButton button;
    // The same 855-twip square the key buttons use in windowLayout.
    button.setGeometry(twipsRect(0, 0, 855, 855));
    // The text is the names joined with no separator, so the names list given alongside is the
    // only record of where breaks may fall.
    button.setCaption(names.join(QString()), names);
    const WrappedCaption caption = button.wrappedCaption();
    QVERIFY2(brokenBetweenWords(names, caption.lines), qPrintable(caption.lines.join(u'|')));
    const QFontMetrics fm(caption.font);
    // The caption area is the button inset by 3 pixels on each side.
    const QRect area = button.rect().adjusted(3, 3, -3, -3);
    // The lines must fit the inset height, unless the font has shrunk to 5 points or less, the
    // smallest size the test accepts.
    QVERIFY(int(caption.lines.size()) * fm.lineSpacing() <= area.height() || caption.font.pointSizeF() <= 5.0);
    // When a whole name is given, some single line must hold it unbroken.
    if (!whole.isEmpty())
        QVERIFY2(std::any_of(caption.lines.begin(), caption.lines.end(), [&](const QString &l) { return l.contains(whole); }),
                 qPrintable(caption.lines.join(u'|')));
}

// A string read back: its display text is its labels run together, and its
// button breaks it between them.
void TestKeyTest::readBackStringWrapsOnItsButton()
{
    SimFixture sim;
    Configuration config;
    // KeyTable[1] backs key 1, the button Command1(0). Codes is filled with -1, then slots 1 to 3
    // get the label indices.
    KeyRecord &r = config.KeyTable[1];
    r.IsStringKey = true;
    r.Codes.fill(-1);
    const QStringList labels{"Shift(L)", "a", "shift break"};
    for (int i = 0; i < labels.size(); ++i)
        r.Codes[i + 1] = findLabelIndex(sim.tables, labels[i]);
    // DisplayText is the labels run together, matching what the button text shows.
    r.DisplayText = labels.join(QString());
    config.KeyTable[2].DisplayText = QStringLiteral("String");  // after a file load: a caption, one name
    config.KeyLockTable[1].DisplayText = QStringLiteral("&");
    // For a string key the names come from its codes; for an ordinary record they come from
    // DisplayText as a single name.
    QCOMPARE(captionNames(sim.tables, r), labels);
    QCOMPARE(captionNames(sim.tables, config.KeyTable[2]), QStringList{"String"});

    KeyTestWindow window;
    window.setCaptions(config, sim.tables);
    auto *key1 = window.findChild<StateButton *>(QStringLiteral("Command1(0)"));
    // The button text keeps the labels run together, with no spaces added between them.
    QCOMPARE(key1->text(), QStringLiteral("Shift(L)ashift break"));
    const WrappedCaption caption = key1->wrappedCaption();
    QVERIFY(caption.lines.size() >= 2);
    QVERIFY2(brokenBetweenWords(labels, caption.lines), qPrintable(caption.lines.join(u'|')));
    auto *lock1 = window.findChild<StateButton *>(QStringLiteral("Command5(0)"));
    // QPushButton treats & as a mnemonic marker, so the text holds && to show one ampersand. The
    // wrapped caption holds the single & that is painted.
    QCOMPARE(lock1->text(), QStringLiteral("&&"));
    QCOMPARE(lock1->wrappedCaption().lines, QStringList{"&"});
}

void TestKeyTest::simulatedCardReaderSwipes_data()
{
    QTest::addColumn<int>("product");
    // Two product ids that should both give card-reader behaviour; the identity is set with them
    // in simulatedCardReaderSwipes.
    QTest::newRow("card reader") << 0x0002;
    QTest::newRow("sibling card reader") << 0x0001;
}

// Under a card reader identity the simulated device is a card reader: test
// cards to swipe, and what the reader types with the settings it holds.
void TestKeyTest::simulatedCardReaderSwipes()
{
    QFETCH(int, product);
    SimFixture sim;
    {
        // Scoped so this window is gone before the identity changes; it checks the default
        // identity first.
        SimulatedKeyboardWindow keyboard(*sim.keyboard);  // the full keyboard: keys, no cards
        QVERIFY(keyboard.findChild<QPushButton *>(QStringLiteral("SimKey(1)")));
        QVERIFY(!keyboard.findChild<QPushButton *>(QStringLiteral("SimSwipe(1)")));
    }
    sim.keyboard->setIdentity(0x076C, quint16(product));
    auto &image = sim.keyboard->image();
    image[49] = 0x0B;  // tracks 1 and 2, MSR SEND SS/ES
    image[50] = 'P';
    image[95] = 0x0D;  // track 1 postamble
    // Three bytes are copied with no terminator, placed from offset 71 onward.
    const char held[] = "A-B";  // track 1 preamble: the reader holds what Set would not send
    std::copy(held, held + 3, image.begin() + 71);
    SimulatedKeyboardWindow reader(*sim.keyboard);
    // The identity set just above changes the window: card buttons instead of keys, and a card
    // reader title.
    QCOMPARE(reader.windowTitle(), QStringLiteral("Simulated card reader"));
    QVERIFY(!reader.findChild<QPushButton *>(QStringLiteral("SimKey(1)")));
    QVERIFY(reader.findChild<QGroupBox *>(QStringLiteral("SimCards"))->title() == QStringLiteral("Swipe a test card"));
    auto *typed = reader.findChild<QPlainTextEdit *>(QStringLiteral("SimTyped"));
    auto *notes = reader.findChild<QLabel *>(QStringLiteral("SimSwipeNotes"));
    reader.show();
    QVERIFY(QTest::qWaitForWindowExposed(&reader));

    // The first two tracks of the first test card, as Latin-1 text.
    const QString t1 = QString::fromLatin1(testCards()[0].tracks[0]), t2 = QString::fromLatin1(testCards()[0].tracks[1]);
    QTest::mouseClick(reader.findChild<QPushButton *>(QStringLiteral("SimSwipe(1)")), Qt::LeftButton);
    // Built in the order the reader types: the byte at 50, then the held preamble, track 1, "{CR}"
    // where the postamble was set, then track 2.
    QCOMPARE(typed->toPlainText(), "P" + QStringLiteral("A-B") + t1 + "{CR}" + t2);
    QVERIFY2(!notes->text().contains(u"is left out:"), qPrintable(notes->text()));
    // The label names the setting the typed text was produced for.
    QVERIFY(reader.findChild<QLabel *>(QStringLiteral("SimTypedFor"))->text().contains(u"\"Tracks 1, 2 and 3\""));

    // What the program sends changes what it types.
    image[49] = 0x02;  // track 2 alone, no sentinels
    // With track 2 alone and no sentinels, the expected text drops the first and last characters
    // of t2.
    QTest::mouseClick(reader.findChild<QPushButton *>(QStringLiteral("SimSwipe(1)")), Qt::LeftButton);
    QCOMPARE(typed->toPlainText(), "P" + t2.mid(1, t2.size() - 2));
    image[49] = 0x01;  // track 1 alone: the third card has none
    // The third card is swiped against a track 1 setting, so nothing is typed and the notes
    // explain why.
    QTest::mouseClick(reader.findChild<QPushButton *>(QStringLiteral("SimSwipe(3)")), Qt::LeftButton);
    QCOMPARE(typed->toPlainText(), QString());
    QVERIFY(notes->text().startsWith(u"Track 1 is not on this card."));
    // With every track off, a swipe types nothing.
    image[49] = 0x00;
    QTest::mouseClick(reader.findChild<QPushButton *>(QStringLiteral("SimSwipe(1)")), Qt::LeftButton);
    QCOMPARE(typed->toPlainText(), QString());
    QVERIFY(notes->text().startsWith(u"Every track is off"));
    // Swipes show only in this window; the simulated keyboard's transcript stays empty.
    QVERIFY(sim.keyboard->transcript().empty());  // a swipe is no report to the program
}

void TestKeyTest::windowLayout_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");  // null: a state button, captioned by the test
    // Given in twips and turned into pixels by twipsRect, in the same way as the window code.
    QTest::addColumn<QRect>("twips");
    QTest::addColumn<bool>("enabled");

    // Start Test is the only control disabled on a fresh window. The Clear caption keeps its
    // trailing space, and the comparison is exact.
    QTest::newRow("Start Test") << "Command2" << "Start Test" << QRect(480, 120, 1455, 495) << false;
    QTest::newRow("Clear") << "Command4" << "Clear " << QRect(1920, 120, 1335, 495) << true;
    QTest::newRow("Stop Test") << "Command3" << "Stop Test" << QRect(3240, 120, 1455, 495) << true;
    // Keys step 840 twips in each direction, five to a row. Key 40 sits at x 480 + 4 * 840 = 3840
    // and y 720 + 7 * 840 = 6600, making eight rows.
    QTest::newRow("key 1") << "Command1(0)" << QString() << QRect(480, 720, 855, 855) << true;
    QTest::newRow("key 2, second column") << "Command1(1)" << QString() << QRect(1320, 720, 855, 855) << true;
    QTest::newRow("key 6, second row") << "Command1(5)" << QString() << QRect(480, 1560, 855, 855) << true;
    QTest::newRow("key 40") << "Command1(39)" << QString() << QRect(3840, 6600, 855, 855) << true;
    // The four lock position buttons share the row at 7440 twips, below the key grid.
    QTest::newRow("LOCK") << "Command5(0)" << QString() << QRect(840, 7440, 855, 855) << true;
    QTest::newRow("AUX") << "Command5(3)" << QString() << QRect(3360, 7440, 855, 855) << true;
}

void TestKeyTest::windowLayout()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QRect, twips);
    QFETCH(bool, enabled);

    KeyTestWindow window;
    auto *control = window.findChild<QPushButton *>(name);
    QVERIFY(control);
    // A null caption marks a state button. Its text comes from the read-back, so only its geometry
    // and enabled state are checked here.
    if (!caption.isNull())
        QCOMPARE(control->text(), caption);
    QCOMPARE(control->geometry(), twipsRect(twips.x(), twips.y(), twips.width(), twips.height()));
    QCOMPARE(control->isEnabled(), enabled);
}

void TestKeyTest::windowStartsBlank()
{
    KeyTestWindow window;
    QCOMPARE(window.windowTitle(), QStringLiteral("LMVX63 Test Key Map"));
    // Sized in twips: 5175 wide by 8460 high.
    QCOMPARE(window.size(), QSize(twipsToPixels(5175), twipsToPixels(8460)));
    QVERIFY(!window.KeyTestRunning);
    // White behind the controls, every state button blue.
    QCOMPARE(window.grab().toImage().pixelColor(2, 2), QColor(Qt::white));
    QVERIFY(allBlue(&window));
    // 40 key buttons plus 4 lock position buttons.
    QCOMPARE(window.findChildren<StateButton *>().size(), 44);
    // At the centre of the screen, its frame counted as assumed before it shows.
    const QRect screen = window.screen()->geometry();
    // The position is worked out from the window size plus the assumed frame. Integer halving
    // centres it on the screen the window is on.
    const QSize outer = window.size() + QSize(twipsToPixels(AssumedFrameWidthTwips), twipsToPixels(AssumedFrameHeightTwips));
    QCOMPARE(window.pos(), QPoint(screen.x() + (screen.width() - outer.width()) / 2,
                                  screen.y() + (screen.height() - outer.height()) / 2));
}

// Read back, captions drawn, mode end, key-test mode, the window with the
// read-back captions, the loop's query, and the mode end again, in that order.
void TestKeyTest::startReadsBackShowsAndEnds()
{
    KeyTestFixture f;
    // What the keyboard holds differs from what the program had.
    Configuration memory = f.sim.keyboard->memoryAsConfiguration();
    const qint16 f5 = findLabelIndex(f.sim.tables, QStringLiteral("F5"));
    const qint16 letterQ = findLabelIndex(f.sim.tables, QStringLiteral("q"));
    QVERIFY(f5 > 0 && letterQ > 0);
    memory.KeyTable[6].MakeIndex = f5;
    memory.KeyLockTable[2].MakeIndex = letterQ;
    f.sim.keyboard->loadConfiguration(memory);
    // Text the read-back should overwrite, proving the window's captions come from the keyboard.
    f.ctx.config.KeyTable[6].DisplayText = QStringLiteral("old");
    // Key 7's read is refused, so its record keeps the program's text.
    const quint8 matrix7 = codeByte(f.sim.tables.MatrixCodeTable, 7);
    // Refuses only the read frame for key 7's matrix code. Every other frame gets the normal
    // reply.
    f.sim.keyboard->setReplyRule([matrix7](const Report &r) {
        return r[0] == 0xE5 && r[1] == 'K' && r[2] == matrix7 ? SimulatedKeyboard::Reply::Refuse
                                                             : SimulatedKeyboard::Reply::Normal;
    });
    f.ctx.config.KeyTable[7].DisplayText = QStringLiteral("&");
    // Cleared so the reports counted below are only those this run sends.
    f.sim.keyboard->clearTranscript();

    QString key6, lock2, key7;
    bool shown = false, testMode = false;
    // Everything is read in pass 1, after the start has finished, then Stop ends the loop.
    f.run([&](int pass) {
        if (pass != 1)
            return;
        key6 = f.control(QStringLiteral("Command1(5)"))->text();
        key7 = f.control(QStringLiteral("Command1(6)"))->text();
        lock2 = f.control(QStringLiteral("Command5(1)"))->text();
        shown = f.window()->isVisible();
        testMode = f.sim.keyboard->inKeyTestMode();
        f.click(QStringLiteral("Command3"));
    });

    QCOMPARE(key6, QStringLiteral("F5"));
    QCOMPARE(lock2, QStringLiteral("q"));
    // The program's "&" is kept for the refused key and shown escaped as "&&".
    QCOMPARE(key7, QStringLiteral("&&"));
    QVERIFY(shown);
    QVERIFY(testMode);
    QCOMPARE(f.drawn, 1);
    QCOMPARE(f.framesWhenDrawn, 44);  // after the 40 keys and 4 lock positions

    const std::vector<Report> sent = f.sentReports();
    // 44 reads, 3 mode-end frames, 1 frame after them, 1 loop query and 3 more mode-end frames: 52
    // in all. The last 8 are checked below.
    QCOMPARE(sent.size(), size_t(44 + 3 + 1 + 1 + 3));
    const auto hexByte = [](quint8 b) { return QStringLiteral("%1").arg(b, 2, 16, QLatin1Char('0')); };
    // Reports 0 and 43 are the first and last of the 44 reads: key 1 first, lock positions last.
    QCOMPARE(sent[0], frameBytes(QStringLiteral("E5 4B ") + hexByte(codeByte(f.sim.tables.MatrixCodeTable, 1))));
    QCOMPARE(sent[43], frameBytes(QStringLiteral("E5 4C 04")));
    const QStringList rest = {ModeEndFrames[0], ModeEndFrames[1], ModeEndFrames[2], "E5 45 31 32", "E5 4D",
                              ModeEndFrames[0], ModeEndFrames[1], ModeEndFrames[2]};
    for (int i = 0; i < rest.size(); ++i)
        QCOMPARE(sent[44 + i], frameBytes(rest[i]));
    QVERIFY(!f.sim.keyboard->inKeyTestMode());
    QVERIFY(f.prompter.messages.empty());
    QVERIFY(f.window()->isHidden());
}

void TestKeyTest::stopOrCloseEndsWithoutMessage_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Stop Test") << "button";
    QTest::newRow("window closed") << "close";
    QTest::newRow("Escape") << "Escape";
}

void TestKeyTest::stopOrCloseEndsWithoutMessage()
{
    QFETCH(QString, how);
    KeyTestFixture f;
    f.run([&](int pass) {
        // All three ways act in the same pass, so the stop takes effect within it.
        if (pass != 2)
            return;
        if (how == u"button") {
            f.click(QStringLiteral("Command3"));
        } else if (how == u"close") {
            f.window()->close();
        } else {
            // The key click goes to the active window, so the test window is activated and waited
            // for first.
            QApplication::setActiveWindow(f.window());
            QVERIFY(QTest::qWaitForWindowActive(f.window()));
            QTest::keyClick(f.window(), Qt::Key_Escape);
        }
    });

    QVERIFY(f.prompter.messages.empty());
    QCOMPARE(f.prompter.passes, 2);  // the pass that saw the stop was the last
    QVERIFY(f.window()->isHidden());
    QVERIFY(!f.window()->KeyTestRunning);
    const std::vector<Report> sent = f.sentReports();
    // Whichever way it ended, the run's last three reports are the mode-end frames.
    for (int i = 0; i < 3; ++i)
        QCOMPARE(sent[sent.size() - 3 + i], frameBytes(ModeEndFrames[i]));
}

void TestKeyTest::keyReportMarksItsKey_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QStringList>("red");

    // Codes 40, 7F and FF belong to no key and should mark nothing.
    QTest::newRow("key 6, code 1") << 1 << QStringList{"Command1(5)"};
    QTest::newRow("key 1, code 0") << 0 << QStringList{"Command1(0)"};
    QTest::newRow("key 2, code 8") << 8 << QStringList{"Command1(1)"};
    QTest::newRow("key 5, code 32") << 32 << QStringList{"Command1(4)"};
    QTest::newRow("key 40, code 39") << 39 << QStringList{"Command1(39)"};
    QTest::newRow("code 40") << 40 << QStringList{};
    QTest::newRow("code 7F") << 0x7F << QStringList{};
    QTest::newRow("code FF") << 0xFF << QStringList{};
}

// The same report twice: the first marks, the second changes nothing.
void TestKeyTest::keyReportMarksItsKey()
{
    QFETCH(int, code);
    QFETCH(QStringList, red);
    KeyTestFixture f;
    QStringList afterFirst, afterSecond;
    int countAfterSecond = -1;
    f.run([&](int pass) {
        if (pass == 1) {
            // Slipped in pass 1, read in pass 2 and painted at its end, then checked in pass 3;
            // the second report follows the same steps two passes later.
            f.driver.slipped.push_back(keyReportWithCode(quint8(code)));
        } else if (pass == 3) {
            afterFirst = redButtons(f.window());
            f.driver.slipped.push_back(keyReportWithCode(quint8(code)));
        } else if (pass == 5) {
            afterSecond = redButtons(f.window());
            // The seen count equals the red buttons after the repeat, so a duplicate report is not
            // counted twice.
            countAfterSecond = f.window()->seenCount();
            f.click(QStringLiteral("Command3"));
        }
    });
    QCOMPARE(afterFirst, red);
    QCOMPARE(afterSecond, red);
    QCOMPARE(countAfterSecond, int(red.size()));
    QVERIFY(f.prompter.messages.empty());
}

void TestKeyTest::lockAnswerMarksItsPosition_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QStringList>("red");

    // Answers 1 to 4 map to LOCK, OP, MGR and AUX. Any other answer, 0, 5, FA or FF, marks
    // nothing.
    QTest::newRow("LOCK") << 1 << QStringList{"Command5(0)"};
    QTest::newRow("OP") << 2 << QStringList{"Command5(1)"};
    QTest::newRow("MGR") << 3 << QStringList{"Command5(2)"};
    QTest::newRow("AUX") << 4 << QStringList{"Command5(3)"};
    QTest::newRow("FF, no position") << 0xFF << QStringList{};
    QTest::newRow("0") << 0 << QStringList{};
    QTest::newRow("5") << 5 << QStringList{};
    QTest::newRow("FA") << 0xFA << QStringList{};
}

void TestKeyTest::lockAnswerMarksItsPosition()
{
    QFETCH(int, answer);
    QFETCH(QStringList, red);
    KeyTestFixture f;
    // Set before the run, so the first pass's lock query gets this answer and pass 2 shows it.
    f.sim.keyboard->setLockPosition(quint8(answer));
    QStringList shown;
    f.run([&](int pass) {
        if (pass == 2) {
            shown = redButtons(f.window());
            f.click(QStringLiteral("Command3"));
        }
    });
    QCOMPARE(shown, red);
}

void TestKeyTest::reportBeforeTheLockQueryIsKept_data()
{
    QTest::addColumn<bool>("duringThePoll");
    // Two reports waiting when the pass starts: one read would leave the
    // second to the query's queue clearing.
    QTest::newRow("two presses waiting") << false;
    // A press that arrives after the pass has read a report and before it
    // sends the lock query.
    QTest::newRow("press after the poll read") << true;
}

void TestKeyTest::reportBeforeTheLockQueryIsKept()
{
    QFETCH(bool, duringThePoll);
    KeyTestFixture f;
    bool injected = false;
    if (duringThePoll) {
        // Fires once, straight after the Following read that returned key 6's code, so key 7
        // arrives between the poll read and the lock query.
        f.driver.afterRead = [&](ReadMode mode, int result, const Report &r) {
            if (mode == ReadMode::Following && result != 0 && r[2] == keyPositionCode(6) && !injected) {
                injected = true;
                f.sim.keyboard->pressKey(7);
            }
        };
    }
    QStringList shown;
    f.run([&](int pass) {
        if (pass == 1) {
            // Both presses are queued together in the first row. The second row presses key 7 from
            // the read hook instead.
            f.sim.keyboard->pressKey(6);
            if (!duringThePoll)
                f.sim.keyboard->pressKey(7);
        } else if (pass == 3) {
            shown = redButtons(f.window());
            f.click(QStringLiteral("Command3"));
        }
    });
    // Proves the hook fired exactly in the row that needs it.
    QCOMPARE(injected, duringThePoll);
    // Neither press may be lost: both keys are red by pass 3.
    QCOMPARE(shown, (QStringList{"Command1(5)", "Command1(6)"}));
}

void TestKeyTest::allSeenGivesOneMatchAndEnds()
{
    KeyTestFixture f;
    int redWhenMatched = -1;
    bool shownWhenMatched = false;
    f.prompter.onMessage = [&](const QString &) {
        redWhenMatched = redButtons(f.window()).size();
        shownWhenMatched = f.window()->isVisible();
    };
    f.run([&](int pass) {
        if (pass == 1) {
            // The 40 keys are split over two passes, and each pass also sets the lock to its own
            // number from 1 to 4.
            for (int k = 1; k <= 20; ++k)
                f.sim.keyboard->pressKey(k);
        } else if (pass == 2) {
            for (int k = 21; k <= 40; ++k)
                f.sim.keyboard->pressKey(k);
        }
        if (pass <= 4)
            f.sim.keyboard->setLockPosition(quint8(pass));
    });

    QCOMPARE(f.prompter.messages.size(), size_t(1));
    const auto &m = f.prompter.messages.front();
    QCOMPARE(m.text, QStringLiteral("Key Table Match"));
    QCOMPARE(m.title, ApplicationTitle);
    QCOMPARE(m.icon, MessageIcon::Information);
    QCOMPARE(m.buttons, MessageButtons::Ok);
    // At the match all 44 buttons were red and the window was still showing.
    QCOMPARE(redWhenMatched, 44);
    QVERIFY(shownWhenMatched);
    QCOMPARE(f.prompter.passes, 5);  // lock position 4 is read in the fifth pass

    QVERIFY(f.window()->isHidden());
    // After the match the window is hidden and all its buttons are back to blue.
    QVERIFY(allBlue(f.window()));
    const std::vector<Report> sent = f.sentReports();
    for (int i = 0; i < 3; ++i)
        QCOMPARE(sent[sent.size() - 3 + i], frameBytes(ModeEndFrames[i]));
    // The loop query comes just before the three mode-end frames.
    QCOMPARE(sent[sent.size() - 4], frameBytes(QStringLiteral("E5 4D")));
    QVERIFY(!f.sim.keyboard->inKeyTestMode());
}

void TestKeyTest::clearStartsTheCountAgain()
{
    KeyTestFixture f;
    bool blueAfterClear = false;
    QStringList redAfterClear;
    int matchedAtPass = -1;
    // Records which pass brought the match message.
    f.prompter.onMessage = [&](const QString &) { matchedAtPass = f.prompter.passes; };
    f.run([&](int pass) {
        auto *kb = f.sim.keyboard.get();
        switch (pass) {
        case 1:
            for (int k = 1; k <= 40; ++k)
                kb->pressKey(k);
            kb->setLockPosition(1);
            break;
        case 2:
        case 3:
            kb->setLockPosition(quint8(pass));
            break;
        case 4:  // 43 seen: all keys and LOCK, OP, MGR
            f.click(QStringLiteral("Command4"));
            blueAfterClear = allBlue(f.window());
            // Set after the clear, so AUX is read in pass 5 and is the only red button seen in
            // pass 6.
            kb->setLockPosition(4);
            break;
        case 6:
            redAfterClear = redButtons(f.window());
            for (int k = 1; k <= 40; ++k)
                kb->pressKey(k);
            kb->setLockPosition(1);
            break;
        case 7:
        case 8:
            // Passes 7 and 8 set OP and MGR. MGR is read in pass 9, which completes the count and
            // gives the match.
            kb->setLockPosition(quint8(pass - 5));
            break;
        }
    });
    QVERIFY(blueAfterClear);
    // Only what came after the clear counts.
    QCOMPARE(redAfterClear, QStringList{"Command5(3)"});
    QCOMPARE(f.prompter.texts(), QStringList{"Key Table Match"});
    QCOMPARE(matchedAtPass, 9);
}

void TestKeyTest::repaintsOnlyWhenAColourChanges()
{
    KeyTestFixture f;
    CountPaints counter;
    int idlePaints = -1, changePaints = -1;
    f.run([&](int pass) {
        if (pass == 3) {
            // Let the first showing settle, then count.
            QCoreApplication::processEvents();
            // Every child widget and the window itself are watched, so a paint anywhere is
            // counted.
            for (QWidget *w : f.window()->findChildren<QWidget *>())
                w->installEventFilter(&counter);
            f.window()->installEventFilter(&counter);
            counter.paints = 0;
        } else if (pass == 8) {
            // Passes 3 to 7 had no new reports, so any paint there would be needless.
            idlePaints = counter.paints;
            // Pressed in pass 8, read in pass 9 and shown at its end; the count is taken in pass
            // 10.
            f.sim.keyboard->pressKey(6);
        } else if (pass == 10) {  // read in pass 9, shown at its end
            changePaints = counter.paints;
            f.click(QStringLiteral("Command3"));
        }
    });
    QCOMPARE(idlePaints, 0);
    QVERIFY(changePaints > 0);
}

void TestKeyTest::quietKeyboardDoesNotSpin_data()
{
    QTest::addColumn<QString>("keyboard");
    QTest::addColumn<bool>("paced");
    QTest::newRow("answering") << "answering" << false;
    QTest::newRow("silent") << "silent" << true;
    QTest::newRow("unplugged") << "unplugged" << true;
}

// A keyboard that answers paces the loop by its reads; one whose reads come
// back at once with nothing gets a wait in every pass, with events handled.
void TestKeyTest::quietKeyboardDoesNotSpin()
{
    QFETCH(QString, keyboard);
    QFETCH(bool, paced);
    KeyTestFixture f;
    // A silent keyboard answers nothing; an unplugged one has lost its link. The loop's reads
    // should come back empty in both cases.
    if (keyboard == "silent")
        f.sim.keyboard->silenceAll();
    else if (keyboard == "unplugged")
        f.sim.keyboard->unplug();

    std::vector<int> loopWaits;
    f.run([&](int pass) {
        // Waits recorded during the start are dropped, so only waits within the loop passes count.
        if (pass == 1)
            f.prompter.waits.clear();
        if (pass == 6) {
            // Snapshot of passes 1 to 5, each of them a complete pass.
            loopWaits = f.prompter.waits;
            f.click(QStringLiteral("Command3"));
        }
    });
    int pacing = 0;
    for (int ms : loopWaits) {
        // Each wait is a non-negative pause of at most 20 ms.
        QVERIFY(ms >= 0 && ms <= 20);
        pacing += ms > 0 ? 1 : 0;
    }
    QCOMPARE(pacing, paced ? 5 : 0);  // one in each of the five full passes
    // An empty read marks no button.
    QVERIFY(redButtons(f.window()).isEmpty());
}

// While a test runs, a second start sends nothing and runs no loop of its own.
void TestKeyTest::secondStartBringsTheWindowForward()
{
    KeyTestFixture f;
    qsizetype framesBefore = -1, framesAfter = -1;
    int passesInside = -1;
    f.run([&](int pass) {
        if (pass == 1) {
            framesBefore = f.sim.keyboard->transcript().size();
            const int passesBefore = f.prompter.passes;
            // A nested start from inside a pass. Its draw callback would raise drawn, so drawn
            // staying at 1 proves nothing was drawn again.
            runKeyTest(f.ctx, &f.mainWindow, [&] { ++f.drawn; });
            passesInside = f.prompter.passes - passesBefore;
            framesAfter = f.sim.keyboard->transcript().size();
        } else if (pass == 2) {
            f.click(QStringLiteral("Command3"));
        }
    });
    QCOMPARE(framesAfter, framesBefore);
    QCOMPARE(passesInside, 0);
    QCOMPARE(f.drawn, 1);
    QCOMPARE(f.mainWindow.findChildren<KeyTestWindow *>().size(), 1);
    // One mode end at the start and one at the end; the nested start added none.
    QCOMPARE(f.sentCount(ModeEndFrames[0]), 2);
}

void TestKeyTest::ownerCloseEndsTheTestFirst_data()
{
    QTest::addColumn<bool>("fullKeyboard");
    QTest::addColumn<bool>("programAllRunning");
    QTest::addColumn<bool>("endsAtClose");
    // The close ends the program and closes the link.
    QTest::newRow("full keyboard") << true << false << true;
    // The close is refused, or leaves the other windows open: the test goes on.
    QTest::newRow("programming running") << true << true << false;
    // With no full keyboard the owner's close leaves the link open, so the test goes on.
    QTest::newRow("early identity") << false << false << false;
}

void TestKeyTest::ownerCloseEndsTheTestFirst()
{
    QFETCH(bool, fullKeyboard);
    QFETCH(bool, programAllRunning);
    QFETCH(bool, endsAtClose);
    KeyTestFixture f;
    f.ctx.link.FullKeyboardFlag = fullKeyboard;
    f.ctx.ProgramAllRunning = programAllRunning;
    qsizetype framesAtLinkClose = -1;
    // The owner's close closes the link only for a full keyboard with no programming running.
    const bool closesLink = fullKeyboard && !programAllRunning;
    f.mainWindow.onClose = [&] {
        if (!closesLink)
            return;
        // Records the frame count at the moment the link closes, so the run can be shown to have
        // sent nothing after it.
        framesAtLinkClose = f.sim.keyboard->transcript().size();
        f.ctx.link.close();
    };
    f.run([&](int pass) {
        // Pass 2 closes the owner. Pass 4 stops the test, which only happens in rows where the
        // close did not end it.
        if (pass == 2)
            f.mainWindow.close();
        else if (pass == 4)
            f.click(QStringLiteral("Command3"));
    });

    // A close that ends the test stops the loop in pass 2; otherwise it runs until the stop in
    // pass 4.
    QCOMPARE(f.prompter.passes, endsAtClose ? 2 : 4);
    QVERIFY(f.window()->isHidden());
    QVERIFY(!f.sim.keyboard->inKeyTestMode());
    const std::vector<Report> sent = f.sentReports();
    for (int i = 0; i < 3; ++i)
        QCOMPARE(sent[sent.size() - 3 + i], frameBytes(ModeEndFrames[i]));
    QCOMPARE(f.sentCount(ModeEndFrames[0]), 2);
    if (closesLink)
        QCOMPARE(framesAtLinkClose, f.sim.keyboard->transcript().size());
}

void TestKeyTest::windowWithoutOwnerOrLostOwner_data()
{
    QTest::addColumn<bool>("ownerDeleted");
    QTest::newRow("no owner: window gone after the test") << false;
    QTest::newRow("owner deleted while the test runs") << true;
}

// Either way the keyboard is put back into normal mode and no window is left.
void TestKeyTest::windowWithoutOwnerOrLostOwner()
{
    QFETCH(bool, ownerDeleted);
    KeyTestFixture f;
    // QPointer turns null once the widget is deleted, so owner and seen can be tested after
    // deletion.
    QPointer<QWidget> owner = ownerDeleted ? new QWidget : nullptr;
    QPointer<KeyTestWindow> seen;
    // Set directly rather than through run, so run's 500-pass guard does not apply here.
    f.prompter.onPass = [&](int pass) {
        if (pass == 1) {
            // Finds the test window among the top-level widgets by its parent: the owner, or none
            // when owner is null.
            for (QWidget *w : QApplication::topLevelWidgets()) {
                if (auto *testWindow = qobject_cast<KeyTestWindow *>(w); testWindow && testWindow->parentWidget() == owner)
                    seen = testWindow;
            }
            if (ownerDeleted)
                delete owner.data();
        } else if (seen) {
            // In later passes the test window is closed if it still exists.
            seen->close();
        }
    };
    // Run with an empty draw callback and the possibly null owner.
    runKeyTest(f.ctx, owner, {});

    // seen being null means the test window was deleted and not just hidden.
    QVERIFY(seen.isNull());
    QVERIFY(f.prompter.passes <= 2);
    const std::vector<Report> sent = f.sentReports();
    for (int i = 0; i < 3; ++i)
        QCOMPARE(sent[sent.size() - 3 + i], frameBytes(ModeEndFrames[i]));
    QVERIFY(!f.sim.keyboard->inKeyTestMode());
}

// A user without a keyboard: clicks on the "Simulated VX63" window turn the
// test window's buttons red.
void TestKeyTest::simulatedKeyboardWindowDrivesTheTest()
{
    KeyTestFixture f;
    SimulatedKeyboardWindow simWindow(*f.sim.keyboard);
    QCOMPARE(simWindow.windowTitle(), QStringLiteral("Simulated VX63"));
    QStringList lockCaptions;
    for (int p = 1; p <= 4; ++p)
        lockCaptions << simWindow.findChild<QPushButton *>(QStringLiteral("SimLock(%1)").arg(p))->text();
    QCOMPARE(lockCaptions, (QStringList{"LOCK", "OP", "MGR", "AUX"}));
    QCOMPARE(simWindow.findChild<QPushButton *>(QStringLiteral("SimKey(40)"))->text(), QStringLiteral("40"));
    simWindow.show();

    QStringList shown;
    f.run([&](int pass) {
        if (pass == 1) {
            // All three clicks happen in pass 1, so they are read in pass 2 and checked in pass 3.
            QTest::mouseClick(simWindow.findChild<QPushButton *>(QStringLiteral("SimKey(6)")), Qt::LeftButton);
            QTest::mouseClick(simWindow.findChild<QPushButton *>(QStringLiteral("SimKey(40)")), Qt::LeftButton);
            QTest::mouseClick(simWindow.findChild<QPushButton *>(QStringLiteral("SimLock(3)")), Qt::LeftButton);
        } else if (pass == 3) {
            shown = redButtons(f.window());
            f.click(QStringLiteral("Command3"));
        }
    });
    // The order follows redButtons: keys first, then lock positions.
    QCOMPARE(shown, (QStringList{"Command1(5)", "Command1(39)", "Command5(2)"}));
}

// Builds the test runner's main function, with a QApplication, for this class.
QTEST_MAIN(TestKeyTest)
#include "tst_keytest.moc"
