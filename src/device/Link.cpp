/*
 * Builds each frame in CommandBuffer, copies it into the zero-padded OutputReport and writes it
 * one of three ways: writeCommand only writes, sendCommand expects an FA acknowledgement, and
 * queryCommand also reads count data reports. Every answered path ends in finish, which hands the
 * outcome to the onCommand callback. Inside a Sequence, finish also counts consecutive commands
 * with no answer; the third sets the stop, so skipped() drops later frames until a new outermost
 * sequence begins. noticeLoss tells the user about a lost link once per opening.
 */
#include "device/Link.h"

#include "device/Prompter.h"

static constexpr quint8 Acknowledge = 0xFA;

const QString KeyboardStoppedAnsweringText =
    QStringLiteral(QT_TRANSLATE_NOOP("Prompter",
                                     "The VX63 keyboard stopped answering: three commands in a row got no answer, "
                                     "so the rest of this task was not sent.\rCheck the keyboard and its cable, "
                                     "then try again."));

Link::Link(UsbDriver &driver, Prompter &prompter) : m_driver(driver), m_prompter(prompter) {}

qint16 Link::openKeyboard()
{
    int result = 0;
    // Identities are tried in table order and the first that opens wins. Its index picks the flag
    // set, so index 0 sets none. When all four fail, the last attempt's driver result is returned.
    for (int attempt = 0; attempt < 4; ++attempt) {
        const KeyboardIdentity &id = KeyboardIdentities[attempt];
        result = m_driver.open(id.vendorId, id.productId);
        if (result == 1) {
            // A fresh opening rearms the one-time disconnection message.
            m_lossReported = false;
            m_state = State::Open;
            if (attempt == 1)
                FullKeyboardFlag = true;
            else if (attempt == 2)
                MsrOnlyFlag = true;
            else if (attempt == 3)
                SiblingReaderFlag = true;
            return 1;
        }
    }
    return qint16(result);
}

void Link::appendByte(quint8 byte)
{
    // The longest frame is 26 bytes; a cursor past the buffer is a caller's fault.
    Q_ASSERT(CommandBuffer.cursor >= 0 && CommandBuffer.cursor < 65);
    // The assert is gone in release builds; this check drops the byte instead of writing past the
    // 65-byte buffer.
    if (CommandBuffer.cursor < 0 || CommandBuffer.cursor >= 65)
        return;
    CommandBuffer.bytes[CommandBuffer.cursor++] = byte;
}

void Link::buildOutputReport()
{
    // Zeroing first makes every byte past the cursor 00. A 3-byte frame, for example, goes out as
    // those 3 bytes followed by 62 zeros.
    OutputReport.fill(0);
    for (int i = 0; i < CommandBuffer.cursor; ++i)
        OutputReport[i] = CommandBuffer.bytes[i];
}

void Link::write()
{
    // A zero from the driver counts as an unsent frame; noticeLoss then checks whether the link
    // itself is gone.
    if (m_driver.write(OutputReport) == 0)
        ++m_unsentFrames;
    noticeLoss();
}

void Link::writeCommand()
{
    if (skipped())
        return;
    buildOutputReport();
    write();
}

void Link::sendCommand()
{
    if (skipped())
        return;
    buildOutputReport();
    // Clearing pending input before the write keeps a stale report from being read as this frame's
    // answer.
    discardPendingInput();
    write();
    const int r = read(ReplyReport, ReadMode::Answer);
    if (r == 0) {
        finish(CommandOutcome::NoAnswer, 0);
        return;
    }
    // The keyboard's answer byte sits at index 1 of the reply report.
    if (ReplyReport[1] != Acknowledge)
        m_prompter.message(QStringLiteral(QT_TRANSLATE_NOOP("Prompter", "Bad Acknowledge")),
                           QStringLiteral(QT_TRANSLATE_NOOP("Prompter", "Message")), MessageIcon::Error);
    finish(ReplyReport[1] == Acknowledge ? CommandOutcome::Acknowledged : CommandOutcome::Refused, ReplyReport[1]);
}

bool Link::queryCommand(int count, const std::function<void(int, const Report &)> &onReport)
{
    if (skipped())
        return false;
    buildOutputReport();
    discardPendingInput();
    write();
    const int r = read(ReplyReport, ReadMode::Answer);
    if (r == 0) {
        finish(CommandOutcome::NoAnswer, 0);
        return false;
    }
    if (ReplyReport[1] != Acknowledge) {
        finish(CommandOutcome::Refused, ReplyReport[1]);
        return false;
    }
    for (int i = 0; i < count; ++i) {
        // A data report that never came would leave the acknowledgement in the
        // reply; taking that for data would store a wrong record.
        if (read(ReplyReport, ReadMode::Data) == 0) {
            finish(CommandOutcome::DataMissing, Acknowledge);
            return false;
        }
        if (onReport)
            onReport(i, ReplyReport);
    }
    finish(CommandOutcome::Acknowledged, Acknowledge);
    return true;
}

void Link::finish(CommandOutcome outcome, quint8 answer)
{
    if (m_onCommand)
        m_onCommand({OutputReport, outcome, answer});
    // Any answer, even a refusal, breaks the run of unanswered commands.
    if (outcome != CommandOutcome::NoAnswer) {
        m_unansweredInARow = 0;
        return;
    }
    // A keyboard that went away was reported as such already.
    if (m_sequenceDepth == 0 || m_stopped || m_driver.linkLost())
        return;
    // The first and second no-answers return here; the third reaches the stop and the single
    // message.
    if (++m_unansweredInARow < 3)
        return;
    m_stopped = true;
    m_prompter.message(KeyboardStoppedAnsweringText, ApplicationTitle, MessageIcon::Warning);
}

void Link::beginSequence()
{
    // Only the outermost sequence clears the stop and the count, so a sequence nested inside a
    // stopped one stays stopped.
    if (m_sequenceDepth++ == 0) {
        m_stopped = false;
        m_unansweredInARow = 0;
        m_driver.sequenceBegins();
    }
}

void Link::endSequence()
{
    // The driver hears of the end only when the outermost sequence closes.
    if (--m_sequenceDepth == 0)
        m_driver.sequenceEnds();
}

// A negative wait is clamped to 0, which pumpEvents treats as one pass over pending events.
void Link::waitMs(qint32 ms) { m_prompter.pumpEvents(ms < 0 ? 0 : ms); }

void Link::discardPendingInput() { m_driver.discardPendingInput(); }

void Link::close()
{
    m_driver.close();
    // A link never opened stays NeverOpened, so reachKeyboard keeps leaving it to the command.
    if (m_state != State::NeverOpened)
        m_state = State::Closed;
}

int Link::read(Report &report, ReadMode mode)
{
    const int r = m_driver.read(report, mode);
    if (r == 0)
        noticeLoss();
    return r;
}

// The user hears once that the keyboard went away, not once per command.
void Link::noticeLoss()
{
    if (m_lossReported || !m_driver.linkLost())
        return;
    m_lossReported = true;
    m_prompter.message(QStringLiteral(QT_TRANSLATE_NOOP("Prompter",
                                                        "The VX63 keyboard was disconnected.\rConnect it again and "
                                                        "restart the program; the configuration shown is kept "
                                                        "until you close it.")),
                       ApplicationTitle, MessageIcon::Warning);
}
