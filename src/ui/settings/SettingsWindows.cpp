#include "ui/settings/SettingsWindows.h"

#include "ui/settings/BeepWindow.h"
#include "ui/settings/CardReaderWindow.h"
#include "ui/common/WindowPlace.h"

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

CardReaderWindow &SettingsWindows::msr(QWidget *parent)
{
    if (!m_msr) {
        m_msrParent = parent;
        m_msr = new CardReaderWindow(m_ctx, parent);
        // Queued: the window may ask while its own load step or close runs.
        QObject::connect(m_msr, &CardReaderWindow::programEnded, m_msr, [this] {
            QMetaObject::invokeMethod(QCoreApplication::instance(), m_endProgram, Qt::QueuedConnection);
        });
    }
    return *m_msr;
}

BeepWindow &SettingsWindows::showBeep(QWidget *parent)
{
    if (!m_beep)
        m_beep = new BeepWindow(m_ctx, parent);
    if (!m_beep->isVisible())
        placeChildWindow(m_beep);  // beside the main window, its menus and pictures uncovered
    m_beep->show();
    m_beep->raise();
    m_beep->activateWindow();
    return *m_beep;
}

void SettingsWindows::showWindow()
{
    CardReaderWindow &w = msr(m_msrParent);
    if (!w.isVisible())
        placeChildWindow(&w);  // beside the main window, its menus and pictures uncovered
    w.show();
    w.raise();
    w.activateWindow();
}

void SettingsWindows::closeWindow()
{
    if (m_msr)
        m_msr->close();
}

void SettingsWindows::fillFromImage()
{
    // Without a window there is nothing to refresh: one made later fills itself
    // from the image. Making it here would, without the full keyboard, have it
    // open the device, read the keyboard's image over the one just loaded, or
    // end the program when no device answers.
    if (m_msr)
        m_msr->fillFromImage();
}

void SettingsWindows::tickTrackOptions(quint8 byte49, quint8 byte2, quint8 byte70)
{
    msr(m_msrParent).tickTrackOptions(byte49, byte2, byte70);
}

void SettingsWindows::sendTrackOption1() { msr(m_msrParent).sendTrackOption1(); }
void SettingsWindows::sendTrackOption2() { msr(m_msrParent).sendTrackOption2(); }
void SettingsWindows::sendTrackOption3() { msr(m_msrParent).sendTrackOption3(); }
void SettingsWindows::sendTrackOption4() { msr(m_msrParent).sendTrackOption4(); }
