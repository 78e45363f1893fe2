/*
 * Builds the card-reader settings window: eight pre/postamble fields, each a tick box that enables
 * a validated edit, and eight reader-option boxes tied by code to entries of AmbleFields and
 * MsrOptions. It fills them from the device image, reads the image from the keyboard, restores the
 * reader's defaults, sends the ticked fields and the track options, or stores them back into the
 * image. Without the full keyboard (FullKeyboardFlag false), load opens the link itself, and
 * closing the window ends the program through programEnded. Work that talks to the keyboard runs
 * under a DeferredClose::Busy guard, and closeEvent passes through admit first.
 */
#include "ui/settings/CardReaderWindow.h"

#include "ui/settings/AmbleValidator.h"
#include "ui/settings/ImageChangeWatch.h"
#include "ui/settings/SwipePreviewWindow.h"

#include "device/AppContext.h"
#include "device/Frames.h"
#include "device/KeyboardReach.h"
#include "device/Readback.h"
#include "device/SingleSend.h"
#include "model/SettingsImage.h"
#include "ui/common/ChildWindow.h"
#include "ui/common/Twips.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

static constexpr QChar CR = u'\r';

// Inner size: the outer size of about 7050 wide, less the frame; tall enough
// for the bottom row of buttons.
static constexpr int ClientWidthTwips = 6960;
static constexpr int ClientHeightTwips = 7320;

// Finds the AmbleFields entry with this code. Every code in the tables below must be present,
// since a miss reaches Q_UNREACHABLE.
static const AmbleField *ambleField(quint8 code)
{
    for (const AmbleField &f : AmbleFields) {
        if (f.code == code)
            return &f;
    }
    Q_UNREACHABLE();
}

// Same lookup in MsrOptions, with the same rule: a code that is not there reaches Q_UNREACHABLE.
static const MsrOption *msrOption(quint8 code)
{
    for (const MsrOption &o : MsrOptions) {
        if (o.code == code)
            return &o;
    }
    Q_UNREACHABLE();
}

// CustomizeWindowHint turns off the default decorations, so only the listed title, system menu and
// close button are shown.
CardReaderWindow::CardReaderWindow(AppContext &ctx, QWidget *parent)
    : QWidget(parent, childWindowType(parent) | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_ctx(ctx)
{
    setObjectName(QStringLiteral("frmMsrSet"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("LMVX63 MsrSetting"));
    QFont font(QStringLiteral("Courier New"));
    font.setStyleHint(QFont::TypeWriter);
    font.setPointSizeF(8.25);
    setFont(font);
    setFixedSize(twipsToPixels(ClientWidthTwips), twipsToPixels(ClientHeightTwips));
    buildControls();
    // load can mark the window as ending and queue programEnded, so it runs last.
    load();
}

CardReaderWindow::~CardReaderWindow() = default;

void CardReaderWindow::buildControls()
{
    // Captions are marked QT_TR_NOOP where they are given.
    auto button = [this](const char *name, const char *caption, QRect place) {
        auto *b = new QPushButton(tr(caption), this);
        b->setObjectName(QLatin1String(name));
        b->setGeometry(place);
        b->setAutoDefault(false);
        return b;
    };
    connect(button("Command3", QT_TR_NOOP("Read Setting"), twipsRect(240, 120, 1815, 495)), &QPushButton::clicked, this,
            &CardReaderWindow::readSettings);
    // In the gap between "Read Setting" and "Default Settings".
    auto *preview = new QPushButton(tr("Preview a swipe..."), this);
    preview->setObjectName(QStringLiteral("SwipePreview"));
    preview->setGeometry(twipsRect(2160, 120, 2055, 495));
    preview->setAutoDefault(false);
    preview->setToolTip(tr("What the card reader would type for a test card, with the settings as they now "
                           "stand in this window"));
    connect(preview, &QPushButton::clicked, this, &CardReaderWindow::showSwipePreview);
    m_defaultButton = button("ComDefault", QT_TR_NOOP("Default Settings"), twipsRect(4320, 120, 2400, 495));
    connect(m_defaultButton, &QPushButton::clicked, this, &CardReaderWindow::restoreDefaults);
    connect(button("Command1", QT_TR_NOOP("Msr Pre/Postamble Set"), twipsRect(240, 6840, 2535, 375)),
            &QPushButton::clicked, this, &CardReaderWindow::sendAmbles);
    connect(button("CmdSave", QT_TR_NOOP("Save Data"), twipsRect(2880, 6840, 1335, 375)), &QPushButton::clicked, this,
            &CardReaderWindow::saveData);
    connect(button("Command2", QT_TR_NOOP("Exit"), twipsRect(4320, 6840, 1335, 375)), &QPushButton::clicked, this,
            &QWidget::close);
    // The two commands are easily taken for one another: one sends, one keeps.
    // As rich text, so the tooltip wraps instead of running across the screen.
    auto paragraph = [](const QString &text) {
        return QStringLiteral("<p>") + text.toHtmlEscaped() + QStringLiteral("</p>");
    };
    // The buttons are found again by object name, so these names must match the ones given above.
    findChild<QPushButton *>(QStringLiteral("Command1"))
        ->setToolTip(paragraph(tr("Sends the ticked fields and the track options to the card reader now, and "
                                  "keeps them in memory")));
    // The wording follows FullKeyboardFlag as it stands when the window is built.
    findChild<QPushButton *>(QStringLiteral("CmdSave"))
        ->setToolTip(paragraph(m_ctx.link.FullKeyboardFlag
                                   ? tr("Keeps the ticked fields and the track enables in memory, for "
                                        "\"ProgramAll\" and \"WriteFile\", and closes the window; nothing is sent "
                                        "to the card reader now")
                                   : tr("Keeps the ticked fields and the track enables in memory and closes the "
                                        "window, which ends the program; nothing is sent to the card reader")));

    // The editable fields, in the order they are set and kept.
    struct FieldPlace {
        const char *check, *caption, *text;
        int top;
        quint8 code;
    };
    static constexpr FieldPlace fields[8] = {
        {"CheckPreamble", QT_TR_NOOP("Preamble"), "TextPreamble", 960, 0x2E},
        {"CheckPostamble", QT_TR_NOOP("Postamble"), "TextPostamble", 1680, 0x2F},
        {"CheckT1Pre", QT_TR_NOOP("Track1 Preamble"), "TextT1Pre", 2400, 0x43},
        {"CheckT1Post", QT_TR_NOOP("Track1 Postamble"), "TextT1Post", 3120, 0x46},
        {"CheckT2Pre", QT_TR_NOOP("Track2 Preamble"), "TextT2Pre", 3840, 0x44},
        {"CheckT2Post", QT_TR_NOOP("Track2 Postamble"), "TextT2Post", 4560, 0x47},
        {"CheckT3Pre", QT_TR_NOOP("Track3 Preamble"), "TextT3Pre", 5280, 0x45},
        {"CheckT3Post", QT_TR_NOOP("Track3 Postamble"), "TextT3Post", 6000, 0x48},
    };
    for (int i = 0; i < 8; ++i) {
        const FieldPlace &p = fields[i];
        auto *check = new QCheckBox(tr(p.caption), this);
        check->setObjectName(QLatin1String(p.check));
        check->setGeometry(twipsRect(240, p.top, 1905, 495));
        auto *text = new QLineEdit(this);
        text->setObjectName(QLatin1String(p.text));
        // Each edit sits 120 twips below its tick box's top and starts disabled until the box is
        // ticked.
        text->setGeometry(twipsRect(2160, p.top + 120, 1935, 330));
        text->setEnabled(false);
        // Takes as it is typed only what "Msr Pre/Postamble Set" would send.
        text->setValidator(new AmbleValidator(ambleField(p.code)->length, text));
        connect(text, &QLineEdit::textChanged, this, &CardReaderWindow::settingsChanged);
        // The box only opens its field for editing; ticked or not, it is set
        // from here only.
        connect(check, &QCheckBox::toggled, text, &QLineEdit::setEnabled);
        connect(check, &QCheckBox::toggled, this, &CardReaderWindow::settingsChanged);
        // m_fields keeps the table's order, which is the order sendAmbles and keepFields walk.
        m_fields[i] = {check, text, ambleField(p.code)};
    }

    m_trackFrame = new QGroupBox(tr("Track Option"), this);
    m_trackFrame->setObjectName(QStringLiteral("Frame1"));
    m_trackFrame->setGeometry(twipsRect(4320, 3480, 2520, 2955));

    struct OptionPlace {
        const char *name;
        quint8 code;
        int left, top;
        bool inFrame;
    };
    // The first three boxes are the track enables, which keepFields and swipeSettings use by
    // index; the first four are sent by sendTrackOption1 to 4.
    static constexpr OptionPlace options[8] = {
        {"Check1", 0x40, 360, 360, true},   {"Check2", 0x41, 360, 960, true},
        {"Check3", 0x42, 360, 1560, true},  {"Check4", 0x73, 360, 2280, true},
        {"Check5", 0x3E, 4440, 720, false}, {"Check6", 0x3F, 4440, 1320, false},
        {"Check7", 0x61, 4440, 1920, false}, {"Check8", 0x2D, 4440, 2520, false},
    };
    for (int i = 0; i < 8; ++i) {
        const OptionPlace &p = options[i];
        const MsrOption *option = msrOption(p.code);
        auto *box = new QCheckBox(tr(option->caption), p.inFrame ? static_cast<QWidget *>(m_trackFrame) : this);
        box->setObjectName(QLatin1String(p.name));
        box->setGeometry(twipsRect(p.left, p.top, p.inFrame ? 2040 : 2400, 495));
        // Only a click the user makes reaches the keyboard; boxes set from the
        // image send nothing.
        connect(box, &QCheckBox::clicked, this, [this, option](bool ticked) {
            // Also skipped while MsrSendEnabled is off, which tickTrackOptions sets while it ticks
            // boxes from the image.
            if (!m_ctx.MsrSendEnabled || !reachKeyboard(m_ctx))
                return;
            DeferredClose::Busy busy(m_deferredClose);
            const SingleSend send(m_ctx, NotConnectedSettingText);
            msrOptionFrame(m_ctx.link, option->code, ticked);
        });
        // toggled fires for ticks set from here as well as clicks, so every change emits
        // settingsChanged.
        connect(box, &QCheckBox::toggled, this, &CardReaderWindow::settingsChanged);
        m_options[i] = {box, option};
    }
}

void CardReaderWindow::load()
{
    DeferredClose::Busy busy(m_deferredClose);
    centreWindow(this);
    Link &link = m_ctx.link;
    if (!link.FullKeyboardFlag) {
        // Without the full keyboard this window is the program and the link its own.
        if (link.openKeyboard() != 1) {
            QString text = tr("Can't Find USB Device ");
            const QString problem = link.driver().openProblem();
            if (!problem.isEmpty())
                text += CR + problem;
            m_ctx.prompter.message(text, ApplicationTitle, MessageIcon::Information);
            // m_ending makes setVisible ignore later show requests. programEnded is queued so it
            // is emitted after the constructor returns, when connections to the window can exist.
            m_ending = true;
            QMetaObject::invokeMethod(this, [this] { emit programEnded(); }, Qt::QueuedConnection);
            return;
        }
        readSettings();
        // The title takes the firmware text from its fifth character on, and only if the text is
        // longer than three characters.
        if (m_ctx.FirmwareVersionText.size() > 3)
            setWindowTitle(tr("LMVX63 MSR Setting     ") + m_ctx.FirmwareVersionText.mid(4));
    }
    if (link.SiblingReaderFlag)
        setWindowTitle(tr("QS7612 USB MSR Setting utility version 1.0"));
    // Checked after the sibling flag, so this title wins when both flags are set.
    if (link.MsrOnlyFlag)
        setWindowTitle(tr("LMVX63 USB MSR Setting utility version 1.0"));
    // Also reached with the full keyboard, where the image already held is shown without reading.
    fillFromImage();
}

void CardReaderWindow::setVisible(bool visible)
{
    // Once the window is ending, requests to show it are dropped; hiding still goes through.
    if (visible && m_ending)
        return;
    QWidget::setVisible(visible);
}

void CardReaderWindow::fillFromImage()
{
    const auto &image = m_ctx.config.DeviceImage;
    // The option bits live in image bytes 49, 2 and 70.
    tickTrackOptions(image[49], image[2], image[70]);
    for (const Field &f : m_fields) {
        // Each field shows shownFieldWidth(length) bytes starting at its firstImageByte.
        const auto bytes = std::span<const quint8>(image).subspan(f.field->firstImageByte,
                                                                  shownFieldWidth(f.field->length));
        f.text->setText(fieldText(bytes));
    }
}

void CardReaderWindow::tickTrackOptions(quint8 byte49, quint8 byte2, quint8 byte70)
{
    // Held off while the boxes are set, then set to true afterwards whatever its earlier value.
    m_ctx.MsrSendEnabled = false;
    for (const Option &o : m_options) {
        // An option whose imageByte is neither 49 nor 2 reads byte 70.
        const quint8 byte = o.option->imageByte == 49 ? byte49 : o.option->imageByte == 2 ? byte2 : byte70;
        o.box->setChecked(imageFlag(byte, o.option->bit));
    }
    m_ctx.MsrSendEnabled = true;
}

void CardReaderWindow::sendTrackOption(int index)
{
    DeferredClose::Busy busy(m_deferredClose);
    const Option &o = m_options[index];
    // Sends the box's current tick without reaching the keyboard first; sendAmbles calls it only
    // after reaching it.
    msrOptionFrame(m_ctx.link, o.option->code, o.box->isChecked());
}

void CardReaderWindow::sendTrackOption1() { sendTrackOption(0); }
void CardReaderWindow::sendTrackOption2() { sendTrackOption(1); }
void CardReaderWindow::sendTrackOption3() { sendTrackOption(2); }
void CardReaderWindow::sendTrackOption4() { sendTrackOption(3); }

void CardReaderWindow::readSettings()
{
    // Its start frames take the keyboard out of key-test mode. The image it
    // reads replaces unsaved changes: the main window asks first.
    if ((m_ctx.confirmReplacing && !m_ctx.confirmReplacing()) || !beginModeCommand(m_ctx))
        return;
    DeferredClose::Busy busy(m_deferredClose);
    sendStartSequence(m_ctx.link);
    m_ctx.link.waitMs(300);
    readFirmwareVersion(m_ctx);
    m_ctx.link.waitMs(300);
    readDeviceImage(m_ctx);
    // This overwrites every edit's text, ticked or not, and every option box.
    fillFromImage();
}

void CardReaderWindow::restoreDefaults()
{
    // One run at a time: its waits handle window events, and the button is
    // off until it ends.
    if (m_restoring || (m_ctx.confirmReplacing && !m_ctx.confirmReplacing()) || !beginModeCommand(m_ctx))
        return;
    DeferredClose::Busy busy(m_deferredClose);
    m_restoring = true;
    m_defaultButton->setEnabled(false);
    Link &link = m_ctx.link;
    bool back = false;
    {
        // The waiting window closes at the end of this block, before any message below.
        WaitingScope waiting(m_ctx.prompter);
        link.waitMs(100);
        // The reader takes its own defaults and restarts, leaving the bus.
        msrDefaultFrame(link);
        // The link is closed before the reader restarts and is marked as restarting for the wait.
        link.close();
        link.setRestarting();  // commands meanwhile are told it cannot be reached
        link.waitMs(4000);
        // Bounded, so a reader that does not come back cannot hold the program.
        int waited = 0;
        // Opening is retried every ReopenRetryMs until waited reaches m_reopenLimitMs. With a
        // limit of three retries' worth, the loop tries four opens: at 0, R, 2R and 3R after the
        // 4000 ms wait.
        while (!(back = link.openKeyboard() == 1) && waited < m_reopenLimitMs) {
            link.waitMs(ReopenRetryMs);
            waited += ReopenRetryMs;
        }
        if (back) {
            readDeviceImage(m_ctx);
            fillFromImage();
        } else {
            link.endRestart();  // the next command tries to open it again
        }
    }
    // The button comes back on in both outcomes.
    m_restoring = false;
    m_defaultButton->setEnabled(true);
    if (!back) {
        m_ctx.prompter.message(tr("The keyboard did not come back after taking its card reader defaults.") + CR +
                                   tr("Check its cable; the next command tries to open it again."),
                               ApplicationTitle, MessageIcon::Warning);
    }
}

void CardReaderWindow::refuse(const AmbleCheckResult &result, QLineEdit *text)
{
    // stopIcon chooses an error icon over none.
    m_ctx.prompter.message(result.text, result.title, result.stopIcon ? MessageIcon::Error : MessageIcon::None);
    text->setFocus();
}

void CardReaderWindow::sendAmbles()
{
    if (!reachKeyboard(m_ctx))
        return;
    DeferredClose::Busy busy(m_deferredClose);
    const SingleSend send(m_ctx, NotConnectedSettingText);
    auto &image = m_ctx.config.DeviceImage;
    const ImageChangeWatch watch(m_ctx);
    for (const Field &f : m_fields) {
        if (!f.check->isChecked())
            continue;
        AmbleCodeBuffer codes;
        const AmbleCheckResult r = ambleCheck(f.text->text(), f.field->length, AmbleCheckForm::Set, codes);
        if (!r.ok) {
            // Fields before this one stay sent; nothing after it goes out.
            refuse(r, f.text);
            return;
        }
        // The codes are stored first and the frame is built from the stored bytes, so the image
        // and what is sent agree.
        storeAmbleField(image, f.field->firstImageByte, f.field->length, codes);
        ambleFrame(m_ctx.link, f.field->code,
                   std::span<const quint8>(image).subspan(f.field->firstImageByte, f.field->length));
        // Unticking after the send also disables the edit through the toggled link, so another
        // press does not resend the field.
        f.check->setChecked(false);
    }
    // Sent only when no field was refused.
    sendTrackOption1();
    sendTrackOption2();
    sendTrackOption3();
    sendTrackOption4();
}

bool CardReaderWindow::keepFields()
{
    auto &image = m_ctx.config.DeviceImage;
    const ImageChangeWatch watch(m_ctx);
    // Only the three track enables are written back here; the other option bits keep their image
    // values.
    for (int i = 0; i < 3; ++i) {
        const MsrOption &o = *m_options[i].option;
        image[o.imageByte] = withImageFlag(image[o.imageByte], o.bit, m_options[i].box->isChecked());
    }
    // The first refused field stops the loop. The option bits and any earlier fields are already
    // stored by then.
    for (const Field &f : m_fields) {
        if (!f.check->isChecked())
            continue;
        AmbleCodeBuffer codes;
        const AmbleCheckResult r = ambleCheck(f.text->text(), f.field->length, AmbleCheckForm::Save, codes);
        if (!r.ok) {
            refuse(r, f.text);
            return false;
        }
        storeAmbleField(image, f.field->firstImageByte, f.field->length, codes);
    }
    return true;
}

void CardReaderWindow::saveData()
{
    bool kept;
    {
        DeferredClose::Busy busy(m_deferredClose);
        // The guard ends before close() is called, so closeEvent does not run inside it.
        kept = keepFields();
    }
    if (kept)
        close();
}

void CardReaderWindow::closeEvent(QCloseEvent *event)
{
    if (!m_deferredClose.admit(event))
        return;
    {
        DeferredClose::Busy busy(m_deferredClose);
        // After Save Data, this runs a second time over the same ticks.
        keepFields();  // a refused field is told about, but the window closes
        m_deferredClose.markClosed();
    }
    event->accept();
    // Without the full keyboard, closing this window ends the program.
    if (!m_ctx.link.FullKeyboardFlag)
        endProgram();
}

void CardReaderWindow::endProgram()
{
    m_ctx.link.close();
    m_ending = true;
    // Emitted directly here, unlike the queued emit in load.
    emit programEnded();
}

SwipeSettings CardReaderWindow::swipeSettings() const
{
    // What is in effect: the fields as the program holds them, then each
    // ticked one as "Msr Pre/Postamble Set" would send it. An unticked field
    // is neither sent nor kept, whatever it shows.
    SwipeSettings s = swipeSettingsFromImage(m_ctx.config.DeviceImage);
    for (const Field &f : m_fields) {
        if (!f.check->isChecked())
            continue;
        // AmbleFields: the general fields, then each track's preamble and postamble.
        const int index = int(f.field - AmbleFields);
        // For example, index 0 is the preamble, 1 the postamble, 2 track 1's preamble, 3 its
        // postamble, and 7 track 3's postamble.
        SwipeSettings::Field &field = index == 0   ? s.preamble
                                      : index == 1 ? s.postamble
                                      : index % 2 == 0 ? s.tracks[(index - 2) / 2].preamble
                                                       : s.tracks[(index - 2) / 2].postamble;
        field = {f.text->text(), true};
    }
    // The track enables come from the boxes as they are ticked now, not from the image.
    for (int t = 0; t < 3; ++t)
        s.tracks[t].enabled = m_options[t].box->isChecked();  // Check1..Check3
    for (const Option &o : m_options) {
        if (o.option->code == 0x3F)  // "MSR SEND SS/ES"
            s.sendSentinels = o.box->isChecked();
    }
    return s;
}

void CardReaderWindow::showSwipePreview()
{
    // Made on first use as a child of this window, then reused.
    if (!m_swipePreview)
        m_swipePreview = new SwipePreviewWindow(this);
    m_swipePreview->showBeside(this);
}
