#pragma once

#include <QByteArray>
#include <QString>

// The report descriptor of the HID interface at `path` (as hid_enumerate gives
// it), or empty when it cannot be read: from sysfs for a hidraw node, else
// from hidapi, which hands it out from 0.14 on (Debian 12 has 0.13).
QByteArray readReportDescriptor(const QByteArray &path);

// The hidraw node's descriptor under `classDir`: /dev/hidraw3 reads
// <classDir>/hidraw3/device/report_descriptor. Empty when the path is no
// hidraw node or the file cannot be read.
QByteArray readSysfsReportDescriptor(const QByteArray &path, const QString &classDir = QStringLiteral("/sys/class/hidraw"));
