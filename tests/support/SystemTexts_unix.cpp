/*
 * On Linux the expected texts are Qt's wordings of the matching errno codes, and links are
 * symbolic.
 */
#include "SystemTexts.h"

#include <cerrno>

QString diskFullText() { return qt_error_string(ENOSPC); }

QString missingFolderText() { return qt_error_string(ENOENT); }

bool linksAreSymbolic() { return true; }

QString linkLoopText() { return qt_error_string(ELOOP); }

bool underWine() { return false; }
