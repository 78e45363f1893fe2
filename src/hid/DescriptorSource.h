#pragma once

#include "hid/ReportDescriptor.h"

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <optional>

#if defined(Q_OS_WIN)
#include "hid/CollectionCaps.h"

#include <QStringList>

#include <functional>
#endif

// A descriptor is at most 4096 bytes (HID_API_MAX_REPORT_DESCRIPTOR_SIZE).
inline constexpr int MostReportDescriptorBytes = 4096;

// The report layout of the HID interface at `path` (as hid_enumerate gives
// it), to choose the command interface and its reports by; nullopt with
// `problem` saying why there is none. On Linux the interface's report
// descriptor (readReportDescriptor, usableReportDescriptor); on Windows, where
// a path is one top-level collection, that collection's caps as the HID
// class driver gives them (reportDescriptorOf).
std::optional<ReportDescriptor> reportLayoutOf(const QByteArray &path, QString &problem);

// The USB device the interface at `path` belongs to, so that the interfaces
// of one keyboard can be told from those of another alike (hidapi 0.13 gives
// no bus location): on Linux its sysfs folder (usbDeviceOf), on Windows its
// device instance id (usbDeviceInstance). Empty when it cannot be told.
QString physicalDeviceOf(const QByteArray &path);

// The descriptor read, parsed; nullopt with `problem` saying why it cannot be
// used ("no report descriptor", over the size, where it is malformed).
std::optional<ReportDescriptor> usableReportDescriptor(const QByteArray &bytes, QString &problem);

// Where sysfs lists the hidraw nodes.
inline constexpr QStringView SysfsHidrawClassDir = u"/sys/class/hidraw";

// The hidraw class folder reportLayoutOf and physicalDeviceOf read on Linux;
// tests point it at a stand-in, empty gives back the system's. Windows has
// no such folder and never reads it.
void setHidrawClassDir(const QString &dir);
const QString &hidrawClassDir();

#if !defined(Q_OS_WIN)  // DescriptorSource_unix.cpp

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

#else  // DescriptorSource_win.cpp

// How a collection's facts are asked for on Windows. Tests stand in for the
// HID class driver and the device tree here (no HID device is there to ask
// under Wine); an empty member asks the system.
struct CollectionQueries {
    // The caps of the collection at `path`, or nullopt with `why` set.
    std::function<std::optional<CollectionCaps>(const QByteArray &path, QString &why)> caps;
    // The device instance ids of the collection at `path` and of its
    // ancestors, nearest first; empty when they cannot be had.
    std::function<QStringList(const QByteArray &path)> instanceChain;
};
void setCollectionQueriesForTests(CollectionQueries queries);

#endif
