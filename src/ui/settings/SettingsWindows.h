#pragma once

#include "ui/main/MainWindowLinks.h"
#include "ui/settings/Form2.h"
#include "ui/settings/frmMsrSet.h"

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
    frmMsrSet &msr(QWidget *parent);
    frmMsrSet *openMsr() const { return m_msr; }
    // "BeepSet": shows the beep window, modeless, made when there is none.
    Form2 &showBeep(QWidget *parent);
    Form2 *openBeep() const { return m_beep; }

    // MsrWindowAccess, on the window of the parent given last, made if need be;
    // closing and refreshing act only on a window that exists.
    void showWindow() override;
    void closeWindow() override;
    void MsrDataSet() override;
    void Def_Track(quint8 byte49, quint8 byte2, quint8 byte70) override;
    void Check1Set() override;
    void Check2Set() override;
    void Check3Set() override;
    void Check4Set() override;

private:
    AppContext &m_ctx;
    std::function<void()> m_endProgram;
    QWidget *m_msrParent = nullptr;
    QPointer<frmMsrSet> m_msr;
    QPointer<Form2> m_beep;
    QPointer<QWidget> m_mainWindow;
};
