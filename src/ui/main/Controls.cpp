#include "ui/main/Controls.h"

#include "ui/common/FittedText.h"

#include <QMouseEvent>
#include <QStyleOptionButton>
#include <QStylePainter>

KeyButton::KeyButton(QWidget *parent) : QPushButton(parent)
{
    setMouseTracking(true);
    setAutoDefault(false);
}

QRect KeyButton::captionArea() const { return rect().adjusted(2, 2, -2, -2); }

QFont KeyButton::captionFont() const { return fittedFont(font(), captionArea(), CaptionFlags, text()); }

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

ImageCommand::ImageCommand(QWidget *parent) : QLabel(parent)
{
    setMouseTracking(true);
    setAlignment(Qt::AlignCenter);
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
