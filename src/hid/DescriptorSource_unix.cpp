#include "hid/DescriptorSource.h"

#include <hidapi.h>

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {
// "hidraw3" for /dev/hidraw3; empty for any other path.
QString hidrawNode(const QByteArray &path)
{
    static const QRegularExpression node(QStringLiteral("^/dev/(hidraw[0-9]+)$"));
    return node.match(QString::fromLocal8Bit(path)).captured(1);
}
}  // namespace

QByteArray readSysfsReportDescriptor(const QByteArray &path, const QString &classDir)
{
    const QString node = hidrawNode(path);
    if (node.isEmpty())
        return {};
    QFile file(classDir + u'/' + node + QStringLiteral("/device/report_descriptor"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // sysfs files report a size of a page whatever they hold: read to the end.
    return file.read(MostReportDescriptorBytes + 1);
}

QString usbDeviceOf(const QByteArray &hidrawPath, const QString &classDir)
{
    const QString node = hidrawNode(hidrawPath);
    if (node.isEmpty())
        return {};
    // <classDir>/hidraw3/device leads to the HID device, .../usb1/1-2/1-2:1.0/0003:076C:0102.0001,
    // which sits in its USB interface (1-2:1.0), which sits in its USB device (1-2).
    const QString hid = QFileInfo(classDir + u'/' + node + QStringLiteral("/device")).canonicalFilePath();
    if (hid.isEmpty())
        return {};
    const QFileInfo interface(QFileInfo(hid).path());
    const QFileInfo device(interface.path());
    // Elsewhere (Bluetooth, uhid) the folder above is no single device: better
    // no answer than keyboards taken for one.
    static const QRegularExpression usbInterface(QStringLiteral("^([0-9]+-[0-9.]+):[0-9]+\\.[0-9]+$"));
    const QRegularExpressionMatch m = usbInterface.match(interface.fileName());
    if (!m.hasMatch() || m.captured(1) != device.fileName())
        return {};
    return device.filePath();
}

QByteArray readReportDescriptor(const QByteArray &path, const QString &classDir)
{
    // sysfs needs no open handle, so it also serves an interface this user may not open.
    const QByteArray fromSysfs = readSysfsReportDescriptor(path, classDir);
    if (!fromSysfs.isEmpty())
        return fromSysfs;
#if defined(HID_API_VERSION) && HID_API_VERSION >= HID_API_MAKE_VERSION(0, 14, 0)
    hid_device *device = hid_open_path(path.constData());
    if (!device)
        return {};
    // A byte more than a descriptor may have, to tell one too long from one that fits.
    unsigned char buffer[MostReportDescriptorBytes + 1];
    const int n = hid_get_report_descriptor(device, buffer, sizeof buffer);
    hid_close(device);
    return n > 0 ? QByteArray(reinterpret_cast<const char *>(buffer), n) : QByteArray();
#else
    return {};
#endif
}

std::optional<ReportDescriptor> reportLayoutOf(const QByteArray &path, QString &problem)
{
    return usableReportDescriptor(readReportDescriptor(path, hidrawClassDir()), problem);
}

QString physicalDeviceOf(const QByteArray &path)
{
    return usbDeviceOf(path, hidrawClassDir());
}
