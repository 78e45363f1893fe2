#include "hid/DescriptorSource.h"

#include <hidapi.h>

#include <QFile>
#include <QRegularExpression>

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
    return file.read(MostReportDescriptorBytes + 1);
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
    // A byte more than a descriptor may have, to tell one too long from one that fits.
    unsigned char buffer[MostReportDescriptorBytes + 1];
    const int n = hid_get_report_descriptor(device, buffer, sizeof buffer);
    hid_close(device);
    return n > 0 ? QByteArray(reinterpret_cast<const char *>(buffer), n) : QByteArray();
#else
    return {};
#endif
}

std::optional<ReportDescriptor> usableReportDescriptor(const QByteArray &bytes, QString &problem)
{
    problem.clear();
    if (bytes.isEmpty()) {
        problem = QStringLiteral("no report descriptor");
        return std::nullopt;
    }
    if (bytes.size() > MostReportDescriptorBytes) {
        problem = QStringLiteral("the report descriptor read is over %1 bytes").arg(MostReportDescriptorBytes);
        return std::nullopt;
    }
    QString error;
    std::optional<ReportDescriptor> d = parseReportDescriptor(bytes, &error);
    if (!d)
        problem = QStringLiteral("the report descriptor read cannot be used: ") + error;
    return d;
}
