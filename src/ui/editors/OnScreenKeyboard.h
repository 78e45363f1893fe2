#pragma once

#include "model/KeyTables.h"
#include "ui/editors/EditorModifiers.h"

#include <QLabel>
#include <QObject>
#include <QPushButton>

#include <array>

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

protected:
    void paintEvent(QPaintEvent *event) override;
};

// The on-screen PC keyboard the three key editors share: 105 buttons
// Command1(0..104), one per key-code index, and the six latching modifier
// buttons over their keys. The buttons are children of the window given.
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

signals:
    void keyClicked(int index);
    void modifierPressed(Modifier m);
    void modifierReleased(Modifier m);

private:
    std::array<OnScreenKeyButton *, KeyButtonCount> m_keys{};
    std::array<QRect, KeyButtonCount> m_drawn{};  // design geometry, twips
    std::array<OnScreenKeyButton *, ModifierCount> m_modifiers{};
};
