#pragma once

#include <QColor>
#include <QFont>
#include <QPushButton>
#include <QStringList>
#include <QWidget>

#include <array>

struct Configuration;
struct KeyRecord;
struct KeyTables;

// A caption made of key names run together ("Shift(L)ashift break") laid out
// in `area`: lines break between names, or failing that at a name's blanks,
// never inside a word; the font is made smaller until the lines fit (down to
// the smallest caption size, where a word wider than the area stays whole).
struct WrappedCaption {
    QStringList lines;
    QFont font;
};
WrappedCaption wrapCaption(const QStringList &names, QFont font, const QRect &area);

// The names a key's display text is made of: a string key's labels when the
// text is exactly those labels run together (as read back), otherwise the
// text as one name.
QStringList captionNames(const KeyTables &tables, const KeyRecord &record);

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

    // The caption (text() stays the display text as the button carries it)
    // and the names it is wrapped at.
    void setCaption(const QString &text, const QStringList &names);
    // Where and how the caption is drawn.
    WrappedCaption wrappedCaption() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_seen = false;
    QStringList m_names;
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
    // KeyLockTable[p].DisplayText, wrapped at the key names they hold.
    void setCaptions(const Configuration &config, const KeyTables &tables);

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
