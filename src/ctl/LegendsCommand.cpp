// legends: the sheet of paper inserts for a settings file's keycaps.
#include "ctl/Run.h"

#include "model/FileError.h"
#include "model/FileRead.h"
#include "model/KeyCaptions.h"
#include "model/Legends.h"
#include "sheet/LegendSheet.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>

namespace {

// "--insert=MM" and "--pitch=MM"; false when `text` is not a number.
bool parseMillimetres(const QString &text, double &mm)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (ok)
        mm = value;
    return ok;
}

}  // namespace

int Run::legends(const QString &file, const QString &outFile, const QString &insert, const QString &pitch)
{
    if (file == QLatin1String("-"))
        return usage(QStringLiteral("legends needs the settings file by name: its legends are kept beside it"));
    if (outFile.isEmpty() || outFile == QLatin1String("-"))
        return usage(QStringLiteral("legends needs -o SHEET.pdf, the file to write"));
    SheetGeometry geometry;
    if (!insert.isEmpty() && !parseMillimetres(insert, geometry.insertMm))
        return usage(QStringLiteral("--insert takes millimetres, such as --insert=14"));
    if (!pitch.isEmpty() && !parseMillimetres(pitch, geometry.pitchMm))
        return usage(QStringLiteral("--pitch takes millimetres, such as --pitch=19.05"));
    const QString problem = sheetGeometryProblem(geometry);
    if (!problem.isNull())
        return fail(CtlUsage, problem);

    Configuration config;
    if (const int r = loadSettings(file, config))
        return r;
    if (const int r = loadTables())
        return r;
    // Read and parse apart: a file that cannot be read is not a malformed one.
    Legends legends;
    const QString companion = legendsFilePath(file);
    if (!fileIsAbsent(companion)) {
        QByteArray json;
        try {
            json = readTextFile(companion);
        } catch (const FileError &e) {
            return fail(CtlFileUnreadable, e.message() + QStringLiteral(". Check that it is a file you may read."));
        }
        try {
            legends = parseLegendsJson(json, companion);
        } catch (const FileError &e) {
            return fail(CtlFileMalformed, e.message() + QStringLiteral(". No sheet was made: mend the file, or save "
                                                                      "it again from the utility."));
        }
    }

    // The captions the main window shows after loading this file.
    CaptionState state;
    std::array<QString, KeyCount + 1> captions;
    for (int k = 1; k <= KeyCount; ++k)
        captions[k] = keyCaption(m_tables, config.KeyTable[k], state, false);
    try {
        writeLegendSheetPdf(outFile, makeLegendSheet(legends, captions, QFileInfo(file).fileName(),
                                                     QDate::currentDate(), geometry));
    } catch (const FileError &e) {
        return fail(CtlCannotWrite, e.message() + QStringLiteral(". Choose a file you may write to."));
    }
    int named = 0;
    for (int k = 1; k <= KeyCount; ++k)
        named += legends.keys[k].isEmpty() ? 0 : 1;
    done(QStringLiteral("Wrote the legend sheet of %1 to %2: %3 of %4 keys with a legend, the others with their "
                        "caption in grey.")
             .arg(QDir::toNativeSeparators(file), QDir::toNativeSeparators(outFile), QString::number(named),
                  QString::number(KeyCount)));
    return CtlOk;
}
