/*
 * Runs one fuzz input through the settings parser, the key table parser or the keyboard reply
 * decoders, and returns the first property that failed as text, or an empty string. A parser
 * refuses an input by throwing FileError, and such a refusal passes only if checkMessage accepts
 * its message. An input that parses is written out again and parsed a second time, and the result
 * must equal the first, so each file target checks both robustness and the round trip. The reply
 * target uses one set of key tables, loaded from the data directory on first use.
 */
#include "FuzzTargets.h"

#include "device/Readback.h"
#include "model/ConfigurationFiles.h"
#include "model/FileError.h"
#include "model/KeyTables.h"

#include <QDir>

#include <algorithm>

// The QByteArray holds exactly size bytes, zero bytes included, because the length is given
// explicitly.
static QByteArray bytesOf(const uint8_t *data, size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
}

// A refusal is short and shows no raw control character, whatever the input.
static QString checkMessage(const FileError &e, const QString &fileName)
{
    const QString m = e.message();
    // A message may be at most the file name plus 200 characters long; with "fuzz.txt" (8
    // characters), a 209-character message is reported.
    if (m.size() > fileName.size() + 200)
        return QStringLiteral("message of ") + QString::number(m.size()) + QStringLiteral(" characters");
    for (QChar c : m) {
        // C0 controls (below 0x20, tab and newline included), DEL and the C1 range 0x7F..0x9F
        // count as raw; the excerpt is cut to 200 characters and escaped so the report itself
        // stays printable.
        if (c.unicode() < 0x20 || (c.unicode() >= 0x7F && c.unicode() <= 0x9F))
            return QStringLiteral("raw control character in the message: ") + withControlsEscaped(m.left(200));
    }
    return {};
}

QString fuzzSettingsFile(const uint8_t *data, size_t size)
{
    const QString name = QStringLiteral("fuzz.txt");
    Configuration first;
    try {
        // A FileError here is an accepted refusal, and only its message is judged.
        first = parseSettingsFile(bytesOf(data, size), name);
    } catch (const FileError &e) {
        return checkMessage(e, name);
    }
    try {
        // The parsed configuration is written with settingsFileBytes and parsed again, and it must
        // compare equal; a throw at this point means the writer produced text the parser rejects.
        if (!(parseSettingsFile(settingsFileBytes(first), name) == first))
            return QStringLiteral("written and read back, the configuration differs");
    } catch (const FileError &e) {
        return QStringLiteral("what was written does not read back: ") + e.message();
    }
    return {};
}

QString fuzzTableFile(const uint8_t *data, size_t size)
{
    const QString name = QStringLiteral("fuzz.txt");
    // The same input is parsed into tables of 201, 31 and 41 entries in turn, and a refusal at one
    // size moves on to the next once its message passes.
    for (const size_t entries : {201, 31, 41}) {
        TextTable table(entries);
        try {
            parseTableFile(bytesOf(data, size), name, table);
        } catch (const FileError &e) {
            if (const QString problem = checkMessage(e, name); !problem.isEmpty())
                return problem;
            continue;
        }
        QByteArray written;
        for (size_t i = 0; i < entries; ++i) {
            if (!table[i].isEmpty())
                written += '(' + QByteArray::number(qulonglong(i)) + ") \"" + table[i].toLatin1() + "\"\r\n";
        }
        TextTable again(entries);
        try {
            parseTableFile(written, name, again);
        } catch (const FileError &e) {
            return QStringLiteral("what was written does not read back: ") + e.message();
        }
        if (again != table)
            return QStringLiteral("written and read back, the table differs");
        for (const QString &entry : table)
            hexTextValue(entry);
    }
    return {};
}

// The shipped tables, loaded once.
static const KeyTables &shippedTables()
{
    // As a function-local static, the tables are built once on first call, even with several
    // threads calling, and then reused by every input.
    static const KeyTables tables = [] {
        KeyTables t;
        loadKeyTables(QStringLiteral(VX63_DATA_DIR), t);
        return t;
    }();
    return tables;
}

QString fuzzReplies(const uint8_t *data, size_t size)
{
    const KeyTables &tables = shippedTables();
    Report report{};
    // Byte 0 of the report stays zero; the input fills positions 1 onward, at most size() - 1
    // bytes, and the rest stays zero.
    std::copy_n(data, std::min(size, report.size() - 1), report.begin() + 1);
    // The first input byte chooses the key in 1..KeyCount and is also report byte 1; an empty
    // input uses key 1.
    const int key = size > 0 ? 1 + data[0] % KeyCount : 1;

    KeyRecord record;
    decodeKeyReport(tables, key, report, record);
    if (!record.IsStringKey && (record.MakeIndex < 0 || record.MakeIndex > 126))
        return QStringLiteral("single key make index ") + QString::number(record.MakeIndex);
    if (record.IsStringKey) {
        for (int j = 1; j <= 16; ++j) {
            if (record.Codes[j] < -1 || record.Codes[j] > 123)
                return QStringLiteral("string key code ") + QString::number(record.Codes[j]);
        }
    }
    KeyRecord lock;
    decodeKeyLockReport(tables, report, lock);
    if (lock.MakeIndex < 0 || lock.MakeIndex > 126 || lock.AttributeIndex < 0 || lock.AttributeIndex > 21)
        return QStringLiteral("key-lock indexes out of range");
    // The decoded version text must be at most 20 characters long.
    if (decodeVersionReport(report).size() > 20)
        return QStringLiteral("version text longer than its 20 bytes");
    return {};
}
