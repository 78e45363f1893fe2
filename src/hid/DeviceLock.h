#pragma once

#include <QByteArray>
#include <QString>

// One program at a time per keyboard. hidraw hands every open handle a copy
// of each input report, so two programs on one keyboard would read each
// other's answers. The lock is advisory and the system frees it when its
// holder ends, however it ends. Every program of every user, and the plug-in
// unit as root, meets the same lock for the same keyboard:
// - a keyboard's device node carries its own lock;
// - anything else (a simulated keyboard's state file, a path that names no
//   device node) locks a file of its own in the lock folder that every user
//   shares, opened without following a link, never written, and removed by
//   its maker as it lets go.
// Who holds a lock is read from the system's table of locks, so it is known
// from the moment the lock is taken.
// On Windows every path locks a file of its own in the user's local
// application data, and the holder writes its name in it
// (DeviceLock_win.cpp).
class DeviceLock {
public:
    enum class Outcome {
        Taken,     // this program now holds it
        Held,      // another program holds it
        Unusable,  // the lock cannot be taken at all; nothing may be opened
    };

    DeviceLock() = default;
    ~DeviceLock() { release(); }
    DeviceLock(const DeviceLock &) = delete;
    DeviceLock &operator=(const DeviceLock &) = delete;

    // Takes the lock of the device at `path` (a lock held before is let go
    // first). Held: `why` names the holder ("vx63ctl (process 1234)", or
    // "another program" when the system does not say). Unusable: `why` says
    // what is wrong with the lock's place, as the tail of a sentence.
    Outcome acquire(const QByteArray &path, QString *why = nullptr);
    void release();
    bool holds(const QByteArray &path) const { return m_fd >= 0 && m_path == path; }

    // The lock file for `path` when it names no device node (on Windows, for
    // every path).
    static QString fileFor(const QByteArray &path);
    // `path` as this system tells files apart: as it is on Linux, and the
    // same for every spelling on Windows, whose paths ignore case.
    static QString comparablePath(const QString &path);
    // The folder every user's lock files share.
    static QString folder();
    // Tests keep their lock files in a folder of their own; empty: the shared one.
    static void setFolderForTests(const QString &folder);

private:
    // One try; Held with `why` empty when the holder cannot be told.
    Outcome tryAcquire(const QByteArray &path, QString &why);

    int m_fd = -1;  // on Windows the file's handle, whose low 32 bits are its whole value
    QByteArray m_path;
    QByteArray m_file;  // the lock file, encoded; empty when a device node carries it
};
