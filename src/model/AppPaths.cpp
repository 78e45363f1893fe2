/*
 * Finds where the program's data files are read from and where the default settings file is
 * written, starting from the folder of the running executable. forExecutable searches two data
 * folders in order: the executable's own folder, then the install's share folder. Settings stay in
 * the executable's folder only when it already holds a data file and userFilesMayGoIn accepts it;
 * otherwise they go to the user's generic data location. dataFile and describe walk the same
 * folder list, so a not-found message and the help text name the same places.
 */
#include "model/AppPaths.h"

#include "model/ConfigurationFiles.h"
#include "model/FileError.h"
#include "model/UserFilesFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

// The names whose presence marks a folder as holding data; the last is default.txt.
static const char *const DataFileNames[] = {"matrix.txt", "makecode.txt", "makecodekey.txt",
                                            "attr.txt",   "attrkey.txt",  DefaultKeyFileName};

// cleanPath folds ".." and doubled separators first, so "/opt/x/bin/../share" is shown as
// "/opt/x/share".
static QString native(const QString &path) { return QDir::toNativeSeparators(QDir::cleanPath(path)); }

AppPaths AppPaths::forExecutable(const QString &executableFolder)
{
    const QDir here(executableFolder);
    // The install's prefix is the parent of bin/; the helpers live one level
    // deeper, in libexec/vx63-utility, and share the same data folder.
    QString prefix = QDir::cleanPath(here.absoluteFilePath(QStringLiteral("..")));
    // Example: for /usr/libexec/vx63-utility the prefix is first /usr/libexec, which is then
    // lifted to /usr, giving /usr/share/vx63-utility.
    if (here.dirName() == QLatin1String("vx63-utility") && QDir(prefix).dirName() == QLatin1String("libexec"))
        prefix = QDir::cleanPath(prefix + QStringLiteral("/.."));
    const QStringList data{here.absolutePath(), prefix + QStringLiteral("/share/vx63-utility")};

    bool holdsData = false;
    // Any one of the files is enough; once one is found the short-circuit skips the other lookups.
    for (const char *name : DataFileNames)
        holdsData = holdsData || here.exists(QLatin1String(name));
    QString settings = here.absolutePath();
    // Both conditions must hold: an empty build folder, or one userFilesMayGoIn rejects, falls
    // back to the user's folder.
    if (!holdsData || !userFilesMayGoIn(settings)) {
        // The desktop program's AppDataLocation; named here so vx63ctl, whose
        // application name differs, names the same folder.
        settings = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                   QStringLiteral("/vx63-utility");
    }
    return AppPaths(data, settings);
}

QString AppPaths::dataFile(const QString &name) const
{
    QStringList looked;
    for (const QString &folder : dataFolders) {
        const QString path = QDir(folder).filePath(name);
        if (QFileInfo::exists(path))
            return path;
        looked << native(path);
    }
    throw FileError(name, 0, QStringLiteral("not found; looked for it as %1").arg(looked.join(QStringLiteral(", "))));
}

QString AppPaths::defaultSettingsFile() const
{
    return QDir(settingsFolder).filePath(QLatin1String(DefaultSettingsFileName));
}

QString AppPaths::describe() const
{
    QStringList folders;
    for (const QString &f : dataFolders)
        folders << native(f);
    return QStringLiteral("Files:\n"
                          "  key tables and default.txt  looked for in %1\n"
                          "  default settings file       %2 (written by vx63-utility's \"ProgramAll\")\n")
        .arg(folders.join(QStringLiteral(", then ")), native(defaultSettingsFile()));
}
