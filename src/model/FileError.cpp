#include "model/FileError.h"

static QString compose(const QString &file, int line, const QString &problem)
{
    if (line > 0)
        return QStringLiteral("%1, line %2: %3").arg(file).arg(line).arg(problem);
    return QStringLiteral("%1: %2").arg(file, problem);
}

FileError::FileError(QString file, int line, QString problem)
    : std::runtime_error(compose(file, line, problem).toStdString()),
      m_file(std::move(file)), m_line(line), m_problem(std::move(problem))
{
}

QString FileError::message() const { return compose(m_file, m_line, m_problem); }
