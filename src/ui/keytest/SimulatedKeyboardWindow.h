#pragma once

#include <QWidget>

class QButtonGroup;
class QLabel;
class QTimer;
class SimulatedKeyboard;

// "Simulated VX63": the simulated keyboard's 40 keys and its key lock, so a
// user trying the program without a keyboard can press keys and turn the lock
// during the key test. Keys are reported only while the keyboard is in
// key-test mode, as a real one reports them.
class SimulatedKeyboardWindow : public QWidget {
    Q_OBJECT
public:
    explicit SimulatedKeyboardWindow(SimulatedKeyboard &keyboard, QWidget *parent = nullptr);

private:
    void showMode();

    SimulatedKeyboard &m_keyboard;
    QButtonGroup *m_lock;
    QLabel *m_mode;
    QTimer *m_refresh;
};
