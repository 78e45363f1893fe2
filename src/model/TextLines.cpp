/*
 * Steps through a byte buffer with a position and a count of lines returned so far. next() cuts
 * off one line at CR, LF or CRLF, and both next() and fail() throw FileError carrying the file
 * name and a line number. The free functions check and read decimal text that may have spaces
 * around it.
 */
#include "model/TextLines.h"

#include "model/FileError.h"
#include "model/FileRead.h"

TextLines::TextLines(QByteArray data, QString fileName)
    : m_data(std::move(data)), m_file(std::move(fileName))
{
    // The line count stays at 0, so the first line is still numbered 1.
    if (m_data.startsWith("\xEF\xBB\xBF"))
        m_pos = 3;
}

TextLines TextLines::fromFile(const QString &path) { return TextLines(readTextFile(path), path); }

QString TextLines::next(const QString &expected)
{
    if (atEnd()) {
        // The error names the line that would have come next, one past the last line returned.
        throw FileError(m_file, m_line + 1, QStringLiteral("the file ends here, ") + expected +
                                                QStringLiteral(" was expected"));
    }
    qsizetype end = m_pos;
    while (end < m_data.size() && m_data[end] != '\r' && m_data[end] != '\n')
        ++end;
    // Each byte becomes one character, with no decoding.
    QString line = QString::fromLatin1(m_data.constData() + m_pos, end - m_pos);
    // A CR and the LF right after it make one ending. "\n\r" is two endings: the LF ends the line,
    // then the CR ends an empty line.
    if (end < m_data.size() && m_data[end] == '\r')
        ++end;
    if (end < m_data.size() && m_data[end] == '\n')
        ++end;
    m_pos = end;
    ++m_line;
    return line;
}

void TextLines::fail(const QString &problem) const { throw FileError(m_file, m_line, problem); }

// The text without the blanks before and after it.
static QStringView unpadded(const QString &text)
{
    // Only spaces are trimmed; a tab makes the text fail.
    QStringView t(text);
    while (t.startsWith(u' '))
        t = t.mid(1);
    while (t.endsWith(u' '))
        t.chop(1);
    return t;
}

bool isIntegerText(const QString &text)
{
    const QStringView t = unpadded(text);
    qsizetype i = t.startsWith(u'-') || t.startsWith(u'+') ? 1 : 0;
    // An empty text, or a sign with nothing after it, is not a number.
    if (i == t.size())
        return false;
    for (; i < t.size(); ++i) {
        if (t[i] < u'0' || t[i] > u'9')
            return false;
    }
    return true;
}

bool parseInteger(const QString &text, int min, int max, int &value)
{
    if (!isIntegerText(text))
        return false;
    const QStringView t = unpadded(text);
    qsizetype i = 0;
    bool negative = false;
    if (t[i] == u'-' || t[i] == u'+')
        negative = t[i++] == u'-';
    qint64 v = 0;
    for (; i < t.size(); ++i) {
        v = v * 10 + (t[i].unicode() - u'0');
        // Stopping past one billion keeps v from overflowing. It also rejects "2000000000" even
        // when max allows it; leading zeros are fine.
        if (v > 1'000'000'000)
            return false;
    }
    if (negative)
        v = -v;
    if (v < min || v > max)
        return false;
    // On false, `value` is left as it was.
    value = int(v);
    return true;
}
