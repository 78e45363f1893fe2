#!/usr/bin/env bash
# scripts/deps.sh's apt-get while another apt-get or dpkg holds the package
# database: it waits, saying so, and goes on once the lock is free; past its
# bound it gives up with a clear message; any other failure is not waited on.
# An apt-get double on the PATH plays the lock's holder.
#   check_apt_lock_wait.sh SOURCE_FOLDER
set -euo pipefail
source=$1
# Not root, apt-get would run through sudo, which finds the real one.
[ "$(id -u)" -eq 0 ] || { echo "skipped: needs root"; exit 77; }
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

mkdir "$scratch/bin"
cat >"$scratch/bin/apt-get" <<'DOUBLE'
#!/bin/sh
# Locked for the first $LOCKED calls; then fails with $THEN_STATUS.
echo "$*" >>"$CALLS"
if [ "$(wc -l <"$CALLS")" -le "$LOCKED" ]; then
    echo "E: Could not get lock /var/lib/dpkg/lock-frontend. It is held by process 4242 (unattended-upgr)" >&2
    echo "E: Unable to acquire the dpkg frontend lock (/var/lib/dpkg/lock-frontend), is another process using it?" >&2
    exit 100
fi
[ "$THEN_STATUS" -eq 0 ] || echo "E: Unable to locate package vx63-missing" >&2
exit "$THEN_STATUS"
DOUBLE
chmod +x "$scratch/bin/apt-get"

apt_get() {  # LOCKED THEN_STATUS WAIT: runs vx63_apt_get install, sets status, out, err, calls
    : >"$scratch/calls"
    status=0
    PATH="$scratch/bin:$PATH" CALLS="$scratch/calls" LOCKED=$1 THEN_STATUS=$2 VX63_APT_LOCK_WAIT=$3 \
        bash -c '. "$1/scripts/deps.sh" && vx63_apt_get install -y -qq cmake' _ "$source" \
        >"$scratch/out" 2>"$scratch/err" || status=$?
    out=$(cat "$scratch/out") err=$(cat "$scratch/err") calls=$(wc -l <"$scratch/calls")
}

# Held twice, then free: told once, and the install goes on.
apt_get 2 0 600
[ "$status" -eq 0 ] && [ "$calls" -eq 3 ] || fail "held, then free: status $status after $calls calls: $err"
[ "$out" = "The package database is in use by process 4242 (unattended-upgr): waiting up to 600 s for it to finish." ] ||
    fail "held, then free: said \"$out\""
grep -qvF -- '-o DPkg::Lock::Timeout=' "$scratch/calls" && fail "apt-get without its lock timeout: $(cat "$scratch/calls")"

# Held past the bound: apt-get's status, and what to do.
apt_get 1000 0 1
[ "$status" -eq 100 ] || fail "held throughout: status $status"
grep -qF "Gave up after waiting 1 s: another apt-get or dpkg still holds the package database." <<<"$err" ||
    fail "held throughout: $err"

# Another failure: at once, as apt-get tells it.
apt_get 0 100 600
[ "$status" -eq 100 ] && [ "$calls" -eq 1 ] && [ -z "$out" ] || fail "another failure: status $status, $calls calls, $out"
[ "$err" = "E: Unable to locate package vx63-missing" ] || fail "another failure: $err"

if [ "$failures" -ne 0 ]; then
    echo "$failures checks of the package lock wait failed" >&2
    exit 1
fi
echo "apt-get waits for the package database, says so, and gives up clearly"
