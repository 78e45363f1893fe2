#pragma once

#include "hid/ReportDescriptor.h"

#include <QByteArray>
#include <QString>

#include <optional>

// A descriptor is at most 4096 bytes (HID_API_MAX_REPORT_DESCRIPTOR_SIZE).
inline constexpr int MostReportDescriptorBytes = 4096;

// The report descriptor of the HID interface at `path` (as hid_enumerate gives
// it), or empty when it cannot be read: from sysfs for a hidraw node, else
// from hidapi, which hands it out from 0.14 on (Debian 12 has 0.13). One over
// the size a descriptor can have comes back with one byte more than that.
QByteArray readReportDescriptor(const QByteArray &path);

// The hidraw node's descriptor under `classDir`: /dev/hidraw3 reads
// <classDir>/hidraw3/device/report_descriptor. Empty when the path is no
// hidraw node or the file cannot be read.
QByteArray readSysfsReportDescriptor(const QByteArray &path, const QString &classDir = QStringLiteral("/sys/class/hidraw"));

// The descriptor read, parsed; nullopt with `problem` saying why it cannot be
// used ("no report descriptor", over the size, where it is malformed).
std::optional<ReportDescriptor> usableReportDescriptor(const QByteArray &bytes, QString &problem);
