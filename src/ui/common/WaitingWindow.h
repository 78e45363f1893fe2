#pragma once

#include <QDialog>

class QLabel;

// The small window shown while the program works with the keyboard. It has no
// window buttons and takes no input; only the program closes it.
class WaitingWindow : public QDialog {
    Q_OBJECT

public:
    explicit WaitingWindow(QWidget *parent = nullptr);

    // Shows the window without blocking, centred when it was not showing, and
    // returns once it has been painted (or after a short while at most), so it
    // is on the screen before the device work starts.
    void showWaiting();
    void closeWaiting();

    bool hasPainted() const { return m_painted; }

signals:
    void painted();

public slots:
    void reject() override;  // Escape does not close it

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_closing = false;
    bool m_painted = false;
};
