/*
 * Builds the beep window's controls at twip positions, fills the two volume boxes from the
 * settings image, and turns option clicks and button presses into frames for the keyboard. The
 * Start/End pair enables or disables the three beep options. Selecting an option runs its step
 * through its toggled signal. The shared m_ctx.BeepRunning flag records a started repeating beep,
 * so End, "beep off" and closing can stop it. Sends run under a DeferredClose::Busy guard, and
 * closeEvent asks m_deferredClose.admit before doing anything; an accepted close stops a running
 * beep, then writes both volumes back into the image.
 */
#include "ui/settings/BeepWindow.h"

#include "ui/settings/ImageChangeWatch.h"

#include "device/AppContext.h"
#include "device/Frames.h"
#include "device/KeyboardReach.h"
#include "device/SingleSend.h"
#include "model/SettingsImage.h"
#include "ui/common/ChildWindow.h"
#include "ui/common/QtPrompter.h"
#include "ui/common/Twips.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

#include <algorithm>
#include <utility>

static constexpr QChar CR = u'\r';

// Inner size: the outer size of about 6345 wide, less the frame; tall enough
// for "beep off".
static constexpr int ClientWidthTwips = 6255;
static constexpr int ClientHeightTwips = 5535;

// An exclusive option button can only be cleared with its exclusivity off;
// clearing it runs no step.
static void unselect(QRadioButton *option)
{
    const QSignalBlocker blocker(option);
    option->setAutoExclusive(false);
    option->setChecked(false);
    // Exclusivity comes back on so the option again belongs to its group for the next click.
    option->setAutoExclusive(true);
}

// buildControls must run before load, which writes into the boxes and reads m_start. Centring
// comes after the resize so it uses the final size.
BeepWindow::BeepWindow(AppContext &ctx, QWidget *parent) : QWidget(parent, childWindowType(parent)), m_ctx(ctx)
{
    setObjectName(QStringLiteral("Form2"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("LMVX63 Beep"));
    closeOnEscape(this);
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(8.25);
    setFont(font);
    resize(twipsToPixels(ClientWidthTwips), twipsToPixels(ClientHeightTwips));
    buildControls();
    load();
    centreWindow(this);
}

BeepWindow::~BeepWindow() = default;

void BeepWindow::buildControls()
{
    m_testFrame = new QGroupBox(tr("Beep Option Test"), this);
    m_testFrame->setObjectName(QStringLiteral("Frame3"));
    m_testFrame->setGeometry(twipsRect(480, 240, 4815, 3135));

    // Captions are marked QT_TR_NOOP where they are given.
    auto option = [](QWidget *parent, const char *name, const char *caption, QRect place) {
        auto *b = new QRadioButton(tr(caption), parent);
        b->setObjectName(QLatin1String(name));
        b->setGeometry(place);
        return b;
    };
    // Start and End are children of m_testFrame and form one exclusive group; the three beep
    // options sit in m_optionsFrame, a separate group, so choosing one does not clear Start.
    m_start = option(m_testFrame, "Option9", QT_TR_NOOP("Start"), twipsRect(1320, 240, 1215, 375));
    m_end = option(m_testFrame, "Option13", QT_TR_NOOP("End"), twipsRect(3120, 360, 1215, 375));

    m_optionsFrame = new QGroupBox(tr("Beep Options"), m_testFrame);
    m_optionsFrame->setObjectName(QStringLiteral("Frame4"));
    m_optionsFrame->setGeometry(twipsRect(720, 840, 3855, 2175));
    m_single = option(m_optionsFrame, "Option10", QT_TR_NOOP("Single Beep"), twipsRect(1080, 360, 2535, 375));
    m_interval =
        option(m_optionsFrame, "Option11", QT_TR_NOOP("Beep Interval On/Off"), twipsRect(1080, 960, 2535, 375));
    m_persist = option(m_optionsFrame, "Option12", QT_TR_NOOP("Beep Persist"), twipsRect(1080, 1560, 2535, 375));

    // Selecting an option, by the user or from here, runs its step.
    connect(m_start, &QRadioButton::toggled, this, [this](bool on) { if (on) startChosen(); });
    connect(m_end, &QRadioButton::toggled, this, [this](bool on) { if (on) endChosen(); });
    connect(m_single, &QRadioButton::toggled, this, [this](bool on) { if (on) singleBeepChosen(); });
    // Both repeating options share one step, told apart by the test byte they pass.
    connect(m_interval, &QRadioButton::toggled, this, [this](bool on) { if (on) repeatingBeepChosen(BeepInterval); });
    connect(m_persist, &QRadioButton::toggled, this, [this](bool on) { if (on) repeatingBeepChosen(BeepPersist); });

    auto button = [this](const char *name, const char *caption, QRect place) {
        auto *b = new QPushButton(tr(caption), this);
        b->setObjectName(QLatin1String(name));
        b->setGeometry(place);
        b->setAutoDefault(false);
        return b;
    };
    auto text = [this](const char *name, QRect place) {
        auto *t = new QLineEdit(this);
        t->setObjectName(QLatin1String(name));
        t->setGeometry(place);
        return t;
    };
    auto label = [this](const char *name, QRect place) {
        auto *l = new QLabel(tr("Volume from 0 - 128"), this);
        l->setObjectName(QLatin1String(name));
        l->setGeometry(place);
        return l;
    };
    QPushButton *buzzerButton = button("Command2", QT_TR_NOOP("Set buzzer volume"), twipsRect(480, 3720, 1935, 375));
    m_buzzer = text("Text1", twipsRect(2520, 3720, 1335, 375));
    label("Label1", twipsRect(4440, 3720, 1755, 375));
    QPushButton *keyBeepButton = button("Command3", QT_TR_NOOP("Set key beep Volume"), twipsRect(480, 4320, 1935, 375));
    m_keyBeep = text("Text2", twipsRect(2520, 4320, 1335, 375));
    label("Label2", twipsRect(4440, 4320, 1755, 375));
    QPushButton *off = button("Command1", QT_TR_NOOP("beep off"), twipsRect(480, 5040, 1935, 375));

    // The flag picks the buzzer frame over the key-beep frame.
    connect(buzzerButton, &QPushButton::clicked, this,
            [this] { sendVolume(m_buzzer, tr("Buzzer Volume Setting"), true); });
    connect(keyBeepButton, &QPushButton::clicked, this,
            [this] { sendVolume(m_keyBeep, tr("Beep Volume Setting"), false); });
    connect(off, &QPushButton::clicked, this, &BeepWindow::beepOff);
    // Only the buzzer box is checked as it is typed; the key-beep box is checked only when it is
    // sent or kept.
    connect(m_buzzer, &QLineEdit::textChanged, this, &BeepWindow::buzzerTextChanged);
}

void BeepWindow::load()
{
    m_buzzer->setText(QStringLiteral("128"));
    // The options stay disabled until Start is selected.
    for (QWidget *w : {static_cast<QWidget *>(m_single), static_cast<QWidget *>(m_interval),
                       static_cast<QWidget *>(m_persist)})
        w->setEnabled(false);
    // This runs the Start step if Start is already selected, which turns the options back on.
    if (m_start->isChecked())
        startChosen();
    const auto &image = m_ctx.config.DeviceImage;
    // A file can hold any byte there; the boxes take what the window can send,
    // and the user is told in the words every other place uses.
    if (const QString problem = volumeProblem(image); !problem.isEmpty()) {
        m_ctx.prompter.message(tr("The configuration holds a volume the keyboard does not take:") + CR +
                                   translatedPrompterText(problem) + u'.' + CR +
                                   tr("The box shows 128 instead; send it, or change it."),
                               ApplicationTitle, MessageIcon::Warning);
    }
    // Blocked so filling the buzzer box from the image never runs the over-128 check and its
    // message; the value is already capped below.
    const QSignalBlocker blocker(m_buzzer);
    // Each box shows its image byte, capped at MaxVolume, so a stored 200 is shown as MaxVolume.
    for (const auto &[box, byte] : {std::pair{m_buzzer, BuzzerVolumeImageByte}, {m_keyBeep, KeyBeepVolumeImageByte}})
        box->setText(QString::number(std::min<int>(image[size_t(byte)], MaxVolume)));
}

void BeepWindow::startChosen()
{
    // Cleared here; only a repeating beep started after this sets it again.
    m_ctx.BeepRunning = false;
    for (QWidget *w : {static_cast<QWidget *>(m_optionsFrame), static_cast<QWidget *>(m_single),
                       static_cast<QWidget *>(m_interval), static_cast<QWidget *>(m_persist)})
        w->setEnabled(true);
}

void BeepWindow::endChosen()
{
    if (m_ctx.BeepRunning)
        m_single->setChecked(true);  // its step sends the single beep, which stops the repeating one
    // The options and their frame stay disabled until Start is chosen again.
    for (QWidget *w : {static_cast<QWidget *>(m_optionsFrame), static_cast<QWidget *>(m_single),
                       static_cast<QWidget *>(m_interval), static_cast<QWidget *>(m_persist)})
        w->setEnabled(false);
}

void BeepWindow::singleBeepChosen()
{
    DeferredClose::Busy busy(m_deferredClose);
    // Set for the length of the step and cleared at its end whether or not the keyboard was
    // reached. This also clears the mark of a repeating beep that this single beep stopped.
    m_ctx.BeepRunning = true;
    if (reachKeyboard(m_ctx))
        beepTestFrame(m_ctx.link, BeepSingle);
    // Unselected again, so the next click beeps once more.
    unselect(m_single);
    m_ctx.BeepRunning = false;
}

void BeepWindow::repeatingBeepChosen(quint8 test)
{
    DeferredClose::Busy busy(m_deferredClose);
    if (!reachKeyboard(m_ctx)) {
        // No beep started: the option is not left selected as if one ran.
        unselect(test == BeepInterval ? m_interval : m_persist);
        return;
    }
    // Set before the frame goes out, so End, "beep off" and closing will try to stop it; the
    // option stays selected while the beep runs.
    m_ctx.BeepRunning = true;
    beepTestFrame(m_ctx.link, test);
}

void BeepWindow::beepOff()
{
    {
        // Blocked so that checking End does not also run endChosen through toggled. endChosen is
        // then called once below, even when End was already selected and toggled would not have
        // fired.
        const QSignalBlocker blocker(m_end);
        m_end->setChecked(true);
    }
    endChosen();
    // Cleared only after endChosen, which needed the flag to decide whether to send the stopping
    // single beep.
    m_ctx.BeepRunning = false;
}

void BeepWindow::buzzerTextChanged()
{
    // Text whose leading number is within MaxVolume is left as it is; anything larger is replaced
    // by 128.
    if (leadingNumber(m_buzzer->text()) <= MaxVolume)
        return;
    m_ctx.prompter.message(tr("Can't Over 128 "), ApplicationTitle, MessageIcon::None);
    m_buzzer->setText(QStringLiteral("128"));
    // Focus moves only while the window is shown.
    if (isVisible())
        m_buzzer->setFocus();
}

void BeepWindow::sendVolume(QLineEdit *box, const QString &caption, bool buzzer)
{
    // Both boxes take 0 to 128, as their labels say; anything else is refused
    // here rather than sent.
    const std::optional<quint8> volume = volumeToSend(box->text());
    // An empty result means the text is not a volume the keyboard takes. Nothing is sent, and
    // focus returns to the box.
    if (!volume) {
        m_ctx.prompter.message(tr("The volume must be a number from 0 to 128."), ApplicationTitle,
                               MessageIcon::Warning);
        box->setFocus();
        return;
    }
    // The text is checked before the keyboard is reached, so a bad value never opens the link.
    if (!reachKeyboard(m_ctx))
        return;
    DeferredClose::Busy busy(m_deferredClose);
    const SingleSend send(m_ctx, NotConnectedSettingText);  // told after the waiting window has gone
    // Made after the SingleSend, so it is destroyed first; the not-connected message therefore
    // comes after the waiting window has gone.
    WaitingScope waiting(m_ctx.prompter, caption);
    m_ctx.link.waitMs(80);
    if (buzzer)
        buzzerVolumeFrame(m_ctx.link, *volume);
    else
        keyBeepVolumeFrame(m_ctx.link, *volume);
}

void BeepWindow::keepVolumes()
{
    auto &image = m_ctx.config.DeviceImage;
    const ImageChangeWatch watch(m_ctx);
    QStringList notKept;
    // Key beep first, then buzzer; refusals are listed in that order.
    const std::pair<QLineEdit *, int> boxes[] = {{m_keyBeep, KeyBeepVolumeImageByte},
                                                 {m_buzzer, BuzzerVolumeImageByte}};
    for (const auto &[box, byte] : boxes) {
        // A box that does not parse leaves its byte as it was, and the message quotes that stored
        // value.
        if (const std::optional<quint8> v = volumeToStore(box->text()))
            image[byte] = *v;
        else
            notKept << (box == m_buzzer
                            ? tr("The buzzer volume \"%1\" is not a number from 0 to 128; it stays %2.")
                            : tr("The key beep volume \"%1\" is not a number from 0 to 128; it stays %2."))
                           .arg(box->text(), QString::number(image[byte]));
    }
    // All refusals come in one message, one per line.
    if (!notKept.isEmpty())
        m_ctx.prompter.message(notKept.join(CR), ApplicationTitle, MessageIcon::Warning);
}

void BeepWindow::closeEvent(QCloseEvent *event)
{
    // When admit refuses, the handler returns without accepting, and admit alone decides what
    // happens to the event.
    if (!m_deferredClose.admit(event))
        return;
    {
        DeferredClose::Busy busy(m_deferredClose);
        // A running beep is stopped before the volumes are kept.
        if (m_ctx.BeepRunning)
            beepOff();
        keepVolumes();
        // Marked closed while the guard is still held.
        m_deferredClose.markClosed();
    }
    // Accepting lets the close go on; with WA_DeleteOnClose the window is then deleted.
    event->accept();
}
