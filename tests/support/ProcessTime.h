#pragma once

// The processor time this program has used, in milliseconds: std::clock()
// gives it on Linux, but the wall-clock time since the start on Windows.
double processCpuMs();
