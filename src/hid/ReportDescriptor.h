#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <map>
#include <optional>
#include <vector>

// A HID report descriptor, read as far as choosing the command interface and
// its reports needs: the top-level (application) collections with their usage,
// the report ids used inside each, and the length of every report.
struct ReportDescriptor {
    struct Application {
        quint16 usagePage = 0;
        quint16 usage = 0;
        // Report ids with Input or Output items inside this collection
        // (nested collections included); 0 when the device numbers no reports.
        std::vector<quint8> inputIds;
        std::vector<quint8> outputIds;
    };
    struct Lengths {
        int inputBits = 0;
        int outputBits = 0;
        int featureBits = 0;
    };

    std::vector<Application> applications;
    std::map<quint8, Lengths> reports;  // by report id
    bool numbered = false;              // a Report ID item was seen: every report starts with its id

    // Bytes of a report, its id not counted.
    int inputBytes(quint8 id) const;
    int outputBytes(quint8 id) const;
};

// Parses a descriptor (HID 1.11, 6.2.2); nullopt with `error` set when it is
// malformed: an item cut short, a collection not closed or closed twice, a
// report id 0, Pop without Push, or sizes past what a report can hold.
std::optional<ReportDescriptor> parseReportDescriptor(const QByteArray &bytes, QString *error = nullptr);

// The output and input reports that carry the keyboard's commands.
struct CommandReports {
    quint8 outputId = 0;
    int outputLength = 64;  // bytes, the id not counted
    quint8 inputId = 0;
    int inputLength = 64;
    bool operator==(const CommandReports &) const = default;
};

inline constexpr quint16 GenericDesktopPage = 0x01;
inline constexpr quint16 ConsumerPage = 0x0C;
inline bool isVendorPage(quint16 page) { return page >= 0xFF00; }
// What the system itself reads: keyboard, keypad, mouse, consumer keys.
bool isInputUsage(quint16 usagePage, quint16 usage);

// The reports of an application collection when it has both an output and an
// input report: the first output id, and the input id equal to it if there is
// one, else the first input id.
std::optional<CommandReports> commandReportsOf(const ReportDescriptor &d, const ReportDescriptor::Application &a);
