// An installed program lives under Program Files, which only installers are
// meant to write: an administrator's vx63ctl would write there, and the desktop
// program of the same user, unelevated, could not. Elsewhere the folder is
// asked by making a file in it: QFileInfo::isWritable goes by the read-only
// attribute alone, which Windows does not use on folders.
#include "model/UserFilesFolder.h"

#include <QDir>
#include <QTemporaryFile>

#include <windows.h>
#include <knownfolders.h>
#include <shlobj.h>

static bool inside(const QString &path, const QString &folder)
{
    return path.compare(folder, Qt::CaseInsensitive) == 0 ||
           path.startsWith(folder + u'/', Qt::CaseInsensitive);
}

bool userFilesMayGoIn(const QString &folder)
{
    const QString path = QDir::cleanPath(QDir(folder).absolutePath());
    for (const KNOWNFOLDERID &programs : {FOLDERID_ProgramFiles, FOLDERID_ProgramFilesX86}) {
        wchar_t *known = nullptr;
        if (SUCCEEDED(SHGetKnownFolderPath(programs, 0, nullptr, &known))) {
            const QString programsPath = QDir::cleanPath(QDir::fromNativeSeparators(QString::fromWCharArray(known)));
            CoTaskMemFree(known);
            if (inside(path, programsPath))
                return false;
        } else {
            CoTaskMemFree(known);
        }
    }
    QTemporaryFile probe(path + QStringLiteral("/vx63-write-test-XXXXXX"));
    return probe.open();
}
