#pragma once

#include <QByteArray>
#include <QString>

// Replaces the file at `path` with `bytes` in one step: either the whole new
// content is there afterwards, or the earlier file is left byte for byte as it
// was and a FileError names the file and the system's reason.
// A target that is not a file to replace (a device such as /dev/full or NUL, a
// pipe, /dev/stdout) is written to directly, every byte checked.
// No temporary file is left beside the target when SIGINT, SIGTERM or SIGHUP
// (on Windows a console control event) ends the program during the write (see
// TemporaryFileGuard).
void writeFileAtomically(const QString &path, const QByteArray &bytes);

// The same through a temporary file that has a name from the start, as every
// system can make one. writeFileAtomically takes a nameless one where the file
// system offers it (Linux), so that not even a SIGKILL leaves one behind; the
// tests reach this way with it. On Windows the two are the same.
void writeFileThroughNamedTemporary(const QString &path, const QByteArray &bytes);

// While a guard lives, the file at `path` is removed should SIGINT, SIGTERM or
// SIGHUP end the program; the signal then ends it as it would have. A signal
// the program ignores or handles itself is left alone. On Windows the same
// for the console's control events (Ctrl+C, Ctrl+Break, its window closed,
// logoff, shutdown): the file is removed and the event goes on to the
// program's other handlers and the system's, which end the program.
class TemporaryFileGuard {
public:
    explicit TemporaryFileGuard(const QString &path);
    ~TemporaryFileGuard();
    TemporaryFileGuard(const TemporaryFileGuard &) = delete;
    TemporaryFileGuard &operator=(const TemporaryFileGuard &) = delete;

    // False when the path could not be taken in (too long, or too many guards
    // at once): that file is then not removed on a signal.
    bool active() const { return m_slot >= 0; }

private:
    int m_slot = -1;
};
