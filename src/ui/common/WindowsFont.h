#pragma once

#include <QFont>
#include <QStringList>
#include <QString>

// A font by its Windows name. Where that face is missing, its metric-compatible
// stand-in from Liberation takes its place rather than whatever the system
// picks: the windows are measured for the Windows faces, and DejaVu, a common
// pick on Linux, is much wider than MS Sans Serif.
QFont windowsFont(const QString &family, qreal points, bool bold = false);
