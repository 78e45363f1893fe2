#include "ui/keytest/KeyTest.h"

#include "device/AppContext.h"
#include "device/Frames.h"
#include "device/KeyboardReach.h"
#include "device/Readback.h"
#include "ui/common/WindowPlace.h"
#include "ui/keytest/KeyTestWindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QPointer>

namespace {

constexpr int AllButtons = 44;
// A driver that keeps handing out reports must not hold the loop in one pass.
constexpr int MostReportsPerPass = 64;
// The driver's reads pace the loop. When they come back at once with nothing
// (no keyboard, or one that went away) a pass lasts at least this long, so the
// loop does not spin a core while the user looks at the window.
constexpr int QuietPassMs = 20;

void markKeyReport(KeyMarks &seen, const Report &report)
{
    for (int k = 1; k <= 40; ++k) {
        if (report[2] == keyPositionCode(k)) {
            seen.keys[k] = true;
            return;
        }
    }
}

// FF is "no position", 0; answers past 4 have no position to mark.
void markLockAnswer(KeyMarks &seen, quint8 answer)
{
    const int position = answer == 0xFF ? 0 : answer;
    if (position < int(seen.positions.size()))
        seen.positions[position] = true;
}

KeyTestWindow *findKeyTestWindow(QWidget *parent)
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        auto *testWindow = qobject_cast<KeyTestWindow *>(w);
        if (testWindow && testWindow->parentWidget() == parent)
            return testWindow;
    }
    return nullptr;
}

// How a test is ended from outside its window: by a command that changes the
// keyboard's mode, which must not run inside the test, or by the main window's
// close, which ends the program and closes the link while the loop still runs
// beneath it. The test window stops as its "Stop Test" stops it, and the
// keyboard leaves key-test mode at once, before the command's frames or the
// link's close; the test's own end then sends nothing more.
class TestEnd : public QObject {
public:
    TestEnd(AppContext &ctx, KeyTestWindow *window) : m_ctx(ctx), m_window(window)
    {
        m_ctx.endKeyTest = [this] { endNow(); };
    }
    ~TestEnd() override { m_ctx.endKeyTest = nullptr; }

    bool ended = false;  // the mode-end sequence has been sent

    void endNow()
    {
        if (ended)
            return;
        ended = true;
        m_ctx.endKeyTest = nullptr;
        if (m_window)
            m_window->stopTest();
        modeEndSequence(m_ctx.link);
    }

    // On the main window: its close ends the program only with the full
    // keyboard and while nothing is being programmed.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Close && m_ctx.link.FullKeyboardFlag && !m_ctx.ProgramAllRunning)
            endNow();
        return false;
    }

private:
    AppContext &m_ctx;
    QPointer<KeyTestWindow> m_window;
};

}  // namespace

void modeEndSequence(Link &link)
{
    modeFrameEnd31(link);
    modeFrame(link, '1', '1');
    modeFrame(link, '2', '1');
}

void keyTestLoop(AppContext &ctx, KeyTestWindow *testWindow)
{
    // Messages and event handling can close or delete the window at any
    // call below; the loop then ends.
    QPointer<KeyTestWindow> window(testWindow);
    if (!window)
        return;
    window->KeyTestRunning = true;
    window->KeySeen = {};
    window->KeyShown = {};

    QElapsedTimer pass;
    while (true) {
        pass.start();
        bool heard = false;

        // Every key report waiting is taken now: the position query clears
        // the driver's queue before it writes, and would drop them.
        Report report{};
        for (int n = 0; n < MostReportsPerPass && ctx.link.read(report, ReadMode::Following) != 0; ++n) {
            if (!window)
                return;
            heard = true;
            markKeyReport(window->KeySeen, report);
        }
        if (!window)
            return;

        const std::optional<Report> lock = lockPositionRead(ctx.link);
        if (!window)
            return;
        if (lock) {
            heard = true;
            markLockAnswer(window->KeySeen, (*lock)[1]);
        }

        ctx.prompter.pumpEvents(0);
        if (!window)
            return;

        if (window->showSeen())
            window->repaint();

        if (window->seenCount() == AllButtons) {
            ctx.prompter.message(QCoreApplication::translate("KeyTest", "Key Table Match"), ApplicationTitle,
                                 MessageIcon::Information);
            if (!window)
                return;
            window->KeyTestRunning = false;
        }
        if (!window->KeyTestRunning)
            break;

        if (!heard && pass.elapsed() < QuietPassMs) {
            ctx.prompter.pumpEvents(int(QuietPassMs - pass.elapsed()));
            if (!window)
                return;
            if (!window->KeyTestRunning)
                break;
        }
    }
    window->clearMarks();
}

void runKeyTest(AppContext &ctx, QWidget *parent, const std::function<void()> &drawKeyCaptions)
{
    QPointer<KeyTestWindow> window = findKeyTestWindow(parent);
    if (window && window->InUse) {
        if (window->isVisible()) {
            window->raise();
            window->activateWindow();
        }
        return;
    }
    if (!reachKeyboard(ctx))
        return;
    if (!window)
        window = new KeyTestWindow(parent);
    window->InUse = true;

    const QPointer<QWidget> owner = parent;
    TestEnd testEnd(ctx, window);
    if (owner)
        owner->installEventFilter(&testEnd);

    // Every step below can handle window events, the owner's close among them.
    readAllKeys(ctx);
    if (!testEnd.ended && drawKeyCaptions)
        drawKeyCaptions();
    if (!testEnd.ended)
        modeEndSequence(ctx.link);
    if (!testEnd.ended)
        modeFrame(ctx.link, '1', '2');  // key-test mode

    if (!testEnd.ended && window) {
        window->setCaptions(ctx.config, ctx.tables);
        placeChildWindow(window);  // beside the main window, its menus and pictures uncovered
        window->show();
        window->activateWindow();
        keyTestLoop(ctx, window);
    }
    if (window)
        window->hide();
    testEnd.endNow();

    if (owner)
        owner->removeEventFilter(&testEnd);
    if (window) {
        window->InUse = false;
        if (!parent)
            delete window.data();
    }
}
