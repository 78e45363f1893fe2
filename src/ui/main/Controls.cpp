#include "ui/main/Controls.h"

#include "ui/common/FittedText.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

// Space, Enter and Return: what a click would do.
static bool isActivationKey(const QKeyEvent *event)
{
    if (event->modifiers() & ~Qt::KeypadModifier)
        return false;
    return event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

// A move into the control by Tab, as a move of the mouse over it would be.
static bool reachedByKeyboard(const QFocusEvent *event)
{
    return event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason;
}

KeyButton::KeyButton(QWidget *parent) : QPushButton(parent)
{
    setMouseTracking(true);
    setAutoDefault(false);
    // A click the mouse did not make (a screen reader's press) opens the menu
    // as the left button's press does: the mouse never pushes the button down.
    connect(this, &QAbstractButton::clicked, this,
            [this] { emit mousePressed(Qt::LeftButton, mapToGlobal(QPoint(0, height()))); });
}

QRect KeyButton::captionArea() const { return rect().adjusted(2, 2, -2, -2); }

QFont KeyButton::captionFont() const
{
    const QRect area = captionArea();
    if (!m_fitted.known || m_fitted.text != text() || m_fitted.area != area || m_fitted.base != font())
        m_fitted = {true, text(), area, font(), fittedFont(font(), area, CaptionFlags, text())};
    return m_fitted.font;
}

void KeyButton::paintEvent(QPaintEvent *)
{
    QStylePainter p(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.text.clear();
    p.drawControl(QStyle::CE_PushButtonBevel, option);

    // The caption: its own line breaks kept, long words wrapped, "&&" shown as "&".
    p.setFont(captionFont());
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    p.drawText(captionArea(), CaptionFlags, text());

    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = rect().adjusted(3, 3, -3, -3);
        p.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

void KeyButton::mousePressEvent(QMouseEvent *event)
{
    // The popup menu that the press opens takes the mouse: the button is not
    // pushed down, or it would stay down after the menu closed.
    setFocus(Qt::MouseFocusReason);
    event->accept();
    emit mousePressed(event->button(), event->globalPosition().toPoint());
}

void KeyButton::mouseReleaseEvent(QMouseEvent *event) { event->accept(); }

void KeyButton::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
    emit mouseMoved();
}

void KeyButton::keyPressEvent(QKeyEvent *event)
{
    const bool menuKey = event->key() == Qt::Key_Menu ||
                         (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier);
    if (!isActivationKey(event) && !menuKey) {
        QPushButton::keyPressEvent(event);
        return;
    }
    // Not pushed down either: the menu opened takes the keys that follow.
    event->accept();
    if (!event->isAutoRepeat())
        emit mousePressed(menuKey ? Qt::RightButton : Qt::LeftButton, mapToGlobal(QPoint(0, height())));
}

void KeyButton::focusInEvent(QFocusEvent *event)
{
    QPushButton::focusInEvent(event);
    if (reachedByKeyboard(event))
        emit mouseMoved();
}

ImageCommand::ImageCommand(QWidget *parent) : QLabel(parent)
{
    setMouseTracking(true);
    setAlignment(Qt::AlignCenter);
    setFocusPolicy(Qt::TabFocus);
}

void ImageCommand::mousePressEvent(QMouseEvent *event)
{
    m_pressed = event->button() == Qt::LeftButton;
    event->accept();
}

void ImageCommand::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    const bool click = m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    m_pressed = false;
    if (click)
        emit clicked();
}

void ImageCommand::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
    emit mouseMoved();
}

void ImageCommand::keyPressEvent(QKeyEvent *event)
{
    if (!isActivationKey(event)) {
        QLabel::keyPressEvent(event);
        return;
    }
    event->accept();
    if (!event->isAutoRepeat())
        emit clicked();
}

void ImageCommand::focusInEvent(QFocusEvent *event)
{
    QLabel::focusInEvent(event);
    if (reachedByKeyboard(event))
        emit mouseMoved();  // its label turns bold: where the focus is
}

void ImageCommand::focusOutEvent(QFocusEvent *event)
{
    QLabel::focusOutEvent(event);
    if (event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason)
        emit focusLeft();
}

void ImageCommand::paintEvent(QPaintEvent *event)
{
    QLabel::paintEvent(event);
    if (!hasFocus())
        return;
    QPainter painter(this);
    QStyleOptionFocusRect focus;
    focus.initFrom(this);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
}
