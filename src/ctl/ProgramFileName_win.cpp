/*
 * Appends the Windows executable extension to a program's bare name.
 */
#include "ctl/ProgramFileName.h"

QString programFileName(const QString &name) { return name + QStringLiteral(".exe"); }
