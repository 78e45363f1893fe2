#pragma once

#include <QString>

// What the tests bring about that Linux and Windows word or do differently.

// The system's words for a write to a full disk, as the program passes them on.
QString diskFullText();

// The same for opening a file in a folder that does not exist.
QString missingFolderText();

// False where QFile::link makes a Windows shortcut, an ordinary file that
// leads nowhere when opened, rather than a symbolic link.
bool linksAreSymbolic();

// The system's words for opening a symbolic link that leads back to itself.
QString linkLoopText();

// True for a Windows program run by Wine, whose cfgmgr32 lacks a call that
// hidapi needs to start: there, no bus of USB devices can be looked at.
bool underWine();

// Why a test of symbolic links is skipped, for QSKIP.
inline constexpr char NoSymbolicLinks[] = "QFile::link makes a shortcut file here, not a symbolic link";
