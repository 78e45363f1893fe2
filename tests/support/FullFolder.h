#pragma once

#include <QLockFile>
#include <QString>
#include <QTemporaryDir>

#include <memory>

// A folder on a small file system of its own that can be filled, so writes in
// it fail as on a full disk ("No space left on device"). It takes a tmpfs
// mount, so it works only where the tests may mount (as root in most
// sandboxes and CI containers); elsewhere isValid() is false and the tests
// that need it say so and skip, leaving /dev/full to show the fault.
// Where the tests cannot mount (under Wine, or not root), VX63_FULL_FOLDER
// may name a folder on a small file system made for them beforehand: each
// FullFolder is then a folder inside it, one at a time (a lock file there
// keeps tests run side by side from filling it for each other).
class FullFolder {
public:
    FullFolder();
    ~FullFolder();
    FullFolder(const FullFolder &) = delete;
    FullFolder &operator=(const FullFolder &) = delete;

    bool isValid() const { return m_mounted || m_lock; }
    QString path() const { return m_dir->path(); }
    QString filePath(const QString &name) const { return m_dir->filePath(name); }

    // Takes up every free byte; until then files can be put in place.
    void fill();
    // The names in the folder, the filler left out.
    QStringList entries() const;

private:
    std::unique_ptr<QLockFile> m_lock;  // of the folder VX63_FULL_FOLDER names
    std::unique_ptr<QTemporaryDir> m_dir;
    bool m_mounted = false;
};

// Why the full-disk cases are skipped, for QSKIP.
inline constexpr char NoFullFolder[] =
    "no small tmpfs can be mounted here (not root?) and VX63_FULL_FOLDER names none: the full-disk case is not run";
