#include "ui/common/FocusReturn.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

namespace {

// A window the user works in: not a menu, tooltip or splash.
QWidget *userWindow(QObject *object)
{
    auto *w = qobject_cast<QWidget *>(object);
    if (!w || !w->isWindow())
        return nullptr;
    switch (w->windowType()) {
    case Qt::Popup:
    case Qt::ToolTip:
    case Qt::SplashScreen:
    case Qt::Desktop: return nullptr;
    default: return w;
    }
}

void activateLater(QWidget *window)
{
    // After the window system has taken the closed window away (and perhaps
    // activated a window of its own choice).
    QTimer::singleShot(0, window, [window] {
        if (!window->isVisible() || window->isActiveWindow() || QApplication::activePopupWidget())
            return;
        if (QWidget *modal = QApplication::activeModalWidget(); modal && modal != window)
            return;  // a question opened meanwhile keeps the focus
        window->activateWindow();
    });
}

}  // namespace

FocusReturn::FocusReturn(QObject *parent) : QObject(parent) { qApp->installEventFilter(this); }

FocusReturn::~FocusReturn() { qApp->removeEventFilter(this); }

bool FocusReturn::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::WindowActivate && event->type() != QEvent::Hide)
        return false;
    QWidget *window = userWindow(watched);
    if (!window)
        return false;
    if (event->type() == QEvent::WindowActivate) {
        if (m_active && m_active != window && m_active->isVisible() && !m_cameFrom.contains(window))
            m_cameFrom.insert(window, m_active);
        m_active = window;
    } else if (!event->spontaneous()) {  // closed by the program, not minimised
        const QPointer<QWidget> back = m_cameFrom.take(window);
        if (m_active == window) {
            m_active = back;
            if (back && back->isVisible())
                activateLater(back);
        }
    }
    return false;
}
