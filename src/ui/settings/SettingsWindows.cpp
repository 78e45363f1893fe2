#include "ui/settings/SettingsWindows.h"

#include "ui/settings/Form2.h"
#include "ui/settings/frmMsrSet.h"

#include <QCoreApplication>

SettingsWindows::SettingsWindows(AppContext &ctx, std::function<void()> endProgram)
    : m_ctx(ctx), m_endProgram(std::move(endProgram))
{
    if (!m_endProgram)
        m_endProgram = [] { QCoreApplication::quit(); };
}

SettingsWindows::~SettingsWindows()
{
    // Windows of a parent went with it; a window that was the program is ours.
    delete m_msr.data();
    delete m_beep.data();
}

void SettingsWindows::connectTo(MainWindowLinks &links, QWidget *mainWindow)
{
    m_mainWindow = mainWindow;
    links.msrWindow = [this](QWidget *parent) -> MsrWindowAccess & {
        m_msrParent = parent;
        return *this;
    };
    links.beepWindow = [this] { showBeep(m_mainWindow); };
}

frmMsrSet &SettingsWindows::msr(QWidget *parent)
{
    if (!m_msr) {
        m_msrParent = parent;
        m_msr = new frmMsrSet(m_ctx, parent);
        // Queued: the window may ask while its own load step or close runs.
        QObject::connect(m_msr, &frmMsrSet::programEnded, m_msr, [this] {
            QMetaObject::invokeMethod(QCoreApplication::instance(), m_endProgram, Qt::QueuedConnection);
        });
    }
    return *m_msr;
}

Form2 &SettingsWindows::showBeep(QWidget *parent)
{
    if (!m_beep)
        m_beep = new Form2(m_ctx, parent);
    m_beep->show();
    m_beep->raise();
    m_beep->activateWindow();
    return *m_beep;
}

void SettingsWindows::showWindow()
{
    frmMsrSet &w = msr(m_msrParent);
    w.show();
    w.raise();
    w.activateWindow();
}

void SettingsWindows::closeWindow()
{
    if (m_msr)
        m_msr->close();
}

void SettingsWindows::MsrDataSet()
{
    // Without a window there is nothing to refresh: one made later fills itself
    // from the image. Making it here would, without the full keyboard, have it
    // open the device, read the keyboard's image over the one just loaded, or
    // end the program when no device answers.
    if (m_msr)
        m_msr->MsrDataSet();
}

void SettingsWindows::Def_Track(quint8 byte49, quint8 byte2, quint8 byte70)
{
    msr(m_msrParent).Def_Track(byte49, byte2, byte70);
}

void SettingsWindows::Check1Set() { msr(m_msrParent).Check1Set(); }
void SettingsWindows::Check2Set() { msr(m_msrParent).Check2Set(); }
void SettingsWindows::Check3Set() { msr(m_msrParent).Check3Set(); }
void SettingsWindows::Check4Set() { msr(m_msrParent).Check4Set(); }
