#pragma once

#include <QString>

// True when the user's own files (the default settings file "Mirel") may be
// kept in `folder`, the program's own folder: so in a build folder or a
// portable copy, not in an installed program's folder, which is the system's
// (UserFilesFolder_unix.cpp, UserFilesFolder_win.cpp).
bool userFilesMayGoIn(const QString &folder);
