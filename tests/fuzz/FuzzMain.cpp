// The libFuzzer entry point of one target; the build names its function
// (FUZZ_ONE: fuzzSettingsFile, fuzzTableFile or fuzzReplies).
#include "FuzzTargets.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (const QString problem = FUZZ_ONE(data, size); !problem.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(problem));
        std::abort();
    }
    return 0;
}
