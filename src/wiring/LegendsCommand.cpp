/*
 * Turns a settings file and its companion legends file into a PDF legend sheet, and reports the
 * outcome as a CtlExit status with a message for the user instead of throwing. makeLegendSheetFile
 * checks that the file exists, loads the program's key tables, reads the settings and legends from
 * the same path, works out each key's caption, lays out the sheet and writes it. Each stage
 * catches its own FileError, so its status says which stage failed. parseMillimetres turns an
 * option's text into a number for the caller's geometry.
 */
#include "wiring/LegendsCommand.h"

#include "model/ConfigurationFiles.h"
#include "model/FileError.h"
#include "model/KeyCaptions.h"
#include "model/KeyTables.h"
#include "wiring/Vx63Ctl.h"

#include <QDir>
#include <QFileInfo>

LegendsOutcome makeLegendSheetFile(const QString &settingsFile, const QString &pdfFile,
                                   const SheetGeometry &geometry, const AppPaths &paths)
{
    const QString shown = QDir::toNativeSeparators(settingsFile);
    if (!QFileInfo::exists(settingsFile))
        return {CtlFileMissing, QStringLiteral("the settings file %1 does not exist. Check its name and folder.").arg(shown)};

    // These are the program's own tables, read before the user's file, so damaged data files
    // report CtlDataFiles even when the settings file is bad too.
    KeyTables tables;
    try {
        loadKeyTables(paths, tables);
    } catch (const FileError &e) {
        return {CtlDataFiles, QStringLiteral("%1. The program's own data files are damaged; install it again.")
                                  .arg(e.message())};
    }
    Configuration config;
    Legends legends;
    try {
        config = readSettingsFile(settingsFile);
        legends = readLegendsFile(settingsFile);
    } catch (const FileError &e) {
        if (e.line() == 0 && e.problem().startsWith(QLatin1String("cannot be opened")))
            return {CtlFileUnreadable, QStringLiteral("%1. Check that it is a file you may read.").arg(e.message())};
        return {CtlFileMalformed, QStringLiteral("%1. No sheet was made: mend the file, or save it again from the "
                                                 "utility.")
                                      .arg(e.message())};
    }

    // The captions the main window shows after loading this file.
    CaptionState state;
    // Slot 0 is left empty so that index k is key k, from 1 to KeyCount, as in config.KeyTable and
    // legends.keys.
    std::array<QString, KeyCount + 1> captions;
    for (int k = 1; k <= KeyCount; ++k)
        captions[k] = keyCaption(tables, config.KeyTable[k], state, false);
    const LegendSheet sheet =
        makeLegendSheet(legends, captions, QFileInfo(settingsFile).fileName(), QDate::currentDate(), geometry);
    try {
        writeLegendSheetPdf(pdfFile, sheet);
    } catch (const FileError &e) {
        return {CtlCannotWrite, QStringLiteral("%1. Choose a file you may write to.").arg(e.message())};
    }
    // Counted only after the PDF is written, for the message: with legends on 3 keys it says "3 of
    // KeyCount keys with a legend".
    int named = 0;
    for (int k = 1; k <= KeyCount; ++k)
        named += legends.keys[k].isEmpty() ? 0 : 1;
    return {CtlOk, QStringLiteral("Wrote the legend sheet of %1 to %2: %3 of %4 keys with a legend, the others "
                                  "with their caption in grey.")
                       .arg(shown, QDir::toNativeSeparators(pdfFile), QString::number(named),
                            QString::number(KeyCount))};
}

bool parseMillimetres(const QString &text, double &mm)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (ok)
        mm = value;
    return ok;
}
