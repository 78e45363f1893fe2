/*
 * Keeps the hidraw class folder in a function-local static, set to the sysfs default on first use.
 * It checks a read descriptor for emptiness, then size, then parse errors, leaving problem empty
 * on success.
 */
#include "hid/DescriptorSource.h"

namespace {
QString &classDirSetting()
{
    static QString dir = SysfsHidrawClassDir.toString();
    return dir;
}
}  // namespace

void setHidrawClassDir(const QString &dir)
{
    classDirSetting() = dir.isEmpty() ? SysfsHidrawClassDir.toString() : dir;
}

const QString &hidrawClassDir()
{
    return classDirSetting();
}

std::optional<ReportDescriptor> usableReportDescriptor(const QByteArray &bytes, QString &problem)
{
    problem.clear();
    if (bytes.isEmpty()) {
        problem = QStringLiteral("no report descriptor");
        return std::nullopt;
    }
    // A read of 4097 bytes, the over-size sign that readReportDescriptor gives, stops here.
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
