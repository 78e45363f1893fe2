#pragma once

#include <QString>
#include <QStringList>

// The desktop program in the user's language: its own translation
// (vx63-utility_LANG.qm, looked for in the data folders, as the key tables
// are) and Qt's (qtbase_LANG.qm: standard buttons, file and print dialogs).
// English is the language of the source texts and needs neither.

// The catalogue's name, before "_LANG.qm".
inline const QString TranslationCatalog = QStringLiteral("vx63-utility");

// Takes the first of `uiLanguages` (in order of preference, as
// QLocale::uiLanguages gives them: "de-DE", "zh-CN") that is English or has a
// translation in one of `folders`, and installs its translations in place of
// any an earlier call installed; the default QLocale (numbers, sizes, dates)
// becomes that language's. Returns the path of the program's .qm file, or the
// empty text for English.
QString installTranslations(const QStringList &uiLanguages, const QStringList &folders);
