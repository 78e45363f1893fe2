#pragma once

#include "device/UsbDriver.h"

#include <QElapsedTimer>
#include <QFile>

#include <functional>

// Passes every call to another driver and appends each report written or read
// to a file, in hex with a millisecond time stamp, for --trace.
class TracingDriver : public UsbDriver {
public:
    // Throws FileError when the trace file cannot be opened for appending.
    TracingDriver(UsbDriver &inner, const QString &path);

    int open(quint16 vendorId, quint16 productId) override;
    void close() override;
    int discardPendingInput() override;
    int write(const Report &report) override;
    int read(Report &report, ReadMode mode) override;
    bool linkLost() const override { return m_inner.linkLost(); }
    QString openProblem() const override { return m_inner.openProblem(); }
    void sequenceBegins() override { m_inner.sequenceBegins(); }
    void sequenceEnds() override { m_inner.sequenceEnds(); }

    // Why the trace is incomplete (the FileError message of the first line
    // that could not be written), or empty. The trace stops at that line.
    QString problem() const { return m_problem; }
    // Told that message once, when it happens.
    void setOnProblem(std::function<void(const QString &)> onProblem) { m_onProblem = std::move(onProblem); }

private:
    void line(const QString &text);

    UsbDriver &m_inner;
    QFile m_file;
    QElapsedTimer m_clock;
    QString m_problem;
    std::function<void(const QString &)> m_onProblem;
};
