#pragma once

#include <QByteArray>
#include <QString>

class QIODevice;

// Settings, table, default, legends and JSON files are a few kilobytes;
// nothing near this size is one of them.
inline constexpr qint64 TextFileSizeLimit = 1024 * 1024;

// Reads a whole text file of the program's. A file over the limit is
// refused before it is read, and a device or pipe, which has no size, after
// limit + 1 bytes: a wrong or hostile file cannot take the memory. Throws
// FileError naming `path`.
QByteArray readTextFile(const QString &path, qint64 limit = TextFileSizeLimit);

// The same from a device already open for reading (standard input), named
// `name` in messages.
QByteArray readTextFile(QIODevice &device, const QString &name, qint64 limit = TextFileSizeLimit);

// True when nothing is at `path`: no file, or a symbolic link that leads to
// none. A link that loops is there, but cannot be read.
bool fileIsAbsent(const QString &path);
