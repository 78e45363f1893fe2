#pragma once

#include <QCloseEvent>
#include <QMetaObject>
#include <QWidget>

// The settings windows' commands wait on the keyboard while window events go
// on. A close asked for meanwhile waits until the outermost command ends, so
// the window outlives the code still running in it.
class DeferredClose {
public:
    explicit DeferredClose(QWidget *window) : m_window(window) {}

    // Held by every command that waits.
    class Busy {
    public:
        explicit Busy(DeferredClose &d) : m_d(d) { ++m_d.m_busy; }
        ~Busy()
        {
            if (--m_d.m_busy == 0 && m_d.m_pending && !m_d.m_closed) {
                m_d.m_pending = false;
                QMetaObject::invokeMethod(m_d.m_window, &QWidget::close, Qt::QueuedConnection);
            }
        }
        Busy(const Busy &) = delete;
        Busy &operator=(const Busy &) = delete;

    private:
        DeferredClose &m_d;
    };

    // At the start of closeEvent: false when the event is dealt with already
    // (accepted after an earlier close, or put off while a command waits).
    bool admit(QCloseEvent *event)
    {
        if (m_closed) {
            event->accept();
            return false;
        }
        if (m_busy > 0) {
            m_pending = true;
            event->ignore();
            return false;
        }
        return true;
    }
    // The window's own closing steps are done.
    void markClosed()
    {
        m_closed = true;
        m_pending = false;
    }

private:
    QWidget *m_window;
    int m_busy = 0;
    bool m_pending = false;
    bool m_closed = false;
};
