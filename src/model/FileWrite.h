#pragma once

#include <QByteArray>
#include <QString>

// Replaces the file at `path` with `bytes` in one step: either the whole new
// content is there afterwards, or the earlier file is left byte for byte as it
// was and a FileError names the file and the system's reason.
// A target that is not a file to replace (a device such as /dev/full, a pipe,
// /dev/stdout) is written to directly, every byte checked.
void writeFileAtomically(const QString &path, const QByteArray &bytes);
