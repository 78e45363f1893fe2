#pragma once

#include "hid/ReportDescriptor.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <utility>
#include <vector>

// One HID interface (hidraw node) of a device: what enumeration lists for it
// and, when it could be read, its report descriptor.
struct HidInterface {
    QByteArray path;
    int interfaceNumber = -1;
    // (usage page, usage) pairs as enumeration lists them; hidapi 0.13 lists
    // nested collections too, so these only serve when there is no descriptor.
    std::vector<std::pair<quint16, quint16>> usages;
    std::optional<ReportDescriptor> descriptor;
    QString descriptorProblem;  // without a descriptor: why (see usableReportDescriptor)
};

// An interface that takes commands, and the reports to use on it.
struct CommandInterface {
    size_t index = 0;  // into the interfaces given
    CommandReports reports;
    bool fromDescriptor = false;  // false: report id 0 and 64 bytes, assumed
};

// The interfaces that take the keyboard's commands, lowest interface number
// first. Chosen by each interface's top-level (application) collections: those
// with a vendor-defined one (usage page FF00..FFFF) that has an output and an
// input report; failing those, those with no keyboard, keypad, mouse or
// consumer collection. A vendor collection nested inside a keyboard's counts
// for nothing: commands never go to a keystroke interface. Without a
// descriptor, enumeration's usages stand in for the application collections.
std::vector<CommandInterface> commandInterfaces(const std::vector<HidInterface> &interfaces);
