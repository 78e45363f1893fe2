/*
 * Sums the process's kernel and user times, each counted in 100-nanosecond ticks, into
 * milliseconds; a failed query gives 0.
 */
#include "ProcessTime.h"

#include <QtGlobal>

#include <windows.h>

double processCpuMs()
{
    FILETIME created, ended, kernel, user;
    if (!GetProcessTimes(GetCurrentProcess(), &created, &ended, &kernel, &user))
        return 0;
    auto ticks = [](const FILETIME &f) { return (quint64(f.dwHighDateTime) << 32) | f.dwLowDateTime; };
    return double(ticks(kernel) + ticks(user)) / 10000.0;  // 100 ns ticks
}
