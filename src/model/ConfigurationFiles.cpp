/*
 * Reads and writes the configuration's two text forms. A key file holds the key blocks and then
 * the key-lock blocks, and a settings file adds one line per image byte. readRecords is the reader
 * both forms share, and settingsFileBytes writes in that same order. parseSettingsFile renames a
 * parse failure when the bytes turn out to be a file of another kind.
 */
#include "model/ConfigurationFiles.h"

#include "model/FileError.h"
#include "model/FileKind.h"
#include "model/FileRead.h"
#include "model/FileWrite.h"
#include "model/KeyBlocks.h"
#include "model/TextLines.h"


static void readRecords(TextLines &lines, Configuration &config)
{
    // Tables are filled from index 1; all key blocks come before any key-lock block, the same
    // order settingsFileBytes writes.
    for (int k = 1; k <= KeyCount; ++k)
        readKeyBlock(lines, config.KeyTable[k]);
    for (int p = 1; p <= KeyLockPositionCount; ++p)
        readKeyLockBlock(lines, config.KeyLockTable[p]);
}

void loadDefaultConfiguration(const AppPaths &paths, Configuration &config)
{
    TextLines lines = TextLines::fromFile(paths.dataFile(QLatin1String(DefaultKeyFileName)));
    // A FileError thrown partway leaves `config` untouched, and only the two tables are copied
    // back, so the image keeps its values.
    Configuration read = config;
    readRecords(lines, read);
    config.KeyTable = read.KeyTable;
    config.KeyLockTable = read.KeyLockTable;
}

QByteArray settingsFileBytes(const Configuration &config)
{
    QByteArray out;
    for (int k = 1; k <= KeyCount; ++k)
        writeKeyBlock(out, config.KeyTable[k]);
    for (int p = 1; p <= KeyLockPositionCount; ++p)
        writeKeyLockBlock(out, config.KeyLockTable[p]);
    // Each byte goes on its own CRLF-ended line after the blocks, which parseSettingsLines reads
    // back one line per byte.
    for (quint8 byte : config.DeviceImage)
        out += printForm(byte) + "\r\n";
    return out;
}

static Configuration parseSettingsLines(const QByteArray &data, const QString &fileName)
{
    TextLines lines(data, fileName);
    Configuration config;
    readRecords(lines, config);
    // Exactly as many lines are read as DeviceImage has bytes; lines after them are not examined.
    for (quint8 &byte : config.DeviceImage) {
        const QString line = lines.next(QStringLiteral("a settings byte"));
        int value = 0;
        // Example: "256" or "x" is refused and reported against the line just read.
        if (!parseInteger(line, 0, 255, value))
            lines.fail(quotedLine(line) + QStringLiteral(" is not a settings byte from 0 to 255"));
        // The value is already within 0 to 255, so the cast loses nothing.
        byte = quint8(value);
    }
    return config;
}

Configuration parseSettingsFile(const QByteArray &data, const QString &fileName)
{
    try {
        return parseSettingsLines(data, fileName);
    } catch (const FileError &) {
        // A file of another kind is named for what it is, not by its first odd line.
        const FileKind kind = fileKindOf(data);
        // When the bytes still look like a settings file, the first error is rethrown unchanged,
        // keeping its line number.
        if (kind != FileKind::SettingsFile)
            throw FileError(fileName, 0, QStringLiteral("is ") + fileKindText(kind) + QStringLiteral(", not a settings file"),
                            FileError::Fault::Content);
        throw;
    }
}

Configuration readSettingsFile(const QString &path) { return parseSettingsFile(readTextFile(path), path); }

Configuration readKeyFile(const QString &path) { return parseKeyFile(readTextFile(path), path); }

// No image lines are read, so the image keeps a new Configuration's values; anything after the
// blocks is ignored here.
Configuration parseKeyFile(const QByteArray &data, const QString &fileName)
{
    TextLines lines(data, fileName);
    Configuration config;
    readRecords(lines, config);
    return config;
}

void writeSettingsFile(const QString &path, const Configuration &config)
{
    writeFileAtomically(path, settingsFileBytes(config));
}
