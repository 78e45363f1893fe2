#pragma once

#include <QLabel>
#include <QPushButton>

// A key or key-lock button of the main window: filled, its caption wrapped
// onto as many lines as the button needs and drawn smaller when it would not
// fit otherwise, never cut. A mouse press is reported with its
// button and place (the window opens a popup menu there) instead of pushing
// the button down; moves are reported as the mouse goes over it. From the
// keyboard, Space or Enter reports a left press and the menu key (or
// Shift+F10) a right one, placed below the button, as does a click made
// without the mouse (a screen reader's); reaching it with Tab reports a move,
// so its description shows.
class KeyButton : public QPushButton {
    Q_OBJECT

public:
    explicit KeyButton(QWidget *parent = nullptr);

    // Where the caption is drawn, and in which font (worked out again only
    // when the caption, the button's size or its font changed).
    QRect captionArea() const;
    QFont captionFont() const;
    static constexpr int CaptionFlags = Qt::AlignCenter | Qt::TextWordWrap | Qt::TextShowMnemonic;

signals:
    void mousePressed(Qt::MouseButton button, QPoint globalPos);
    void mouseMoved();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;

private:
    struct Fitted {
        bool known = false;
        QString text;
        QRect area;
        QFont base, font;
    };
    mutable Fitted m_fitted;
};

// One of the six picture commands of the main window: a click runs it, a move
// over it is reported so the window can make its label bold. Tab reaches it
// (reported as a move), and Space or Enter runs it.
class ImageCommand : public QLabel {
    Q_OBJECT

public:
    explicit ImageCommand(QWidget *parent = nullptr);

signals:
    void clicked();
    void mouseMoved();
    // The keyboard focus went on to another control (not to a menu or window).
    void focusLeft();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_pressed = false;
};
