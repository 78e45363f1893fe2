#include "model/TextLines.h"

#include "model/FileError.h"

#include <QFile>

TextLines::TextLines(QByteArray data, QString fileName)
    : m_data(std::move(data)), m_file(std::move(fileName))
{
}

TextLines TextLines::fromFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw FileError(path, 0, QStringLiteral("cannot be opened (%1)").arg(file.errorString()));
    return TextLines(file.readAll(), path);
}

QString TextLines::next(const QString &expected)
{
    if (atEnd()) {
        throw FileError(m_file, m_line + 1,
                        QStringLiteral("the file ends here, %1 was expected").arg(expected));
    }
    qsizetype end = m_pos;
    while (end < m_data.size() && m_data[end] != '\r' && m_data[end] != '\n')
        ++end;
    QString line = QString::fromLatin1(m_data.constData() + m_pos, end - m_pos);
    if (end < m_data.size() && m_data[end] == '\r')
        ++end;
    if (end < m_data.size() && m_data[end] == '\n')
        ++end;
    m_pos = end;
    ++m_line;
    return line;
}

void TextLines::fail(const QString &problem) const { throw FileError(m_file, m_line, problem); }

bool parseInteger(const QString &text, int min, int max, int &value)
{
    QString t = text;
    while (t.startsWith(u' '))
        t.remove(0, 1);
    while (t.endsWith(u' '))
        t.chop(1);
    qsizetype i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+'))
        negative = t[i++] == u'-';
    if (i == t.size())
        return false;
    qint64 v = 0;
    for (; i < t.size(); ++i) {
        if (t[i] < u'0' || t[i] > u'9')
            return false;
        v = v * 10 + (t[i].unicode() - u'0');
        if (v > 1'000'000'000)
            return false;
    }
    if (negative)
        v = -v;
    if (v < min || v > max)
        return false;
    value = int(v);
    return true;
}
