#pragma once

#include <QString>
#include <QtGlobal>

#include <array>

// One USB report as the program sees it: an output frame starts at position 0;
// an input answer starts at position 1 (position 0 unused).
using Report = std::array<quint8, 65>;

// The five calls the program makes of the keyboard's driver.
class UsbDriver {
public:
    virtual ~UsbDriver() = default;

    // 1 when a device with these ids was opened and is now the link, else 0.
    virtual int openusbkb(quint16 vendorId, quint16 productId) = 0;
    virtual void closeusbkb() = 0;
    // Discards input reports that arrived earlier.
    virtual int clearqueue() = 0;
    virtual int writeusb(const Report &report) = 0;
    // Mode 1: the first answer after a write (waits up to about a second).
    // Mode 0: the reports after an acknowledgement, and polling; returns 0
    // promptly when nothing is waiting. Non-zero when a report was read.
    virtual int readusb(Report &report, int mode) = 0;

    // True once an open link failed because the device went away; later calls
    // fail at once. Cleared by the next successful open.
    virtual bool linkLost() const { return false; }
    // Why the last open failed although a device was there (for example no
    // access rights), with the fix; empty when there was simply none.
    virtual QString openProblem() const { return {}; }
};
