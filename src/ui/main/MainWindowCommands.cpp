// The main window's commands: reading the keyboard back, settings files,
// programming, copy and paste.

#include "ui/main/MainWindow.h"

#include "device/AppContext.h"
#include "device/Frames.h"
#include "device/KeyboardReach.h"
#include "device/Programming.h"
#include "device/Readback.h"
#include "model/ConfigurationFiles.h"
#include "model/FileError.h"
#include "model/SettingsImage.h"
#include "model/Legends.h"
#include "ui/common/QtPrompter.h"
#include "ui/main/Controls.h"
#include "ui/main/FileChooser.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QFileInfo>
#include <QMenu>
#include <QProgressBar>

static constexpr QChar CR = u'\r';

bool MainWindow::confirmReplacing(bool legendsToo)
{
    // The closing question's rule; legends are kept apart, as only a file load replaces them.
    const bool unsaved = (m_ctx.ConfigModified && !m_ctx.SavedSinceEdit) || (legendsToo && m_legendsModified);
    if (!unsaved)
        return true;
    const Answer answer = m_ctx.prompter.message(
        tr("The settings have changes that are not saved to a file, and this command replaces them.") + CR +
            tr("Save the changes to a file first?"),
        ApplicationTitle, MessageIcon::Question, MessageButtons::YesNoCancel);
    if (answer == Answer::No)
        return true;
    // Saved as WriteFile saves; a save that did not happen (dialog cancelled,
    // write failed) keeps everything as it was.
    return answer == Answer::Yes && saveSettingsFile(QStringLiteral(" "));
}

void MainWindow::readBack(bool withImage)
{
    if (!confirmReplacing(false) || !beginModeCommand(m_ctx))
        return;
    Link::Sequence sequence(m_ctx.link);
    readAllKeys(m_ctx);
    if (!m_ctx.VersionKnown)
        readFirmwareVersion(m_ctx);
    drawKeyCaptions();
    if (withImage)
        readDeviceImage(m_ctx);
}

void MainWindow::readAll() { readBack(true); }

void MainWindow::readKeysOnly() { readBack(false); }

void MainWindow::openSettingsFile()
{
    if (!confirmReplacing(true))
        return;
    const QString path = m_files->openPath();
    if (path.isEmpty())
        return;
    Configuration read;
    Legends legends;
    try {
        read = readSettingsFile(path);
        legends = readLegendsFile(path);
    } catch (const FileError &e) {
        // Nothing was taken from the file.
        m_ctx.prompter.message(tr("The settings file could not be loaded; nothing was changed.") + CR +
                                   e.message(),
                               ApplicationTitle, MessageIcon::Error);
        return;
    }
    Configuration &config = m_ctx.config;
    for (int k = 1; k <= KeyCount; ++k)
        config.KeyTable[k] = read.KeyTable[k];
    for (int p = 1; p <= KeyLockPositionCount; ++p)
        config.KeyLockTable[p] = read.KeyLockTable[p];
    config.DeviceImage = read.DeviceImage;
    m_ctx.ExtraLockPositionsKnown = true;
    m_ctx.ImageKnown = true;
    m_ctx.legends = legends;
    m_legendsModified = false;
    m_settingsFile = path;
    m_ctx.ConfigModified = false;
    redrawAfterLoad();
    if (MsrWindowAccess *msr = msrWindow(this))
        msr->fillFromImage();
    // Taken as it is, as the file format allows any byte; told in the words
    // every other place uses.
    if (const QString problem = volumeProblem(read.DeviceImage); !problem.isEmpty())
        m_ctx.prompter.message(tr("The settings file was loaded, but it holds a volume the keyboard does not take:") +
                                   CR + translatedPrompterText(problem) + u'.',
                               ApplicationTitle, MessageIcon::Warning);
}

bool MainWindow::saveSettingsFile(const QString &name)
{
    if (name == QLatin1String(DefaultSettingsFileName))
        return writeDefaultSettingsFile(m_ctx);

    const QString path = m_files->savePath();
    if (path.isEmpty())
        return false;
    if (QFileInfo::exists(path)) {
        const Answer answer = m_ctx.prompter.message(tr("Want To Over Write This File?"),
                                                     tr("SaveFile"), MessageIcon::Question,
                                                     MessageButtons::YesNoCancel);
        if (answer != Answer::Yes)
            return false;
    }
    try {
        writeSettingsFile(path, m_ctx.config);
    } catch (const FileError &e) {
        m_ctx.prompter.message(tr("The settings could not be saved.") + CR + e.message(),
                               ApplicationTitle, MessageIcon::Error);
        return false;
    }
    m_ctx.SavedSinceEdit = true;
    m_ctx.ConfigModified = false;
    m_settingsFile = path;
    try {
        writeLegendsFile(path, m_ctx.legends);
    } catch (const FileError &e) {
        // The settings file is written; only the legends are still to be saved.
        m_ctx.prompter.message(tr("The settings were saved, but their legends could not be.") + CR +
                                   e.message(),
                               ApplicationTitle, MessageIcon::Error);
        return false;
    }
    m_legendsModified = false;
    return true;
}

namespace {
// Swallows the user's clicks, keys and wheel turns while it is installed.
class InputSwallower : public QObject {
protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // A message box opened by a queued call must stay answerable.
        if (QApplication::activeModalWidget())
            return false;
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::Wheel:
            return true;
        default:
            return false;
        }
    }
};
}  // namespace

// Clicks and keys given while the keyboard was being programmed wait in the
// queue, since the device calls block between waits. Handled after the run
// they would act on controls that looked locked when they were given (a
// second ProgramAll, an Exit): they are handled now, and dropped.
static void dropQueuedInput()
{
    InputSwallower swallower;
    QCoreApplication::instance()->installEventFilter(&swallower);
    QCoreApplication::processEvents();
    QCoreApplication::instance()->removeEventFilter(&swallower);
}

void MainWindow::setLocked(bool locked)
{
    if (!locked)
        dropQueuedInput();  // a close among them is refused, still locked
    m_locked = locked;
    if (locked) {
        // Keep what was enabled before, so entries whose window is not there stay off.
        m_lockedStates.clear();
        QList<QObject *> controls;
        for (int k = 1; k <= KeyCount; ++k)
            controls << m_keys[k];
        for (int p = 1; p <= 4; ++p)
            controls << m_locks[p];
        controls << m_keyDefineMenu << m_keyDefineMenu->menuAction() << m_keyLockMenu
                 << m_keyLockMenu->menuAction() << m_testKey << m_programAll << m_fileMenu
                 << m_fileMenu->menuAction() << m_exit;
        // All states first: a menu and its action follow each other when one changes.
        for (QObject *o : controls) {
            if (auto *w = qobject_cast<QWidget *>(o))
                m_lockedStates.emplace_back(o, w->isEnabled());
            else if (auto *a = qobject_cast<QAction *>(o))
                m_lockedStates.emplace_back(o, a->isEnabled());
        }
        for (QObject *o : controls) {
            if (auto *w = qobject_cast<QWidget *>(o))
                w->setEnabled(false);
            else if (auto *a = qobject_cast<QAction *>(o))
                a->setEnabled(false);
        }
    } else {
        for (const auto &[o, enabled] : m_lockedStates) {
            if (auto *w = qobject_cast<QWidget *>(o))
                w->setEnabled(enabled);
            else if (auto *a = qobject_cast<QAction *>(o))
                a->setEnabled(enabled);
        }
        m_lockedStates.clear();
    }
}

// programKeys drives the progress bar through this.
static ProgramKeysView progressView(QProgressBar &progress)
{
    ProgramKeysView view;
    view.setProgress = [&progress](int value) { progress.setValue(value); };
    view.showProgress = [&progress](bool visible) {
        progress.setVisible(visible);
        if (visible)
            progress.repaint();
    };
    return view;
}

// The window stays locked for the whole command, the settings that
// "ProgramAll" sends after the keys included: they look locked until the
// command returns, and input given to them then is dropped too.
class MainWindow::LockScope {
public:
    explicit LockScope(MainWindow &window) : m_window(window) { m_window.setLocked(true); }
    ~LockScope() { m_window.setLocked(false); }
    LockScope(const LockScope &) = delete;
    LockScope &operator=(const LockScope &) = delete;

private:
    MainWindow &m_window;
};

void MainWindow::programKeysOnly()
{
    if (!beginModeCommand(m_ctx))
        return;
    {
        Link::Sequence sequence(m_ctx.link);
        LockScope lock(*this);
        WaitingScope waiting(m_ctx.prompter, tr("Programming KB"));
        m_ctx.link.waitMs(100);
        programKeys(m_ctx, progressView(*m_progress));
        if (m_ctx.link.stoppedAnswering())
            return;
    }
    tellLeftOut(false);
}

void MainWindow::programAll()
{
    if (!beginModeCommand(m_ctx))
        return;
    {
        Link::Sequence sequence(m_ctx.link);
        LockScope lock(*this);
        WaitingScope waiting(m_ctx.prompter, tr("Programming Settings"));
        m_ctx.link.waitMs(100);
        // The default settings file is written here, before the settings below are sent.
        programKeys(m_ctx, progressView(*m_progress));
        if (m_ctx.link.stoppedAnswering())
            return;
        if (m_ctx.ImageKnown)
            sendSettings();
    }
    tellLeftOut(true);
}

void MainWindow::tellLeftOut(bool settingsToo)
{
    const QString notice = leftOutNotice(m_ctx, settingsToo);
    if (!notice.isEmpty())
        m_ctx.prompter.message(notice, ApplicationTitle, MessageIcon::Information);
}

// What "ProgramAll" sends after the keys, from the settings image.
void MainWindow::sendSettings()
{
    sendAmbleFields(m_ctx);
    const auto &image = m_ctx.config.DeviceImage;
    if (MsrWindowAccess *msr = msrWindow(this)) {
        // The card reader window sets its boxes from the image, then sends the
        // four track options from them.
        msr->tickTrackOptions(image[49], image[2], image[70]);
        msr->sendTrackOption1();
        msr->sendTrackOption2();
        msr->sendTrackOption3();
        msr->sendTrackOption4();
    } else {
        // Without a card reader window (a build or test without one): the
        // same four option frames, straight from image byte 49.
        sendTrackOptions(m_ctx);
    }
    sendVolumes(m_ctx);
}

void MainWindow::copySetting()
{
    const int k = m_selectedKey;
    if (k < 1 || k > KeyCount)
        return;
    copyKeySetting(m_copy, m_ctx.config.KeyTable[k], m_keyCaptions[k]);
    m_copiedLegend = m_ctx.legends.keys[k];
}

void MainWindow::pasteSetting()
{
    if (m_copy.caption.isEmpty()) {
        m_ctx.prompter.message(NothingToPasteText, ApplicationTitle, MessageIcon::Warning);
        return;
    }
    const int k = m_selectedKey;
    if (k < 1 || k > KeyCount)
        return;
    KeyRecord &record = m_ctx.config.KeyTable[k];
    const KeyRecord before = record;
    pasteKeySetting(m_copy, record);
    // A pasted key is an edit like any other: closing offers to save it.
    if (!(record == before))
        m_ctx.markModified();
    if (m_ctx.legends.keys[k] != m_copiedLegend) {
        m_ctx.legends.keys[k] = m_copiedLegend;
        m_legendsModified = true;
    }
    // The copied caption as it was shown; the caption rules are not run again.
    m_keyCaptions[k] = m_copy.caption;
    showKeyText(k);
}

void MainWindow::exitPicture()
{
    stopTestBeep();
    close();
}

void MainWindow::stopTestBeep()
{
    if (!m_ctx.BeepRunning)
        return;
    beepTestFrame(m_ctx.link, 0x28);  // a single beep ends the running test
    m_ctx.BeepRunning = false;
}
