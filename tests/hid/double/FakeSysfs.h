#pragma once

// A stand-in for the part of sysfs that tells which USB device a hidraw node
// belongs to, laid out as Linux lays it out, relative links included:
//   class/hidraw/hidraw7 -> ../../devices/<hid device>/hidraw/hidraw7
//   devices/<hid device>/hidraw/hidraw7/device -> ../../../<hid device's folder name>
// where <hid device> is e.g. pci0000:00/usb1/1-2/1-2:1.1/0003:076C:0102.0002.

#include <QDir>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>

#include <filesystem>
#include <system_error>

class FakeSysfs {
public:
    QString classDir() const { return m_dir.path() + QStringLiteral("/class/hidraw"); }
    // The canonical path of devices/<relative>, as usbDeviceOf answers it.
    QString devicePath(const QString &relative) const
    {
        return QFileInfo(m_dir.path() + QStringLiteral("/devices/") + relative).canonicalFilePath();
    }

    // hidraw<node> of the HID device at devices/<hidDevice>; `absolute`: its
    // device link holds the whole path instead of a relative one.
    bool addNode(int node, const QString &hidDevice, bool absolute = false)
    {
        const QString name = QStringLiteral("hidraw%1").arg(node);
        const QString hid = m_dir.path() + QStringLiteral("/devices/") + hidDevice;
        const QString nodeDir = hid + QStringLiteral("/hidraw/") + name;
        if (!QDir().mkpath(nodeDir) || !QDir().mkpath(classDir()))
            return false;
        const QString target = absolute ? hid : QStringLiteral("../../../") + QFileInfo(hid).fileName();
        return link(QStringLiteral("../../devices/") + hidDevice + QStringLiteral("/hidraw/") + name,
                    classDir() + u'/' + name) &&
               link(target, nodeDir + QStringLiteral("/device"));
    }

    // hidraw<node> on interface `interface` of the USB device `usbDevice` ("1-2").
    bool addUsbNode(int node, const QString &usbDevice, int interface)
    {
        return addNode(node, usbHidDevice(usbDevice, interface, node));
    }
    static QString usbDevicePath(const QString &usbDevice)
    {
        return QStringLiteral("pci0000:00/0000:00:14.0/usb1/") + usbDevice;
    }
    static QString usbHidDevice(const QString &usbDevice, int interface, int node)
    {
        return usbDevicePath(usbDevice) + QStringLiteral("/%1:1.%2/0003:076C:0102.%3")
                                              .arg(usbDevice)
                                              .arg(interface)
                                              .arg(node, 4, 16, QChar(u'0'));
    }

    // A link at `name` holding `target` as given.
    static bool link(const QString &target, const QString &name)
    {
        std::error_code error;
        std::filesystem::create_symlink(target.toStdString(), name.toStdString(), error);
        return !error;
    }

private:
    QTemporaryDir m_dir;
};
