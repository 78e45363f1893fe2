#include "device/TracingDriver.h"

#include "model/FileError.h"

#include <QDateTime>

TracingDriver::TracingDriver(UsbDriver &inner, const QString &path) : m_inner(inner), m_file(path)
{
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
        throw FileError(path, 0, QStringLiteral("cannot be opened for the trace (%1)").arg(m_file.errorString()));
    m_clock.start();
    line(QStringLiteral("trace started %1").arg(QDateTime::currentDateTime().toString(Qt::ISODateWithMs)));
}

void TracingDriver::line(const QString &text)
{
    m_file.write(QStringLiteral("%1 %2\n").arg(m_clock.elapsed(), 8).arg(text).toLatin1());
    m_file.flush();  // a trace is most wanted when the program does not end well
}

static QString hex(const Report &report, int first)
{
    int end = int(report.size());
    while (end > first && report[end - 1] == 0)
        --end;
    return QString::fromLatin1(
        QByteArray(reinterpret_cast<const char *>(report.data()) + first, end - first).toHex(' ').toUpper());
}

int TracingDriver::open(quint16 vendorId, quint16 productId)
{
    const int r = m_inner.open(vendorId, productId);
    line(QStringLiteral("open %1:%2 -> %3")
             .arg(vendorId, 4, 16, QLatin1Char('0'))
             .arg(productId, 4, 16, QLatin1Char('0'))
             .arg(r));
    return r;
}

void TracingDriver::close()
{
    m_inner.close();
    line(QStringLiteral("close"));
}

int TracingDriver::discardPendingInput() { return m_inner.discardPendingInput(); }

int TracingDriver::write(const Report &report)
{
    const int r = m_inner.write(report);
    line(QStringLiteral("out %1%2").arg(hex(report, 0), r ? QString() : QStringLiteral("  (failed)")));
    return r;
}

int TracingDriver::read(Report &report, ReadMode mode)
{
    const int r = m_inner.read(report, mode);
    if (r)
        line(QStringLiteral("in%1 %2").arg(mode == ReadMode::Answer ? 1 : 0).arg(hex(report, 1)));
    else if (mode == ReadMode::Answer)
        line(QStringLiteral("in1 (nothing)"));
    return r;
}
