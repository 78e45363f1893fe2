#pragma once

#include <windows.h>

// The console control handler that removes the files TemporaryFileGuard holds
// (Ctrl+C, Ctrl+Break, the console window closed, logoff, shutdown). The
// system calls it on a thread of its own; it returns FALSE, so the program's
// other handlers and in the end the system's run as they would have. Named
// here so that a test can hand it the events no program can send.
BOOL WINAPI removeGuardedFilesOnConsoleEvent(DWORD event);
