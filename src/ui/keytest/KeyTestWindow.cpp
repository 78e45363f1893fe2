#include "ui/keytest/KeyTestWindow.h"

#include "model/KeyRecord.h"
#include "model/KeyText.h"
#include "ui/common/ChildWindow.h"
#include "ui/common/Twips.h"

#include <QCloseEvent>
#include <QPainter>

StateButton::StateButton(QWidget *parent) : QPushButton(parent)
{
    // The state buttons have no action; a focus frame on them would only
    // suggest one.
    setFocusPolicy(Qt::NoFocus);
}

void StateButton::setSeen(bool seen)
{
    if (m_seen == seen)
        return;
    m_seen = seen;
    update();
}

void StateButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QRect r = rect();
    const QColor colour = fill();
    p.fillRect(r, colour);

    // A raised edge, sunk while the mouse holds the button down.
    const QColor light = colour.lighter(160), dark = colour.darker(250);
    const QColor topLeft = isDown() ? dark : light, bottomRight = isDown() ? light : dark;
    p.setPen(topLeft);
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    p.setPen(bottomRight);
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());

    // Long labels wrap at blanks; a word wider than the button breaks where
    // it must rather than being cut off at both sides.
    const QRect textArea = r.adjusted(3, 3, -3, -3);
    int flags = Qt::AlignCenter | Qt::TextShowMnemonic | Qt::TextWordWrap;
    if (p.fontMetrics().boundingRect(textArea, flags, text()).width() > textArea.width())
        flags = Qt::AlignCenter | Qt::TextShowMnemonic | Qt::TextWrapAnywhere;
    p.setPen(Qt::white);
    p.drawText(textArea, flags, text());
}

KeyTestWindow::KeyTestWindow(QWidget *parent) : QWidget(parent, childWindowType(parent))
{
    setObjectName(QStringLiteral("FrmKeymap"));
    setWindowTitle(QStringLiteral("LMVX63 Test Key Map"));
    setFixedSize(twipsToPixels(5175), twipsToPixels(8460));
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);

    auto *start = new QPushButton(QStringLiteral("Start Test"), this);
    start->setObjectName(QStringLiteral("Command2"));
    start->setGeometry(twipsRect(480, 120, 1455, 495));
    auto *clear = new QPushButton(QStringLiteral("Clear "), this);
    clear->setObjectName(QStringLiteral("Command4"));
    clear->setGeometry(twipsRect(1920, 120, 1335, 495));
    auto *stop = new QPushButton(QStringLiteral("Stop Test"), this);
    stop->setObjectName(QStringLiteral("Command3"));
    stop->setGeometry(twipsRect(3240, 120, 1455, 495));

    for (int i = 0; i < 40; ++i) {
        const int row = i / 5, column = i % 5;
        auto *b = new StateButton(this);
        b->setObjectName(QStringLiteral("Command1(%1)").arg(i));
        b->setGeometry(twipsRect(480 + 840 * column, 720 + 840 * row, 855, 855));
        m_keys[i] = b;
    }
    for (int i = 0; i < 4; ++i) {
        auto *b = new StateButton(this);
        b->setObjectName(QStringLiteral("Command5(%1)").arg(i));
        b->setGeometry(twipsRect(840 + 840 * i, 7440, 855, 855));
        m_positions[i] = b;
    }

    connect(clear, &QPushButton::clicked, this, &KeyTestWindow::clearMarks);
    connect(stop, &QPushButton::clicked, this, &KeyTestWindow::stopTest);

    // The window's own start.
    KeyTestRunning = false;
    clearMarks();
    start->setEnabled(false);
    centreWindow(this);
}

void KeyTestWindow::setCaptions(const Configuration &config)
{
    for (int k = 1; k <= 40; ++k)
        keyButton(k)->setText(buttonCaption(config.KeyTable[k].DisplayText));
    for (int p = 1; p <= 4; ++p)
        positionButton(p)->setText(buttonCaption(config.KeyLockTable[p].DisplayText));
}

void KeyTestWindow::clearMarks()
{
    for (StateButton *b : m_keys)
        b->setSeen(false);
    for (StateButton *b : m_positions)
        b->setSeen(false);
    KeySeen = {};
    KeyShown = {};
}

bool KeyTestWindow::showSeen()
{
    bool changed = false;
    for (int k = 1; k <= 40; ++k) {
        if (KeySeen.keys[k] != KeyShown.keys[k]) {
            keyButton(k)->setSeen(true);
            KeyShown.keys[k] = KeySeen.keys[k];
            changed = true;
        }
    }
    for (int p = 1; p <= 4; ++p) {
        if (KeySeen.positions[p] != KeyShown.positions[p]) {
            positionButton(p)->setSeen(true);
            KeyShown.positions[p] = KeySeen.positions[p];
            changed = true;
        }
    }
    return changed;
}

int KeyTestWindow::seenCount() const
{
    int count = 0;
    for (const StateButton *b : m_keys)
        count += b->seen() ? 1 : 0;
    for (const StateButton *b : m_positions)
        count += b->seen() ? 1 : 0;
    return count;
}

void KeyTestWindow::stopTest()
{
    KeyTestRunning = false;
    close();
}

void KeyTestWindow::closeEvent(QCloseEvent *event)
{
    // However the window goes, the test loop ends after its current pass.
    KeyTestRunning = false;
    event->accept();
}
