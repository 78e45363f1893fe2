#pragma once

#include <QColor>
#include <QPushButton>
#include <QWidget>

#include <array>

struct Configuration;

// A key or key-lock button of the key test: blue until the keyboard has
// reported its key or position, red once it has. It paints its own fill, so
// the colour shows whatever the widget style.
class StateButton : public QPushButton {
    Q_OBJECT
public:
    explicit StateButton(QWidget *parent = nullptr);

    static QColor unseenColour() { return QColor(0, 0, 255); }
    static QColor seenColour() { return QColor(255, 0, 0); }

    void setSeen(bool seen);
    bool seen() const { return m_seen; }
    QColor fill() const { return m_seen ? seenColour() : unseenColour(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_seen = false;
};

// What the test has seen of the keys 1..40 and the key-lock positions 0..4;
// position 0 is "no position" and has no button.
struct KeyMarks {
    std::array<bool, 41> keys{};
    std::array<bool, 5> positions{};
};

// The key test window: one button per key and per key-lock position. The
// test loop (KeyTest.h) marks what the keyboard reports; the window's buttons
// clear or stop the test while the loop runs.
class KeyTestWindow : public QWidget {
    Q_OBJECT
public:
    explicit KeyTestWindow(QWidget *parent = nullptr);

    // Key k's button shows KeyTable[k].DisplayText, position p's
    // KeyLockTable[p].DisplayText.
    void setCaptions(const Configuration &config);

    // "Clear ": every button blue, nothing seen.
    void clearMarks();
    // Turns red the buttons whose key or position was seen since they were
    // last shown; true when any button changed colour.
    bool showSeen();
    // How many of the 44 buttons are red.
    int seenCount() const;
    // "Stop Test": the loop ends after its pass and the window closes.
    void stopTest();

    StateButton *keyButton(int key) const { return m_keys[key - 1]; }                    // 1..40
    StateButton *positionButton(int position) const { return m_positions[position - 1]; }  // 1..4

    bool KeyTestRunning = false;
    KeyMarks KeySeen;
    KeyMarks KeyShown;
    // A key test owns the window from its start to its end sequence, so a
    // second start brings this one forward instead of running inside it.
    bool InUse = false;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    std::array<StateButton *, 40> m_keys{};
    std::array<StateButton *, 4> m_positions{};
};
