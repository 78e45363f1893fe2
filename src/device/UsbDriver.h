#pragma once

#include <QString>
#include <QtGlobal>

#include <array>

// One USB report as the program sees it: an output frame starts at position 0;
// an input answer starts at position 1 (position 0 unused).
using Report = std::array<quint8, 65>;

// How long a read waits. The numbers are what traces show ("in0", "in1");
// a data report shows as "in0", as it did before it had a mode of its own.
enum class ReadMode {
    // Polling (the key test): returns promptly when nothing is waiting.
    Following = 0,
    // The first answer after a write: waits up to about a second.
    Answer = 1,
    // A data report of a query, after its acknowledgement: waits long enough
    // for a slow device, returning as soon as the report is there.
    Data = 2,
};

// The five calls the program makes of the keyboard's driver.
class UsbDriver {
public:
    virtual ~UsbDriver() = default;

    // 1 when a device with these ids was opened and is now the link, else 0.
    virtual int open(quint16 vendorId, quint16 productId) = 0;
    virtual void close() = 0;
    // Discards input reports that arrived earlier.
    virtual int discardPendingInput() = 0;
    virtual int write(const Report &report) = 0;
    // Non-zero when a report was read.
    virtual int read(Report &report, ReadMode mode) = 0;

    // True once an open link failed because the device went away; later calls
    // fail at once. Cleared by the next successful open.
    virtual bool linkLost() const { return false; }
    // Why the last open failed although a device was there (for example no
    // access rights), with the fix; empty when there was simply none.
    virtual QString openProblem() const { return {}; }

    // The link runs a sequence of commands (read-back, programming) from the
    // first call to the second; sequences do not overlap. A driver may put off
    // until the end what it would otherwise do after every command.
    virtual void sequenceBegins() {}
    virtual void sequenceEnds() {}
};
