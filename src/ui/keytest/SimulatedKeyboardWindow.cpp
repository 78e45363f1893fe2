#include "ui/keytest/SimulatedKeyboardWindow.h"

#include "sim/SimulatedKeyboard.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

SimulatedKeyboardWindow::SimulatedKeyboardWindow(SimulatedKeyboard &keyboard, QWidget *parent)
    : QWidget(parent, Qt::Window), m_keyboard(keyboard)
{
    setObjectName(QStringLiteral("SimulatedKeyboardWindow"));
    setWindowTitle(QStringLiteral("Simulated VX63"));

    auto *keys = new QGridLayout;
    keys->setSpacing(4);
    for (int k = 1; k <= 40; ++k) {
        auto *b = new QPushButton(QString::number(k), this);
        b->setObjectName(QStringLiteral("SimKey(%1)").arg(k));
        b->setFixedSize(44, 36);
        b->setFocusPolicy(Qt::NoFocus);
        connect(b, &QPushButton::clicked, this, [this, k] { m_keyboard.pressKey(k); });
        keys->addWidget(b, (k - 1) / 5, (k - 1) % 5);
    }

    auto *lockBox = new QGroupBox(QStringLiteral("Key lock"), this);
    auto *lockRow = new QHBoxLayout(lockBox);
    m_lock = new QButtonGroup(this);
    m_lock->setExclusive(true);
    for (int p = 1; p <= 4; ++p) {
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
    showMode();
}

void SimulatedKeyboardWindow::showMode()
{
    m_mode->setText(m_keyboard.inKeyTestMode() ? QStringLiteral("Key test running: key presses are sent.")
                                               : QStringLiteral("Key presses are sent only while the key test runs."));
}
