#pragma once

#include "model/FileError.h"

#include <QByteArray>
#include <QString>

// What the systems' ways of writing a file (FileWrite_unix.cpp,
// FileWrite_win.cpp) share.

// "path: what (reason)", the reason being the system's text.
FileError failure(const QString &path, const char *what, const QString &reason);

// Writes to what is there directly (a device, a pipe, a descriptor already
// open), every byte checked: such a target cannot be replaced by a new file.
// What cannot be written so (a folder) is refused in the system's words.
void writeStream(const QString &path, const QByteArray &bytes);
