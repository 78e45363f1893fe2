#pragma once

#include <QDialog>

struct AppContext;
class QLabel;
class QPushButton;

// The About box: the program's name and version and the firmware version of
// the keyboard. Modeless; each showing takes the current firmware version (the
// main window places it). Only its OK button closes it.
class AboutBox : public QDialog {
    Q_OBJECT

public:
    AboutBox(AppContext &ctx, QWidget *parent);

public slots:
    void reject() override;  // Escape does not close it

protected:
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    AppContext &m_ctx;
    QLabel *m_firmware = nullptr;
};
