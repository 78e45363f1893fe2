#pragma once

#include "model/AppPaths.h"
#include "model/KeyRecord.h"

#include <QByteArray>
#include <QString>

// default.txt: 40 key blocks and 6 key-lock blocks, one of the data files. The
// default settings file that programming writes.
inline constexpr char DefaultKeyFileName[] = "default.txt";
inline constexpr char DefaultSettingsFileName[] = "Mirel";

// Reads default.txt into the key and key-lock records of `config`; the image is
// left alone. The records change only when the whole file was read. Throws
// FileError.
void loadDefaultConfiguration(const AppPaths &paths, Configuration &config);

// A settings file: 40 key blocks, 6 key-lock blocks, 128 image bytes (404 lines).
QByteArray settingsFileBytes(const Configuration &config);
// Throws FileError: at the first line it cannot take, or, for a file of
// another kind (model/FileKind.h), naming that kind.
Configuration parseSettingsFile(const QByteArray &data, const QString &fileName);

// Reads a settings file into a new configuration; throws FileError.
Configuration readSettingsFile(const QString &path);

// The line a settings file's block starts on: a file that ends just before it
// is a key file such as default.txt.
inline constexpr int SettingsBlockFirstLine = 46 * 6 + 1;

// Reads a key file (default.txt's layout: the 46 blocks, no settings block)
// into a new configuration whose image is all zeros; throws FileError.
Configuration readKeyFile(const QString &path);
Configuration parseKeyFile(const QByteArray &data, const QString &fileName);

// Writes a settings file through a temporary file, so a failed write leaves
// the previous file whole; throws FileError.
void writeSettingsFile(const QString &path, const Configuration &config);
