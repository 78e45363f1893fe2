#!/usr/bin/env python3
"""A line of keyboards: `vx63ctl program --each` on N = 1, 5, 20, 50 simulated
keyboards at 1 ms per report (--simulate-report-ms=1), each with a state file of
its own in a scratch folder. Prints the median wall time of RUNS runs for each
N, wall(N) / wall(1), and CPU time over wall time.

    bench/fleet.py BUILD_FOLDER [RUNS]
"""
import os, resource, statistics, subprocess, sys, tempfile, time

build = sys.argv[1]
runs = int(sys.argv[2]) if len(sys.argv) > 2 else 5
tool = os.path.join(build, "vx63ctl")
results = {}
with tempfile.TemporaryDirectory() as work:
    settings = os.path.join(work, "lane.txt")
    # A settings file a keyboard really holds: read back from a fresh one.
    subprocess.run([tool, "--simulate", "--quiet", "read", "-o", settings], check=True)
    for n in (1, 5, 20, 50):
        walls, loads = [], []
        for r in range(runs):
            sims = [f"--simulate={os.path.join(work, f'n{n}-r{r}-k{k}.txt')}" for k in range(n)]
            before = resource.getrusage(resource.RUSAGE_CHILDREN)
            start = time.perf_counter()
            subprocess.run([tool, "--simulate-report-ms=1", *sims, "--quiet", "program", "--each", settings],
                           check=True, stdout=subprocess.DEVNULL)
            wall = time.perf_counter() - start
            after = resource.getrusage(resource.RUSAGE_CHILDREN)
            cpu = (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime)
            walls.append(wall)
            loads.append(cpu / wall)
        results[n] = (statistics.median(walls), statistics.median(loads))
one = results[1][0]
print(f"{'N':>3}  {'wall (median)':>14}  {'wall(N)/wall(1)':>15}  {'CPU/wall':>8}")
for n, (wall, load) in results.items():
    print(f"{n:>3}  {wall * 1000:11.0f} ms  {wall / one:15.2f}  {load:8.2f}")
