#pragma once

#include <QByteArray>
#include <QString>

// One program at a time per keyboard. hidraw hands every open handle a copy
// of each input report, so two programs on one keyboard would read each
// other's answers. The lock is advisory: an flock on a small file in
// $XDG_RUNTIME_DIR (the temporary folder without it) named after the device's
// path, holding the holder's name and process id for the next one to read,
// and removed when it is let go.
// Where flock is missing, every lock is granted.
class DeviceLock {
public:
    DeviceLock() = default;
    ~DeviceLock() { release(); }
    DeviceLock(const DeviceLock &) = delete;
    DeviceLock &operator=(const DeviceLock &) = delete;

    // True when this program now holds the device at `path` (a lock held
    // before is let go first). False when another holds it; `holder` then says who ("vx63ctl (process
    // 1234)", or "another program" when it left no name).
    bool acquire(const QByteArray &path, QString *holder = nullptr);
    void release();
    bool holds(const QByteArray &path) const { return m_fd >= 0 && m_path == path; }

    // The lock file for the device at `path`.
    static QString fileFor(const QByteArray &path);

private:
    int m_fd = -1;
    QByteArray m_path;
    QByteArray m_file;  // the lock file, encoded
};
