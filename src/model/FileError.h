#pragma once

#include <QString>
#include <stdexcept>

// A file that cannot be read or written as the program expects. Names the
// file, the line (0 when the whole file is at fault) and what was wrong, so the
// user can find and mend it.
class FileError : public std::runtime_error {
public:
    // What is at fault: reaching the file (absent, unreadable, too large, not
    // writable) or what it holds.
    enum class Fault { Access, Content };

    // A fault on a line is one of content; one of the whole file, of access.
    FileError(QString file, int line, QString problem);
    FileError(QString file, int line, QString problem, Fault fault);

    QString file() const { return m_file; }
    int line() const { return m_line; }
    Fault fault() const { return m_fault; }
    QString problem() const { return m_problem; }
    // "file, line N: problem", or "file: problem" for a whole-file fault, with
    // control characters shown escaped: it goes to a terminal or a message box.
    QString message() const;

private:
    QString m_file;
    int m_line;
    QString m_problem;
    Fault m_fault;
};

// Control characters written as \xHH, so text from a file or a file name
// cannot drive the terminal it is printed on.
QString withControlsEscaped(const QString &text);

// A line of a file as a message quotes it: in double quotes, control characters
// escaped, and cut to at most 60 characters as shown ("..."), so a huge line
// gives a short message.
QString quotedLine(const QString &line);
