#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>

class QWidget;

// When one of the program's windows closes (an editor, a file dialog, a
// message), the window the user was in before it is made active again. Left to
// itself, a window manager may pick another window of the program (the
// simulated keyboard's panel), and the main window's Alt and Ctrl keys would
// do nothing until the user switched back. One for the whole program; it
// watches every window through the application.
class FocusReturn : public QObject {
    Q_OBJECT
public:
    explicit FocusReturn(QObject *parent = nullptr);
    ~FocusReturn() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void handBack();

    QPointer<QWidget> m_handBack;  // to be activated once the closed window is gone
    QPointer<QWidget> m_active;  // the window active last, or the one it hands back to
    QHash<const QWidget *, QPointer<QWidget>> m_cameFrom;
};
