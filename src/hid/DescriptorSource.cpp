#include "hid/DescriptorSource.h"

#include <hidapi.h>

#include <QFile>
#include <QRegularExpression>

// A descriptor is at most 4096 bytes (HID_API_MAX_REPORT_DESCRIPTOR_SIZE).
static constexpr int MostDescriptorBytes = 4096;

QByteArray readSysfsReportDescriptor(const QByteArray &path, const QString &classDir)
{
    static const QRegularExpression node(QStringLiteral("^/dev/(hidraw[0-9]+)$"));
    const QRegularExpressionMatch m = node.match(QString::fromLocal8Bit(path));
    if (!m.hasMatch())
        return {};
    QFile file(classDir + u'/' + m.captured(1) + QStringLiteral("/device/report_descriptor"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // sysfs files report a size of a page whatever they hold: read to the end.
    const QByteArray bytes = file.read(MostDescriptorBytes + 1);
    return bytes.size() > MostDescriptorBytes ? QByteArray() : bytes;
}

QByteArray readReportDescriptor(const QByteArray &path)
{
    // sysfs needs no open handle, so it also serves an interface this user may not open.
    const QByteArray fromSysfs = readSysfsReportDescriptor(path);
    if (!fromSysfs.isEmpty())
        return fromSysfs;
#if defined(HID_API_VERSION) && HID_API_VERSION >= HID_API_MAKE_VERSION(0, 14, 0)
    hid_device *device = hid_open_path(path.constData());
    if (!device)
        return {};
    unsigned char buffer[MostDescriptorBytes];
    const int n = hid_get_report_descriptor(device, buffer, sizeof buffer);
    hid_close(device);
    return n > 0 ? QByteArray(reinterpret_cast<const char *>(buffer), n) : QByteArray();
#else
    return {};
#endif
}
