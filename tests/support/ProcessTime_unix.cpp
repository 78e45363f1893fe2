/*
 * Gives this process's used processor time in milliseconds from its CPU-time clock.
 */
#include "ProcessTime.h"

#include <ctime>

double processCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1000.0 + double(t.tv_nsec) / 1e6;
}
