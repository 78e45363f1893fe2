#include "ui/common/FocusReturn.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <utility>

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
        // While a window is being handed the focus back, what the window
        // system activates meanwhile is not where the user came from.
        QWidget *from = m_handBack ? m_handBack.data() : m_active.data();
        if (from && from != window && from->isVisible() && !m_cameFrom.contains(window))
            m_cameFrom.insert(window, from);
        m_active = window;
    } else if (!event->spontaneous()) {  // closed by the program, not minimised
        const QPointer<QWidget> back = m_cameFrom.take(window);
        if (m_active == window) {
            m_active = back;
            if (back && back->isVisible()) {
                m_handBack = back;
                // Once the window system has taken the closed window away.
                QTimer::singleShot(0, this, &FocusReturn::handBack);
            }
        }
    }
    return false;
}

void FocusReturn::handBack()
{
    const QPointer<QWidget> window = std::exchange(m_handBack, nullptr);
    if (!window || !window->isVisible() || window->isActiveWindow() || QApplication::activePopupWidget())
        return;
    if (QWidget *modal = QApplication::activeModalWidget(); modal && modal != window) {
        m_cameFrom.insert(modal, window);  // a question opened meanwhile keeps the focus, and hands it back
        return;
    }
    window->activateWindow();
}
