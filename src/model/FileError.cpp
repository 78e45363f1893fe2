#include "model/FileError.h"

#include <QDir>

// Built by concatenation: a file name or a reason may hold "%1" itself. The
// file is named as the system writes paths (backslashes on Windows).
static QString compose(const QString &file, int line, const QString &problem)
{
    const QString shown = QDir::toNativeSeparators(file);
    const QString where = line > 0 ? shown + QStringLiteral(", line ") + QString::number(line) : shown;
    return withControlsEscaped(where + QStringLiteral(": ") + problem);
}

FileError::FileError(QString file, int line, QString problem)
    : FileError(std::move(file), line, std::move(problem), line > 0 ? Fault::Content : Fault::Access)
{
}

FileError::FileError(QString file, int line, QString problem, Fault fault)
    : std::runtime_error(compose(file, line, problem).toStdString()),
      m_file(std::move(file)), m_line(line), m_problem(std::move(problem)), m_fault(fault)
{
}

QString FileError::message() const { return compose(m_file, m_line, m_problem); }

QString withControlsEscaped(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        const char16_t u = c.unicode();
        // C0, DEL and C1: 0x9B alone starts an escape sequence on some terminals.
        if (u < 0x20 || (u >= 0x7F && u <= 0x9F))
            out += QStringLiteral("\\x") + QString::number(u, 16).rightJustified(2, u'0');
        else
            out += c;
    }
    return out;
}

QString quotedLine(const QString &line)
{
    constexpr qsizetype Shown = 60;
    QString shown;
    qsizetype i = 0;
    for (; i < line.size(); ++i) {
        const QString c = withControlsEscaped(QString(line[i]));
        if (shown.size() + c.size() > Shown)
            break;
        shown += c;
    }
    return u'"' + shown + u'"' + (i < line.size() ? QStringLiteral("...") : QString());
}
