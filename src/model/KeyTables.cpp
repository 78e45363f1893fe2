/*
 * Builds and reads the key model's text tables: a fixed list of key names compiled in, and five
 * tables read from plain-text data files whose lines read (index) "text". loadKeyTables passes
 * each file through loadTableFile and parseTableFile, which split it into lines and hand each one
 * to takeTableLine. That step writes one entry into a table whose size the caller has already
 * fixed, so a file can fill slots but never grow a table. The lookup helpers then search these
 * tables in order, matching a label or a byte spelled as two hex digits, and turn hex entries back
 * into numbers.
 */
#include "model/KeyTables.h"

#include "model/FileError.h"
#include "model/FileRead.h"
#include "model/TextLines.h"

const TextTable &builtInKeyNames()
{
    // Built once, on the first call, in a function-local static that C++ initialises only once
    // even with concurrent callers; every caller shares this one table by reference.
    static const TextTable names = [] {
        // 201 slots, the same size as KeyTables::KeyNameTable, which is assigned from it; slots
        // 124..200 stay empty.
        TextTable t(201);
        static const char *const builtIn[124] = {
            "NULL", "ESC", "F1", "F2",  // 0..3
            "F3", "F4", "F5", "F6",  // 4..7
            "F7", "F8", "F9", "F10",  // 8..11
            "F11", "F12", "Scroll", "`(~)",  // 12..15
            "1(!)", "2(@)", "3(#)", "4($)",  // 16..19
            "5(%)", "6(^)", "7(&&)", "8(*)",  // 20..23
            "9(()", "0())", "-(_)", "=(+)",  // 24..27
            "Back space", "Tab", "q(Q)", "w(W)",  // 28..31
            "e(E)", "r(R)", "t(T)", "y(Y)",  // 32..35
            "u(U)", "i(I)", "o(O)", "p(P)",  // 36..39
            "[({)", "](})", "Caps", "a(A)",  // 40..43
            "s(S)", "d(D)", "f(F)", "g(G)",  // 44..47
            "h(H)", "j(J)", "k(K)", "l(L)",  // 48..51
            ";(:)", "'(\")", "Enter", "Shift(L)",  // 52..55
            "z(Z)", "x(X)", "c(C)", "v(V)",  // 56..59
            "b(B)", "n(N)", "m(M)", ",(<)",  // 60..63
            ".(>)", "/(?)", "Shift(R)", "\\(|)",  // 64..67
            "Ctrl(L)", "Alt(L)", "Space", "Num",  // 68..71
            "*", "-", "7   Home", "  8     Up",  // 72..75
            "9 PgUp", "4     Left", "5", "6   Right",  // 76..79
            "+", " 1     End", "2   Down", "3 PgDn",  // 80..83
            "0   Ins", ".   Del", "Alt(R)", "Ctrl(R)",  // 84..87
            "Enter", "Insert", "Home", "Page Up",  // 88..91
            "Delete", "End", "Page Down", "UP",  // 92..95
            "LEFT", "DOWN", "RIGHT", "Win95(L)",  // 96..99
            "Win95(R)", "Win95 Function", "/", "Print Screen",  // 100..103
            "Pause", "break code F0", "shift break", "ctrl  break",  // 104..107
            "alt   break (left)", "alt   make  (right)", "alt   break (right)", "'/'",  // 108..111
            "PrtSc", "Pause", "END  key   ( not numeric part )", "LEFT key   ( not numeric part )",  // 112..115
            "HOME key   ( not numeric part )", "INS  key   ( not numeric part )", "DELETE key ( not numeric part )", "DOWN key   ( not numeric part )",  // 116..119
            "RIGHT key  ( not numeric part )", "UP key     ( not numeric part )", "PAGE DOWN key ( not numeric part )", "PAGE UP key   ( not numeric part )",  // 120..123
        };
        for (int i = 0; i < 124; ++i)
            t[i] = QString::fromLatin1(builtIn[i]);
        return t;
    }();
    return names;
}

// One line of a table file: "(index) "text"". The entry is what follows the
// first double quote up to the line's last character.
static void takeTableLine(const TextLines &lines, const QString &line, TextTable &table)
{
    // Adding 1 turns indexOf's -1 into 0, so 0 means the character is absent and any other value
    // is one past its position. For "(5) \"F4\"", open is 1 and close is 3.
    const qsizetype open = line.indexOf(u'(') + 1;   // positions from 1, 0: none
    const qsizetype close = line.indexOf(u')') + 1;
    if (close == 0)
        lines.fail(QStringLiteral("the line has no \")\"; every line must read (index) \"text\""));
    // Length of the text between the brackets: 3 - 1 - 1 = 1, so indexText is "5". With no "(",
    // open is 0 and the index text starts at the line's first character.
    const qsizetype indexLength = close - open - 1;
    if (indexLength < 0)
        lines.fail(QStringLiteral("\")\" stands before \"(\""));
    const QString indexText = line.mid(open, indexLength);
    // A line whose bracketed text is not an integer is skipped without error, so notes and
    // headings can stand in a table file.
    if (!isIntegerText(indexText))
        return;  // not an index: a comment line
    const qsizetype quote = line.indexOf(u'"') + 1;
    // The entry runs from just after the first double quote to one before the line's last
    // character, which drops the closing quote. In "(5) \"F4\"" (8 characters), quote is 5,
    // textLength is 8 - 1 - 5 = 2, and the entry is "F4".
    const qsizetype textLength = line.size() - 1 - quote;
    if (textLength < 0)
        lines.fail(QStringLiteral("the line ends with its first double quote; the text must follow it"));
    // The allowed range comes from the table's fixed size: 0..200 for the key tables, 0..30 for
    // the attribute tables.
    const int last = int(table.size()) - 1;
    int index = 0;
    if (!parseInteger(indexText, 0, last, index)) {
        lines.fail(QStringLiteral("index ") + quotedLine(indexText.trimmed()) +
                   QStringLiteral(" is outside the table's range 0..") + QString::number(last));
    }
    // A later line with the same index overwrites the earlier entry.
    table[index] = line.mid(quote, textLength);
}

void parseTableFile(const QByteArray &data, const QString &fileName, TextTable &table)
{
    TextLines lines(data, fileName);
    while (!lines.atEnd())
        takeTableLine(lines, lines.next(QString()), table);
}

// The path is also the name that error messages give for the file.
void loadTableFile(const QString &path, TextTable &table) { parseTableFile(readTextFile(path), path, table); }

void loadKeyTables(const AppPaths &paths, KeyTables &tables)
{
    // Tables are loaded in this order, and each load throws on a bad file. A failure therefore
    // leaves the tables loaded before it filled and the ones after it untouched.
    loadTableFile(paths.dataFile(QStringLiteral("attr.txt")), tables.AttributeNameTable);
    loadTableFile(paths.dataFile(QStringLiteral("attrkey.txt")), tables.AttributeCodeTable);
    loadTableFile(paths.dataFile(QStringLiteral("matrix.txt")), tables.MatrixCodeTable);
    loadTableFile(paths.dataFile(QStringLiteral("makecode.txt")), tables.KeyLabelTable);
    loadTableFile(paths.dataFile(QStringLiteral("makecodekey.txt")), tables.MakeCodeTable);
    // The long key names come from the built-in list rather than from a file, and they replace
    // whatever KeyNameTable held.
    tables.KeyNameTable = builtInKeyNames();
}

qint16 findLabelIndex(const KeyTables &tables, const QString &label)
{
    // Only indices 0..199 are searched, so entry 200 never matches; when labels repeat, the lowest
    // index wins.
    for (int i = 0; i < 200; ++i) {
        if (tables.KeyLabelTable[i] == label)
            return qint16(i);
    }
    return -1;
}

qint16 codeByteToIndex(quint8 code, const TextTable &table, int last, qint16 notFound)
{
    // Spells the byte as two upper-case hex digits, the form the hex tables hold: 0x1c gives "1C"
    // and 0x05 gives "05".
    const QString text = QStringLiteral("%1").arg(code, 2, 16, QLatin1Char('0')).toUpper();
    // The loop stops at `last` or at the table's end, whichever comes first, so a `last` beyond
    // the table's size reads no further than its end.
    for (int i = 0; i <= last && i < int(table.size()); ++i) {
        if (table[i] == text)
            return qint16(i);
    }
    return notFound;
}

int hexTextValue(const QString &text)
{
    quint32 value = 0;  // wraps on absurdly long entries instead of overflowing
    for (QChar c : text) {
        int digit;
        if (c >= u'0' && c <= u'9')
            digit = c.unicode() - u'0';
        else if (c >= u'A' && c <= u'F')
            digit = c.unicode() - u'A' + 10;
        else if (c >= u'a' && c <= u'f')
            digit = c.unicode() - u'a' + 10;
        else
            break;
        // Each digit shifts the value one hex place: "1F" gives 1 * 16 + 15 = 31, and "2x" stops
        // at the x and gives 2.
        value = value * 16 + quint32(digit);
    }
    // Clearing the top bit keeps the result a non-negative int.
    return int(value & 0x7fffffff);
}
