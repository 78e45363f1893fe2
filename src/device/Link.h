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

// The four vendor/product pairs a VX63 answers as, in the order they are tried.
struct KeyboardIdentity {
    quint16 vendorId;
    quint16 productId;
    const char *kind;
};
inline constexpr KeyboardIdentity KeyboardIdentities[4] = {
    {0x1900, 0x2000, "VX63 keyboard (early identity)"},
    {0x076C, 0x0102, "VX63 keyboard"},
    {0x076C, 0x0002, "VX63 card reader"},
    {0x076C, 0x0001, "VX63 sibling card reader"},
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

    // Waits `ms` milliseconds while window events go on.
    void waitMs(qint32 ms);

    void discardPendingInput();
    void close();
    int read(Report &report, ReadMode mode);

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

    UsbDriver &m_driver;
    Prompter &m_prompter;
    bool m_lossReported = false;
};
