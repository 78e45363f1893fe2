#!/usr/bin/env python3
"""Start-up cost of vx63ctl: `vx63ctl show FILE` against a Qt Core program that
reads the same file (bench_bare_read), and against vx63ctl-sheet, the same tool
with the GUI libraries linked (what vx63ctl was before it handed "legends" on).
Prints the median wall time of each over RUNS runs and the ratios.

    bench/ctl_start.py BUILD_FOLDER [RUNS]
"""
import os, statistics, subprocess, sys, time

build = sys.argv[1]
runs = int(sys.argv[2]) if len(sys.argv) > 2 else 30
settings = os.path.join(build, "default.txt")
commands = {
    "bare Qt Core read": [os.path.join(build, "bench_bare_read"), settings],
    "vx63ctl show": [os.path.join(build, "vx63ctl"), "show", settings],
    "vx63ctl-sheet show": [os.path.join(build, "vx63ctl-sheet"), "show", settings],
}
times = {name: [] for name in commands}
for _ in range(runs):  # interleaved, so a busy moment costs each alike
    for name, argv in commands.items():
        start = time.perf_counter()
        subprocess.run(argv, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
        times[name].append(time.perf_counter() - start)
bare = statistics.median(times["bare Qt Core read"])
for name, t in times.items():
    m = statistics.median(t)
    print(f"{name:22s} median {m * 1000:7.2f} ms   {m / bare:5.2f} x bare")
