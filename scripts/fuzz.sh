#!/usr/bin/env bash
# Runs the parsers under libFuzzer: builds the targets of tests/fuzz with clang
# in build-fuzz/ and runs each for a bounded time (default 60 s). Fails on the
# first fault; libFuzzer names the input that shows it, left in
# build-fuzz/crashes/<target>/: keep it in tests/fuzz/regressions/<target>/,
# where the normal test suite replays it.
#   scripts/fuzz.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
. scripts/deps.sh
vx63_install_fuzz_deps
if [ ! -f build-fuzz/build.ninja ]; then
    cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DVX63_FUZZ=ON
fi
cmake --build build-fuzz -j2 --target fuzz_settings fuzz_tables fuzz_replies vx63_data
for target in settings tables replies; do
    # New inputs the fuzzer finds go to build-fuzz; the seeds in the repository stay as they are.
    mkdir -p "build-fuzz/corpus/$target" "build-fuzz/crashes/$target"
    echo "Fuzzing the $target parser for $seconds s"
    UBSAN_OPTIONS=print_stacktrace=1 "build-fuzz/fuzz_$target" -max_total_time="$seconds" -print_final_stats=1 \
        -artifact_prefix="build-fuzz/crashes/$target/" "build-fuzz/corpus/$target" "tests/fuzz/corpus/$target"
done
