/*
 * On Windows the texts come from Win32 error codes and links are not symbolic; Wine shows itself
 * through ntdll exporting wine_get_version.
 */
#include "SystemTexts.h"

#include <windows.h>

QString diskFullText() { return qt_error_string(ERROR_DISK_FULL); }

QString missingFolderText() { return qt_error_string(ERROR_PATH_NOT_FOUND); }

bool linksAreSymbolic() { return false; }

QString linkLoopText() { return QString(); }

bool underWine() { return GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr; }
