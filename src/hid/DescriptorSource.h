#pragma once

#include "hid/ReportDescriptor.h"

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <optional>

// A descriptor is at most 4096 bytes (HID_API_MAX_REPORT_DESCRIPTOR_SIZE).
inline constexpr int MostReportDescriptorBytes = 4096;

// Where sysfs lists the hidraw nodes.
inline constexpr QStringView SysfsHidrawClassDir = u"/sys/class/hidraw";

// The report descriptor of the HID interface at `path` (as hid_enumerate gives
// it), or empty when it cannot be read: from sysfs for a hidraw node, else
// from hidapi, which hands it out from 0.14 on (Debian 12 has 0.13). One over
// the size a descriptor can have comes back with one byte more than that.
QByteArray readReportDescriptor(const QByteArray &path, const QString &classDir = SysfsHidrawClassDir.toString());

// The hidraw node's descriptor under `classDir`: /dev/hidraw3 reads
// <classDir>/hidraw3/device/report_descriptor. Empty when the path is no
// hidraw node or the file cannot be read.
QByteArray readSysfsReportDescriptor(const QByteArray &path, const QString &classDir = SysfsHidrawClassDir.toString());

// The USB device a hidraw node belongs to, as its canonical sysfs folder
// (.../usb1/1-2), so that the interfaces of one keyboard can be told from those
// of another alike: hidapi 0.13 gives no bus location. Empty when it cannot be
// told: no hidraw node, no sysfs, or a node that is not on USB.
QString usbDeviceOf(const QByteArray &hidrawPath, const QString &classDir = SysfsHidrawClassDir.toString());

// The descriptor read, parsed; nullopt with `problem` saying why it cannot be
// used ("no report descriptor", over the size, where it is malformed).
std::optional<ReportDescriptor> usableReportDescriptor(const QByteArray &bytes, QString &problem);
