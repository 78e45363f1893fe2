#pragma once

#include "model/KeyTables.h"
#include "ui/editors/EditorModifiers.h"

#include <QLabel>
#include <QObject>
#include <QPushButton>

#include <array>
#include <vector>

class QKeyEvent;

// A key button whose caption wraps onto several lines and, when it still does
// not fit, is drawn smaller, so long key names stay legible on small keys.
// "&&" shows one ampersand, as on every button.
class OnScreenKeyButton : public QPushButton {
    Q_OBJECT
public:
    using QPushButton::QPushButton;

protected:
    void paintEvent(QPaintEvent *event) override;
};

// A label that shows "&&" as one ampersand, as the editors' result labels do.
class ResultLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

    // The text, and the same as a screen reader is to read it: as shown.
    void setShownText(const QString &text);

protected:
    void paintEvent(QPaintEvent *event) override;
};

// The on-screen key that a key pressed on the computer's own keyboard stands
// for (its key-code index), or -1: none, or a key the editor window keeps for
// itself (Tab, Escape, Enter, Space and the arrows move about and press the
// buttons; Ctrl and Alt combinations and the modifiers alone are left to the
// window system). Shift only chooses the character: "A" and "!" pick the keys
// "a" and "1".
int onScreenKeyFor(const KeyTables &tables, const QKeyEvent &event);

// The on-screen PC keyboard the three key editors share: 105 buttons
// Command1(0..104), one per key-code index, and the six latching modifier
// buttons over their keys. The buttons are children of the window given.
//
// Without a mouse: the keyboard is one stop in the window's Tab order (the key
// last moved to), the arrow keys move between the keys as they lie, Space or
// Enter presses the key or modifier that has the focus, and a key typed on the
// computer's keyboard presses the same on-screen key. On the window's other
// buttons Enter presses the button and typing picks keys as well; a text
// with the focus keeps its keys.
class OnScreenKeyboard : public QObject {
    Q_OBJECT
public:
    static constexpr int KeyButtonCount = 105;

    explicit OnScreenKeyboard(QWidget *window);

    // The opening steps: captions from the key names, small font for long
    // captions, buttons 70 twips narrower than drawn, the keys under the
    // modifiers disabled (and NULL, unless `nullEnabled`), every modifier up.
    void open(const KeyTables &tables, bool nullEnabled);

    // Puts the modifier buttons down or up as `held` says, the other side of a
    // held one disabled, without a press or release notification.
    void showHeld(const HeldModifiers &held);

    QPushButton *key(int index) const { return m_keys[index]; }
    QPushButton *modifier(Modifier m) const { return m_modifiers[int(m)]; }
    // The button Tab reaches the keyboard at; focus() gives it the focus.
    QPushButton *tabStop() const { return m_tabStop; }
    void focus();

signals:
    void keyClicked(int index);
    void modifierPressed(Modifier m);
    void modifierReleased(Modifier m);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The buttons a user works with: every key not under a modifier, and the modifiers.
    std::vector<QPushButton *> usable() const;
    QPushButton *neighbour(const QPushButton *from, int arrowKey) const;
    void moveTabStop(QPushButton *to);
    bool isOwnButton(const QObject *object) const;

    QWidget *m_window;
    const KeyTables *m_tables = nullptr;
    QPushButton *m_tabStop = nullptr;
    bool m_frameAtShow = false;  // focus() called: the next focus-in shows the focus frame
    std::array<OnScreenKeyButton *, KeyButtonCount> m_keys{};
    std::array<QRect, KeyButtonCount> m_drawn{};  // design geometry, twips
    std::array<OnScreenKeyButton *, ModifierCount> m_modifiers{};
};
