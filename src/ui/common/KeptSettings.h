#pragma once

#include <QString>

// What the desktop program keeps between runs (the main window's place, the
// legend sheet's sizes): one QSettings store, by organisation and program.
inline const QString KeptSettingsOrganisation = QStringLiteral("VX63");
inline const QString KeptSettingsProgram = QStringLiteral("vx63-utility");
