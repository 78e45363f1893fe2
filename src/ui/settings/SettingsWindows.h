#pragma once

#include "ui/main/MainWindowLinks.h"
#include "ui/settings/BeepWindow.h"
#include "ui/settings/CardReaderWindow.h"

#include <QPointer>

#include <functional>

struct AppContext;
class QWidget;

// The two settings windows as the rest of the program reaches them. The card
// reader window is made on first use (hidden, its load step run) and is gone
// once closed; the next use makes a new one. Keep this object for the whole
// run, longer than the main window.
class SettingsWindows : public MsrWindowAccess {
public:
    // `endProgram` runs when the card reader window ends the program (it owned
    // the link, or found no device); by default the application quits.
    explicit SettingsWindows(AppContext &ctx, std::function<void()> endProgram = {});
    ~SettingsWindows() override;

    // Fills the main window's "MsrSetting" and "BeepSet" links; the beep
    // window belongs to `mainWindow`.
    void connectTo(MainWindowLinks &links, QWidget *mainWindow);

    // The card reader window, made under `parent` (null: it is the program)
    // when there is none.
    CardReaderWindow &msr(QWidget *parent);
    CardReaderWindow *openMsr() const { return m_msr; }
    // "BeepSet": shows the beep window, modeless, made when there is none.
    BeepWindow &showBeep(QWidget *parent);
    BeepWindow *openBeep() const { return m_beep; }

    // MsrWindowAccess, on the window of the parent given last, made if need be;
    // closing and refreshing act only on a window that exists.
    void showWindow() override;
    void closeWindow() override;
    void fillFromImage() override;
    void tickTrackOptions(quint8 byte49, quint8 byte2, quint8 byte70) override;
    void sendTrackOption1() override;
    void sendTrackOption2() override;
    void sendTrackOption3() override;
    void sendTrackOption4() override;

private:
    AppContext &m_ctx;
    std::function<void()> m_endProgram;
    QWidget *m_msrParent = nullptr;
    QPointer<CardReaderWindow> m_msr;
    QPointer<BeepWindow> m_beep;
    QPointer<QWidget> m_mainWindow;
};
