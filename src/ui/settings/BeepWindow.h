#pragma once

#include "ui/settings/DeferredClose.h"

#include <QWidget>

struct AppContext;
class QGroupBox;
class QLineEdit;
class QRadioButton;

// The buzzer and key-beep window: sends the two volumes, tries the buzzer
// (a single, an on/off interval or a continuous beep) and stops it. Closing it
// stops a running beep and keeps both volumes in the settings image.
//
// Closing it ends it: it deletes itself, so keep it in a QPointer.
class BeepWindow : public QWidget {
    Q_OBJECT

public:
    BeepWindow(AppContext &ctx, QWidget *parent);
    ~BeepWindow() override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:

    void buildControls();
    void load();
    void startChosen();
    void endChosen();
    void singleBeepChosen();
    void repeatingBeepChosen(quint8 test);
    void beepOff();
    void buzzerTextChanged();
    void sendVolume(QLineEdit *box, const QString &caption, bool buzzer);
    void keepVolumes();

    AppContext &m_ctx;
    QGroupBox *m_testFrame = nullptr, *m_optionsFrame = nullptr;
    QRadioButton *m_start = nullptr, *m_end = nullptr;
    QRadioButton *m_single = nullptr, *m_interval = nullptr, *m_persist = nullptr;
    QLineEdit *m_buzzer = nullptr, *m_keyBeep = nullptr;
    DeferredClose m_deferredClose{this};
};
