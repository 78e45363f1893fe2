#pragma once

#include "model/KeyRecord.h"

#include <QByteArray>
#include <QString>

#include <array>

// What each key and key-lock position is for in the shop ("TOTAL", "VOID"):
// free text the user gives it, up to three short lines joined by '\n'. Never
// sent to the keyboard and never part of the 404-line settings file: it lives
// in a companion file beside it.
inline constexpr int LegendMaxLines = 3;
inline constexpr int LegendMaxLineLength = 16;
inline constexpr int KeyLockLegendCount = 4;  // the lock's positions only

struct Legends {
    std::array<QString, KeyCount + 1> keys;           // 1..40 used
    std::array<QString, KeyLockLegendCount + 1> locks; // 1..4 used

    bool isEmpty() const;
    bool operator==(const Legends &) const = default;
};

// The legend text with trailing blank lines dropped. Empty when the legend
// has no text.
QString tidyLegend(const QString &text);

// Null when `text` is a legend the program can keep; otherwise what is wrong
// with it, for the user.
QString legendProblem(const QString &text);

// "NAME.legends.json" beside the settings file NAME.
QString legendsFilePath(const QString &settingsPath);

// The companion file's JSON (README.md describes it).
QByteArray legendsJson(const Legends &legends);
// Throws FileError naming `fileName` and what is wrong.
Legends parseLegendsJson(const QByteArray &json, const QString &fileName);

// The legends kept beside a settings file; none when there is no companion
// file. Throws FileError when it cannot be read or is malformed.
Legends readLegendsFile(const QString &settingsPath);

// Writes the companion file of a settings file atomically. Without legends
// the companion is removed instead, so an older one cannot come back with
// the new settings file. Throws FileError.
void writeLegendsFile(const QString &settingsPath, const Legends &legends);
