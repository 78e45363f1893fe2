// show, import-json and diff: settings files for people and programs.
#include "ctl/Run.h"

#include "model/ConfigurationFiles.h"
#include "model/FileError.h"
#include "model/FileRead.h"
#include "formats/JsonLayout.h"
#include "formats/LayoutText.h"

#include <QDir>

int Run::show(const QString &file, bool fromKeyboard, bool json)
{
    Configuration config;
    bool keysOnly = false;
    if (fromKeyboard) {
        if (const int r = startChosen())
            return r;
        if (const int r = readKeyboard(config))
            return r;
    } else {
        if (const int r = loadSettings(file, config, &keysOnly))
            return r;
        if (const int r = loadTables())
            return r;
    }
    if (json)
        put(layoutJson(m_tables, config, !keysOnly));
    else
        put(layoutText(m_tables, config, !keysOnly).toUtf8());
    return CtlOk;
}

int Run::importJson(const QString &file, const QString &outFile)
{
    const QString name = QDir::toNativeSeparators(file);
    if (fileIsAbsent(file))
        return fail(CtlFileMissing, QStringLiteral("the JSON file ") + name +
                                        QStringLiteral(" does not exist. Check its name and folder."));
    QByteArray json;
    try {
        json = readTextFile(file);
    } catch (const FileError &e) {
        return fail(CtlFileUnreadable,
                    QStringLiteral("the JSON file ") + e.message() + QStringLiteral(". Check that it is a file you may read."));
    }
    if (const int r = loadTables())
        return r;
    Configuration config;
    QString error;
    bool withSettings = false;
    if (!configurationFromJson(m_tables, json, config, error, &withSettings))
        return fail(CtlFileMalformed, name + QStringLiteral(", ") + error +
                                          QStringLiteral(". Nothing was written: mend it, or start from what "
                                                         "\"vx63ctl show --json\" prints."));
    if (!withSettings)
        note(name + QStringLiteral(" holds no settings block; the file gets zeros there (tracks off, volumes 0), as the "
                                   "utility holds before it reads a keyboard."));
    if (outFile.isEmpty() || outFile == QLatin1String("-")) {
        put(settingsFileBytes(config));
        return CtlOk;
    }
    try {
        writeSettingsFile(outFile, config);
    } catch (const FileError &e) {
        return fail(CtlCannotWrite, e.message() + QStringLiteral(". Choose a file you may write to."));
    }
    done(QStringLiteral("Wrote ") + QDir::toNativeSeparators(outFile) + QStringLiteral(" from ") + name + u'.');
    return CtlOk;
}

int Run::diff(const QString &a, const QString &b)
{
    Configuration left, right;
    bool keysOnlyA = false, keysOnlyB = false;
    if (const int r = loadSettings(a, left, &keysOnlyA))
        return r;
    if (const int r = loadSettings(b, right, &keysOnlyB))
        return r;
    if (const int r = loadTables())
        return r;
    DiffScope scope;
    scope.settings = !keysOnlyA && !keysOnlyB;  // a key file such as default.txt has none to compare
    const QString nameA = QDir::toNativeSeparators(a), nameB = QDir::toNativeSeparators(b);
    const std::vector<Difference> found = compareConfigurations(m_tables, left, right, false, scope);
    // Alike is said by the status alone, as diff does.
    return differences(found, nameA, nameB, QString(),
                       QStringLiteral("%1 and %2 differ in %3.").arg(nameA, nameB, placesText(found.size())));
}
