// The start of the program and the end of the main window.

#include "ui/main/MainWindow.h"

#include "device/AppContext.h"
#include "device/Readback.h"
#include "model/ConfigurationFiles.h"
#include "model/FileError.h"

#include <QCloseEvent>

static constexpr QChar CR = u'\r';

MainWindow::StartResult MainWindow::start()
{
    Prompter &prompter = m_ctx.prompter;
    Link &link = m_ctx.link;

    if (!startLink(m_ctx)) {
        // Then why, as "vx63ctl list" tells it: none attached, or one attached
        // that may not be opened (and how to mend that).
        const QString problem = link.driver().openProblem();
        const QString why = !problem.isEmpty()
            ? problem
            : tr("No VX63 keyboard is attached to this computer: connect it by USB, then start the program again.");
        prompter.message(tr("Can't Find H27 VX63 keyboard ") + CR + CR + why, tr("Message"), MessageIcon::Error);
        if (m_simulatedOffer &&
            prompter.message(tr("Try the program with the simulated keyboard instead? It answers as a VX63 "
                                "keyboard does, so every window can be tried; nothing reaches a real keyboard."),
                             ApplicationTitle, MessageIcon::Question, MessageButtons::YesNo) == Answer::Yes)
            return StartResult::TrySimulated;
    }

    if (link.MsrOnlyFlag || link.SiblingReaderFlag) {
        // A card reader alone: its settings window is the whole program.
        MsrWindowAccess *msr = msrWindow(nullptr);
        if (!msr) {
            prompter.message(tr("The device found is a VX63 card reader, and this build has no card "
                                "reader settings window."),
                             ApplicationTitle, MessageIcon::Error);
            link.close();
            return StartResult::Stopped;
        }
        msr->showWindow();
        close();
        return StartResult::ReaderOnly;
    }

    // Without its tables the program cannot show or send a key: it stops here.
    auto stop = [&](const QString &what, const FileError &e) {
        prompter.message(what + CR + e.message(), ApplicationTitle, MessageIcon::Error);
        if (m_ctx.KeyboardFound)
            link.close();
        return StartResult::Stopped;
    };
    try {
        loadKeyTables(m_ctx.paths, m_ctx.tables);
    } catch (const FileError &e) {
        return stop(tr("The key tables could not be loaded, so the program cannot start."), e);
    }
    m_ctx.VersionKnown = false;

    const Answer answer = prompter.message(tr("Read Back Device Settings From Keyboard?"), tr("LMVX63USB"),
                                           MessageIcon::None, MessageButtons::YesNo);
    const bool readBack = answer == Answer::Yes && m_ctx.KeyboardFound;
    // Read back or not, default.txt is read first: without a read-back it is
    // the configuration; with one, it gives key-lock positions 5 and 6 only,
    // which the keyboard cannot be asked for (as "vx63ctl read" gives them).
    // Those two then stand for nothing the keyboard holds, and programming
    // leaves them out until a settings file gives them.
    Configuration defaults = m_ctx.config;
    try {
        loadDefaultConfiguration(m_ctx.paths, defaults);
    } catch (const FileError &e) {
        return stop(tr("The default key settings could not be loaded, so the program cannot start."), e);
    }
    m_ctx.ExtraLockPositionsKnown = !readBack;
    if (!readBack) {
        m_ctx.config = defaults;
    } else {
        for (int p = 5; p <= KeyLockPositionCount; ++p)
            m_ctx.config.KeyLockTable[p] = defaults.KeyLockTable[p];
        Link::Sequence sequence(link);
        readAllKeys(m_ctx);
        readFirmwareVersion(m_ctx);
        readDeviceImage(m_ctx);
    }
    drawKeyCaptions();
    return StartResult::MainWindow;
}

bool MainWindow::askToSaveBeforeClosing()
{
    // Legends are not on the keyboard: programming does not keep them.
    if ((!m_ctx.ConfigModified || m_ctx.SavedSinceEdit) && !m_legendsModified)
        return true;
    // Escape or the box's close keeps the window and the changes: only No discards them.
    const Answer answer = m_ctx.prompter.message(tr("Want to save setting to file?"), ApplicationTitle,
                                                 MessageIcon::Question, MessageButtons::YesNoEscapeCancels);
    if (answer == Answer::Cancel)
        return false;
    if (answer != Answer::Yes)
        return true;
    // Asked to save: when nothing was saved (dialog cancelled, write failed)
    // the window stays open rather than lose the changes.
    return saveSettingsFile(QStringLiteral(" "));
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    if (m_ended) {
        event->accept();
        return;
    }
    Link &link = m_ctx.link;
    if (!link.FullKeyboardFlag) {
        // Not the full keyboard: the device steps are skipped, but changes
        // made without a keyboard are still offered for saving.
        if (!askToSaveBeforeClosing()) {
            event->ignore();
            return;
        }
        event->accept();
        return;
    }
    if (m_ctx.ProgramAllRunning || m_locked || !askToSaveBeforeClosing()) {
        event->ignore();
        return;
    }
    if (m_msr)
        m_msr->closeWindow();
    stopTestBeep();
    link.close();
    m_ended = true;
    event->accept();
    emit programEnded();
}
