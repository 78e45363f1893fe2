#pragma once

#include <QWidget>

class QButtonGroup;
class QLabel;
class QPlainTextEdit;
class QTimer;
class SimulatedKeyboard;

// "Simulated VX63": the simulated keyboard's 40 keys and its key lock, so a
// user trying the program without a keyboard can press keys and turn the lock
// during the key test. Keys are reported only while the keyboard is in
// key-test mode, as a real one reports them.
//
// Under a card reader identity the device has no keys: the window is a card
// reader instead, "Swipe a test card", and shows what the reader types for
// the card with the settings it holds.
class SimulatedKeyboardWindow : public QWidget {
    Q_OBJECT
public:
    explicit SimulatedKeyboardWindow(SimulatedKeyboard &keyboard, QWidget *parent = nullptr);

    // True when the keyboard answers as one of the two card readers.
    static bool isCardReader(const SimulatedKeyboard &keyboard);

    // Shown beside `program`, the window the program is, without taking the
    // focus from it: room is made beside it where the screen is wide enough
    // for both, so the panel covers none of what the user works on.
    void openBeside(QWidget *program);

private:
    void buildCardReader();
    void showMode();
    void swipe(int card);

    SimulatedKeyboard &m_keyboard;
    QButtonGroup *m_lock = nullptr;
    QLabel *m_mode = nullptr;
    QTimer *m_refresh = nullptr;
    QLabel *m_typedLabel = nullptr;
    QPlainTextEdit *m_typed = nullptr;
    QLabel *m_notes = nullptr;
};
