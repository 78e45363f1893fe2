/*
 * Shows a small panel that drives a SimulatedKeyboard with the mouse, in one of two layouts. If
 * the keyboard answers as a card reader, the constructor builds card-swipe buttons and returns.
 * Otherwise it builds a grid of 40 key buttons and an exclusive group of four lock buttons, and
 * each press goes straight to the keyboard; a label, polled every 250 ms, tells whether the key
 * test is running. In the reader layout, each swipe previews what the reader would type, using
 * settings read from the keyboard's current image. openBeside places the panel next to the
 * program's window and shows it without activating it.
 */
#include "ui/keytest/SimulatedKeyboardWindow.h"

#include "device/Link.h"
#include "model/SwipePreview.h"
#include "sim/SimulatedKeyboard.h"
#include "ui/common/WindowPlace.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QCoreApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

SimulatedKeyboardWindow::SimulatedKeyboardWindow(SimulatedKeyboard &keyboard, QWidget *parent)
    : QWidget(parent, Qt::Window), m_keyboard(keyboard)
{
    setObjectName(QStringLiteral("SimulatedKeyboardWindow"));
    setWindowTitle(tr("Simulated VX63"));
    // The reader layout returns here, before the key grid exists, so m_lock, m_mode and m_refresh
    // stay null and showMode is never connected; anything added below runs only for the keyboard
    // layout.
    if (isCardReader(keyboard)) {
        buildCardReader();
        return;
    }

    auto *keys = new QGridLayout;
    keys->setSpacing(4);
    for (int k = 1; k <= 40; ++k) {
        auto *b = new QPushButton(QString::number(k), this);
        b->setObjectName(QStringLiteral("SimKey(%1)").arg(k));
        b->setFixedSize(44, 36);
        b->setFocusPolicy(Qt::NoFocus);
        // k is captured by value, so each button sends its own key number.
        connect(b, &QPushButton::clicked, this, [this, k] { m_keyboard.pressKey(k); });
        // Key k goes to row (k-1)/5 and column (k-1)%5: key 7 lands at row 1, column 1, and keys 1
        // to 40 fill 8 rows of 5.
        keys->addWidget(b, (k - 1) / 5, (k - 1) % 5);
    }

    auto *lockBox = new QGroupBox(tr("Key lock"), this);
    auto *lockRow = new QHBoxLayout(lockBox);
    m_lock = new QButtonGroup(this);
    // Only one lock position can be checked at a time, and no button starts checked; the group ids
    // 1 to 4 are the positions that idClicked passes to setLockPosition.
    m_lock->setExclusive(true);
    for (int p = 1; p <= 4; ++p) {
        // KeyLockNames counts from 0, so position p takes entry p - 1.
        auto *b = new QPushButton(QLatin1String(KeyLockNames[p - 1]), lockBox);
        b->setObjectName(QStringLiteral("SimLock(%1)").arg(p));
        b->setCheckable(true);
        b->setFocusPolicy(Qt::NoFocus);
        m_lock->addButton(b, p);
        lockRow->addWidget(b);
    }
    connect(m_lock, &QButtonGroup::idClicked, this, [this](int p) { m_keyboard.setLockPosition(quint8(p)); });

    m_mode = new QLabel(this);
    m_mode->setObjectName(QStringLiteral("SimMode"));
    m_mode->setWordWrap(true);

    auto *column = new QVBoxLayout(this);
    column->addLayout(keys);
    column->addWidget(lockBox);
    column->addWidget(m_mode);
    setFixedSize(sizeHint());

    // The keyboard changes mode through the program's frames, not through
    // this window; look at it now and then.
    m_refresh = new QTimer(this);
    m_refresh->setInterval(250);
    connect(m_refresh, &QTimer::timeout, this, &SimulatedKeyboardWindow::showMode);
    m_refresh->start();
    // Called once now so the label is filled before the first timer tick.
    showMode();
}

void SimulatedKeyboardWindow::showMode()
{
    m_mode->setText(m_keyboard.inKeyTestMode() ? tr("Key test running: key presses are sent.")
                                               : tr("Key presses are sent only while the key test runs."));
}

bool SimulatedKeyboardWindow::isCardReader(const SimulatedKeyboard &keyboard)
{
    // The reader and the sibling reader, the last two identities.
    for (const KeyboardIdentity &id : {KeyboardIdentities[2], KeyboardIdentities[3]}) {
        // Returns at the first identity that matches; any other identity gives the keyboard
        // layout.
        if (keyboard.answersAs(id.vendorId, id.productId))
            return true;
    }
    return false;
}

void SimulatedKeyboardWindow::buildCardReader()
{
    setWindowTitle(tr("Simulated card reader"));

    auto *cards = new QGroupBox(tr("Swipe a test card"), this);
    cards->setObjectName(QStringLiteral("SimCards"));
    auto *cardColumn = new QVBoxLayout(cards);
    const std::span<const TestCard> all = testCards();
    for (int i = 0; i < int(all.size()); ++i) {
        auto *b = new QPushButton(QCoreApplication::translate("TestCard", all[i].name), cards);
        // Buttons are numbered from 1, but the lambda passes the 0-based index i, which swipe uses
        // directly in testCards().
        b->setObjectName(QStringLiteral("SimSwipe(%1)").arg(i + 1));
        // Not to take the focus from the window the reader types into.
        b->setFocusPolicy(Qt::NoFocus);
        connect(b, &QPushButton::clicked, this, [this, i] { swipe(i); });
        cardColumn->addWidget(b);
    }

    auto *typedLabel = m_typedLabel = new QLabel(tr("Typed by the reader, with the settings it holds:"), this);
    typedLabel->setObjectName(QStringLiteral("SimTypedFor"));
    typedLabel->setWordWrap(true);
    m_typed = new QPlainTextEdit(this);
    m_typed->setObjectName(QStringLiteral("SimTyped"));
    m_typed->setReadOnly(true);
    m_typed->setFocusPolicy(Qt::NoFocus);
    m_typed->setWordWrapMode(QTextOption::WrapAnywhere);  // track data has no blanks
    QFont mono(QStringLiteral("Courier New"));
    mono.setStyleHint(QFont::TypeWriter);
    m_typed->setFont(mono);
    // The box is tall enough for five lines of the monospace font, plus a fixed 12 pixels.
    m_typed->setFixedHeight(m_typed->fontMetrics().lineSpacing() * 5 + 12);
    typedLabel->setBuddy(m_typed);
    m_notes = new QLabel(this);
    m_notes->setObjectName(QStringLiteral("SimSwipeNotes"));
    m_notes->setWordWrap(true);
    m_notes->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    auto *column = new QVBoxLayout(this);
    column->addWidget(cards);
    column->addWidget(typedLabel);
    column->addWidget(m_typed);
    column->addWidget(m_notes);
    column->addStretch(1);
    // With the width fixed, the height the wrapped texts need depends only on their content; swipe
    // relies on this. The minimum height leaves four more lines for the notes, which stay empty
    // until the first swipe.
    setFixedWidth(340);
    setMinimumHeight(sizeHint().height() + 4 * fontMetrics().lineSpacing());
}

void SimulatedKeyboardWindow::swipe(int card)
{
    // What the reader holds now: what the program last sent it.
    const SwipePreview typed = previewSwipe(swipeSettingsFromImage(m_keyboard.image()), testCards()[card]);
    m_typed->setPlainText(typed.typed);
    m_typedLabel->setText(tr("Typed by the reader for \"%1\", with the settings it holds:")
                              .arg(QCoreApplication::translate("TestCard", testCards()[card].name)));
    // Notes are shown one per line.
    m_notes->setText(swipeNoteTexts(typed.notes).join(u'\n'));
    // The wrapped texts take the height they need at the fixed width (more
    // lines in some languages); the buttons above are never squeezed for them.
    resize(width(), std::max(height(), layout()->totalHeightForWidth(width())));
}

void SimulatedKeyboardWindow::openBeside(QWidget *program)
{
    // The user starts in the program's window; the panel is for the mouse.
    setAttribute(Qt::WA_ShowWithoutActivating);
    // Room is made before placing, so placeChildWindow sees the space that was freed.
    makeRoomBeside(program, frameRect(this).size());
    placeChildWindow(this, program);
    show();
}
