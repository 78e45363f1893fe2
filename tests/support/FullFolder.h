#pragma once

#include <QString>
#include <QTemporaryDir>

// A folder on a small file system of its own that can be filled, so writes in
// it fail as on a full disk ("No space left on device"). It takes a tmpfs
// mount, so it works only where the tests may mount (as root in most
// sandboxes and CI containers); elsewhere isValid() is false and the tests
// that need it say so and skip, leaving /dev/full to show the fault.
class FullFolder {
public:
    FullFolder();
    ~FullFolder();
    FullFolder(const FullFolder &) = delete;
    FullFolder &operator=(const FullFolder &) = delete;

    bool isValid() const { return m_mounted; }
    QString path() const { return m_dir.path(); }
    QString filePath(const QString &name) const { return m_dir.filePath(name); }

    // Takes up every free byte; until then files can be put in place.
    void fill();
    // The names in the folder, the filler left out.
    QStringList entries() const;

private:
    QTemporaryDir m_dir;
    bool m_mounted = false;
};

// Why the full-disk cases are skipped, for QSKIP.
inline constexpr char NoFullFolder[] = "no small tmpfs can be mounted here (not root?): the full-disk case is not run";
