#pragma once

#include <QLabel>
#include <QPushButton>

// A key or key-lock button of the main window: filled, its caption wrapped
// onto as many lines as the button needs and drawn smaller when it would not
// fit otherwise, never cut. A mouse press is reported with its
// button and place (the window opens a popup menu there) instead of pushing
// the button down; moves are reported as the mouse goes over it.
class KeyButton : public QPushButton {
    Q_OBJECT

public:
    explicit KeyButton(QWidget *parent = nullptr);

    // Where the caption is drawn, and in which font.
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
};

// One of the six picture commands of the main window: a click runs it, a move
// over it is reported so the window can make its label bold.
class ImageCommand : public QLabel {
    Q_OBJECT

public:
    explicit ImageCommand(QWidget *parent = nullptr);

signals:
    void clicked();
    void mouseMoved();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    bool m_pressed = false;
};
