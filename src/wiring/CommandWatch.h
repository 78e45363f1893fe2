#pragma once

#include "device/Link.h"
#include "model/KeyTables.h"

#include <functional>
#include <vector>

// Keeps count of how the keyboard answered each command of a run, from the
// link's account of every command: acknowledged, refused, unanswered, or a
// query whose data never came. The link itself only says "Bad Acknowledge" for
// refused sends and nothing for the others; a script needs all of them, and
// which frame.
class CommandWatch {
public:
    struct Failure {
        Report frame;
        CommandOutcome outcome;  // Refused, NoAnswer or DataMissing
        quint8 answer;           // the first answer byte when refused
    };

    void record(const CommandResult &result);

    // Called after each command with the number of commands so far.
    void setOnCommand(std::function<void(int)> onCommand) { m_onCommand = std::move(onCommand); }

    int commands() const { return m_commands; }
    // The frame of the command answered last.
    const Report &lastCommand() const { return m_last; }
    int acknowledged() const { return m_commands - int(m_failures.size()); }
    const std::vector<Failure> &failures() const { return m_failures; }

private:
    Report m_last{};
    int m_commands = 0;
    std::vector<Failure> m_failures;
    std::function<void(int)> m_onCommand;
};

// What a frame does, in words a user knows: "key 7", "key-lock position 6",
// "track 2 preamble", "option Track2 Enable", "buzzer volume", "key 7 query".
QString describeFrame(const KeyTables &tables, const Report &frame);

// The frame as hex, trailing zero bytes cut: "EA 13 E9 1C 00 F4".
QString frameHex(const Report &frame);
