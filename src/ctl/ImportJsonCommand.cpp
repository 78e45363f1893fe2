// import-json: a settings file from the JSON that show --json prints.
#include "ctl/Command.h"
#include "ctl/Run.h"

#include "formats/JsonLayout.h"
#include "model/ConfigurationFiles.h"
#include "model/FileError.h"
#include "model/FileRead.h"

#include <QDir>

namespace {

const char ImportJsonHelp[] = R"~(Usage: vx63ctl import-json JSON [-o FILE]

Writes the settings file (404 lines, CR LF) that the JSON file describes, to FILE or to standard
output. JSON that "vx63ctl show --json" printed gives back its settings file byte for byte.

To change a layout, edit the words: a key's "kind", "label" and "attribute" (names as in
makecode.txt and attr.txt), or a string key's "labels"; the card reader and beep settings by name.
Where they disagree with the exact fields (makeIndex, attributeIndex, codes, settingsBlock), the
words win; "caption" and "name" are only shown and are not read. Fields left out are filled in:
keyNumber with the key's own, displayText with the caption, codes with empty places, the settings
block with zeros. All 40 keys and the 6 key-lock positions must be there; an unknown field, label
or attribute is an error that names the key. Nothing is written unless the whole file is taken.

Exit status as in "vx63ctl --help" (7 when the JSON cannot be taken).
)~";

int importJson(Run &run, const CommandLine &line)
{
    const QString &file = line.files.first();
    const QString &outFile = line.outFile;
    const QString name = QDir::toNativeSeparators(file);
    if (fileIsAbsent(file))
        return run.fail(CtlFileMissing, QStringLiteral("the JSON file ") + name +
                                        QStringLiteral(" does not exist. Check its name and folder."));
    QByteArray json;
    try {
        json = readTextFile(file);
    } catch (const FileError &e) {
        return run.fail(CtlFileUnreadable,
                    QStringLiteral("the JSON file ") + e.message() + QStringLiteral(". Check that it is a file you may read."));
    }
    if (const int r = run.loadTables())
        return r;
    Configuration config;
    QString error;
    bool withSettings = false;
    if (!configurationFromJson(run.tables(), json, config, error, &withSettings))
        return run.fail(CtlFileMalformed, name + QStringLiteral(", ") + error +
                                          QStringLiteral(". Nothing was written: mend it, or start from what "
                                                         "\"vx63ctl show --json\" prints."));
    if (!withSettings)
        run.note(name + QStringLiteral(" holds no settings block; the file gets zeros there (tracks off, volumes 0), as the "
                                   "utility holds before it reads a keyboard."));
    if (outFile.isEmpty() || outFile == QLatin1String("-")) {
        run.put(settingsFileBytes(config));
        return CtlOk;
    }
    try {
        writeSettingsFile(outFile, config);
    } catch (const FileError &e) {
        return run.fail(CtlCannotWrite, e.message() + QStringLiteral(". Choose a file you may write to."));
    }
    run.done(QStringLiteral("Wrote ") + QDir::toNativeSeparators(outFile) + QStringLiteral(" from ") + name + u'.');
    return CtlOk;
}

}  // namespace

extern const CtlCommand ImportJsonCommand = {"import-json", ImportJsonHelp, OptOutput, 1, "the JSON file to read", true, importJson};
