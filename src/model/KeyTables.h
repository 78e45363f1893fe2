#pragma once

#include "model/AppPaths.h"

#include <QString>
#include <QStringView>

#include <vector>

// One text table of the key model; an entry no file line sets is empty.
using TextTable = std::vector<QString>;

// The key code tables. A key-code index names an entry of KeyNameTable,
// KeyLabelTable and MakeCodeTable alike; an attribute index one of
// AttributeCodeTable and AttributeNameTable; MatrixCodeTable is indexed by key
// number 1..40. Filled once at start, then only read.
struct KeyTables {
    TextTable KeyNameTable = TextTable(201);       // built in: long names, 0..123
    TextTable KeyLabelTable = TextTable(201);      // makecode.txt: short labels
    TextTable MakeCodeTable = TextTable(201);      // makecodekey.txt: scan code set 2, hex
    TextTable AttributeCodeTable = TextTable(31);  // attrkey.txt: hex
    TextTable AttributeNameTable = TextTable(31);  // attr.txt
    TextTable MatrixCodeTable = TextTable(41);     // matrix.txt: entry k = key number k
};

// Every printable US-layout character and, at the same position, its shifted form.
inline constexpr QStringView UnshiftedChars = u"`1234567890-=qwertyuiop[]asdfghjkl;'zxcvbnm,./\\";
inline constexpr QStringView ShiftedChars = u"~!@#$%^&*()_+QWERTYUIOP{}ASDFGHJKL:\"ZXCVBNM<>?|";

// The names of key codes 0..123, shown on the on-screen keyboards.
const TextTable &builtInKeyNames();

// Reads one table file into `table`; throws FileError naming the file and line.
void loadTableFile(const QString &path, TextTable &table);
// The same from the file's bytes, named `fileName` in messages.
void parseTableFile(const QByteArray &data, const QString &fileName, TextTable &table);

// Fills all tables from the five files in the data folders; throws FileError.
void loadKeyTables(const AppPaths &paths, KeyTables &tables);

// Lowest index 0..199 whose label equals `label`; -1 when none does.
qint16 findLabelIndex(const KeyTables &tables, const QString &label);

// Lowest index 0..last whose entry is the byte as two upper-case hex digits.
qint16 codeByteToIndex(quint8 code, const TextTable &table, int last, qint16 notFound);

// The entry read as a hex number, stopping at the first non-hex character;
// the empty text gives 0.
int hexTextValue(const QString &text);

// The byte sent for a table entry: matrix, make or attribute code.
inline quint8 codeByte(const TextTable &table, int index)
{
    return index >= 0 && index < int(table.size()) ? quint8(hexTextValue(table[index])) : 0;
}

// Entry `index` of `table`, or the empty text outside its range.
inline QString entry(const TextTable &table, int index)
{
    return index >= 0 && index < int(table.size()) ? table[index] : QString();
}
