#pragma once

#include "model/FileError.h"

#include <QByteArray>
#include <QString>

// What the systems' ways of writing a file (FileWrite_unix.cpp,
// FileWrite_win.cpp) share.

// "path: what (reason)", the reason being the system's text.
FileError failure(const QString &path, const char *what, const QString &reason);

// Writes to a device, a pipe or a descriptor already open directly, every
// byte checked: such a target cannot be replaced by a new file.
void writeStream(const QString &path, const QByteArray &bytes);
