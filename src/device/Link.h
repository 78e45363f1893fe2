#pragma once

#include "device/UsbDriver.h"

#include <functional>

class Prompter;

// One frame being built: bytes 0..64 and the write cursor, which is both the
// frame's length and where the next byte goes.
struct FrameBuffer {
    std::array<quint8, 65> bytes{};
    qint32 cursor = 0;
};

// The four vendor/product pairs a VX63 answers as, in the order they are tried;
// `name` is how --simulate-as names each.
struct KeyboardIdentity {
    quint16 vendorId;
    quint16 productId;
    const char *kind;
    const char *name;
};
inline constexpr KeyboardIdentity KeyboardIdentities[4] = {
    {0x1900, 0x2000, "VX63 keyboard (early identity)", "keyboard-early"},
    {0x076C, 0x0102, "VX63 keyboard", "keyboard"},
    {0x076C, 0x0002, "VX63 card reader", "reader"},
    {0x076C, 0x0001, "VX63 sibling card reader", "sibling-reader"},
};

// What the user is told, once, when a sequence gives up on a silent keyboard.
extern const QString KeyboardStoppedAnsweringText;

// How the keyboard answered one command (a frame that expects an answer).
enum class CommandOutcome {
    Acknowledged,  // FA, and every data report of a query came
    Refused,       // an answer other than FA
    NoAnswer,      // nothing came
    DataMissing,   // a query was acknowledged but one of its data reports never came
};
struct CommandResult {
    Report frame;
    CommandOutcome outcome;
    quint8 answer;  // the first answer byte, when one came
};

// The link to the keyboard: builds one frame at a time and writes it as one
// 65-byte report, reading its answer when it has one. One command is in flight
// at a time, on the window thread.
class Link {
public:
    Link(UsbDriver &driver, Prompter &prompter);

    // Tries the four identities in order; 1 when one opened, else 0.
    qint16 openKeyboard();

    void resetFrame() { CommandBuffer.cursor = 0; }
    void appendByte(quint8 byte);

    // Write only: no queue clearing, no answer read.
    void writeCommand();
    // Acknowledged send: an answer other than FA shows "Bad Acknowledge".
    void sendCommand();
    // A query: true when acknowledged and all `count` data reports came; each
    // is handed to `onReport` (index, report) before the next read.
    bool queryCommand(int count, const std::function<void(int, const Report &)> &onReport = {});

    // Called with every command's outcome (for vx63ctl's account of a run).
    void setOnCommand(std::function<void(const CommandResult &)> onCommand) { m_onCommand = std::move(onCommand); }

    // A sequence of commands (read-back, programming) that gives up when the
    // keyboard leaves three commands in a row without any answer: the user is
    // told once, and the sequence's later commands are not sent. Sequences
    // nest; the outermost one decides. Each answer waits about a second, so
    // an attached keyboard that stopped answering would otherwise hold a
    // read-back for 46 s.
    class Sequence {
    public:
        explicit Sequence(Link &link) : m_link(link) { m_link.beginSequence(); }
        ~Sequence() { m_link.endSequence(); }
        Sequence(const Sequence &) = delete;
        Sequence &operator=(const Sequence &) = delete;

    private:
        Link &m_link;
    };
    // True once the current (or last) sequence gave up on a silent keyboard.
    bool stoppedAnswering() const { return m_stopped; }

    // Waits `ms` milliseconds while window events go on.
    void waitMs(qint32 ms);

    void discardPendingInput();
    void close();
    int read(Report &report, ReadMode mode);

    // Whether the program holds the link: never opened (no keyboard at the
    // start), open, or closed by the program since. Restarting: closed while
    // the keyboard restarts after taking its card reader defaults.
    enum class State { NeverOpened, Open, Closed, Restarting };
    State state() const { return m_state; }
    void setRestarting() { m_state = State::Restarting; }
    // The keyboard did not come back from its restart: closed, for the next
    // command to try opening it again.
    void endRestart()
    {
        if (m_state == State::Restarting)
            m_state = State::Closed;
    }
    // Frames that could not be written (no keyboard, or it went away), counted
    // over the run.
    quint64 unsentFrames() const { return m_unsentFrames; }
    // The user has been told that the keyboard went away (once per opening).
    bool lossReported() const { return m_lossReported; }

    UsbDriver &driver() { return m_driver; }
    Prompter &prompter() { return m_prompter; }

    FrameBuffer CommandBuffer;
    Report OutputReport{};
    Report ReplyReport{};

    bool FullKeyboardFlag = false;
    bool MsrOnlyFlag = false;
    bool SiblingReaderFlag = false;

private:
    void buildOutputReport();
    void write();
    void noticeLoss();
    bool skipped() const { return m_sequenceDepth > 0 && m_stopped; }
    void finish(CommandOutcome outcome, quint8 answer);
    void beginSequence();
    void endSequence();

    UsbDriver &m_driver;
    Prompter &m_prompter;
    bool m_lossReported = false;
    std::function<void(const CommandResult &)> m_onCommand;
    int m_sequenceDepth = 0;
    int m_unansweredInARow = 0;
    bool m_stopped = false;
    State m_state = State::NeverOpened;
    quint64 m_unsentFrames = 0;
};
