// The main window driven by its controls' names, on the simulated keyboard,
// with the recording prompter standing in for message boxes.

#include "FullFolder.h"
#include "SystemTexts.h"
#include "ScriptedFiles.h"
#include "SimFixture.h"
#include "model/ConfigurationFiles.h"
#include "model/SettingsImage.h"
#include "ui/common/Twips.h"
#include "model/KeyText.h"
#include "ui/common/FittedText.h"
#include "ui/main/Controls.h"
#include "ui/editors/KeyLockEditor.h"
#include "ui/editors/SingleKeyEditor.h"
#include "ui/editors/StringKeyEditor.h"
#include "ui/main/FileChooser.h"
#include "ui/main/MainWindow.h"
#include "ui/main/ProgramWindows.h"
#include "ui/common/FixedWindow.h"
#include "ui/common/FocusReturn.h"
#include "ui/common/QtPrompter.h"
#include "ui/common/WindowPlace.h"
#include "ui/keytest/KeyTest.h"
#include "ui/keytest/KeyTestWindow.h"
#include "ui/keytest/SimulatedKeyboardWindow.h"
#include "ui/settings/SettingsWindows.h"
#include "wiring/DriverStack.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QCheckBox>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTimer>
#include <QTest>

#include <algorithm>
#include <functional>
#include <map>

using StartResult = MainWindow::StartResult;
Q_DECLARE_METATYPE(StartResult)

namespace {

// Stands in for the card reader window; notes each call with the number of
// frames sent before it.
class FakeMsrWindow : public MsrWindowAccess {
public:
    explicit FakeMsrWindow(SimulatedKeyboard &kb) : m_kb(kb) {}
    QStringList calls;
    void showWindow() override { note(QStringLiteral("show")); }
    void closeWindow() override { note(QStringLiteral("close")); }
    void fillFromImage() override { note(QStringLiteral("MsrDataSet")); }
    void tickTrackOptions(quint8 b49, quint8 b2, quint8 b70) override
    {
        note(QStringLiteral("Def_Track %1 %2 %3").arg(b49).arg(b2).arg(b70));
    }
    void sendTrackOption1() override { note(QStringLiteral("Check1Set")); }
    void sendTrackOption2() override { note(QStringLiteral("Check2Set")); }
    void sendTrackOption3() override { note(QStringLiteral("Check3Set")); }
    void sendTrackOption4() override { note(QStringLiteral("Check4Set")); }

private:
    void note(const QString &what) { calls << QStringLiteral("%1 @%2").arg(what).arg(m_kb.sentFrames().size()); }
    SimulatedKeyboard &m_kb;
};

struct Harness {
    SimFixture f;
    ScriptedFiles *files = nullptr;
    std::unique_ptr<MainWindow> form;

    Harness()
    {
        form = std::make_unique<MainWindow>(*f.ctx);
        auto chooser = std::make_unique<ScriptedFiles>();
        files = chooser.get();
        form->setFileChooser(std::move(chooser));
    }

    AppContext &ctx() { return *f.ctx; }
    SimulatedKeyboard &kb() { return *f.keyboard; }
    RecordingPrompter &prompter() { return f.prompter; }

    // The usual start on the simulated keyboard, answering the read-back
    // question No: the default keys, nothing recorded yet.
    StartResult startWithDefaults()
    {
        prompter().answerNext(Answer::No);
        const StartResult r = form->start();
        prompter().messages.clear();
        prompter().waits.clear();
        prompter().waitingEvents.clear();
        kb().clearTranscript();
        return r;
    }

    template <class T> T *child(const QString &name)
    {
        T *w = form->findChild<T *>(name);
        if (!w)
            qFatal("no %s named %s", T::staticMetaObject.className(), qPrintable(name));
        return w;
    }
    QPushButton *key(int k) { return child<QPushButton>(QStringLiteral("Command2(%1)").arg(k)); }
    QPushButton *lock(int p) { return child<QPushButton>(QStringLiteral("Cmd3(%1)").arg(p)); }
    QAction *action(const QString &name) { return child<QAction>(name); }
    void trigger(const QString &name)
    {
        QAction *a = action(name);
        QVERIFY2(a->isEnabled(), qPrintable(name));
        a->trigger();
    }
};

// The main window over the desktop program's own message boxes, answered as
// a user answers them.
struct BoxHarness {
    SimFixture f;
    QtPrompter prompter;
    AppContext ctx{*f.keyboard, prompter, f.dir.path()};
    ScriptedFiles *files = nullptr;
    std::unique_ptr<MainWindow> form;

    BoxHarness()
    {
        ctx.tables = f.tables;
        form = std::make_unique<MainWindow>(ctx);
        auto chooser = std::make_unique<ScriptedFiles>();
        files = chooser.get();
        form->setFileChooser(std::move(chooser));
    }
};

// Presses Escape in every message box as it shows, where its keyboard focus
// is, and notes the box's text. A box still open after its Escape is noted
// and closed, so the test fails instead of waiting.
class EscapeEveryBox {
public:
    QStringList texts;

    EscapeEveryBox()
    {
        m_timer.callOnTimeout([this] {
            for (QWidget *w : QApplication::topLevelWidgets()) {
                auto *box = qobject_cast<QMessageBox *>(w);
                if (!box || !box->isVisible())
                    continue;
                if (box == m_last) {
                    texts << QStringLiteral("(still open) ") + box->text();
                    box->done(QMessageBox::Cancel);
                    continue;
                }
                m_last = box;
                texts << box->text();
                QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, Qt::Key_Escape);
            }
        });
        m_timer.start(10);
    }

private:
    QTimer m_timer;
    QPointer<QMessageBox> m_last;
};

Configuration defaultConfiguration(const AppPaths &paths)
{
    Configuration c;
    loadDefaultConfiguration(paths, c);
    return c;
}

QString hex(quint8 b) { return QStringLiteral("%1").arg(b, 2, 16, QLatin1Char('0')).toUpper(); }

// A frame as SimulatedKeyboard::sentFrames writes it: trailing zero bytes cut.
QString trimmed(const QString &frame) { return SimulatedKeyboard::Transfer{true, 0, frameBytes(frame)}.hex(); }

// What programming sends for the keys and key-lock positions of `c`.
QStringList keyFrames(const KeyTables &t, const Configuration &c)
{
    QStringList frames;
    for (int k = 1; k <= KeyCount; ++k) {
        const KeyRecord &r = c.KeyTable[k];
        const QString m = hex(codeByte(t.MatrixCodeTable, k));
        if (r.IsStringKey) {
            QString codes;
            for (int j = 1; j <= 16; ++j) {
                if (r.Codes[j] > 0)
                    codes += hex(codeByte(t.MakeCodeTable, r.Codes[j])) + u' ';
            }
            frames << QStringLiteral("EA %1 E9 00 %2 EA %2 E8 %3 00 F4").arg(m, hex(quint8(k)), codes);
        } else {
            frames << QStringLiteral("EA %1 E9 %2 %3 F4")
                          .arg(m, hex(codeByte(t.MakeCodeTable, r.MakeIndex)),
                               hex(codeByte(t.AttributeCodeTable, r.AttributeIndex)));
        }
    }
    for (int p = 1; p <= KeyLockPositionCount; ++p) {
        const KeyRecord &r = c.KeyLockTable[p];
        frames << QStringLiteral("EB %1 %2 %3 F4")
                      .arg(hex(quint8(p)), hex(codeByte(t.MakeCodeTable, r.MakeIndex)),
                           hex(codeByte(t.AttributeCodeTable, r.AttributeIndex)));
    }
    for (QString &f : frames)
        f = trimmed(f.simplified());
    return frames;
}

bool isBold(QLabel *label) { return label->font().bold(); }

// Asked before a command loads over changes not saved to a file.
const QString ReplaceQuestion = QStringLiteral("The settings have changes that are not saved to a file, and this "
                                               "command replaces them.\rSave the changes to a file first?");

// What a menu entry shows: its Alt key is underlined, not written.
QString shownCaption(const QAction *a) { return QString(a->text()).remove(u'&'); }

}  // namespace

class TestMainWindow : public QObject {
    Q_OBJECT

private slots:
    void startWithoutKeyboard_data();
    void startWithoutKeyboard();
    void startReadsTheKeyboardBack();
    void startWithReaderOnlyDevice_data();
    void startWithReaderOnlyDevice();
    void startStopsOnBadDataFiles_data();
    void startStopsOnBadDataFiles();
    void simulateAsChoosesTheStart_data();
    void simulateAsChoosesTheStart();

    void layout();
    void pictureLabelsTurnBold();
    void pressOpensPopup_data();
    void pressOpensPopup();
    void editorsOpenOnSelectedKey();
    void hoverDescription();
    void captionsFitTheirButtons();
    void editorsRedrawAsTheWindowDraws_data();
    void editorsRedrawAsTheWindowDraws();
    void readCommands_data();
    void readCommands();
    void aboutBoxIsModeless();

    void pasteWithNothingCopied();
    void copyAndPaste_data();
    void copyAndPaste();

    void saveAndLoadRoundTrip();
    void fileDialogEndsWithEachUse();
    void overwriteQuestion_data();
    void overwriteQuestion();
    void failedLoadChangesNothing_data();
    void failedLoadChangesNothing();
    void loudFileIsLoadedAndTold();
    void failedSaveIsReported_data();
    void failedSaveIsReported();
    void failedDefaultSettingsFileIsReported();

    void programming_data();
    void programming();
    void programAllUsesCardReaderWindow();
    void closeRefusedWhileProgramming();
    void clicksQueuedWhileProgrammingAreDropped();
    void messageBoxQueuedWhileProgrammingCanBeAnswered();
    void silentKeyboardStopsWithOneMessage_data();
    void silentKeyboardStopsWithOneMessage();
    void programmingLeavesOutWhatItNeverKnew_data();
    void programmingLeavesOutWhatItNeverKnew();
    void modeCommandEndsTheKeyTestFirst_data();
    void modeCommandEndsTheKeyTestFirst();

    void closeAsksToSave_data();
    void closeAsksToSave();
    void closeSteps_data();
    void closeSteps();
    void escapeNeverDiscards_data();
    void escapeNeverDiscards();

    void replacingUnsavedChangesAsks_data();
    void replacingUnsavedChangesAsks();
    void changesAfterProgramAllAreUnsaved_data();
    void changesAfterProgramAllAreUnsaved();
    void noKeyboardSaysWhyAndOffersTheSimulatedOne_data();
    void noKeyboardSaysWhyAndOffersTheSimulatedOne();

    void menusHaveAltKeysAndShortcuts();
    void tabGoesThroughTheWindowInOrder();
    void keysOpenTheirMenusFromTheKeyboard_data();
    void keysOpenTheirMenusFromTheKeyboard();
    void screenReadersHearKeyAndCaption();
    void draggingAnEmptyPartMovesTheWindow_data();
    void draggingAnEmptyPartMovesTheWindow();
    void dragStartsPastTheDragDistanceAndEndsOnScreen_data();
    void dragStartsPastTheDragDistanceAndEndsOnScreen();
    void testKeyEntryIsNotLeftHighlighted();
    void editSaveProgramAndQuitFromTheKeyboardAlone();
    void placeIsRememberedAndKeptOnScreen_data();
    void placeIsRememberedAndKeptOnScreen();
    void childWindowsLeaveTheMenusReachable_data();
    void childWindowsLeaveTheMenusReachable();
    void aClickOnTheMenuBarReachesTheMainWindow();
    void simulatedPanelOpensBeside();
    void aPressTellsTheWindowWhereItIs();
    void editorsAreMadeWhenFirstOpened();

    void initTestCase();

private:
    QTemporaryDir m_keptSettings;
};

// ---- Start ------------------------------------------------------------------

void TestMainWindow::startWithoutKeyboard_data()
{
    QTest::addColumn<Answer>("answer");
    QTest::newRow("answered Yes") << Answer::Yes;
    QTest::newRow("answered No") << Answer::No;
}

void TestMainWindow::startWithoutKeyboard()
{
    QFETCH(Answer, answer);
    Harness h;
    h.kb().unplug();
    h.prompter().answerNext(Answer::Ok);
    h.prompter().answerNext(answer);

    QCOMPARE(h.form->start(), StartResult::MainWindow);

    const auto &m = h.prompter().messages;
    QCOMPARE(m.size(), size_t(2));
    QVERIFY(m[0].text.startsWith(QStringLiteral("Can't Find H27 VX63 keyboard \r\r")));
    QCOMPARE(m[0].title, QStringLiteral("Message"));
    QCOMPARE(m[0].icon, MessageIcon::Error);
    QCOMPARE(m[1].text, QStringLiteral("Read Back Device Settings From Keyboard?"));
    QCOMPARE(m[1].title, QStringLiteral("LMVX63USB"));
    QCOMPARE(m[1].icon, MessageIcon::None);
    QCOMPARE(m[1].buttons, MessageButtons::YesNo);

    QVERIFY(!h.ctx().KeyboardFound);
    QVERIFY(h.kb().transcript().empty());
    const Configuration defaults = defaultConfiguration(h.ctx().paths);
    QCOMPARE(h.ctx().config.KeyTable, defaults.KeyTable);
    QCOMPARE(h.ctx().config.KeyLockTable, defaults.KeyLockTable);
    QCOMPARE(h.key(1)->text(), QStringLiteral("F1"));
    QCOMPARE(h.key(1)->toolTip(), QStringLiteral("1"));
    QCOMPARE(h.key(40)->toolTip(), QStringLiteral("40"));
}

void TestMainWindow::startReadsTheKeyboardBack()
{
    Harness h;
    // A keyboard holding something other than the default file.
    Configuration held = defaultConfiguration(h.ctx().paths);
    held.KeyTable[2].MakeIndex = 43;  // "a"
    held.KeyTable[2].AttributeIndex = 2;
    held.DeviceImage = SimulatedKeyboard::defaultImage();
    held.DeviceImage[61] = 99;
    h.kb().loadConfiguration(held);
    h.kb().setVersionText(QStringLiteral("  V2.05  "));

    QCOMPARE(h.form->start(), StartResult::MainWindow);  // the question answered Yes

    QCOMPARE(h.prompter().texts(), QStringList{QStringLiteral("Read Back Device Settings From Keyboard?")});
    const QStringList sent = h.kb().sentFrames();
    QCOMPARE(sent.size(), 3 + 40 + 4 + 1 + 1);
    QCOMPARE(sent.mid(0, 3), (QStringList{"E5 45 31 31", "E5 45 32 31", "E5 45 33 31"}));
    QCOMPARE(sent[3], trimmed("E5 4B " + hex(codeByte(h.ctx().tables.MatrixCodeTable, 1))));
    QCOMPARE(sent[43], QStringLiteral("E5 4C 01"));
    QCOMPARE(sent[47], QStringLiteral("E5 56"));
    QCOMPARE(sent[48], QStringLiteral("E7 63"));
    QCOMPARE(h.prompter().waitingEvents, (QStringList{"show: Reading the Settings", "close"}));

    QCOMPARE(h.ctx().config.KeyTable[2].MakeIndex, qint16(43));
    QCOMPARE(h.ctx().config.DeviceImage[61], quint8(99));
    QCOMPARE(h.ctx().FirmwareVersionText, QStringLiteral("V2.05"));
    QVERIFY(h.ctx().VersionKnown);
    QCOMPARE(h.key(2)->text(), QStringLiteral("A"));  // "a" under shift
    // Positions 5 and 6 cannot be read back: default.txt's, as "vx63ctl read"
    // gives them, and not to be sent as if they were the keyboard's.
    const Configuration defaults = defaultConfiguration(h.ctx().paths);
    QCOMPARE(h.ctx().config.KeyLockTable[5], defaults.KeyLockTable[5]);
    QCOMPARE(h.ctx().config.KeyLockTable[6], defaults.KeyLockTable[6]);
    QVERIFY(!h.ctx().ExtraLockPositionsKnown);
    QVERIFY(h.ctx().ImageKnown);
}

void TestMainWindow::startWithReaderOnlyDevice_data()
{
    QTest::addColumn<quint16>("product");
    QTest::addColumn<bool>("windowConnected");
    QTest::addColumn<StartResult>("result");
    QTest::newRow("card reader") << quint16(0x0002) << true << StartResult::ReaderOnly;
    QTest::newRow("sibling reader") << quint16(0x0001) << true << StartResult::ReaderOnly;
    QTest::newRow("no reader window built") << quint16(0x0002) << false << StartResult::Stopped;
}

void TestMainWindow::startWithReaderOnlyDevice()
{
    QFETCH(quint16, product);
    QFETCH(bool, windowConnected);
    QFETCH(StartResult, result);
    Harness h;
    h.kb().setIdentity(0x076C, product);
    FakeMsrWindow msr(h.kb());
    QWidget *madeWithParent = h.form.get();
    if (windowConnected) {
        MainWindowLinks links;
        links.msrWindow = [&](QWidget *parent) -> MsrWindowAccess & {
            madeWithParent = parent;
            return msr;
        };
        h.form->connectWindows(links);
    }

    QCOMPARE(h.form->start(), result);

    // No question, no tables, no key read: only the start frames went out.
    QVERIFY(!h.prompter().texts().contains(QStringLiteral("Read Back Device Settings From Keyboard?")));
    QCOMPARE(h.kb().sentFrames().size(), 3);
    QVERIFY(!h.form->isVisible());
    if (windowConnected) {
        QVERIFY(h.prompter().messages.empty());
        QCOMPARE(msr.calls, QStringList{"show @3"});
        QCOMPARE(madeWithParent, nullptr);  // the program's only window
        QVERIFY(h.kb().isOpen());
    } else {
        QCOMPARE(h.prompter().messages.size(), size_t(1));
        QCOMPARE(h.prompter().messages[0].icon, MessageIcon::Error);
    }
}

void TestMainWindow::simulateAsChoosesTheStart_data()
{
    QTest::addColumn<QString>("identity");
    QTest::addColumn<StartResult>("result");
    QTest::addColumn<QString>("caption");  // the card reader window's, when it is the program
    QTest::newRow("reader") << "reader" << StartResult::ReaderOnly << "LMVX63 USB MSR Setting utility version 1.0";
    QTest::newRow("sibling-reader") << "sibling-reader" << StartResult::ReaderOnly
                                    << "QS7612 USB MSR Setting utility version 1.0";
    QTest::newRow("keyboard") << "keyboard" << StartResult::MainWindow << "";
    QTest::newRow("keyboard-early") << "keyboard-early" << StartResult::MainWindow << "";
}

// The desktop program's wiring, from its command line to the first window.
void TestMainWindow::simulateAsChoosesTheStart()
{
    QFETCH(QString, identity);
    QFETCH(StartResult, result);
    QFETCH(QString, caption);
    QStringList args{QStringLiteral("vx63-utility"), QStringLiteral("--simulate-as=") + identity};
    DriverOptions options;
    QString error;
    QVERIFY(takeDriverOptions(args, options, error));
    QCOMPARE(args, QStringList{QStringLiteral("vx63-utility")});

    SimFixture f;  // for its application folder
    DriverStack stack(options, f.dir.path());
    RecordingPrompter prompter;
    prompter.answerNext(Answer::No);
    AppContext ctx(stack.driver(), prompter, f.dir.path());
    int ended = 0;
    SettingsWindows settings(ctx, [&] { ++ended; });
    MainWindow form(ctx);
    MainWindowLinks links;
    settings.connectTo(links, &form);
    form.connectWindows(links);

    QCOMPARE(form.start(), result);
    CardReaderWindow *msr = settings.openMsr();
    if (result == StartResult::ReaderOnly) {
        QVERIFY(prompter.messages.empty());
        QVERIFY(msr && msr->isVisible());
        QVERIFY(!msr->parentWidget());
        QCOMPARE(msr->windowTitle(), caption);
        QCOMPARE(stack.simulated()->sentFrames().last(), QStringLiteral("E7 63"));  // its settings read
    } else {
        QCOMPARE(prompter.texts(), QStringList{QStringLiteral("Read Back Device Settings From Keyboard?")});
        QVERIFY(!msr);
        QCOMPARE(ctx.link.FullKeyboardFlag, identity == u"keyboard");
    }
    QCOMPARE(ended, 0);
}

void TestMainWindow::startStopsOnBadDataFiles_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("contents");  // empty: the file is missing
    QTest::addColumn<bool>("asked");
    QTest::addColumn<QString>("where");
    QTest::newRow("table missing") << "makecode.txt" << QByteArray() << false << "makecode.txt";
    QTest::newRow("table line bad") << "attrkey.txt" << QByteArray("(0) \"00\"\r\nno number here\r\n") << false
                                    << "attrkey.txt, line 2";
    QTest::newRow("table index above 10^9") << "matrix.txt" << QByteArray("(1) \"13\"\r\n(99999999999) \"x\"\r\n")
                                            << false << "matrix.txt, line 2: index \"99999999999\" is outside";
    QTest::newRow("table over 1 MB") << "attr.txt" << QByteArray(1024 * 1024 + 1, '(') << false
                                     << "attr.txt: is larger than 1 MB";
    QTest::newRow("default file missing") << "default.txt" << QByteArray() << true << "default.txt";
    QTest::newRow("default file short") << "default.txt" << QByteArray(" 1 \r\nFalse\r\n 2 \r\n") << true
                                        << "default.txt, line 4";
}

void TestMainWindow::startStopsOnBadDataFiles()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, contents);
    QFETCH(bool, asked);
    QFETCH(QString, where);
    Harness h;
    h.kb().unplug();
    const QString path = QDir(h.ctx().paths.settingsFolder).filePath(file);
    QFile::remove(path);
    if (!contents.isEmpty()) {
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(contents);
    }
    h.prompter().answerNext(Answer::Ok);
    h.prompter().answerNext(Answer::No);
    const Configuration before = h.ctx().config;

    QCOMPARE(h.form->start(), StartResult::Stopped);

    const QStringList texts = h.prompter().texts();
    QCOMPARE(texts.contains(QStringLiteral("Read Back Device Settings From Keyboard?")), asked);
    const auto &last = h.prompter().messages.back();
    QCOMPARE(last.icon, MessageIcon::Error);
    QVERIFY2(last.text.contains(where), qPrintable(last.text));
    QCOMPARE(h.ctx().config, before);
}

// ---- Window -----------------------------------------------------------------

void TestMainWindow::layout()
{
    Harness h;
    QVERIFY(h.form->windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(h.form->size(), twipsRect(0, 0, 9270, 6915).size());
    QCOMPARE(h.form->windowTitle(), QStringLiteral("LMVX63 Utility VER1.26"));

    auto *frame1 = h.child<QWidget>(QStringLiteral("Frame1"));
    QCOMPARE(h.key(1)->parentWidget(), frame1);
    QCOMPARE(h.key(1)->geometry(), twipsRect(120, 240, 720, 690));
    QCOMPARE(h.key(5)->geometry(), twipsRect(3000, 240, 720, 690));
    QCOMPARE(h.key(6)->geometry(), twipsRect(120, 930, 720, 690));
    QCOMPARE(h.key(40)->geometry(), twipsRect(3000, 5070, 720, 690));
    QCOMPARE(h.lock(1)->geometry(), twipsRect(240, 840, 735, 615));
    QCOMPARE(h.lock(4)->geometry(), twipsRect(2760, 840, 735, 615));
    QCOMPARE(h.lock(3)->parentWidget(), h.child<QWidget>(QStringLiteral("Frame2")));

    auto *progress = h.child<QProgressBar>(QStringLiteral("ProgressBar1"));
    QVERIFY(progress->isHidden());
    QCOMPARE(progress->geometry(), twipsRect(240, 840, 4815, 375));
    auto *text1 = h.child<QLineEdit>(QStringLiteral("Text1"));
    QVERIFY(!text1->isEnabled());
    QVERIFY(!h.child<QWidget>(QStringLiteral("rtb2"))->isHidden());

    // Tooltips of the pictures; "ReadKB" has none and no hand pointer.
    QCOMPARE(h.child<QWidget>(QStringLiteral("Img1"))->toolTip(), QStringLiteral("Read Setting From File"));
    QCOMPARE(h.child<QWidget>(QStringLiteral("Image1"))->toolTip(), QStringLiteral("Write Setting To File"));
    QCOMPARE(h.child<QWidget>(QStringLiteral("Image3"))->toolTip(), QStringLiteral("Program Key"));
    QCOMPARE(h.child<QWidget>(QStringLiteral("Image2"))->toolTip(), QString());
    QCOMPARE(h.child<QWidget>(QStringLiteral("img5"))->cursor().shape(), Qt::PointingHandCursor);
    QCOMPARE(h.child<QWidget>(QStringLiteral("Image2"))->cursor().shape(), Qt::ArrowCursor);

    // The menu bar in order; the entries whose windows are not connected are off.
    QStringList bar;
    for (QAction *a : h.child<QWidget>(QStringLiteral("MenuBar"))->actions())
        bar << a->objectName() + u'=' + shownCaption(a);
    QCOMPARE(bar, (QStringList{"filef=File", "LegendsMenu=Legends", "TestKey=TestKey", "MsrSet=MsrSetting", "Beepset=BeepSet",
                               "ReadAll=ReadAll", "ProgramAll=ProgramAll", "aboutFun=About", "exitme=Exit"}));
    for (const char *off : {"TestKey", "MsrSet", "Beepset", "SingleKeydefine2", "StringKeydefine2", "KeyLockDefine2"})
        QVERIFY2(!h.action(QLatin1String(off))->isEnabled(), off);
    QVERIFY(!h.child<QWidget>(QStringLiteral("Image4"))->isEnabled());
    QVERIFY(h.action(QStringLiteral("ReadF"))->isEnabled());
}

void TestMainWindow::pictureLabelsTurnBold()
{
    Harness h;
    h.form->show();
    QVERIFY(QTest::qWaitForWindowExposed(h.form.get()));
    const QStringList labels{"Label1", "Label2", "Label10", "Label4", "Label5", "Label6"};
    auto boldOnes = [&] {
        QStringList bold;
        for (const QString &l : labels)
            if (isBold(h.child<QLabel>(l)))
                bold << l;
        return bold;
    };
    QCOMPARE(boldOnes(), QStringList());
    QTest::mouseMove(h.child<QWidget>(QStringLiteral("Image3")));
    QCOMPARE(boldOnes(), QStringList{"Label4"});
    QTest::mouseMove(h.child<QWidget>(QStringLiteral("Image1")));
    QCOMPARE(boldOnes(), QStringList{"Label2"});
}

void TestMainWindow::pressOpensPopup_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<Qt::MouseButton>("mouse");
    QTest::addColumn<int>("selected");
    QTest::addColumn<QString>("menu");
    QTest::newRow("key 12 left") << "Command2(12)" << Qt::LeftButton << 12 << "Kdefine";
    QTest::newRow("key 12 right") << "Command2(12)" << Qt::RightButton << 12 << "cp";
    QTest::newRow("key 40 middle") << "Command2(40)" << Qt::MiddleButton << 40 << "Kdefine";
    QTest::newRow("lock 3 left") << "Cmd3(3)" << Qt::LeftButton << 3 << "KeyLockDefine";
    QTest::newRow("lock 2 right") << "Cmd3(2)" << Qt::RightButton << 2 << "KeyLockDefine";
}

void TestMainWindow::pressOpensPopup()
{
    QFETCH(QString, button);
    QFETCH(Qt::MouseButton, mouse);
    QFETCH(int, selected);
    QFETCH(QString, menu);
    Harness h;
    h.startWithDefaults();
    h.form->show();
    QVERIFY(QTest::qWaitForWindowExposed(h.form.get()));
    h.ctx().SavedSinceEdit = true;

    QTest::mouseClick(h.child<QPushButton>(button), mouse);

    QCOMPARE(h.form->selectedKey(), selected);
    QVERIFY(!h.ctx().SavedSinceEdit);  // a click on a key counts as an edit's start
    QWidget *popup = QApplication::activePopupWidget();
    QVERIFY(popup);
    QCOMPARE(popup->objectName(), menu);
    popup->close();
}

void TestMainWindow::editorsOpenOnSelectedKey()
{
    Harness h;
    h.startWithDefaults();
    QStringList opened;
    MainWindowLinks links;
    links.singleKeyEditor = [&](int k) { opened << QStringLiteral("single %1").arg(k); };
    links.stringKeyEditor = [&](int k) { opened << QStringLiteral("string %1").arg(k); };
    links.keyLockEditor = [&](int p) { opened << QStringLiteral("lock %1").arg(p); };
    h.form->connectWindows(links);

    QTest::mouseClick(h.key(7), Qt::LeftButton);
    QApplication::activePopupWidget()->close();
    h.trigger(QStringLiteral("SingleKeydefine2"));
    h.trigger(QStringLiteral("StringKeydefine2"));
    // The key-lock editor takes the position pressed last, though a key was selected before.
    QTest::mouseClick(h.lock(3), Qt::LeftButton);
    QApplication::activePopupWidget()->close();
    h.trigger(QStringLiteral("KeyLockDefine2"));

    QCOMPARE(opened, (QStringList{"single 7", "string 7", "lock 3"}));

    // Captions as the drawing sets them.
    h.form->setKeyCaption(7, QStringLiteral("1\r(!)"));
    h.form->setKeyLockCaption(3, QStringLiteral("&&"));
    QCOMPARE(h.key(7)->text(), QStringLiteral("1\n(!)"));
    QCOMPARE(h.lock(3)->text(), QStringLiteral("&&"));
    // A shifted 7 inside a string still shows its ampersand.
    h.form->setKeyCaption(8, QStringLiteral("<&>"));
    QCOMPARE(h.key(8)->text(), QStringLiteral("<&&>"));
    QCOMPARE(h.form->keyCaption(8), QStringLiteral("<&>"));
}

// Every caption the shipped tables can give a key or key-lock button fits it
// whole at the window's own font, drawn smaller where it must be, never cut:
// each label plain and shifted, "String", and the widest string captions the
// labels can make within five characters.
void TestMainWindow::captionsFitTheirButtons()
{
    Harness h;
    h.startWithDefaults();
    const KeyTables &t = h.ctx().tables;
    auto *key = qobject_cast<KeyButton *>(h.key(1));
    auto *lock = qobject_cast<KeyButton *>(h.lock(1));
    QVERIFY(key && lock);

    QStringList cut;
    qreal smallest = key->font().pointSizeF();
    auto check = [&](KeyButton *b) {
        const QFont f = b->captionFont();
        smallest = std::min(smallest, f.pointSizeF());
        if (!textFits(f, b->captionArea(), KeyButton::CaptionFlags, b->text()))
            cut << b->objectName() + QStringLiteral(": ") + b->text();
    };

    for (int i = 0; i < int(t.KeyLabelTable.size()); ++i) {
        for (qint16 attribute : {0, 2}) {
            KeyRecord r;
            r.MakeIndex = qint16(i);
            r.AttributeIndex = attribute;
            h.ctx().config.KeyTable[1] = r;
            h.ctx().config.KeyLockTable[1] = r;
            h.form->drawKeyCaptions();
            check(key);
            check(lock);
        }
    }

    // String captions: pieces of labels, a one-letter label typed under shift
    // as "<A>", joined; the three widest pieces of each length stand for the rest.
    const QFontMetrics metrics(key->font());
    std::map<int, std::vector<QString>> piecesByLength;
    for (const QString &label : t.KeyLabelTable) {
        for (const QString &piece : {label, underShiftForm(label)}) {
            if (!piece.isEmpty() && piece.size() <= 5)
                piecesByLength[int(piece.size())].push_back(piece);
        }
    }
    std::vector<QString> widest;
    for (auto &[length, pieces] : piecesByLength) {
        std::sort(pieces.begin(), pieces.end(), [&](const QString &a, const QString &b) {
            return metrics.horizontalAdvance(a) > metrics.horizontalAdvance(b);
        });
        pieces.erase(std::unique(pieces.begin(), pieces.end()), pieces.end());
        widest.insert(widest.end(), pieces.begin(), pieces.begin() + std::min<size_t>(3, pieces.size()));
    }
    QStringList strings{QStringLiteral("String")};
    std::function<void(const QString &)> join = [&](const QString &head) {
        for (const QString &piece : widest) {
            if (head.size() + piece.size() <= 5) {
                strings << head + piece;
                join(head + piece);
            }
        }
    };
    join(QString());
    for (const QString &caption : strings) {
        h.form->setKeyCaption(1, caption);
        check(key);
    }

    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral(" | "))));
    // Made smaller, still legible.
    QVERIFY2(smallest >= 7.0, qPrintable(QString::number(smallest)));
    // A caption that fits keeps the window's font.
    h.form->setKeyCaption(1, QStringLiteral("F1"));
    QCOMPARE(key->captionFont().pointSizeF(), key->font().pointSizeF());
    h.form->setKeyCaption(1, QStringLiteral("Shift(L)"));
    QVERIFY(key->captionFont().pointSizeF() < key->font().pointSizeF());
}

// The same record gives the same caption whether the window draws every key or
// an editor redraws what it closed on.
void TestMainWindow::editorsRedrawAsTheWindowDraws_data()
{
    QTest::addColumn<bool>("isString");
    QTest::addColumn<int>("make");
    QTest::addColumn<int>("attribute");
    QTest::addColumn<QList<int>>("codes");
    QTest::addColumn<QString>("keyCaption");
    QTest::addColumn<QString>("lockCaption");
    // Key 16 is labelled "1", 22 "7", 30 "q", 43..45 "a" "s" "d", 55 "Shift(L)", 106 "shift break".
    QTest::newRow("single") << false << 30 << 0 << QList<int>{} << "q" << "q";
    QTest::newRow("single under shift") << false << 16 << 2 << QList<int>{} << "!" << "!";
    QTest::newRow("lone ampersand") << false << 22 << 2 << QList<int>{} << "&&" << "&&";
    QTest::newRow("two lines") << false << 150 << 0 << QList<int>{} << "1\r(!)" << "1(!)";
    QTest::newRow("short string") << true << 0 << 0 << QList<int>{43, 44, 45} << "asd" << "NULL";
    QTest::newRow("long string") << true << 0 << 0 << QList<int>{55, 43, 106} << "String" << "NULL";
    QTest::newRow("string under the shift attribute") << true << 30 << 2 << QList<int>{16} << "!" << "Q";
    QTest::newRow("empty string") << true << 0 << 0 << QList<int>{} << "" << "NULL";
}

void TestMainWindow::editorsRedrawAsTheWindowDraws()
{
    QFETCH(bool, isString);
    QFETCH(int, make);
    QFETCH(int, attribute);
    QFETCH(QList<int>, codes);
    QFETCH(QString, keyCaption);
    QFETCH(QString, lockCaption);

    Harness h;
    h.startWithDefaults();
    AppContext &ctx = h.ctx();
    ctx.tables.KeyLabelTable[150] = QStringLiteral("1(!)");
    ctx.config = Configuration{};
    KeyRecord r;
    r.IsStringKey = isString;
    r.MakeIndex = qint16(make);
    r.AttributeIndex = qint16(attribute);
    r.Codes.fill(-1);
    for (int j = 0; j < codes.size(); ++j)
        r.Codes[j + 1] = qint16(codes[j]);
    ctx.config.KeyTable[7] = r;
    ctx.config.KeyLockTable[2] = r;

    h.form->drawKeyCaptions();
    QCOMPARE(h.form->keyCaption(7), keyCaption);
    QCOMPARE(h.form->keyLockCaption(2), lockCaption);

    // Each editor, left with Cancel, draws its buttons again.
    auto cancelled = [](QDialog &editor) { QTimer::singleShot(0, &editor, [&editor] { editor.reject(); }); };
    SingleKeyEditor single(ctx, *h.form, h.form.get());
    h.form->setKeyCaption(7, QStringLiteral("?"));
    cancelled(single);
    single.openFor(7);
    QCOMPARE(h.form->keyCaption(7), keyCaption);

    StringKeyEditor string(ctx, *h.form, h.form.get());
    h.form->setKeyCaption(7, QStringLiteral("?"));
    cancelled(string);
    string.openFor(7);
    QCOMPARE(h.form->keyCaption(7), isString ? keyCaption : QStringLiteral("?"));  // string keys only

    KeyLockEditor lock(ctx, *h.form, h.form.get());
    h.form->setKeyLockCaption(2, QStringLiteral("?"));
    lock.openFor(2);
    lock.reject();
    QCOMPARE(h.form->keyLockCaption(2), lockCaption);
    QVERIFY(h.prompter().messages.empty());
}

void TestMainWindow::hoverDescription()
{
    Harness h;
    h.startWithDefaults();
    KeyTables &t = h.ctx().tables;
    KeyRecord &single = h.ctx().config.KeyTable[1];  // "F1", no modifier
    KeyRecord &string = h.ctx().config.KeyTable[2];
    string.IsStringKey = true;
    string.Codes.fill(-1);
    string.Codes[1] = findLabelIndex(t, QStringLiteral("a"));
    string.Codes[2] = findLabelIndex(t, QStringLiteral("Shift(L)"));
    h.form->show();
    QVERIFY(QTest::qWaitForWindowExposed(h.form.get()));
    auto *text1 = h.child<QLineEdit>(QStringLiteral("Text1"));
    auto *rtb2 = h.child<QWidget>(QStringLiteral("rtb2"));

    QTest::mouseMove(h.key(2));
    QCOMPARE(text1->text(), QStringLiteral("a ShiftL{ "));
    QVERIFY(rtb2->isVisible());
    QVERIFY(h.form->isShiftHeld());  // the string leaves shift held
    QCOMPARE(h.form->hoveredKey(), 2);

    QTest::mouseMove(h.key(1));
    QCOMPARE(text1->text(), u'[' + t.KeyLabelTable[single.MakeIndex] + "](" +
                                t.AttributeNameTable[single.AttributeIndex] + u')');
    QVERIFY(!rtb2->isVisible());

    // Back over key 2 after key 1: rebuilt, and its "a" now typed under the held shift.
    QTest::mouseMove(h.key(2));
    QCOMPARE(text1->text(), QStringLiteral("<A> ShiftL{ "));
    // Over the same key again nothing is rebuilt.
    string.Codes[1] = findLabelIndex(t, QStringLiteral("b"));
    QTest::mouseMove(h.key(2), QPoint(5, 5));
    QCOMPARE(text1->text(), QStringLiteral("<A> ShiftL{ "));

    // A key-lock position is described whatever key was hovered, which it leaves alone.
    QTest::mouseMove(h.lock(1));
    QVERIFY(text1->text().startsWith(u'['));
    QCOMPARE(h.form->hoveredKey(), 2);

    // Over the window itself the description goes.
    QWidget *client = h.child<QWidget>(QStringLiteral("Form7Client"));
    QTest::mouseMove(client, QPoint(twipsToPixels(5000), twipsToPixels(3000)));
    QCOMPARE(text1->text(), QString());
    QCOMPARE(h.form->hoveredKey(), -1);
}

void TestMainWindow::readCommands_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("readsImage");
    QTest::newRow("ReadAll") << "ReadAll" << true;
    QTest::newRow("ReadFromDevice") << "ReadDevice" << true;
    QTest::newRow("ReadKB picture") << "Image2" << false;
}

void TestMainWindow::readCommands()
{
    QFETCH(QString, command);
    QFETCH(bool, readsImage);
    Harness h;
    h.startWithDefaults();
    KeyRecord held = h.ctx().config.KeyTable[4];
    held.MakeIndex = 16;  // "1"
    held.AttributeIndex = 2;
    Configuration memory = h.ctx().config;
    memory.KeyTable[4] = held;
    h.kb().loadConfiguration(memory);
    h.ctx().VersionKnown = true;  // read already: not asked again

    if (command.startsWith(u'I'))
        QTest::mouseClick(h.child<QWidget>(command), Qt::LeftButton);
    else
        h.trigger(command);

    const QStringList sent = h.kb().sentFrames();
    QCOMPARE(sent.size(), 44 + (readsImage ? 1 : 0));
    QVERIFY(!sent.contains(QStringLiteral("E5 56")));
    QCOMPARE(sent.last() == QStringLiteral("E7 63"), readsImage);
    QCOMPARE(h.key(4)->text(), QStringLiteral("!"));
}

void TestMainWindow::aboutBoxIsModeless()
{
    Harness h;
    h.startWithDefaults();
    h.form->show();
    h.ctx().FirmwareVersionText = QStringLiteral("V9.99");

    h.trigger(QStringLiteral("aboutFun"));

    auto *about = h.child<QDialog>(QStringLiteral("frmAbout"));
    QVERIFY(about->isVisible());
    QVERIFY(!about->isModal());
    QCOMPARE(about->findChild<QLabel *>(QStringLiteral("Label6"))->text(), QStringLiteral("V9.99"));
    QVERIFY(h.action(QStringLiteral("ReadAll"))->isEnabled());  // the main window goes on
}

// ---- Copy and paste ---------------------------------------------------------

void TestMainWindow::pasteWithNothingCopied()
{
    Harness h;
    h.startWithDefaults();
    h.ctx().config.KeyTable[5].MakeIndex = 126;  // an empty label: an empty caption
    h.form->drawKeyCaptions();
    const Configuration before = h.ctx().config;

    QTest::mouseClick(h.key(9), Qt::RightButton);
    QApplication::activePopupWidget()->close();
    h.trigger(QStringLiteral("PasteSetting"));
    // Copying a key without a caption leaves nothing to paste either.
    QTest::mouseClick(h.key(5), Qt::RightButton);
    QApplication::activePopupWidget()->close();
    h.trigger(QStringLiteral("CopySetting"));
    QTest::mouseClick(h.key(9), Qt::RightButton);
    QApplication::activePopupWidget()->close();
    h.trigger(QStringLiteral("PasteSetting"));

    QCOMPARE(h.prompter().messages.size(), size_t(2));
    for (const auto &m : h.prompter().messages) {
        QCOMPARE(m.text, QStringLiteral("No Data To Paste!"));
        QCOMPARE(m.icon, MessageIcon::Warning);
        QCOMPARE(m.buttons, MessageButtons::Ok);
    }
    QCOMPARE(h.ctx().config, before);
}

void TestMainWindow::copyAndPaste_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QString>("caption");
    QTest::newRow("single key") << "single" << 3 << 9 << "!";
    QTest::newRow("long string") << "string" << 3 << 9 << "String";
    QTest::newRow("two-line caption") << "two lines" << 3 << 9 << "1\n(!)";
    QTest::newRow("onto itself") << "string" << 3 << 3 << "String";
}

void TestMainWindow::copyAndPaste()
{
    QFETCH(QString, kind);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QString, caption);
    Harness h;
    h.startWithDefaults();
    KeyTables &t = h.ctx().tables;
    KeyRecord &source = h.ctx().config.KeyTable[from];
    source.Codes[0] = 77;  // travels along
    if (kind == u"single") {
        source.MakeIndex = 16;  // "1" under shift
        source.AttributeIndex = 2;
    } else if (kind == u"string") {
        source.IsStringKey = true;
        source.Codes.fill(-1);
        for (int j = 1; j <= 6; ++j)
            source.Codes[j] = findLabelIndex(t, QStringLiteral("x"));
    } else {
        t.KeyLabelTable[120] = QStringLiteral("1(!)");
        source.MakeIndex = 120;
    }
    source.DisplayText = QStringLiteral("shown on the key test");
    h.form->drawKeyCaptions();
    const KeyRecord copied = source;
    const qint16 targetNumber = h.ctx().config.KeyTable[to].KeyNumber;

    QTest::mouseClick(h.key(from), Qt::RightButton);
    QApplication::activePopupWidget()->close();
    h.trigger(QStringLiteral("CopySetting"));
    QTest::mouseClick(h.key(to), Qt::RightButton);
    QApplication::activePopupWidget()->close();
    h.trigger(QStringLiteral("PasteSetting"));

    KeyRecord expected = copied;
    expected.KeyNumber = targetNumber;
    QCOMPARE(h.ctx().config.KeyTable[to], expected);
    QCOMPARE(h.key(to)->text(), caption);
    QCOMPARE(h.key(to)->toolTip(), QString::number(to));
    // A paste that changed the key is offered for saving at the close.
    QCOMPARE(h.ctx().ConfigModified, from != to);
    QVERIFY(h.kb().transcript().empty());
    QVERIFY(h.prompter().messages.empty());
}

// ---- Settings files ---------------------------------------------------------

void TestMainWindow::saveAndLoadRoundTrip()
{
    Harness h;
    h.startWithDefaults();
    Configuration &config = h.ctx().config;
    config.KeyTable[5].IsStringKey = true;
    std::fill(config.KeyTable[5].Codes.begin() + 1, config.KeyTable[5].Codes.end(), qint16(-1));
    config.KeyTable[5].Codes[1] = 30;
    config.KeyTable[5].Codes[2] = 31;
    config.KeyTable[6].DisplayText = QStringLiteral("stale");
    config.KeyLockTable[5].DisplayText = QStringLiteral("position five");
    config.DeviceImage[7] = 7;
    config.DeviceImage[127] = 255;
    h.ctx().ConfigModified = true;
    const Configuration saved = config;
    const QString path = QDir(h.ctx().paths.settingsFolder).filePath(QStringLiteral("shop.txt"));

    h.files->answers = {path};
    h.trigger(QStringLiteral("writef"));

    QVERIFY(h.prompter().messages.empty());  // a new file: no overwrite question
    QVERIFY(h.ctx().SavedSinceEdit);
    QVERIFY(!h.ctx().ConfigModified);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll().count("\r\n"), 404);

    // Something else in memory, then the file again.
    config.KeyTable[5] = KeyRecord{};
    config.DeviceImage.fill(1);
    h.ctx().ConfigModified = true;
    h.ctx().SavedSinceEdit = false;
    h.files->answers = {path};
    h.prompter().answerNext(Answer::No);  // the changes go
    QTest::mouseClick(h.child<QWidget>(QStringLiteral("Img1")), Qt::LeftButton);

    QCOMPARE(h.prompter().texts(), QStringList{ReplaceQuestion});
    QVERIFY(!h.ctx().ConfigModified);
    QVERIFY(!h.ctx().SavedSinceEdit);  // a load leaves it
    QVERIFY(h.kb().transcript().empty());
    QCOMPARE(config.DeviceImage, saved.DeviceImage);
    for (int k = 1; k <= KeyCount; ++k) {
        KeyRecord expected = saved.KeyTable[k];
        expected.DisplayText = config.KeyTable[k].DisplayText;
        QCOMPARE(config.KeyTable[k], expected);
    }
    // Display texts are rebuilt from the captions, except for positions 5 and 6.
    QCOMPARE(config.KeyTable[5].DisplayText, QStringLiteral("qw"));
    QCOMPARE(config.KeyTable[6].DisplayText, h.key(6)->text());
    QCOMPARE(config.KeyLockTable[5].DisplayText, QStringLiteral("position five"));
    QCOMPARE(config.KeyLockTable[1].DisplayText, h.lock(1)->text());

    // Both dialogs are the one chooser, the second starting at the first's file.
    QCOMPARE(h.files->seen.size(), size_t(2));
    QCOMPARE(h.files->seen[0].mode, QFileDialog::AcceptSave);
    QCOMPARE(h.files->seen[1].mode, QFileDialog::AcceptOpen);
    QCOMPARE(h.files->seen[1].selected, path);
}

void TestMainWindow::overwriteQuestion_data()
{
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<bool>("written");
    QTest::newRow("Yes") << Answer::Yes << true;
    QTest::newRow("No") << Answer::No << false;
    QTest::newRow("Cancel") << Answer::Cancel << false;
}

void TestMainWindow::overwriteQuestion()
{
    QFETCH(Answer, answer);
    QFETCH(bool, written);
    Harness h;
    h.startWithDefaults();
    const QString path = QDir(h.ctx().paths.settingsFolder).filePath(QStringLiteral("existing"));
    {
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("kept\r\n");
    }
    h.ctx().ConfigModified = true;
    h.files->answers = {path};
    h.prompter().answerNext(answer);

    QCOMPARE(h.form->saveSettingsFile(QStringLiteral(" ")), written);

    QCOMPARE(h.prompter().messages.size(), size_t(1));
    const auto &m = h.prompter().messages[0];
    QCOMPARE(m.text, QStringLiteral("Want To Over Write This File?"));
    QCOMPARE(m.title, QStringLiteral("SaveFile"));
    QCOMPARE(m.icon, MessageIcon::Question);
    QCOMPARE(m.buttons, MessageButtons::YesNoCancel);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll() == "kept\r\n", !written);
    QCOMPARE(h.ctx().ConfigModified, !written);
    QCOMPARE(h.ctx().SavedSinceEdit, written);
}

void TestMainWindow::failedLoadChangesNothing_data()
{
    QTest::addColumn<QByteArray>("contents");  // null: no such file
    QTest::addColumn<QString>("where");
    const QByteArray good = settingsFileBytes(Configuration{});
    const QList<QByteArray> lines = good.split('\n');
    auto withLine = [&](int number, const QByteArray &text) {
        QList<QByteArray> l = lines;
        l[number - 1] = text + '\r';
        return l.join('\n');
    };
    QTest::newRow("no such file") << QByteArray() << "cannot be opened";
    QTest::newRow("ends early") << QByteArray(lines.mid(0, 300).join('\n') + '\n') << "line 301";
    QTest::newRow("codes doubly spaced")
        << withLine(11, "0  0 0 0 0 0 0 0 0 0 0 0 0 0 0 0") << "line 11";
    QTest::newRow("image byte too big") << withLine(300, " 300 ") << "line 300";
    QTest::newRow("not a boolean") << withLine(2, "Maybe") << "line 2";
    // Files of other kinds are named for what they are.
    QTest::newRow("a key layout") << fileBytes(QDir(dataDir()).filePath(QStringLiteral("default.txt")))
                                  << "is a key layout (default.txt's form";
    QTest::newRow("a JSON layout") << QByteArray("{\"format\": \"vx63-settings\", \"version\": 1}")
                                   << "is a JSON layout";
}

void TestMainWindow::failedLoadChangesNothing()
{
    QFETCH(QByteArray, contents);
    QFETCH(QString, where);
    Harness h;
    h.startWithDefaults();
    const QString path = QDir(h.ctx().paths.settingsFolder).filePath(QStringLiteral("broken.txt"));
    if (!contents.isNull()) {
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(contents);
    }
    h.ctx().ConfigModified = true;
    const Configuration before = h.ctx().config;
    const QString caption = h.key(1)->text();

    h.files->answers = {path};
    h.prompter().answerNext(Answer::No);  // discard the changes: the file is to replace them
    h.trigger(QStringLiteral("ReadF"));

    QCOMPARE(h.prompter().messages.size(), size_t(2));
    QCOMPARE(h.prompter().messages[0].text, ReplaceQuestion);
    const auto &m = h.prompter().messages[1];
    QCOMPARE(m.icon, MessageIcon::Error);
    QVERIFY2(m.text.contains(QDir::toNativeSeparators(path)) && m.text.contains(where), qPrintable(m.text));
    QCOMPARE(h.ctx().config, before);
    QVERIFY(h.ctx().ConfigModified);
    QCOMPARE(h.key(1)->text(), caption);
}

// A volume over 128, which no window makes, is taken as the file holds it and
// told in the words every other place uses.
void TestMainWindow::loudFileIsLoadedAndTold()
{
    Harness h;
    h.startWithDefaults();
    Configuration c = h.ctx().config;
    c.DeviceImage[BuzzerVolumeImageByte] = 200;
    const QString path = QDir(h.ctx().paths.settingsFolder).filePath(QStringLiteral("loud.txt"));
    writeSettingsFile(path, c);
    h.files->answers = {path};
    h.trigger(QStringLiteral("ReadF"));
    QCOMPARE(h.prompter().texts(),
             QStringList{QStringLiteral("The settings file was loaded, but it holds a volume the keyboard does not "
                                        "take:\rthe buzzer volume is 200, and volumes run from 0 to 128.")});
    QCOMPARE(h.ctx().config.DeviceImage[BuzzerVolumeImageByte], quint8(200));
}

// A save that fails tells the user which file and why, leaves the earlier
// file byte for byte and the flags as they were.
void TestMainWindow::failedSaveIsReported_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("reason");
    QTest::newRow("folder missing") << "missing" << missingFolderText();
    QTest::newRow("/dev/full") << "/dev/full" << diskFullText();
    QTest::newRow("full disk") << "full" << diskFullText();
}

void TestMainWindow::failedSaveIsReported()
{
    QFETCH(QString, target);
    QFETCH(QString, reason);
    Harness h;
    h.startWithDefaults();
    FullFolder full;
    QString path = target;
    QByteArray before;
    if (target == QLatin1String("missing")) {
        path = QDir(h.ctx().paths.settingsFolder).filePath(QStringLiteral("no such folder/shop.txt"));
    } else if (target == QLatin1String("full")) {
        if (!full.isValid())
            QSKIP(NoFullFolder);
        path = full.filePath(QStringLiteral("shop.txt"));
        writeSettingsFile(path, Configuration{});
        before = fileBytes(path);
        full.fill();
    } else if (!QFileInfo::exists(path)) {
        QSKIP("no /dev/full on this system");
    }
    const bool exists = QFileInfo::exists(path);
    if (exists)
        h.prompter().answerNext(Answer::Yes);  // over write it
    h.ctx().ConfigModified = true;
    h.files->answers = {path};

    QVERIFY(!h.form->saveSettingsFile(QStringLiteral(" ")));

    QCOMPARE(h.prompter().messages.size(), size_t(exists ? 2 : 1));
    const auto &m = h.prompter().messages.back();
    QCOMPARE(m.icon, MessageIcon::Error);
    QVERIFY2(m.text.contains(QDir::toNativeSeparators(path)) && m.text.contains(reason), qPrintable(m.text));
    QVERIFY(h.ctx().ConfigModified);
    QVERIFY(!h.ctx().SavedSinceEdit);
    if (target == QLatin1String("full")) {
        QCOMPARE(fileBytes(path), before);
        QCOMPARE(full.entries(), QStringList{QStringLiteral("shop.txt")});
    }
}

// Programming writes the default settings file; when it cannot, the user is
// told which file and why, the earlier one stays, and the flags are kept.
void TestMainWindow::failedDefaultSettingsFileIsReported()
{
    Harness h;
    h.startWithDefaults();
    FullFolder full;
    if (!full.isValid())
        QSKIP(NoFullFolder);
    const QString mirel = full.filePath(QStringLiteral("Mirel"));
    writeSettingsFile(mirel, Configuration{});
    const QByteArray before = fileBytes(mirel);
    full.fill();
    h.ctx().paths.settingsFolder = full.path();
    h.ctx().ConfigModified = true;

    h.trigger(QStringLiteral("ProgramAll"));

    // Told once, among whatever else programming says.
    int told = 0;
    for (const auto &m : h.prompter().messages) {
        if (!m.text.contains(QDir::toNativeSeparators(mirel)))
            continue;
        ++told;
        QCOMPARE(m.icon, MessageIcon::Error);
        QVERIFY2(m.text.contains(diskFullText()), qPrintable(m.text));
    }
    QCOMPARE(told, 1);
    QCOMPARE(fileBytes(mirel), before);
    QVERIFY(h.ctx().ConfigModified);
    QVERIFY(!h.ctx().SavedSinceEdit);
}

// ---- Programming ------------------------------------------------------------

void TestMainWindow::programming_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("settingsToo");
    QTest::newRow("ProgramAll") << "ProgramAll" << "Programming Settings" << true;
    QTest::newRow("Prog KB picture") << "Image3" << "Programming KB" << false;
}

void TestMainWindow::programming()
{
    QFETCH(QString, command);
    QFETCH(QString, caption);
    QFETCH(bool, settingsToo);
    Harness h;
    h.startWithDefaults();
    Configuration &config = h.ctx().config;
    config.KeyLockTable[6].MakeIndex = 2;  // positions 5 and 6 go too
    auto &image = config.DeviceImage;
    image[49] = 0x15;  // tracks 1 and 3, CA driver id
    image[50] = 'A', image[51] = 'B', image[52] = 'C';
    image[111] = 0x0D;
    image[60] = 0x11, image[61] = 0x22;
    h.ctx().ImageKnown = true;  // as if read back
    h.ctx().ConfigModified = true;
    const QString mirel = QDir(h.ctx().paths.settingsFolder).filePath(QStringLiteral("Mirel"));

    if (command.startsWith(u'I'))
        QTest::mouseClick(h.child<QWidget>(command), Qt::LeftButton);
    else
        h.trigger(command);

    QStringList expected = keyFrames(h.ctx().tables, config);
    if (settingsToo) {
        for (const char *f : {"E7 2E 41 42 43", "E7 2F 00 00 00", "E7 43 00 00 00 00 00 00", "E7 46 00 00 00 00 00 00",
                              "E7 44 00 00 00 00 00 00", "E7 47 00 00 00 00 00 00", "E7 45 00 00 00 00 00 00",
                              "E7 48 0D 00 00 00 00 00", "E7 40 31 E6", "E7 41 30 E6", "E7 42 31 E6", "E7 73 31 E6",
                              "E5 42 22", "E5 44 11"})
            expected << trimmed(QLatin1String(f));
    }
    QCOMPARE(h.kb().sentFrames(), expected);
    QVERIFY(h.prompter().messages.empty());  // no confirmations while everything goes
    QCOMPARE(h.prompter().waitingEvents, (QStringList{"show: " + caption, "close"}));
    QCOMPARE(h.prompter().waitingCaption(), QStringLiteral("Reading the Settings"));
    QVERIFY(!h.prompter().waits.empty());
    QCOMPARE(h.prompter().waits[0], 100);

    // The default settings file holds what was sent; the configuration counts as saved.
    QCOMPARE(readSettingsFile(mirel).KeyLockTable[6].MakeIndex, qint16(2));
    QVERIFY(h.ctx().SavedSinceEdit);
    QVERIFY(!h.ctx().ConfigModified);
    QVERIFY(!h.ctx().ProgramAllRunning);
    auto *progress = h.child<QProgressBar>(QStringLiteral("ProgressBar1"));
    QVERIFY(progress->isHidden());
    QCOMPARE(progress->value(), 0);
}

void TestMainWindow::modeCommandEndsTheKeyTestFirst_data()
{
    QTest::addColumn<QString>("command");  // a card reader button, or a main window action
    QTest::addColumn<QString>("first");    // how the command's first and last frames start
    QTest::addColumn<QString>("last");
    QTest::newRow("Read Setting") << "Command3" << "E5 45 31 31" << "E7 63";
    QTest::newRow("Default Settings") << "ComDefault" << "E7 60" << "E7 63";
    QTest::newRow("ReadAll") << "ReadAll" << "E5 4B" << "E7 63";
    QTest::newRow("ProgramAll") << "ProgramAll" << "EA" << "E5 44";
}

// A command that changes the keyboard's mode, started while a key test runs,
// ends the test as "Stop Test" does: the test window closes and the mode-end
// frames go out before the command's own, and nothing of the test after them.
void TestMainWindow::modeCommandEndsTheKeyTestFirst()
{
    QFETCH(QString, command);
    QFETCH(QString, first);
    QFETCH(QString, last);
    Harness h;
    h.startWithDefaults();
    h.ctx().ImageKnown = true;  // "ProgramAll" sends the settings too
    SettingsWindows settings(h.ctx(), [] { QFAIL("the program must not end"); });
    CardReaderWindow &msr = settings.msr(h.form.get());
    msr.show();

    int ticks = 0;
    bool clicked = false, inTestMode = false, testWindowClosed = false;
    QTimer user;
    user.setInterval(0);
    connect(&user, &QTimer::timeout, this, [&] {
        auto *testWindow = h.form->findChild<KeyTestWindow *>(QStringLiteral("FrmKeymap"));
        if (++ticks > 200 && testWindow)
            testWindow->close();  // a test that went on still ends
        if (clicked || !testWindow || !testWindow->isVisible() || ticks < 3)
            return;
        clicked = true;
        inTestMode = h.kb().inKeyTestMode();
        if (auto *button = msr.findChild<QPushButton *>(command))
            button->click();
        else
            h.trigger(command);
        testWindowClosed = !testWindow->isVisible() && !testWindow->KeyTestRunning;
    });
    user.start();
    h.kb().clearTranscript();
    runKeyTest(h.ctx(), h.form.get(), [&] { h.form->drawKeyCaptions(); });

    QVERIFY(inTestMode);
    QVERIFY(testWindowClosed);
    QVERIFY(!h.kb().inKeyTestMode());
    const QStringList sent = h.kb().sentFrames();
    const qsizetype lastPoll = sent.lastIndexOf(QStringLiteral("E5 4D"));
    QVERIFY(lastPoll > 0);
    QVERIFY2(sent.size() > lastPoll + 4, qPrintable(sent.join(u'|')));
    QCOMPARE(sent.mid(lastPoll + 1, 3), (QStringList{"E5 45 33 31", "E5 45 31 31", "E5 45 32 31"}));
    QVERIFY2(sent[lastPoll + 4].startsWith(first), qPrintable(sent[lastPoll + 4]));
    QVERIFY2(sent.last().startsWith(last), qPrintable(sent.last()));
    QVERIFY(!sent.mid(lastPoll + 4).contains(QStringLiteral("E5 45 31 32")));
    QVERIFY(h.prompter().messages.empty());
}

void TestMainWindow::programAllUsesCardReaderWindow()
{
    Harness h;
    h.startWithDefaults();
    FakeMsrWindow msr(h.kb());
    MainWindowLinks links;
    links.msrWindow = [&](QWidget *) -> MsrWindowAccess & { return msr; };
    h.form->connectWindows(links);
    auto &image = h.ctx().config.DeviceImage;
    image[49] = 0x03, image[2] = 0x84, image[70] = 0x01, image[61] = 0x40, image[60] = 0x41;
    h.ctx().ImageKnown = true;

    h.trigger(QStringLiteral("ProgramAll"));

    // After the 46 key frames and 8 amble frames, before the two volumes.
    QCOMPARE(msr.calls, (QStringList{"Def_Track 3 132 1 @54", "Check1Set @54", "Check2Set @54", "Check3Set @54",
                                     "Check4Set @54"}));
    const QStringList sent = h.kb().sentFrames();
    QCOMPARE(sent.size(), 56);
    QCOMPARE(sent.mid(54), (QStringList{"E5 42 40", "E5 44 41"}));

    // A loaded file refreshes the window; the end of the program closes it.
    const QString path = QDir(h.ctx().paths.settingsFolder).filePath(QStringLiteral("Mirel"));
    h.files->answers = {path};
    h.trigger(QStringLiteral("ReadF"));
    QVERIFY(h.form->close());
    QCOMPARE(msr.calls.mid(5), (QStringList{"MsrDataSet @56", "close @56"}));
}

void TestMainWindow::closeRefusedWhileProgramming()
{
    Harness h;
    h.startWithDefaults();
    h.form->show();
    QSignalSpy ended(h.form.get(), &MainWindow::programEnded);
    const Report key20 = frameBytes("EA " + hex(codeByte(h.ctx().tables.MatrixCodeTable, 20)));
    struct During {
        bool closed = true, keysEnabled = true, fileEnabled = true, exitEnabled = true, readEnabled = false;
        int progress = -1;
    } during;
    h.kb().setReplyRule([&](const Report &frame) {
        if (frame[0] == key20[0] && frame[1] == key20[1] && during.progress < 0) {
            // The user tries to leave in the middle (a message box would let this happen).
            during.closed = h.form->close();
            during.keysEnabled = h.key(1)->isEnabled() || h.lock(1)->isEnabled();
            during.fileEnabled = h.action(QStringLiteral("filef"))->isEnabled();
            during.exitEnabled = h.action(QStringLiteral("exitme"))->isEnabled();
            during.readEnabled = h.action(QStringLiteral("ReadAll"))->isEnabled();
            during.progress = h.child<QProgressBar>(QStringLiteral("ProgressBar1"))->value();
        }
        return SimulatedKeyboard::Reply::Normal;
    });

    h.trigger(QStringLiteral("ProgramAll"));

    QVERIFY(!during.closed);
    QVERIFY(h.form->isVisible());
    QCOMPARE(ended.count(), 0);
    QVERIFY(!during.keysEnabled);
    QVERIFY(!during.fileEnabled);
    QVERIFY(!during.exitEnabled);
    QVERIFY(during.readEnabled);  // not among the locked entries
    QCOMPARE(during.progress, 19);
    // Unlocked again, but what was off before stays off.
    QVERIFY(h.key(1)->isEnabled() && h.lock(4)->isEnabled());
    QVERIFY(h.action(QStringLiteral("filef"))->isEnabled());
    QVERIFY(h.action(QStringLiteral("exitme"))->isEnabled());
    QVERIFY(!h.action(QStringLiteral("TestKey"))->isEnabled());
    QVERIFY(h.kb().isOpen());
}

// Clicks given while the keyboard is programmed wait in the queue (the device
// calls block); they must be dropped, not run once the controls are back.
void TestMainWindow::clicksQueuedWhileProgrammingAreDropped()
{
    Harness h;
    h.startWithDefaults();
    h.ctx().ImageKnown = true;
    h.form->show();
    QVERIFY(QTest::qWaitForWindowExposed(h.form.get()));
    QSignalSpy ended(h.form.get(), &MainWindow::programEnded);
    auto *bar = h.form->findChild<QMenuBar *>();
    QVERIFY(bar);
    // A click as the window system queues it: press and release, delivered
    // when the program next handles events.
    auto queueClick = [bar](QAction *a) {
        const QPointF at = bar->actionGeometry(a).center();
        for (QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QCoreApplication::postEvent(bar, new QMouseEvent(t, at, bar->mapToGlobal(at), Qt::LeftButton,
                                                             t == QEvent::MouseButtonPress ? Qt::LeftButton
                                                                                           : Qt::NoButton,
                                                             Qt::NoModifier));
        }
    };
    // The "Prog KB" picture is not among the greyed controls, but a click on
    // it queued during the run is no more meant than the others.
    auto queuePictureClick = [&h] {
        QWidget *picture = h.child<QWidget>(QStringLiteral("Image3"));
        const QPointF at = QRectF(picture->rect()).center();
        for (QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QCoreApplication::postEvent(picture, new QMouseEvent(t, at, picture->mapToGlobal(at), Qt::LeftButton,
                                                                 t == QEvent::MouseButtonPress ? Qt::LeftButton
                                                                                               : Qt::NoButton,
                                                                 Qt::NoModifier));
        }
    };
    int frames = 0;
    h.kb().setReplyRule([&](const Report &) {
        if (++frames == 20) {  // key 20, the controls greyed
            queueClick(h.action(QStringLiteral("ProgramAll")));
            queueClick(h.action(QStringLiteral("exitme")));
            queuePictureClick();
        }
        return SimulatedKeyboard::Reply::Normal;
    });

    h.trigger(QStringLiteral("ProgramAll"));
    QCoreApplication::processEvents();
    QTest::qWait(20);

    QCOMPARE(h.kb().sentFrames().size(), 60);  // one run, no second
    QVERIFY(h.form->isVisible());
    QCOMPARE(ended.count(), 0);

    // The same queued clicks on live controls do run: the test's clicks are real.
    queueClick(h.action(QStringLiteral("ProgramAll")));
    QTRY_COMPARE(h.kb().sentFrames().size(), 120);
    queuePictureClick();
    QTRY_COMPARE(h.kb().sentFrames().size(), 166);
    queueClick(h.action(QStringLiteral("exitme")));
    QTRY_COMPARE(ended.count(), 1);
}

// A message queued during the run (a trace that could not be written) opens
// while the queued clicks are dropped: its box still takes the user's keys.
void TestMainWindow::messageBoxQueuedWhileProgrammingCanBeAnswered()
{
    Harness h;
    h.startWithDefaults();
    h.ctx().ImageKnown = true;
    h.form->show();
    QVERIFY(QTest::qWaitForWindowExposed(h.form.get()));
    int frames = 0, answer = -1;
    h.kb().setReplyRule([&](const Report &) {
        if (++frames == 59) {  // the last frames: no wait after them handles events
            QMetaObject::invokeMethod(
                h.form.get(),
                [&] {
                    QMessageBox box(QMessageBox::Warning, QStringLiteral("VX63"), QStringLiteral("trace"),
                                    QMessageBox::Ok, h.form.get());
                    QTimer::singleShot(50, &box, [&box] { QTest::keyClick(&box, Qt::Key_Escape); });
                    QTimer::singleShot(3000, &box, [&box] { box.done(99); });  // the key never came through
                    answer = box.exec();
                },
                Qt::QueuedConnection);
        }
        return SimulatedKeyboard::Reply::Normal;
    });

    h.trigger(QStringLiteral("ProgramAll"));
    QTRY_VERIFY(answer != -1);
    QCOMPARE(answer, int(QMessageBox::Ok));
    QCOMPARE(h.kb().sentFrames().size(), 60);
}

// An attached keyboard that stops answering: each command waits about a
// second for its answer, and the third unanswered one in a row ends the task
// with one message.
void TestMainWindow::silentKeyboardStopsWithOneMessage_data()
{
    QTest::addColumn<QString>("command");  // "start": the read-back at start, answered Yes
    QTest::addColumn<int>("frames");       // written, start frames included
    QTest::newRow("read-back at start") << "start" << 3 + 3;
    QTest::newRow("ReadAll") << "ReadAll" << 3;
    QTest::newRow("ProgramAll") << "ProgramAll" << 3;
    QTest::newRow("Prog KB picture") << "Image3" << 3;
}

void TestMainWindow::silentKeyboardStopsWithOneMessage()
{
    QFETCH(QString, command);
    QFETCH(int, frames);
    Harness h;
    if (command != QLatin1String("start"))
        h.startWithDefaults();
    h.ctx().ConfigModified = true;
    const bool modifiedBefore = h.ctx().ConfigModified;
    h.kb().silenceAll();
    h.kb().setEmptyReadWait(1000);
    if (command == QLatin1String("ReadAll"))
        h.prompter().answerNext(Answer::No);  // the changes may go
    QElapsedTimer clock;
    clock.start();

    if (command == QLatin1String("start"))
        QCOMPARE(h.form->start(), StartResult::MainWindow);  // the question answered Yes
    else if (command.startsWith(u'I'))
        QTest::mouseClick(h.child<QWidget>(command), Qt::LeftButton);
    else
        h.trigger(command);

    QVERIFY2(clock.elapsed() < 5000, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(h.kb().sentFrames().size(), frames);
    QStringList expected{KeyboardStoppedAnsweringText};
    if (command == QLatin1String("start"))
        expected.prepend(QStringLiteral("Read Back Device Settings From Keyboard?"));
    if (command == QLatin1String("ReadAll"))
        expected.prepend(ReplaceQuestion);
    QCOMPARE(h.prompter().texts(), expected);
    // Nothing was programmed: the default settings file is not written, the
    // changes still count as unsaved, and the window is unlocked.
    QVERIFY(!QFile::exists(QDir(h.ctx().paths.settingsFolder).filePath(QStringLiteral("Mirel"))));
    QCOMPARE(h.ctx().ConfigModified, modifiedBefore);
    QVERIFY(h.action(QStringLiteral("ProgramAll"))->isEnabled() && h.key(1)->isEnabled());
}

// What the program never knew is not sent as if it were real: key-lock
// positions 5 and 6 after a read-back, the settings image after a start
// without one. One message says what was left out; a settings file, or a
// read-back for the image, makes them known.
void TestMainWindow::programmingLeavesOutWhatItNeverKnew_data()
{
    QTest::addColumn<Answer>("startAnswer");
    QTest::addColumn<int>("frames");
    QTest::addColumn<QString>("says");
    QTest::newRow("read back at start") << Answer::Yes << 40 + 4 + 14 << "Key-lock positions 5 and 6 were not sent";
    QTest::newRow("defaults at start") << Answer::No << 40 + 6 << "card reader settings, preambles";
}

void TestMainWindow::programmingLeavesOutWhatItNeverKnew()
{
    QFETCH(Answer, startAnswer);
    QFETCH(int, frames);
    QFETCH(QString, says);
    Harness h;
    // A keyboard with its own positions 5 and 6 and its own card reader settings.
    Configuration held = defaultConfiguration(h.ctx().paths);
    held.KeyLockTable[5].MakeIndex = 43;
    held.KeyLockTable[6].MakeIndex = 60;
    held.DeviceImage = SimulatedKeyboard::defaultImage();
    held.DeviceImage[50] = '$';
    h.kb().loadConfiguration(held);
    h.prompter().answerNext(startAnswer);
    QCOMPARE(h.form->start(), StartResult::MainWindow);
    h.prompter().messages.clear();
    h.kb().clearTranscript();

    h.trigger(QStringLiteral("ProgramAll"));

    const QStringList sent = h.kb().sentFrames();
    QCOMPARE(sent.size(), frames);
    QStringList keys = keyFrames(h.ctx().tables, h.ctx().config);
    if (startAnswer == Answer::Yes)
        keys = keys.mid(0, 44);  // without EB 05 and EB 06
    QCOMPARE(sent.mid(0, keys.size()), keys);
    QCOMPARE(h.prompter().messages.size(), size_t(1));
    QVERIFY2(h.prompter().messages[0].text.contains(says), qPrintable(h.prompter().messages[0].text));
    QCOMPARE(h.prompter().messages[0].icon, MessageIcon::Information);
    if (startAnswer == Answer::Yes) {
        // The keyboard keeps its own positions 5 and 6.
        QCOMPARE(h.kb().lockPosition(5).make, quint8(0x1C));
        QCOMPARE(h.kb().lockPosition(6).make, quint8(0x32));
    } else {
        // It keeps its own card reader settings and volumes.
        QCOMPARE(h.kb().image(), held.DeviceImage);
    }

    // A settings file gives everything: all of it goes, and nothing is said.
    Configuration file = defaultConfiguration(h.ctx().paths);
    file.KeyLockTable[5].MakeIndex = 31;  // 1D
    file.DeviceImage[61] = 7;
    const QString path = QDir(h.ctx().paths.settingsFolder).filePath(QStringLiteral("shop.txt"));
    writeSettingsFile(path, file);
    h.files->answers = {path};
    h.trigger(QStringLiteral("ReadF"));
    h.prompter().messages.clear();
    h.kb().clearTranscript();
    h.trigger(QStringLiteral("ProgramAll"));
    QCOMPARE(h.kb().sentFrames().size(), 40 + 6 + 14);
    QVERIFY(h.prompter().messages.empty());
    QCOMPARE(h.kb().lockPosition(5).make, quint8(0x1D));
    QCOMPARE(h.kb().image()[61], quint8(7));
}

// ---- Closing ----------------------------------------------------------------

void TestMainWindow::closeAsksToSave_data()
{
    QTest::addColumn<bool>("modified");
    QTest::addColumn<bool>("saved");
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<QString>("saveTo");  // what the save dialog answers
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("closes");
    QTest::newRow("changed, answered No") << true << false << Answer::No << "" << true << true;
    QTest::newRow("changed, saved to a file") << true << false << Answer::Yes << "saved.txt" << true << true;
    QTest::newRow("changed, save cancelled") << true << false << Answer::Yes << "" << true << false;
    QTest::newRow("changed, the question cancelled") << true << false << Answer::Cancel << "" << true << false;
    QTest::newRow("changed, save failed") << true << false << Answer::Yes << "no/such/folder.txt" << true << false;
    QTest::newRow("changed and saved since") << true << true << Answer::Yes << "" << false << true;
    QTest::newRow("not changed") << false << false << Answer::Yes << "" << false << true;
}

void TestMainWindow::closeAsksToSave()
{
    QFETCH(bool, modified);
    QFETCH(bool, saved);
    QFETCH(Answer, answer);
    QFETCH(QString, saveTo);
    QFETCH(bool, asked);
    QFETCH(bool, closes);
    Harness h;
    h.startWithDefaults();
    h.form->show();
    QSignalSpy ended(h.form.get(), &MainWindow::programEnded);
    h.ctx().ConfigModified = modified;
    h.ctx().SavedSinceEdit = saved;
    h.prompter().answerNext(answer);
    if (!saveTo.isEmpty())
        h.files->answers = {QDir(h.ctx().paths.settingsFolder).filePath(saveTo)};

    h.trigger(QStringLiteral("exitme"));

    const bool question = !h.prompter().messages.empty() &&
                          h.prompter().messages[0].text == QStringLiteral("Want to save setting to file?");
    QCOMPARE(question, asked);
    if (asked) {
        QCOMPARE(h.prompter().messages[0].icon, MessageIcon::Question);
        QCOMPARE(h.prompter().messages[0].buttons, MessageButtons::YesNoEscapeCancels);
        QCOMPARE(h.prompter().messages[0].title, ApplicationTitle);
    }
    QCOMPARE(h.form->isVisible(), !closes);
    QCOMPARE(ended.count(), closes ? 1 : 0);
    QCOMPARE(h.kb().isOpen(), !closes);
    if (answer == Answer::Yes && closes && asked)
        QVERIFY(QFile::exists(QDir(h.ctx().paths.settingsFolder).filePath(saveTo)));
}

// Every question the program asks, answered by Escape in the real box: the
// work stays, whatever buttons the box shows.
void TestMainWindow::escapeNeverDiscards_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QStringList>("asked");
    const QString readBack = QStringLiteral("Read Back Device Settings From Keyboard?");
    QTest::newRow("read back at the start: nothing read over the defaults") << "start" << QStringList{readBack};
    QTest::newRow("the simulated keyboard offered: declined, the start goes on")
        << "start without a keyboard"
        << QStringList{QStringLiteral("Can't Find H27 VX63 keyboard \n\nNo VX63 keyboard is attached to this computer: "
                                      "connect it by USB, then start the program again."),
                       QStringLiteral("Try the program with the simulated keyboard instead? It answers as a VX63 "
                                      "keyboard does, so every window can be tried; nothing reaches a real keyboard."),
                       readBack};
    QTest::newRow("closing: the window and the edit stay")
        << "exitme" << QStringList{readBack, QStringLiteral("Want to save setting to file?")};
    QTest::newRow("closing by the Exit picture") << "img5"
                                                 << QStringList{readBack, QStringLiteral("Want to save setting to file?")};
    QTest::newRow("replacing unsaved changes: nothing read over them")
        << "ReadAll" << QStringList{readBack, QString(ReplaceQuestion).replace(u'\r', u'\n')};
    QTest::newRow("replacing unsaved changes by a file: none loaded")
        << "ReadF" << QStringList{readBack, QString(ReplaceQuestion).replace(u'\r', u'\n')};
    QTest::newRow("over-writing a file: the file stays, the changes stay unsaved")
        << "writef" << QStringList{readBack, QStringLiteral("Want To Over Write This File?")};
}

void TestMainWindow::escapeNeverDiscards()
{
    QFETCH(QString, command);
    QFETCH(QStringList, asked);
    BoxHarness h;
    EscapeEveryBox escape;
    if (command == u"start without a keyboard") {
        h.f.keyboard->unplug();
        h.form->setSimulatedOffer(true);
    }

    const StartResult started = h.form->start();

    QCOMPARE(started, StartResult::MainWindow);
    if (command.startsWith(u"start")) {
        QCOMPARE(escape.texts, asked);
        QVERIFY(h.f.keyboard->sentFrames().filter(QRegularExpression(QStringLiteral("^E5 4B"))).isEmpty());
        QCOMPARE(h.ctx.config, defaultConfiguration(h.ctx.paths));
        return;
    }
    h.form->show();
    QVERIFY(QTest::qWaitForWindowExposed(h.form.get()));
    QSignalSpy ended(h.form.get(), &MainWindow::programEnded);
    // An edit as the single key editor leaves it: key 3 changed, not saved.
    KeyRecord edited = h.ctx.config.KeyTable[3];
    edited.MakeIndex = edited.MakeIndex == 20 ? 21 : 20;
    h.ctx.config.KeyTable[3] = edited;
    h.ctx.ConfigModified = true;
    const QString existing = QDir(h.ctx.paths.settingsFolder).filePath(QStringLiteral("existing.txt"));
    {
        QFile old(existing);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("kept\r\n");
    }
    h.files->answers = {existing};
    h.f.keyboard->clearTranscript();

    if (command == u"img5")
        QTest::mouseClick(h.form->findChild<QWidget *>(command), Qt::LeftButton);
    else
        h.form->findChild<QAction *>(command)->trigger();

    QCOMPARE(escape.texts, asked);
    QVERIFY(h.form->isVisible());
    QCOMPARE(ended.count(), 0);
    QVERIFY(h.f.keyboard->isOpen());
    QCOMPARE(h.ctx.config.KeyTable[3], edited);
    QVERIFY(h.ctx.ConfigModified && !h.ctx.SavedSinceEdit);
    QCOMPARE(fileBytes(existing), QByteArray("kept\r\n"));
    QCOMPARE(h.f.keyboard->sentFrames(), QStringList{});  // nothing read over the edit
}

void TestMainWindow::closeSteps_data()
{
    QTest::addColumn<quint16>("vendor");
    QTest::addColumn<quint16>("product");
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("fullSteps");
    QTest::newRow("full keyboard, Exit menu") << quint16(0x076C) << quint16(0x0102) << "exitme" << true;
    QTest::newRow("full keyboard, Exit picture") << quint16(0x076C) << quint16(0x0102) << "img5" << true;
    QTest::newRow("early identity, Exit menu") << quint16(0x1900) << quint16(0x2000) << "exitme" << false;
    QTest::newRow("early identity, Exit picture") << quint16(0x1900) << quint16(0x2000) << "img5" << false;
}

void TestMainWindow::closeSteps()
{
    QFETCH(quint16, vendor);
    QFETCH(quint16, product);
    QFETCH(QString, how);
    QFETCH(bool, fullSteps);
    Harness h;
    h.kb().setIdentity(vendor, product);
    QCOMPARE(h.startWithDefaults(), StartResult::MainWindow);
    h.form->show();
    QSignalSpy ended(h.form.get(), &MainWindow::programEnded);
    h.ctx().BeepRunning = true;
    h.ctx().ConfigModified = true;  // asked about even without the full keyboard
    h.prompter().answerNext(Answer::No);

    if (how == u"img5")
        QTest::mouseClick(h.child<QWidget>(how), Qt::LeftButton);
    else
        h.trigger(how);

    QVERIFY(!h.form->isVisible());
    QCOMPARE(h.prompter().texts(), QStringList{"Want to save setting to file?"});
    // The beep is stopped once: by the picture always, by the close steps for the full keyboard.
    const bool beepStopped = fullSteps || how == u"img5";
    QCOMPARE(h.kb().sentFrames(), beepStopped ? QStringList{"F3 7F F3 28"} : QStringList{});
    QCOMPARE(h.ctx().BeepRunning, !beepStopped);
    QCOMPARE(h.kb().isOpen(), !fullSteps);
    QCOMPARE(ended.count(), fullSteps ? 1 : 0);
}

// The real dialog, answered by typing a name while its completion list is open
// and pressing Enter: nothing of the dialog stays behind over the main window,
// and the next use starts at the file chosen.
void TestMainWindow::fileDialogEndsWithEachUse()
{
    Harness h;
    h.startWithDefaults();
    h.form->setFileChooser(std::make_unique<FileChooser>(h.form.get()));
    h.form->show();
    QVERIFY(QTest::qWaitForWindowExposed(h.form.get()));
    const QString folder = h.ctx().paths.settingsFolder;
    QVERIFY(QFile(QDir(folder).filePath(QStringLiteral("shop.txt.old"))).open(QIODevice::WriteOnly));
    const QString path = QDir(folder).filePath(QStringLiteral("shop.txt"));

    auto visiblePopups = [] {
        int n = 0;
        for (QWidget *w : QApplication::topLevelWidgets())
            n += w->isVisible() && w->windowType() == Qt::Popup && qobject_cast<QAbstractItemView *>(w);
        return n;
    };
    bool completionShown = false;
    QString startedAt;
    auto typeAndEnter = [&](const QString &typed) {
        QTimer::singleShot(0, h.form.get(), [&, typed] {
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            startedAt = dialog->selectedFiles().value(0);
            auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            QVERIFY(name);
            name->clear();
            QTest::keyClicks(name, typed);
            completionShown = QTest::qWaitFor([&] { return visiblePopups() > 0; }, 3000);
            // Enter until the dialog takes the name: the first may only close the list.
            for (int i = 0; i < 2 && dialog->isVisible(); ++i)
                QTest::keyClick(name, Qt::Key_Return);
            if (dialog->isVisible())
                dialog->reject();
        });
    };

    typeAndEnter(path);
    h.trigger(QStringLiteral("writef"));
    QVERIFY(completionShown);
    QVERIFY(QFile::exists(path));
    // The folder's listing may still come in after the dialog closed.
    QTest::qWait(300);
    QCOMPARE(visiblePopups(), 0);
    QVERIFY(!h.form->findChild<QFileDialog *>());

    // The next use, the open dialog, starts at the file saved.
    typeAndEnter(path);
    h.trigger(QStringLiteral("ReadF"));
    QCOMPARE(startedAt, path);
    QTest::qWait(300);
    QCOMPARE(visiblePopups(), 0);
    QVERIFY(!h.form->findChild<QFileDialog *>());
}

void TestMainWindow::initTestCase()
{
    // The window's place is kept in QSettings: a folder of the test's own.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_keptSettings.path());
}

// ---- Unsaved changes --------------------------------------------------------

namespace {

// A press on the button as the user makes it; the popup it opens is closed
// again, as choosing an entry does.
void pressAndLeave(QPushButton *button, Qt::MouseButton mouse = Qt::RightButton)
{
    QTest::mouseClick(button, mouse);
    if (QWidget *popup = QApplication::activePopupWidget())
        popup->close();
}

}  // namespace

void TestMainWindow::replacingUnsavedChangesAsks_data()
{
    QTest::addColumn<QString>("command");  // an action's name, or a picture's
    QTest::addColumn<QString>("change");   // "key" pasted, "legend" typed, or "none"
    QTest::addColumn<Answer>("answer");    // to the question, when asked
    QTest::addColumn<QString>("saveTo");   // what the save dialog answers
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("replaced");
    QTest::newRow("ReadFile, key pasted, Cancel") << "ReadF" << "key" << Answer::Cancel << "" << true << false;
    QTest::newRow("ReadFile, key pasted, No") << "ReadF" << "key" << Answer::No << "" << true << true;
    QTest::newRow("ReadFile, key pasted, saved first") << "ReadF" << "key" << Answer::Yes << "first.txt" << true << true;
    QTest::newRow("ReadFile, key pasted, save cancelled") << "ReadF" << "key" << Answer::Yes << "" << true << false;
    QTest::newRow("ReadFile, legend typed, No") << "ReadF" << "legend" << Answer::No << "" << true << true;
    QTest::newRow("ReadFile, nothing changed") << "ReadF" << "none" << Answer::Cancel << "" << false << true;
    QTest::newRow("Open File picture, key pasted, Cancel") << "Img1" << "key" << Answer::Cancel << "" << true << false;
    QTest::newRow("ReadAll, key pasted, Cancel") << "ReadAll" << "key" << Answer::Cancel << "" << true << false;
    QTest::newRow("ReadAll, key pasted, No") << "ReadAll" << "key" << Answer::No << "" << true << true;
    QTest::newRow("ReadFromDevice, key pasted, saved first")
        << "ReadDevice" << "key" << Answer::Yes << "first.txt" << true << true;
    QTest::newRow("ReadKB picture, key pasted, Cancel") << "Image2" << "key" << Answer::Cancel << "" << true << false;
    // A read-back leaves the legends as they are.
    QTest::newRow("ReadAll, legend typed") << "ReadAll" << "legend" << Answer::Cancel << "" << false << true;
    QTest::newRow("TestKey, key pasted, Cancel") << "TestKey" << "key" << Answer::Cancel << "" << true << false;
    QTest::newRow("TestKey, key pasted, No") << "TestKey" << "key" << Answer::No << "" << true << true;
}

// Before a command loads over changes not saved to a file, the user chooses:
// save them (as WriteFile does; a save that does not happen cancels the
// command), discard them, or cancel.
void TestMainWindow::replacingUnsavedChangesAsks()
{
    QFETCH(QString, command);
    QFETCH(QString, change);
    QFETCH(Answer, answer);
    QFETCH(QString, saveTo);
    QFETCH(bool, asked);
    QFETCH(bool, replaced);
    Harness h;
    bool keyTestRan = false;
    MainWindowLinks links;
    links.keyTest = [&] { keyTestRan = true; };
    h.form->connectWindows(links);
    h.startWithDefaults();
    const QString folder = h.ctx().paths.settingsFolder;

    // What the command would bring in: key 9 as "a" under shift.
    Configuration other = defaultConfiguration(h.ctx().paths);
    other.KeyTable[9].MakeIndex = 43;
    other.KeyTable[9].AttributeIndex = 2;
    const QString loadFrom = QDir(folder).filePath(QStringLiteral("other.txt"));
    writeSettingsFile(loadFrom, other);
    h.kb().loadConfiguration(other);
    h.ctx().VersionKnown = true;

    if (change == u"key") {
        pressAndLeave(h.key(3));
        h.trigger(QStringLiteral("CopySetting"));
        pressAndLeave(h.key(9));
        h.trigger(QStringLiteral("PasteSetting"));
        QVERIFY(h.ctx().ConfigModified);
    } else if (change == u"legend") {
        pressAndLeave(h.key(9));
        h.trigger(QStringLiteral("KeyLegend"));
        auto *dialog = h.child<QDialog>(QStringLiteral("LegendDialog"));
        QTest::keyClicks(dialog->findChild<QLineEdit *>(QStringLiteral("LegendLine(1)")), QStringLiteral("TOTAL"));
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("LegendOk")), Qt::LeftButton);
        delete dialog;
    }
    const KeyRecord edited = h.ctx().config.KeyTable[9];
    h.prompter().messages.clear();
    h.kb().clearTranscript();

    const bool fileCommand = command == u"ReadF" || command == u"Img1";
    if (asked) {
        h.prompter().answerNext(answer);
        if (answer == Answer::Yes)
            h.files->answers.push_back(saveTo.isEmpty() ? QString() : QDir(folder).filePath(saveTo));
    }
    if (fileCommand)
        h.files->answers.push_back(loadFrom);

    if (command.startsWith(u'I'))
        QTest::mouseClick(h.child<QWidget>(command), Qt::LeftButton);
    else
        h.trigger(command);
    QCoreApplication::sendPostedEvents(h.form.get(), QEvent::MetaCall);  // the key test starts queued

    QCOMPARE(h.prompter().texts().contains(ReplaceQuestion), asked);
    if (asked) {
        const auto &q = h.prompter().messages[0];
        QCOMPARE(q.text, ReplaceQuestion);
        QCOMPARE(q.buttons, MessageButtons::YesNoCancel);
        QCOMPARE(q.icon, MessageIcon::Question);
        QCOMPARE(q.title, ApplicationTitle);
    }
    const bool keyTestCommand = command == u"TestKey";
    QCOMPARE(keyTestCommand ? keyTestRan : h.ctx().config.KeyTable[9].MakeIndex == 43, replaced);
    if (!replaced) {
        QCOMPARE(h.ctx().config.KeyTable[9], edited);
        QVERIFY(h.kb().transcript().empty());  // nothing asked of the keyboard either
        QCOMPARE(h.files->seen.size(), size_t(answer == Answer::Yes ? 1 : 0));  // no open dialog
    }
    if (!saveTo.isEmpty()) {
        // Saved as WriteFile saves, with the change, before anything was replaced.
        QCOMPARE(readSettingsFile(QDir(folder).filePath(saveTo)).KeyTable[9], edited);
        QCOMPARE(h.files->seen[0].mode, QFileDialog::AcceptSave);
    }
    QCOMPARE(h.ctx().legends.keys[9], change == u"legend" && !(fileCommand && replaced) ? QStringLiteral("TOTAL")
                                                                                         : QString());
}

void TestMainWindow::changesAfterProgramAllAreUnsaved_data()
{
    QTest::addColumn<QString>("window");
    QTest::newRow("card reader, Save Data") << "card reader";
    QTest::newRow("beep, volume kept at close") << "beep";
    QTest::newRow("key-lock editor left open across it") << "key-lock editor";
}

// ProgramAll writes the default settings file, which counts as a save; a
// value kept in memory afterwards is unsaved again: the closing question is
// asked, and reading the card reader settings back asks first.
void TestMainWindow::changesAfterProgramAllAreUnsaved()
{
    QFETCH(QString, window);
    SimFixture f;
    ProgramWindows windows(*f.ctx);
    MainWindow &form = windows.mainWindow();
    form.setFileChooser(std::make_unique<ScriptedFiles>());
    f.prompter.answerNext(Answer::Yes);  // read back: the settings image is known
    QCOMPARE(form.start(), StartResult::MainWindow);
    form.show();
    form.findChild<QAction *>(QStringLiteral("ProgramAll"))->trigger();
    QVERIFY(f.ctx->SavedSinceEdit);
    QVERIFY(!f.ctx->ConfigModified);
    f.prompter.messages.clear();

    QWidget *settingsWindow = nullptr;
    if (window == u"key-lock editor") {
        // Opened before ProgramAll and still open: its OK comes after the save.
        f.ctx->SavedSinceEdit = false;
        pressAndLeave(form.findChild<QPushButton *>(QStringLiteral("Cmd3(2)")));
        form.findChild<QAction *>(QStringLiteral("KeyLockDefine2"))->trigger();
        form.findChild<QAction *>(QStringLiteral("ProgramAll"))->trigger();
        QVERIFY(f.ctx->SavedSinceEdit);
        f.prompter.messages.clear();
        KeyLockEditor *editor = windows.keyLockEditor();
        QVERIFY(editor && editor->isVisible());
        QTest::mouseClick(editor->findChild<QPushButton *>(QStringLiteral("Command1(43)")), Qt::LeftButton);
        QTest::mouseClick(editor->findChild<QPushButton *>(QStringLiteral("Command3")), Qt::LeftButton);  // OK
        QVERIFY(!editor->isVisible());
    } else if (window == u"card reader") {
        form.findChild<QAction *>(QStringLiteral("MsrSet"))->trigger();
        settingsWindow = windows.settings().openMsr();
        QVERIFY(settingsWindow && settingsWindow->isVisible());
        auto *tick = settingsWindow->findChild<QCheckBox *>(QStringLiteral("CheckPreamble"));
        QTest::mouseClick(tick, Qt::LeftButton, {}, QPoint(8, tick->height() / 2));
        auto *text = settingsWindow->findChild<QLineEdit *>(QStringLiteral("TextPreamble"));
        text->clear();
        QTest::keyClicks(text, QStringLiteral("AB"));
        QTest::mouseClick(settingsWindow->findChild<QPushButton *>(QStringLiteral("CmdSave")), Qt::LeftButton);
        QVERIFY(!settingsWindow->isVisible());
    } else {
        form.findChild<QAction *>(QStringLiteral("Beepset"))->trigger();
        settingsWindow = windows.settings().openBeep();
        QVERIFY(settingsWindow && settingsWindow->isVisible());
        auto *keyBeep = settingsWindow->findChild<QLineEdit *>(QStringLiteral("Text2"));
        keyBeep->setText(QString::number(f.ctx->config.DeviceImage[60] == 40 ? 41 : 40));
        settingsWindow->close();
    }
    QVERIFY(f.ctx->ConfigModified);
    QVERIFY(!f.ctx->SavedSinceEdit);
    QVERIFY(f.prompter.messages.empty());

    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // the closed window goes
    f.keyboard->clearTranscript();
    if (window == u"card reader") {
        // "Read Setting" would read the image over the change: asked first, and cancelled.
        form.findChild<QAction *>(QStringLiteral("MsrSet"))->trigger();
        f.prompter.answerNext(Answer::Cancel);
        QTest::mouseClick(windows.settings().openMsr()->findChild<QPushButton *>(QStringLiteral("Command3")),
                          Qt::LeftButton);
        QCOMPARE(f.prompter.texts(), QStringList{ReplaceQuestion});
        QVERIFY(f.keyboard->transcript().empty());
        f.prompter.messages.clear();
    }

    f.prompter.answerNext(Answer::No);
    form.findChild<QAction *>(QStringLiteral("exitme"))->trigger();
    QCOMPARE(f.prompter.texts(), QStringList{QStringLiteral("Want to save setting to file?")});
    QVERIFY(!form.isVisible());
}

void TestMainWindow::noKeyboardSaysWhyAndOffersTheSimulatedOne_data()
{
    QTest::addColumn<bool>("inUse");   // attached, but another program has it
    QTest::addColumn<bool>("offered"); // the program runs on a real driver
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<StartResult>("result");
    QTest::newRow("none attached, simulated taken") << false << true << Answer::Yes << StartResult::TrySimulated;
    QTest::newRow("none attached, simulated declined") << false << true << Answer::No << StartResult::MainWindow;
    QTest::newRow("in use elsewhere, simulated taken") << true << true << Answer::Yes << StartResult::TrySimulated;
    QTest::newRow("none attached, already simulated") << false << false << Answer::Yes << StartResult::MainWindow;
}

// The message keeps its first line, then says why (as "vx63ctl list" tells
// it) and the program offers the simulated keyboard instead.
void TestMainWindow::noKeyboardSaysWhyAndOffersTheSimulatedOne()
{
    QFETCH(bool, inUse);
    QFETCH(bool, offered);
    QFETCH(Answer, answer);
    QFETCH(StartResult, result);
    Harness h;
    if (inUse) {
        h.kb().setOpenLock([](QString &holder, QString &) {
            holder = QStringLiteral("vx63ctl (process 4242)");
            return false;
        }, [] {});
    } else {
        h.kb().unplug();
    }
    h.form->setSimulatedOffer(offered);
    h.prompter().answerNext(Answer::Ok);
    if (offered)
        h.prompter().answerNext(answer);
    h.prompter().answerNext(Answer::No);  // the read-back question

    QCOMPARE(h.form->start(), result);

    const auto &m = h.prompter().messages;
    const QString why = inUse ? h.kb().openProblem()
                              : QStringLiteral("No VX63 keyboard is attached to this computer: connect it by USB, "
                                               "then start the program again.");
    QVERIFY(!why.isEmpty());
    QCOMPARE(m[0].text, QStringLiteral("Can't Find H27 VX63 keyboard \r\r") + why);
    QCOMPARE(m[0].title, QStringLiteral("Message"));
    QCOMPARE(m[0].icon, MessageIcon::Error);
    QCOMPARE(m[0].buttons, MessageButtons::Ok);
    QStringList rest;
    for (size_t i = 1; i < m.size(); ++i)
        rest << m[i].text;
    const QString offer = QStringLiteral("Try the program with the simulated keyboard instead? It answers as a VX63 "
                                         "keyboard does, so every window can be tried; nothing reaches a real "
                                         "keyboard.");
    QStringList expected;
    if (offered)
        expected << offer;
    if (result == StartResult::MainWindow)
        expected << QStringLiteral("Read Back Device Settings From Keyboard?");
    QCOMPARE(rest, expected);
    if (offered) {
        QCOMPARE(m[1].buttons, MessageButtons::YesNo);
        QCOMPARE(m[1].icon, MessageIcon::Question);
    }
    if (result == StartResult::TrySimulated)
        QCOMPARE(h.ctx().config, Configuration{});  // nothing loaded: the program starts again
}

// ---- Keyboard, screen readers, place ----------------------------------------

void TestMainWindow::menusHaveAltKeysAndShortcuts()
{
    Harness h;
    h.startWithDefaults();
    // Each menu: the captions as they are given, one underlined letter each,
    // no two alike in one menu.
    const std::map<QString, QStringList> menus{
        {"MenuBar", {"File", "Legends", "TestKey", "MsrSetting", "BeepSet", "ReadAll", "ProgramAll", "About", "Exit"}},
        {"filef", {"ReadFile", "WriteFile", "ReadFromDevice"}},
        {"LegendsMenu", {"Show legends", "Print legend sheet..."}},
        {"Kdefine", {"SingleKeydefine", "StringKeydefine"}},
        {"KeyLockDefine", {"KeyLockDefine", "Legend..."}},
        {"cp", {"CopySetting", "PasteSetting", "Legend..."}},
    };
    for (const auto &[name, captions] : menus) {
        QStringList shown, keys;
        for (QAction *a : h.child<QWidget>(name)->actions()) {
            shown << shownCaption(a);
            QVERIFY2(a->text().count(u'&') == 1, qPrintable(a->text()));
            keys << a->text().mid(a->text().indexOf(u'&') + 1, 1).toLower();
        }
        QCOMPARE(shown, captions);
        QCOMPARE(QSet<QString>(keys.begin(), keys.end()).size(), keys.size());
    }
    QCOMPARE(h.action(QStringLiteral("ReadF"))->shortcut(), QKeySequence(QStringLiteral("Ctrl+O")));
    QCOMPARE(h.action(QStringLiteral("writef"))->shortcut(), QKeySequence(QStringLiteral("Ctrl+S")));
    QCOMPARE(h.action(QStringLiteral("exitme"))->shortcut(), QKeySequence(QStringLiteral("Ctrl+Q")));

    // Used: the shortcuts and Alt keys act in the active main window.
    h.ctx().VersionKnown = true;
    h.form->show();
    QApplication::setActiveWindow(h.form.get());
    QVERIFY(QTest::qWaitForWindowActive(h.form.get()));
    QTest::keyClick(h.form.get(), Qt::Key_O, Qt::ControlModifier);
    QTest::keyClick(h.form.get(), Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(h.files->seen.size(), size_t(2));
    QCOMPARE(h.files->seen[0].mode, QFileDialog::AcceptOpen);
    QCOMPARE(h.files->seen[1].mode, QFileDialog::AcceptSave);
    QTest::keyClick(h.form.get(), Qt::Key_F, Qt::AltModifier);
    QWidget *popup = QApplication::activePopupWidget();
    QVERIFY(popup);
    QCOMPARE(popup->objectName(), QStringLiteral("filef"));
    QTest::keyClick(popup, Qt::Key_D);  // ReadFrom&Device
    QCOMPARE(h.kb().sentFrames().size(), 44 + 1);
    QVERIFY(!QApplication::activePopupWidget());

    QSignalSpy ended(h.form.get(), &MainWindow::programEnded);
    QApplication::setActiveWindow(h.form.get());  // the offscreen platform leaves it with the closed menu
    QVERIFY(QTest::qWaitForWindowActive(h.form.get()));
    QTest::keyClick(h.form.get(), Qt::Key_Q, Qt::ControlModifier);
    QCOMPARE(ended.count(), 1);
    QVERIFY(!h.form->isVisible());
}

void TestMainWindow::tabGoesThroughTheWindowInOrder()
{
    Harness h;
    h.startWithDefaults();
    h.form->show();
    QApplication::setActiveWindow(h.form.get());
    QVERIFY(QTest::qWaitForWindowActive(h.form.get()));
    h.child<QWidget>(QStringLiteral("Img1"))->setFocus(Qt::TabFocusReason);

    QStringList order{QApplication::focusWidget()->objectName()};
    for (int i = 0; i < 50; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        order << QApplication::focusWidget()->objectName();
    }
    // The pictures ("Test Key" is off: no key test here), the keys in their
    // order, the key-lock positions, and round again.
    QStringList expected{"Img1", "Image1", "Image2", "Image3", "img5"};
    for (int k = 1; k <= 40; ++k)
        expected << QStringLiteral("Command2(%1)").arg(k);
    for (int p = 1; p <= 4; ++p)
        expected << QStringLiteral("Cmd3(%1)").arg(p);
    expected << "Img1" << "Image1";
    QCOMPARE(order, expected);

    // Reached by Tab, a picture's label turns bold as under the mouse, and a
    // key is described.
    h.ctx().VersionKnown = true;
    h.child<QWidget>(QStringLiteral("Image2"))->setFocus(Qt::TabFocusReason);
    QVERIFY(isBold(h.child<QLabel>(QStringLiteral("Label10"))));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);  // ReadKB
    QCOMPARE(h.kb().sentFrames().size(), 44);
    // Only while the focus is there: on to the next picture, then to a key.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QVERIFY(!isBold(h.child<QLabel>(QStringLiteral("Label10"))));
    QVERIFY(isBold(h.child<QLabel>(QStringLiteral("Label4"))));
    h.child<QWidget>(QStringLiteral("img5"))->setFocus(Qt::TabFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("Command2(1)"));
    for (const char *label : {"Label1", "Label2", "Label10", "Label4", "Label5", "Label6"})
        QVERIFY2(!isBold(h.child<QLabel>(QLatin1String(label))), label);
    h.key(7)->setFocus(Qt::TabFocusReason);
    QCOMPARE(h.form->hoveredKey(), 7);
    QVERIFY(!h.child<QLineEdit>(QStringLiteral("Text1"))->text().isEmpty());
}

void TestMainWindow::keysOpenTheirMenusFromTheKeyboard_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<int>("selected");
    QTest::addColumn<QString>("menu");
    QTest::newRow("Space on key 7") << "Command2(7)" << int(Qt::Key_Space) << Qt::KeyboardModifiers() << 7 << "Kdefine";
    QTest::newRow("Enter on key 6") << "Command2(6)" << int(Qt::Key_Return) << Qt::KeyboardModifiers() << 6
                                    << "Kdefine";
    QTest::newRow("menu key on key 12") << "Command2(12)" << int(Qt::Key_Menu) << Qt::KeyboardModifiers() << 12 << "cp";
    QTest::newRow("Shift+F10 on key 12") << "Command2(12)" << int(Qt::Key_F10) << Qt::KeyboardModifiers(Qt::ShiftModifier)
                                         << 12 << "cp";
    QTest::newRow("Space on key-lock 3") << "Cmd3(3)" << int(Qt::Key_Space) << Qt::KeyboardModifiers() << 3
                                         << "KeyLockDefine";
}

// The keyboard does what the mouse press does: the key is selected, counts as
// clicked, and its menu opens below it.
void TestMainWindow::keysOpenTheirMenusFromTheKeyboard()
{
    QFETCH(QString, button);
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(int, selected);
    QFETCH(QString, menu);
    Harness h;
    h.startWithDefaults();
    h.form->move(0, 0);  // room below every key for its menu
    h.form->show();
    QApplication::setActiveWindow(h.form.get());
    QVERIFY(QTest::qWaitForWindowActive(h.form.get()));
    h.ctx().SavedSinceEdit = true;
    auto *target = h.child<QPushButton>(button);
    target->setFocus(Qt::TabFocusReason);

    QTest::keyClick(target, Qt::Key(key), modifiers);

    QCOMPARE(h.form->selectedKey(), selected);
    QVERIFY(!h.ctx().SavedSinceEdit);
    QWidget *popup = QApplication::activePopupWidget();
    QVERIFY(popup);
    QCOMPARE(popup->objectName(), menu);
    QCOMPARE(popup->pos(), target->mapToGlobal(QPoint(0, target->height())));
    popup->close();
}

void TestMainWindow::screenReadersHearKeyAndCaption()
{
    Harness h;
    h.startWithDefaults();
    auto name = [](QWidget *w) { return QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name); };
    QCOMPARE(name(h.key(7)), QStringLiteral("Key 7: ") + h.key(7)->text());
    QCOMPARE(name(h.lock(1)), QStringLiteral("Key lock LOCK: ") + h.lock(1)->text());
    QCOMPARE(name(h.child<QWidget>(QStringLiteral("Image3"))), QStringLiteral("Prog KB"));

    // Kept with the caption: two lines read as one, an empty one says only which key.
    h.form->setKeyCaption(7, QStringLiteral("1\r(!)"));
    QCOMPARE(name(h.key(7)), QStringLiteral("Key 7: 1 (!)"));
    h.form->setKeyCaption(8, QString());
    QCOMPARE(name(h.key(8)), QStringLiteral("Key 8"));
    h.form->setKeyLockCaption(2, QStringLiteral("&&"));
    QCOMPARE(name(h.lock(2)), QStringLiteral("Key lock OP: &"));
    // With legends shown: the legend, and what the key sends as its description.
    h.ctx().legends.keys[7] = QStringLiteral("Coffee\nSmall");
    h.form->setShowLegends(true);
    QCOMPARE(name(h.key(7)), QStringLiteral("Key 7: Coffee Small"));
    QCOMPARE(QAccessible::queryAccessibleInterface(h.key(7))->text(QAccessible::Description),
             QStringLiteral("1 (!)"));

    // A screen reader's press opens the key's menu, as a press of the mouse does.
    QAccessibleInterface *key12 = QAccessible::queryAccessibleInterface(h.key(12));
    QVERIFY(key12->actionInterface());
    key12->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QTRY_VERIFY(QApplication::activePopupWidget());  // the press is animated
    QWidget *popup = QApplication::activePopupWidget();
    QCOMPARE(popup->objectName(), QStringLiteral("Kdefine"));
    QCOMPARE(h.form->selectedKey(), 12);
    popup->close();
}

void TestMainWindow::draggingAnEmptyPartMovesTheWindow_data()
{
    QTest::addColumn<QString>("where");  // the widget under the mouse
    QTest::addColumn<QPoint>("at");      // from its top left; negative: from its bottom right
    QTest::addColumn<bool>("moves");
    QTest::newRow("empty part of the window") << "Form7Client" << QPoint(4, -4) << true;
    QTest::newRow("key-lock frame") << "Frame2" << QPoint(4, -4) << true;
    QTest::newRow("key-lock position's label") << "LockLabel(2)" << QPoint(2, 2) << true;
    QTest::newRow("picture's label") << "Label4" << QPoint(2, 2) << true;
    QTest::newRow("menu bar past its entries") << "MenuBar" << QPoint(-4, 4) << true;
    QTest::newRow("a key") << "Command2(1)" << QPoint(4, 4) << false;
    QTest::newRow("a menu bar entry") << "MenuBar" << QPoint(6, 6) << false;
}

// Without a title bar, the window is moved by dragging any part of it that
// does nothing else; where it was left is kept for the next start.
void TestMainWindow::draggingAnEmptyPartMovesTheWindow()
{
    QFETCH(QString, where);
    QFETCH(QPoint, at);
    QFETCH(bool, moves);
    QSettings(QStringLiteral("VX63"), QStringLiteral("vx63-utility")).clear();
    Harness h;
    h.startWithDefaults();
    h.form->rememberPlace();
    h.form->move(20, 20);
    h.form->show();
    QVERIFY(QTest::qWaitForWindowExposed(h.form.get()));
    const QPoint before = h.form->pos();
    auto *target = h.child<QWidget>(where);
    const QPoint point(at.x() >= 0 ? at.x() : target->width() + at.x(), at.y() >= 0 ? at.y() : target->height() + at.y());
    if (where == u"Form7Client")
        QVERIFY(!target->childAt(point));

    // The mouse at places on the screen, wherever the window has gone meanwhile.
    const QPoint start = target->mapToGlobal(point);
    auto mouse = [&](QEvent::Type type, QPoint delta, Qt::MouseButtons held) {
        QMouseEvent e(type, target->mapFromGlobal(start + delta), start + delta,
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held, Qt::NoModifier);
        QApplication::sendEvent(target, &e);
    };
    mouse(QEvent::MouseButtonPress, {}, Qt::LeftButton);
    for (int step = 1; step <= 3; ++step)
        mouse(QEvent::MouseMove, QPoint(30 * step, 20 * step), Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, QPoint(90, 60), Qt::NoButton);
    if (QWidget *popup = QApplication::activePopupWidget())
        popup->close();

    QCOMPARE(h.form->pos(), moves ? before + QPoint(90, 60) : before);
    h.form->hide();
    const QPoint kept =
        QSettings(QStringLiteral("VX63"), QStringLiteral("vx63-utility")).value(QStringLiteral("MainWindow/place")).toPoint();
    QCOMPARE(kept, h.form->pos());
}

void TestMainWindow::placeIsRememberedAndKeptOnScreen_data()
{
    QTest::addColumn<QVariant>("kept");  // invalid: nothing kept yet
    QTest::addColumn<QString>("expected");  // "as kept", or the corner it is pushed into
    QTest::newRow("on the screen") << QVariant(QPoint(30, 40)) << "as kept";
    QTest::newRow("past the right and bottom edges") << QVariant(QPoint(5000, 3000)) << "bottom right";
    QTest::newRow("above and left of the screen") << QVariant(QPoint(-900, -700)) << "top left";
    QTest::newRow("nothing kept, a small screen") << QVariant() << "given place, on screen";
}

void TestMainWindow::placeIsRememberedAndKeptOnScreen()
{
    QFETCH(QVariant, kept);
    QFETCH(QString, expected);
    QSettings settings(QStringLiteral("VX63"), QStringLiteral("vx63-utility"));
    settings.clear();
    if (kept.isValid())
        settings.setValue(QStringLiteral("MainWindow/place"), kept);
    settings.sync();
    Harness h;
    h.startWithDefaults();

    h.form->rememberPlace();

    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const QSize size = h.form->size();
    const QRect given = twipsRect(3390, 2715, 9270, 6915);
    QPoint place;
    if (expected == u"as kept")
        place = kept.toPoint();
    else if (expected == u"bottom right")
        place = QPoint(area.right() + 1 - size.width(), area.bottom() + 1 - size.height());
    else if (expected == u"top left")
        place = area.topLeft();
    else
        place = keptInside(given, area).topLeft();
    QCOMPARE(h.form->pos(), place);
    QVERIFY(area.contains(QRect(h.form->pos(), size)));
}

namespace {

// The program's windows on the simulated keyboard, the main window started
// with the default keys and shown.
struct ShownProgram {
    SimFixture f;
    ProgramWindows windows{*f.ctx};
    MainWindow &form = windows.mainWindow();

    bool start()
    {
        f.prompter.answerNext(Answer::No);
        if (form.start() != StartResult::MainWindow)
            return false;
        form.show();
        return QTest::qWaitForWindowExposed(&form);
    }
};

qint64 coveredArea(const QRect &frame, const QList<QRect> &parts)
{
    qint64 area = 0;
    for (const QRect &part : parts) {
        const QRect both = frame.intersected(part);
        area += both.isEmpty() ? 0 : qint64(both.width()) * both.height();
    }
    return area;
}

// Opens a child window as the user does, on the test's screen, and gives its
// frame; closes it again. The swipe preview opens from the card reader window.
QRect openedFrame(ProgramWindows &windows, SimulatedKeyboard &keyboard, const QString &which, QRect *readerFrame)
{
    MainWindow &form = windows.mainWindow();
    auto trigger = [&](const char *name) { form.findChild<QAction *>(QLatin1String(name))->trigger(); };
    QRect frame;
    if (which == u"card reader" || which == u"swipe preview") {
        trigger("MsrSet");
        QWidget *reader = windows.settings().openMsr();
        *readerFrame = reader->frameGeometry();
        if (which == u"card reader") {
            frame = reader->frameGeometry();
        } else {
            QTest::mouseClick(reader->findChild<QPushButton *>(QStringLiteral("SwipePreview")), Qt::LeftButton);
            QWidget *preview = reader->findChild<QWidget *>(QStringLiteral("SwipePreviewWindow"));
            frame = preview->frameGeometry();
            preview->close();
        }
        reader->close();
    } else if (which == u"beep") {
        trigger("Beepset");
        frame = windows.settings().openBeep()->frameGeometry();
        windows.settings().openBeep()->close();
    } else if (which == u"about") {
        trigger("aboutFun");
        QWidget *about = form.findChild<QWidget *>(QStringLiteral("frmAbout"));
        frame = about->frameGeometry();
        about->hide();
    } else if (which == u"simulated keyboard") {
        SimulatedKeyboardWindow panel(keyboard);
        panel.openBeside(&form);
        frame = panel.frameGeometry();
    } else {
        // The ones that run until closed: looked at once shown, then closed.
        QTimer look;
        look.callOnTimeout([&] {
            QWidget *w = QApplication::activeModalWidget();
            if (!w)
                w = form.findChild<QWidget *>(QStringLiteral("FrmKeymap"));
            if (w && w->isVisible()) {
                frame = w->frameGeometry();
                w->close();
                look.stop();
            }
        });
        look.start(10);
        if (which == u"key test") {
            trigger("TestKey");
            QTest::qWaitFor([&] { return !look.isActive(); });  // the test starts once the menu bar is done
        } else if (which == u"key-lock editor") {
            pressAndLeave(form.findChild<QPushButton *>(QStringLiteral("Cmd3(2)")));
            trigger("KeyLockDefine2");
            QWidget *editor = form.findChild<QWidget *>(QStringLiteral("KeyBoardLock"));
            frame = editor->frameGeometry();
            editor->close();
        } else {
            pressAndLeave(form.findChild<QPushButton *>(QStringLiteral("Command2(5)")), Qt::LeftButton);
            trigger(which == u"single key editor" ? "SingleKeydefine2" : "StringKeydefine2");
        }
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // closed windows go
    return frame;
}

// The least of `parts` a window of `size` covers anywhere wholly on `area`,
// every place tried.
qint64 leastCovered(const QSize &size, const QRect &area, const QList<QRect> &parts)
{
    qint64 least = -1;
    for (int y = area.top(); y + size.height() <= area.bottom() + 1; ++y) {
        for (int x = area.left(); x + size.width() <= area.right() + 1; ++x) {
            const qint64 covered = coveredArea(QRect(QPoint(x, y), size), parts);
            if (least < 0 || covered < least)
                least = covered;
            if (least == 0)
                return 0;
        }
    }
    return least;
}

}  // namespace

void TestMainWindow::childWindowsLeaveTheMenusReachable_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<QString>("window");
    for (const QSize screen : {QSize(1024, 768), QSize(1280, 1024), QSize(800, 600)}) {
        for (const char *w : {"card reader", "swipe preview", "beep", "key test", "about", "simulated keyboard",
                              "single key editor", "string key editor", "key-lock editor"})
            QTest::addRow("%dx%d, %s", screen.width(), screen.height(), w) << screen << QString::fromLatin1(w);
    }
}

// Each child window at its real size over the main window at its given place,
// on screens of three sizes: wholly on the screen, and covering no more of the
// menu entries and pictures than the place on the screen that covers least
// (every place tried), which is none of them wherever a window fits beside
// them. The simulated keyboard leaves the main window's left side (its menus,
// pictures and key lock) alone, and the swipe preview opens beside the card
// reader window wherever both fit side by side. The windows opened on the
// test's own screen cover no more than centring over the main window did.
void TestMainWindow::childWindowsLeaveTheMenusReachable()
{
    QFETCH(QSize, screen);
    QFETCH(QString, window);
    ShownProgram p;
    QVERIFY(p.start());
    SimFixture &f = p.f;
    ProgramWindows &windows = p.windows;
    MainWindow &form = p.form;
    QRect readerFrame;
    const QRect opened = openedFrame(windows, *f.keyboard, window, &readerFrame);
    QVERIFY2(!opened.isEmpty(), "the window did not open");
    const QRect testArea = QGuiApplication::primaryScreen()->availableGeometry();
    QRect centred(QPoint(), opened.size());
    centred.moveCenter(form.frameGeometry().center());
    QVERIFY(testArea.contains(opened));
    QVERIFY(coveredArea(opened, form.reachableParts()) <=
            coveredArea(keptInside(centred, testArea), form.reachableParts()));

    // The main window at its given place on a screen of this size, its parts with it.
    const QRect area(QPoint(), screen);
    const QRect mainFrame = keptInside(twipsRect(3390, 2715, 9270, 6915), area);
    const QPoint moved = mainFrame.topLeft() - form.frameGeometry().topLeft();
    QList<QRect> parts = form.reachableParts(), working = form.workingParts();
    for (QList<QRect> *list : {&parts, &working}) {
        for (QRect &part : *list)
            part.translate(moved);
    }
    PlaceSurroundings around{area, mainFrame, parts, working, {}};
    if (window == u"swipe preview") {
        // Beside the card reader window, placed first.
        around.owner = placeNear(readerFrame.size(), around);
        around.ownerWorking = {around.owner};
        around.others = {mainFrame};
        around.owner = ownerMadeRoom(opened.size(), around);
        around.ownerWorking = {around.owner};
        QVERIFY(area.contains(around.owner));
        QCOMPARE(coveredArea(around.owner, parts), leastCovered(readerFrame.size(), area, parts));
    }
    const QRect place = placeNear(opened.size(), around);

    QVERIFY(area.contains(place));
    const qint64 least = leastCovered(opened.size(), area, parts);
    QCOMPARE(coveredArea(place, parts), least);
    if (screen.width() >= 1024 && !(window == u"key test" && screen.height() < 1024))
        QCOMPARE(least, 0);  // the key test window is too tall to go below the menus on 768 lines
    if (window == u"simulated keyboard" && screen.width() >= 1024)
        QVERIFY(!place.intersects(QRect(mainFrame.topLeft(), QSize(160, mainFrame.height()))));
    if (window == u"swipe preview" && around.owner.width() + 8 + place.width() <= area.width())
        QVERIFY(!place.intersects(around.owner));
}

// With the card reader window open, a click on BeepSet on the main window's
// menu bar reaches the main window: the beep window opens and the card reader
// window sends nothing. Needs a screen with room for both.
// The simulated keyboard's panel opens beside the main window wherever the
// screen is wide enough for both, the main window moved along its row to make
// room: it covers none of the keys.
void TestMainWindow::simulatedPanelOpensBeside()
{
    ShownProgram p;
    QVERIFY(p.start());
    SimulatedKeyboardWindow panel(*p.f.keyboard);
    panel.openBeside(&p.form);
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect main = p.form.frameGeometry(), beside = panel.frameGeometry();
    const auto text = [](const QRect &r) { return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()); };
    QVERIFY2(area.contains(beside), qPrintable(text(beside)));
    if (main.width() + beside.width() > area.width())
        QSKIP("the screen is too narrow for both side by side");
    QVERIFY2(!beside.intersects(main), qPrintable(text(beside) + QStringLiteral(" over ") + text(main)));
}

void TestMainWindow::aClickOnTheMenuBarReachesTheMainWindow()
{
    if (QGuiApplication::primaryScreen()->availableGeometry().width() < 1024)
        QSKIP("a screen of 1024 pixels or more: on a smaller one the window must cover some entry");
    ShownProgram p;
    QVERIFY(p.start());
    SimFixture &f = p.f;
    ProgramWindows &windows = p.windows;
    MainWindow &form = p.form;
    form.findChild<QAction *>(QStringLiteral("MsrSet"))->trigger();
    QWidget *reader = windows.settings().openMsr();
    QVERIFY(reader && QTest::qWaitForWindowExposed(reader));
    f.keyboard->clearTranscript();

    auto *bar = form.findChild<QMenuBar *>(QStringLiteral("MenuBar"));
    QAction *beep = form.findChild<QAction *>(QStringLiteral("Beepset"));
    const QPoint at = bar->mapToGlobal(bar->actionGeometry(beep).center());
    QVERIFY(!reader->frameGeometry().contains(at));
    QCOMPARE(QApplication::widgetAt(at), bar);
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->mapFromGlobal(at));

    QTRY_VERIFY(windows.settings().openBeep() && windows.settings().openBeep()->isVisible());
    QVERIFY(f.keyboard->sentFrames().filter(QRegularExpression(QStringLiteral("^E5 45"))).isEmpty());
}

// Where Qt has lost the window's place (under openbox it at times takes it
// for 0,0 while the window is elsewhere), a press on its menu bar puts it
// right: a press's screen position comes from the window system.
void TestMainWindow::aPressTellsTheWindowWhereItIs()
{
    Harness h;
    h.startWithDefaults();
    h.form->show();
    QVERIFY(QTest::qWaitForWindowExposed(h.form.get()));
    auto *bar = h.child<QMenuBar>(QStringLiteral("MenuBar"));
    const QPoint truePlace = h.form->pos() + QPoint(40, 30);
    const QPoint local(bar->width() - 5, 5);  // past the last entry
    const QPoint global = bar->mapTo(h.form.get(), local) + truePlace;
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(bar, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(bar, &release);

    QCOMPARE(h.form->pos(), truePlace);
}

// The start makes none of the key editors; each is made when first opened,
// then kept.
void TestMainWindow::editorsAreMadeWhenFirstOpened()
{
    SimFixture f;
    ProgramWindows windows(*f.ctx);
    MainWindow &form = windows.mainWindow();
    f.prompter.answerNext(Answer::No);
    QCOMPARE(form.start(), StartResult::MainWindow);
    QVERIFY(!windows.singleKeyEditor() && !windows.stringKeyEditor() && !windows.keyLockEditor());
    QVERIFY(form.findChildren<QDialog *>().isEmpty());

    pressAndLeave(form.findChild<QPushButton *>(QStringLiteral("Cmd3(1)")));
    form.findChild<QAction *>(QStringLiteral("KeyLockDefine2"))->trigger();
    KeyLockEditor *lock = windows.keyLockEditor();
    QVERIFY(lock && lock->isVisible());
    QCOMPARE(lock->position(), 1);
    QVERIFY(!windows.singleKeyEditor() && !windows.stringKeyEditor());
    lock->close();
    pressAndLeave(form.findChild<QPushButton *>(QStringLiteral("Cmd3(3)")));
    form.findChild<QAction *>(QStringLiteral("KeyLockDefine2"))->trigger();
    QCOMPARE(windows.keyLockEditor(), lock);  // the same window again
    QCOMPARE(lock->position(), 3);

    for (const char *entry : {"SingleKeydefine2", "StringKeydefine2"}) {
        pressAndLeave(form.findChild<QPushButton *>(QStringLiteral("Command2(6)")), Qt::LeftButton);
        QTimer::singleShot(0, &form, [] {
            if (QWidget *editor = QApplication::activeModalWidget())
                editor->close();
        });
        form.findChild<QAction *>(QLatin1String(entry))->trigger();
    }
    QVERIFY(windows.singleKeyEditor() && windows.stringKeyEditor());
}

void TestMainWindow::dragStartsPastTheDragDistanceAndEndsOnScreen_data()
{
    // The mouse on an empty part of the window, as steps from where it was
    // pressed: "move x,y" with the left button held, "hover x,y" without,
    // "release x,y"; "far" stands for 1000 beyond the screen's top left.
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QString>("expected");  // "stays", "moved x,y", "top left of the screen"
    const int d = QApplication::startDragDistance();
    QTest::newRow("a click, then the mouse moves on") << "release 0,0 hover 40,30 hover 80,60" << "stays";
    QTest::newRow("held, less than the drag distance")
        << QStringLiteral("move %1,0 release %1,0 hover 60,60").arg(d - 1) << "stays";
    QTest::newRow("held, past the drag distance")
        << QStringLiteral("move %1,0 move 40,25 release 40,25 hover 90,90").arg(d) << "moved 40,25";
    QTest::newRow("dragged partly off the screen") << "move 20,20 move far release far" << "top left of the screen";
}

// A press and release without movement is a click; only a move of the drag
// distance with the button held drags, until the release; a window dragged
// partly off the screen is put back on it.
void TestMainWindow::dragStartsPastTheDragDistanceAndEndsOnScreen()
{
    QFETCH(QString, steps);
    QFETCH(QString, expected);
    Harness h;
    h.startWithDefaults();
    h.form->move(60, 50);
    h.form->show();
    QVERIFY(QTest::qWaitForWindowExposed(h.form.get()));
    const QPoint before = h.form->pos();
    auto *target = h.child<QWidget>(QStringLiteral("Form7Client"));
    const QPoint point(4, target->height() - 4);
    QVERIFY(!target->childAt(point));
    const QPoint start = target->mapToGlobal(point);
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();

    auto mouse = [&](QEvent::Type type, QPoint delta, Qt::MouseButtons held) {
        const QPoint at = start + delta;
        QMouseEvent e(type, target->mapFromGlobal(at), at, type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      held, Qt::NoModifier);
        QApplication::sendEvent(target, &e);
    };
    mouse(QEvent::MouseButtonPress, {}, Qt::LeftButton);
    const QStringList words = steps.split(u' ');
    for (int i = 0; i + 1 < words.size(); i += 2) {
        const QPoint delta = words[i + 1] == u"far"
            ? area.topLeft() - QPoint(1000, 1000) - start
            : QPoint(words[i + 1].section(u',', 0, 0).toInt(), words[i + 1].section(u',', 1, 1).toInt());
        if (words[i] == u"move")
            mouse(QEvent::MouseMove, delta, Qt::LeftButton);
        else if (words[i] == u"hover")
            mouse(QEvent::MouseMove, delta, Qt::NoButton);
        else
            mouse(QEvent::MouseButtonRelease, delta, Qt::NoButton);
    }

    if (expected == u"stays") {
        QCOMPARE(h.form->pos(), before);
    } else if (expected.startsWith(u"moved")) {
        const QString by = expected.section(u' ', 1);
        QCOMPARE(h.form->pos(), before + QPoint(by.section(u',', 0, 0).toInt(), by.section(u',', 1, 1).toInt()));
    } else {
        QCOMPARE(h.form->frameGeometry().topLeft(), area.topLeft());
        QVERIFY(area.contains(h.form->frameGeometry()));
    }
    QVERIFY(!QWidget::mouseGrabber());
}

// Started from the menu bar's Alt key, the key test runs once the bar is done:
// the TestKey entry does not stay highlighted while it runs.
void TestMainWindow::testKeyEntryIsNotLeftHighlighted()
{
    Harness h;
    QAction *highlighted = nullptr;
    bool ran = false;
    MainWindowLinks links;
    auto *bar = h.child<QMenuBar>(QStringLiteral("MenuBar"));
    links.keyTest = [&] {
        ran = true;
        QTest::qWait(300);  // the test's loop keeps the window's events going
        highlighted = bar->activeAction();
    };
    h.form->connectWindows(links);
    h.startWithDefaults();
    h.form->show();
    QApplication::setActiveWindow(h.form.get());
    QVERIFY(QTest::qWaitForWindowActive(h.form.get()));

    QTest::keyClick(h.form.get(), Qt::Key_T, Qt::AltModifier);
    QTRY_VERIFY(ran);
    QCOMPARE(highlighted, nullptr);
}

// Read back, change a key in each editor, save, program and quit, with key
// events only, each sent to whatever has the focus.
void TestMainWindow::editSaveProgramAndQuitFromTheKeyboardAlone()
{
    SimFixture f;
    const FocusReturn focusReturn;  // as the program runs
    ProgramWindows windows(*f.ctx);
    MainWindow &form = windows.mainWindow();
    auto chooser = std::make_unique<ScriptedFiles>();
    ScriptedFiles *files = chooser.get();
    form.setFileChooser(std::move(chooser));
    f.prompter.answerNext(Answer::No);
    QCOMPARE(form.start(), StartResult::MainWindow);
    form.show();
    QApplication::setActiveWindow(&form);
    QVERIFY(QTest::qWaitForWindowActive(&form));
    // What the keyboard holds: key 5 as "z".
    Configuration memory = f.keyboard->memoryAsConfiguration();
    memory.KeyTable[5].MakeIndex = 56;
    memory.KeyTable[5].AttributeIndex = 0;
    memory.KeyTable[5].IsStringKey = false;
    f.keyboard->loadConfiguration(memory);

    auto focused = [] {
        QWidget *w = QApplication::activePopupWidget();
        return w ? w : QApplication::focusWidget();
    };
    auto press = [&](Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        QWidget *to = focused();
        if (!to)
            to = QApplication::activeWindow();
        QVERIFY2(to, "nothing to type at");
        QTest::keyClick(to, key, modifiers);
    };
    auto type = [&](const QString &text) { QTest::keyClicks(focused(), text); };
    auto tabTo = [&](const QString &name) {
        for (int i = 0; i < 60 && (!focused() || focused()->objectName() != name); ++i)
            press(Qt::Key_Tab);
        QVERIFY2(focused() && focused()->objectName() == name, qPrintable(name));
    };
    auto backInTheMainWindow = [&] { QTRY_COMPARE(QApplication::activeWindow(), &form); };
    auto activeName = [] {
        QWidget *w = QApplication::activeWindow();
        return w ? w->objectName() : QString();
    };
    // In an editor once it is up: the keys typed, Tab to its OK, Enter.
    auto inEditor = [&](const QString &editor, const QString &keys, const QString &ok) {
        QTimer::singleShot(0, &form, [&, editor, keys, ok] {
            QTRY_COMPARE(activeName(), editor);
            type(keys);
            tabTo(ok);
            press(Qt::Key_Return);
        });
    };

    press(Qt::Key_R, Qt::AltModifier);  // ReadAll
    QCOMPARE(f.ctx->config.KeyTable[5].MakeIndex, qint16(56));
    backInTheMainWindow();

    tabTo(QStringLiteral("Command2(3)"));
    press(Qt::Key_Space);  // its menu
    inEditor(QStringLiteral("KeyBoardSingle"), QStringLiteral("b"), QStringLiteral("Command3"));
    press(Qt::Key_S);  // SingleKeydefine
    backInTheMainWindow();
    QCOMPARE(f.ctx->config.KeyTable[3].MakeIndex, qint16(60));

    tabTo(QStringLiteral("Command2(4)"));
    press(Qt::Key_Space);
    inEditor(QStringLiteral("KeyBoardString"), QStringLiteral("ok"), QStringLiteral("Command4"));
    press(Qt::Key_T);  // StringKeydefine
    backInTheMainWindow();
    QVERIFY(f.ctx->config.KeyTable[4].IsStringKey);
    QCOMPARE(f.ctx->config.KeyTable[4].Codes[1], qint16(38));  // o
    QCOMPARE(f.ctx->config.KeyTable[4].Codes[2], qint16(50));  // k
    QCOMPARE(f.ctx->config.KeyTable[4].Codes[3], qint16(-1));

    tabTo(QStringLiteral("Cmd3(2)"));
    press(Qt::Key_Space);
    press(Qt::Key_K);  // KeyLockDefine: modeless, up at once
    QTRY_COMPARE(activeName(), QStringLiteral("KeyBoardLock"));
    type(QStringLiteral("x"));
    tabTo(QStringLiteral("Command3"));
    press(Qt::Key_Return);
    backInTheMainWindow();
    QCOMPARE(f.ctx->config.KeyLockTable[2].MakeIndex, qint16(57));

    const QString saved = QDir(f.ctx->paths.settingsFolder).filePath(QStringLiteral("keys.txt"));
    files->answers.push_back(saved);
    press(Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(readSettingsFile(saved).KeyTable[3].MakeIndex, qint16(60));
    QCOMPARE(readSettingsFile(saved).KeyTable[4].Codes, f.ctx->config.KeyTable[4].Codes);
    QCOMPARE(readSettingsFile(saved).KeyLockTable[2].MakeIndex, qint16(57));

    f.keyboard->clearTranscript();
    press(Qt::Key_P, Qt::AltModifier);  // ProgramAll
    const QStringList keys = keyFrames(f.ctx->tables, f.ctx->config);
    QCOMPARE(f.keyboard->sentFrames().mid(0, keys.size()), keys);
    const Configuration programmed = f.keyboard->memoryAsConfiguration();
    QCOMPARE(programmed.KeyTable[3].MakeIndex, qint16(60));
    QCOMPARE(programmed.KeyTable[4].Codes, f.ctx->config.KeyTable[4].Codes);
    QCOMPARE(programmed.KeyLockTable[2].MakeIndex, qint16(57));

    QSignalSpy ended(&form, &MainWindow::programEnded);
    backInTheMainWindow();
    press(Qt::Key_Q, Qt::ControlModifier);
    QCOMPARE(ended.count(), 1);
    QVERIFY(!form.isVisible());
}

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
