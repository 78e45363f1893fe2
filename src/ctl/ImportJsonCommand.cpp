// import-json: a settings file from the JSON that show --json prints.
#include "ctl/Command.h"
#include "ctl/Run.h"

#include "formats/JsonLayout.h"
#include "model/ConfigurationFiles.h"
#include "model/FileError.h"
#include "model/FileRead.h"
#include "model/SettingsImage.h"

#include <QDir>

namespace {

// Turns JSON into a settings file. importJson reads the JSON from a file or from standard input
// and refuses anything that is not JSON. It can load a settings file whose device image supplies
// the card-reader and beep settings the JSON lacks. It then converts the JSON with
// configurationFromJson against the loaded key tables. The result is refused unless it holds those
// settings, from the JSON or from --settings-from, and unless its volumes pass volumeProblem; only
// then are bytes written, to standard output or to a file. The exported command record ties the
// name, the help text and the accepted options to importJson.
const char ImportJsonHelp[] = R"~(Usage: vx63ctl import-json [--settings-from SETTINGS] JSON [-o FILE]

Writes the settings file (404 lines, CR LF) that the JSON file ("-" for standard input) describes,
to FILE or to standard output. JSON that "vx63ctl show --json" printed gives back its settings file
byte for byte.

To change a layout, edit the words: a key's "kind", "label" and "attribute" (names as in
makecode.txt and attr.txt), or a string key's "labels"; the card reader and beep settings by name.
Where they disagree with the exact fields (makeIndex, attributeIndex, codes, settingsBlock), the
words win; "caption" and "name" are only shown and are not read. Fields left out are filled in:
keyNumber with the key's own, displayText with the caption, codes with empty places. All 40 keys
and the 6 key-lock positions must be there; an unknown field, label or attribute is an error that
names the key. Nothing is written unless the whole file is taken.

The card reader and beep settings: JSON that holds none ("vx63ctl show --json" of a key layout such
as default.txt) is refused, since its settings file would switch off the card reader and the beeps,
unless --settings-from names a settings file to take them from (its whole settings block; what the
JSON does hold of them is laid over it). Both volumes run from 0 to 128.

Exit status as in "vx63ctl --help" (7 when the JSON cannot be taken).
)~";

int importJson(Run &run, const CommandLine &line)
{
    const QString &file = line.files.first();
    const QString &outFile = line.outFile;
    // The name used in every message: "standard input" for "-", otherwise the path with this
    // platform's separators.
    const QString name = file == QLatin1String("-") ? StandardInputName : QDir::toNativeSeparators(file);
    QByteArray json;
    if (const int r = run.readGiven(file, QStringLiteral("JSON file"), json))
        return r;
    if (const int r = run.notStateFile(outFile))
        return r;
    const FileKind kind = fileKindOf(json);
    // Any kind of JSON gets past this check; every other kind of file is refused with kindAdvice's
    // pointer to what takes it.
    if (kind != FileKind::JsonLayout && kind != FileKind::OtherJson)
        return run.fail(CtlFileMalformed, QStringLiteral("%1 is %2, not a JSON layout. Nothing was written. %3")
                                              .arg(name, fileKindText(kind), kindAdvice(kind, line.command, name)));
    // The card-reader and beep settings the JSON leaves out, from a settings file.
    GivenFile base;
    if (!line.settingsFrom.isEmpty()) {
        // The base must be a settings file; a load failure ends the command with loadGiven's own
        // status.
        if (const int r = run.loadGiven(line.settingsFrom, TakesSettingsFile, base))
            return r;
    }
    // configurationFromJson reads the JSON against these tables, so they must be loaded before it
    // runs.
    if (const int r = run.loadTables())
        return r;
    Configuration config;
    QString error;
    bool withSettings = false;
    // The base device image is passed only with --settings-from. withSettings reports whether the
    // JSON itself held card-reader, beep or settingsBlock fields.
    if (!configurationFromJson(run.tables(), json, config, error, &withSettings,
                               line.settingsFrom.isEmpty() ? nullptr : &base.config.DeviceImage))
        return run.fail(CtlFileMalformed, name + QStringLiteral(", ") + error +
                                              QStringLiteral(". Nothing was written: mend it, or start from what "
                                                             "\"vx63ctl show --json\" prints."));
    // With --settings-from the settings always have a source, so only JSON that lacks them and has
    // no base is refused.
    if (!withSettings && line.settingsFrom.isEmpty())
        return run.fail(CtlFileMalformed,
                        QStringLiteral("%1 holds no card-reader or beep settings (no \"cardReader\", \"beep\" or "
                                       "\"settingsBlock\"): its settings file would switch off the card reader and the "
                                       "beeps. Nothing was written. Take them from a settings file with --settings-from "
                                       "FILE (\"vx63ctl read -o FILE\" writes one from a keyboard).")
                            .arg(name));
    // The volume check runs on the merged image, so a volume over 128 stops the write whether it
    // came from the JSON or from the base file.
    if (const QString problem = volumeProblem(config.DeviceImage); !problem.isEmpty())
        return run.fail(CtlFileMalformed, QStringLiteral("%1: %2. Nothing was written.").arg(name, problem));
    // No -o, or "-o -", sends the bytes to standard output; a failed write there is caught later
    // by Run::finish through put.
    if (outFile.isEmpty() || outFile == QLatin1String("-")) {
        run.put(settingsFileBytes(config));
        return CtlOk;
    }
    try {
        writeSettingsFile(outFile, config);
    } catch (const FileError &e) {
        return run.fail(CtlCannotWrite, e.message() + QStringLiteral(". Choose a file you may write to."));
    }
    // done prints nothing under --quiet, inside --each or with JSON results.
    run.done(QStringLiteral("Wrote ") + QDir::toNativeSeparators(outFile) + QStringLiteral(" from ") + name + u'.');
    return CtlOk;
}

}  // namespace

extern const CtlCommand ImportJsonCommand = {"import-json", ImportJsonHelp, OptOutput | OptSettingsFrom, 1, "the JSON file to read", true, importJson};
