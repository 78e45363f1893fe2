#!/usr/bin/env bash
# ./run, headless on the simulated keyboard, stopped by its process id with
# TERM, HUP and INT in turn: each time everything it started ends with it (the
# virtual display, the window manager, the VNC server, the program), and its
# temporary folder is gone.
#   check_run_stops.sh BUILD_FOLDER SOURCE_FOLDER
set -euo pipefail
build=$1 source=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# Its own process group, as a job of an interactive shell has: a job of a
# script would start with INT ignored, which no shell script can undo.
set -m
for signal in TERM HUP INT; do
    home="$scratch/$signal"
    mkdir -p "$home/home" "$home/data" "$home/config" "$home/runtime" "$home/tmp"
    chmod 700 "$home/runtime"
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u VX63_STARTUP_CHECK \
        HOME="$home/home" XDG_DATA_HOME="$home/data" XDG_CONFIG_HOME="$home/config" \
        XDG_RUNTIME_DIR="$home/runtime" TMPDIR="$home/tmp" VX63_BUILD_DIR="$build" \
        "$source/run" >"$home/run.log" 2>&1 &
    run=$!

    # Up: the program on the virtual display, served over VNC.
    program=
    for _ in $(seq 1 600); do  # a build under sanitizers starts slowly
        program=$(pgrep -g "$run" -x vx63-utility || true)
        [ -n "$program" ] && grep -q '^  password: ' "$home/run.log" && break
        kill -0 "$run" 2>/dev/null || break
        sleep 0.1
    done
    if [ -z "$program" ]; then
        fail "$signal: the program did not start: $(cat "$home/run.log")"
        kill -KILL -- "-$run" 2>/dev/null || true
        continue
    fi
    sleep 1  # the program's window is up
    for p in Xvfb openbox x11vnc; do
        pgrep -g "$run" -x "$p" >/dev/null || fail "$signal: $p was not running: $(cat "$home/run.log")"
    done
    display=$(tr '\0' '\n' <"/proc/$program/environ" | sed -n 's/^DISPLAY=:\([0-9]*\)$/\1/p')

    kill "-$signal" "$run"
    for _ in $(seq 1 150); do
        kill -0 "$run" 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 "$run" 2>/dev/null; then
        fail "$signal: ./run was still running 15 s later"
        kill -KILL -- "-$run" 2>/dev/null || true
    fi
    status=0
    wait "$run" 2>/dev/null || status=$?
    [ "$status" -eq $((128 + $(kill -l "$signal"))) ] || fail "$signal: ./run exited with $status"

    left=
    for _ in $(seq 1 20); do
        left=$(pgrep -g "$run" -a || true)
        [ -z "$left" ] && break
        sleep 0.1
    done
    if [ -n "$left" ]; then
        fail "$signal: still running after ./run ended: $left"
        kill -KILL -- "-$run" 2>/dev/null || true
    fi
    [ -z "$(ls -A "$home/tmp")" ] || fail "$signal: left in the temporary folder: $(ls -A "$home/tmp")"
    [ -n "$display" ] && [ ! -e "/tmp/.X$display-lock" ] || fail "$signal: display :$display is still locked"
done

if [ "$failures" -ne 0 ]; then
    echo "$failures checks of ./run's stop failed" >&2
    exit 1
fi
echo "./run stopped by TERM, HUP and INT left nothing running and no temporary folder"
