#pragma once

#include "device/UsbDriver.h"
#include "model/KeyTables.h"

#include <functional>
#include <vector>

// Passes every call to another driver and keeps count of how the keyboard
// answered each command: a frame written and then answered by a first read
// (mode 1) is acknowledged when that answer starts with FA. Write-only frames
// are not counted. The link itself only says "Bad Acknowledge" for refused
// sends and nothing for silent ones; a script needs both, and which frame.
class CommandWatch : public UsbDriver {
public:
    struct Failure {
        Report frame;
        bool answered;   // false: no answer came
        quint8 answer;   // the first answer byte when answered
    };

    explicit CommandWatch(UsbDriver &inner) : m_inner(inner) {}

    int open(quint16 vendorId, quint16 productId) override { return m_inner.open(vendorId, productId); }
    void close() override;
    int discardPendingInput() override { return m_inner.discardPendingInput(); }
    int write(const Report &report) override;
    int read(Report &report, ReadMode mode) override;
    bool linkLost() const override { return m_inner.linkLost(); }
    QString openProblem() const override { return m_inner.openProblem(); }

    // Called after each command's answer (or its absence) with the number of
    // commands answered so far.
    void setOnCommand(std::function<void(int)> onCommand) { m_onCommand = std::move(onCommand); }

    int commands() const { return m_commands; }
    int acknowledged() const { return m_commands - int(m_failures.size()); }
    const std::vector<Failure> &failures() const { return m_failures; }

private:
    UsbDriver &m_inner;
    Report m_pending{};
    bool m_awaiting = false;
    int m_commands = 0;
    std::vector<Failure> m_failures;
    std::function<void(int)> m_onCommand;
};

// What a frame does, in words a user knows: "key 7", "key-lock position 6",
// "track 2 preamble", "option Track2 Enable", "buzzer volume", "key 7 query".
QString describeFrame(const KeyTables &tables, const Report &frame);

// The frame as hex, trailing zero bytes cut: "EA 13 E9 1C 00 F4".
QString frameHex(const Report &frame);
