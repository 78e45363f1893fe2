#pragma once

#include <QByteArray>
#include <QString>

// Reads an 8-bit text file line by line. A line ends at a carriage return,
// which may be followed by a line feed; a bare line feed also ends a line, so
// a file edited on Linux still reads. Characters are taken as Latin-1. A
// leading UTF-8 byte-order mark, which some editors put in, is skipped.
class TextLines {
public:
    TextLines(QByteArray data, QString fileName);

    // Reads a whole file (within the size limit of model/FileRead.h); throws
    // FileError when it cannot be read.
    static TextLines fromFile(const QString &path);

    bool atEnd() const { return m_pos >= m_data.size(); }
    // The next line; throws FileError naming `expected` when the file ended.
    QString next(const QString &expected);
    // Number of the line last returned, counted from 1.
    int lineNumber() const { return m_line; }
    QString fileName() const { return m_file; }

    // Throws FileError for the line last returned.
    [[noreturn]] void fail(const QString &problem) const;

private:
    QByteArray m_data;
    QString m_file;
    qsizetype m_pos = 0;
    int m_line = 0;
};

// Whole-number value of a line, blanks before and after ignored. Returns false
// for anything but an optional sign and decimal digits within [min, max].
bool parseInteger(const QString &text, int min, int max, int &value);

// True when the text is an optional sign and decimal digits, blanks before and
// after allowed, whatever its size.
bool isIntegerText(const QString &text);
