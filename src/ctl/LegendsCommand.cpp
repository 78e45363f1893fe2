// legends: the sheet of paper inserts for a settings file's keycaps.
#include "ctl/Command.h"
#include "ctl/Run.h"

#include "model/FileError.h"
#include "model/FileRead.h"
#include "model/KeyCaptions.h"
#include "model/Legends.h"
#include "model/LegendSheetLayout.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>

namespace {

// Makes a legend-sheet PDF from a settings file and its companion legends file. When this run has
// no legendSheetWriter, legends hands the whole command line to vx63ctl-sheet. Otherwise it checks
// the file name, the output and the sheet sizes, then loads the file and the key tables. Next it
// reads and parses the companion legends if they exist and works out each key's caption as the
// main window would. It passes the assembled sheet to legendSheetWriter, then reports how many
// keys had a legend.
const char LegendsHelp[] = R"~(Usage: vx63ctl legends [--insert MM] [--pitch MM] FILE -o SHEET.pdf

Writes the legend sheet of the settings file FILE as a one-page A4 PDF, the same sheet the utility's
"Print legend sheet..." makes: a square of the keycap's insert size for each of the 40 keys, 8 rows
of 5 as on the keyboard, with light lines to cut along. A key shows its legend from the companion
file FILE.legends.json that vx63-utility keeps beside FILE; a key without a legend, or every key
when there is no companion file, shows its caption in grey. FILE may also be a key layout or a JSON
layout. Needs no display and no keyboard.

Options:
  --insert MM   side of the square insert (default 14); also --insert=MM
  --pitch MM    distance from one key's centre to the next, 10 to 30 (default 19.05)

Exit status: 0, 2 for a wrong size, 5 to 8 and 10 as in "vx63ctl --help" (7 also for a malformed
legends file).
)~";

// "--insert=MM" and "--pitch=MM"; false when `text` is not a number.
bool parseMillimetres(const QString &text, double &mm)
{
    // Surrounding spaces are dropped, and mm is written only on success, so a size that is not
    // given keeps its SheetGeometry default.
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (ok)
        mm = value;
    return ok;
}


int legends(Run &run, const CommandLine &line)
{
    // Painting needs the GUI libraries, which only vx63ctl-sheet loads.
    if (!run.legendSheetWriter)
        return run.handOn(QStringLiteral("vx63ctl-sheet"));
    const QString &file = line.files.first();
    const QString &outFile = line.outFile;
    const QString &insert = line.insert, &pitch = line.pitch;
    // The companion file is found from the settings file's path, so standard input cannot stand in
    // for it.
    if (file == QLatin1String("-"))
        return run.usage(QStringLiteral("legends needs the settings file by name: its legends are kept beside it"));
    if (outFile.isEmpty() || outFile == QLatin1String("-"))
        return run.usage(QStringLiteral("legends needs -o SHEET.pdf, the file to write"));
    SheetGeometry geometry;
    // Each size overrides its default only when given; the bounds are checked afterwards for the
    // pair.
    if (!insert.isEmpty() && !parseMillimetres(insert, geometry.insertMm))
        return run.usage(QStringLiteral("--insert takes millimetres, such as --insert=14"));
    if (!pitch.isEmpty() && !parseMillimetres(pitch, geometry.pitchMm))
        return run.usage(QStringLiteral("--pitch takes millimetres, such as --pitch=19.05"));
    // A null problem means the geometry is usable. The text is turned into a clause to follow
    // "vx63ctl: ", for example "Pitch ..." becomes "pitch ...".
    const QString problem = sheetGeometryProblem(geometry);
    if (!problem.isNull())
        return run.fail(CtlUsage, asClause(problem));

    GivenFile given;
    // AnyLayout accepts a key layout or a JSON layout as well as a settings file.
    if (const int r = run.loadGiven(file, AnyLayout, given))
        return r;
    const Configuration &config = given.config;
    if (const int r = run.loadTables())
        return r;
    // Read and parse apart: a file that cannot be read is not a malformed one.
    Legends legends;
    const QString companion = legendsFilePath(file);
    // Without a companion file every legend stays empty, so every key shows its grey caption.
    if (!fileIsAbsent(companion)) {
        QByteArray json;
        try {
            json = readTextFile(companion);
        } catch (const FileError &e) {
            return run.fail(CtlFileUnreadable, e.message() + QStringLiteral(". Check that it is a file you may read."));
        }
        try {
            legends = parseLegendsJson(json, companion);
        } catch (const FileError &e) {
            return run.fail(CtlFileMalformed, e.message() + QStringLiteral(". No sheet was made: mend the file, or save "
                                                                      "it again from the utility."));
        }
    }

    // The captions the main window shows after loading this file.
    CaptionState state;
    // Index 0 is left unused so that key k sits at captions[k], matching KeyTable.
    std::array<QString, KeyCount + 1> captions;
    for (int k = 1; k <= KeyCount; ++k)
        captions[k] = keyCaption(run.tables(), config.KeyTable[k], state, false);
    try {
        // makeLegendSheet is given the settings file's name without its folder, along with today's
        // date.
        run.legendSheetWriter(outFile, makeLegendSheet(legends, captions, QFileInfo(file).fileName(),
                                                     QDate::currentDate(), geometry));
    } catch (const FileError &e) {
        return run.fail(CtlCannotWrite, e.message() + QStringLiteral(". Choose a file you may write to."));
    }
    // Counts keys with a non-empty legend for the closing line, for example "12 of 40 keys with a
    // legend".
    int named = 0;
    for (int k = 1; k <= KeyCount; ++k)
        named += legends.keys[k].isEmpty() ? 0 : 1;
    run.done(QStringLiteral("Wrote the legend sheet of %1 to %2: %3 of %4 keys with a legend, the others with their "
                        "caption in grey.")
             .arg(QDir::toNativeSeparators(file), QDir::toNativeSeparators(outFile), QString::number(named),
                  QString::number(KeyCount)));
    return CtlOk;
}

}  // namespace

extern const CtlCommand LegendsCommand = {"legends", LegendsHelp, OptOutput | OptSheetSize, 1, "the settings file", true, legends};
