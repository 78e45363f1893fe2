/*
 * Turns one KeyRecord into its text block and back. The writers append a four-line head: key
 * number, True or False, key-code index and attribute index. After the head comes the codes line
 * (or, in a key-lock block, an empty line) and then the display text, each line ending in CR LF.
 * The readers take the same lines in the same order from TextLines and hand any line that does not
 * fit to lines.fail, naming what its place asks for.
 */
#include "model/KeyBlocks.h"

#include "model/FileError.h"
#include "model/TextLines.h"

#include <climits>

static constexpr char LineEnd[] = "\r\n";

// A non-negative number gets a leading blank where the sign would stand, and every number gets a
// trailing blank: 7 gives " 7 ", -1 gives "-1 ".
QByteArray printForm(int number)
{
    QByteArray text = QByteArray::number(number);
    if (number >= 0)
        text.prepend(' ');
    return text + ' ';
}

QByteArray codesLine(const KeyRecord &record)
{
    QByteArray line;
    // Entry 0 of Codes is not written; j runs over the 16 used places only.
    for (int j = 1; j <= 16; ++j) {
        if (j > 1)
            line += ' ';
        line += QByteArray::number(record.Codes[j]);
    }
    return line;
}

static void writeHead(QByteArray &out, const KeyRecord &record)
{
    out += printForm(record.KeyNumber) + LineEnd;
    out += QByteArray(record.IsStringKey ? "True" : "False") + LineEnd;
    out += printForm(record.MakeIndex) + LineEnd;
    out += printForm(record.AttributeIndex) + LineEnd;
}

void writeKeyBlock(QByteArray &out, const KeyRecord &record)
{
    writeHead(out, record);
    out += codesLine(record) + LineEnd;
    out += record.DisplayText.toLatin1() + LineEnd;
}

void writeKeyLockBlock(QByteArray &out, const KeyRecord &record)
{
    writeHead(out, record);
    out += LineEnd;
    out += record.DisplayText.toLatin1() + LineEnd;
}

static qint16 readNumber(TextLines &lines, const QString &what)
{
    const QString line = lines.next(what);
    int value = 0;
    // The range is that of qint16, so the cast below keeps the value whole.
    if (!parseInteger(line, -32768, 32767, value))
        lines.fail(quotedLine(line) + QStringLiteral(" is not ") + what);
    return qint16(value);
}

static bool readBoolean(TextLines &lines)
{
    const QString line = lines.next(QStringLiteral("True or False"));
    const QString word = line.trimmed();
    // Besides True and False in any case, any integer is taken, zero as false and any other as
    // true, so "-1" reads as true.
    if (word.compare(u"True", Qt::CaseInsensitive) == 0)
        return true;
    if (word.compare(u"False", Qt::CaseInsensitive) == 0)
        return false;
    int value = 0;
    if (parseInteger(line, INT_MIN, INT_MAX, value))
        return value != 0;
    lines.fail(quotedLine(line) + QStringLiteral(" is not True or False"));
}

static void readHead(TextLines &lines, KeyRecord &record)
{
    record.KeyNumber = readNumber(lines, QStringLiteral("a key number"));
    record.IsStringKey = readBoolean(lines);
    record.MakeIndex = readNumber(lines, QStringLiteral("a key-code index"));
    record.AttributeIndex = readNumber(lines, QStringLiteral("an attribute index"));
}

// Each of the first 15 numbers ends at the first blank; the 16th is the rest.
static void readCodes(TextLines &lines, KeyRecord &record)
{
    const QString expected = QStringLiteral("16 key codes separated by single blanks");
    QString rest = lines.next(expected);
    const QString whole = rest;
    // The codes are filled in a copy and stored only at the end, so a bad line leaves record.Codes
    // as it was; entry 0 comes along unchanged.
    std::array<qint16, 17> codes = record.Codes;
    for (int j = 1; j <= 16; ++j) {
        qsizetype take = rest.size();
        if (j < 16) {
            // The piece taken keeps its closing blank: in "3 -1 ..." the first piece is "3 ". A
            // line with fewer than 15 blanks runs out of pieces and fails here.
            take = rest.indexOf(u' ') + 1;
            if (take == 0)
                lines.fail(quotedLine(whole) + QStringLiteral(" does not hold ") + expected);
        }
        int value = 0;
        if (!parseInteger(rest.left(take), -32768, 32767, value))
            lines.fail(quotedLine(whole) + QStringLiteral(" does not hold ") + expected);
        codes[j] = qint16(value);
        rest.remove(0, take);
    }
    record.Codes = codes;
}

void readKeyBlock(TextLines &lines, KeyRecord &record)
{
    readHead(lines, record);
    readCodes(lines, record);
    record.DisplayText = lines.next(QStringLiteral("the key's display text"));
}

void readKeyLockBlock(TextLines &lines, KeyRecord &record)
{
    readHead(lines, record);
    // Only the presence of this line is required; its content is not checked.
    lines.next(QStringLiteral("the key-lock block's empty line"));
    record.DisplayText = lines.next(QStringLiteral("the key-lock position's display text"));
}
