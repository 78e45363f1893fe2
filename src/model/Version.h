#pragma once

#include <QString>

// The version of this program, the project's own (CMake's project version),
// and the version of the utility whose settings files and keyboard frames it
// speaks, which the About box and the main window's title show.
inline constexpr char ProgramVersion[] = VX63_VERSION;
inline constexpr char UtilityVersion[] = "1.26";

// "vx63ctl 1.0.0 (settings files and keyboard frames of VX63 Utility 1.26)":
// what --version prints, one line.
inline QString versionLine(const QString &program)
{
    return QStringLiteral("%1 %2 (settings files and keyboard frames of VX63 Utility %3)")
        .arg(program, QLatin1String(ProgramVersion), QLatin1String(UtilityVersion));
}
