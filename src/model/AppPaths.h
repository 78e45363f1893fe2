#pragma once

#include <QString>
#include <QStringList>

// Where the program's own files are: the data files it reads (the five key
// tables and default.txt) and the folder of the default settings file "Mirel"
// that programming writes.
struct AppPaths {
    // One folder for everything: the build folder, a portable copy, a test's
    // scratch folder.
    AppPaths(const QString &folder) : dataFolders{folder}, settingsFolder(folder) {}
    AppPaths(QStringList dataFolders, QString settingsFolder)
        : dataFolders(std::move(dataFolders)), settingsFolder(std::move(settingsFolder))
    {
    }

    // For a program in `executableFolder`. Data files: that folder first (the
    // build folder, a portable copy), then share/vx63-utility of the install it
    // is part of: ../share from bin/, ../../share from libexec/vx63-utility.
    // "Mirel": that folder when it holds data files and may be written, else
    // the user's data folder (an installed program's folder is the system's;
    // on Windows, anything under Program Files is, whoever may write it).
    static AppPaths forExecutable(const QString &executableFolder);

    // The first of the data folders holding `name`; throws FileError naming
    // every place looked in when none does.
    QString dataFile(const QString &name) const;
    // The full path of "Mirel" (its folder may not exist yet).
    QString defaultSettingsFile() const;
    // For --help: where the data files are looked for and where "Mirel" goes.
    QString describe() const;

    QStringList dataFolders;  // searched in this order
    QString settingsFolder;
};
