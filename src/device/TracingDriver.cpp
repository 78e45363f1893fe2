/*
 * Wraps another driver and logs each call to a text file. Each traced call forwards first and then
 * writes one line: the milliseconds since the trace started, right-aligned in eight places,
 * followed by the text. The constructor opens the file for appending, so several runs can share
 * one trace. After the first failed write no further lines are written, and the setOnProblem
 * callback is told once.
 */
#include "device/TracingDriver.h"

#include "model/FileError.h"

#include <QDateTime>

TracingDriver::TracingDriver(UsbDriver &inner, const QString &path) : m_inner(inner), m_file(path)
{
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text)) {
        throw FileError(path, 0, QStringLiteral("cannot be opened for the trace (") + m_file.errorString() + u')');
    }
    m_clock.start();
    line(QStringLiteral("trace started ") + QDateTime::currentDateTime().toString(Qt::ISODateWithMs));
}

void TracingDriver::line(const QString &text)
{
    if (!m_problem.isEmpty())
        return;  // a trace with holes in it would mislead
    // Example: 1234 ms with "close" gives "    1234 close".
    const QByteArray bytes = (QString::number(m_clock.elapsed()).rightJustified(8) + u' ' + text + u'\n').toLatin1();
    // Flushed at once: a trace is most wanted when the program does not end well.
    if (m_file.write(bytes) == bytes.size() && m_file.flush())
        return;
    m_problem = FileError(m_file.fileName(), 0, QStringLiteral("could not be written (") + m_file.errorString() + u')')
                    .message();
    if (m_onProblem)
        m_onProblem(m_problem);
}

static QString hex(const Report &report, int first)
{
    int end = int(report.size());
    // Trailing zero bytes are dropped so a short frame shows only its content: 01 02 followed by
    // zeros gives "01 02".
    while (end > first && report[end - 1] == 0)
        --end;
    return QString::fromLatin1(
        QByteArray(reinterpret_cast<const char *>(report.data()) + first, end - first).toHex(' ').toUpper());
}

int TracingDriver::open(quint16 vendorId, quint16 productId)
{
    const int r = m_inner.open(vendorId, productId);
    // Each id is four lowercase hex digits, so 0x5ac shows as 05ac.
    line(QStringLiteral("open %1:%2 -> %3")
             .arg(QString::number(vendorId, 16).rightJustified(4, u'0'),
                  QString::number(productId, 16).rightJustified(4, u'0'), QString::number(r)));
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
    line(QStringLiteral("out ") + hex(report, 0) + (r ? QString() : QStringLiteral("  (failed)")));
    return r;
}

int TracingDriver::read(Report &report, ReadMode mode)
{
    const int r = m_inner.read(report, mode);
    // An empty read in Answer mode logs "in1 (nothing)". An empty read in any other mode adds no
    // line, so polling stays quiet. Data mode shows as in0.
    if (r)
        line(QStringLiteral("in") + QString::number(mode == ReadMode::Answer ? 1 : 0) + u' ' + hex(report, 1));
    else if (mode == ReadMode::Answer)
        line(QStringLiteral("in1 (nothing)"));
    return r;
}
