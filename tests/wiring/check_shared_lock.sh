#!/usr/bin/env bash
# One lock per keyboard for every user and program: root and nobody on one
# simulated keyboard's state file, with and without a runtime folder, the
# desktop program against vx63ctl, a killed holder, and what another user can
# plant where the lock lies (a link, an unreadable file). Needs root (to be two
# users); skipped otherwise.
set -euo pipefail
build=$1
ctl="$build/vx63ctl" gui="$build/vx63-utility"
if [ "$(id -u)" -ne 0 ] || ! command -v runuser >/dev/null; then
    echo "skipped: needs root and runuser to act as two users"
    exit 77
fi
if ! runuser -u nobody -- test -x "$ctl"; then
    echo "skipped: nobody cannot run $ctl"
    exit 77
fi
work=$(mktemp -d)
holder=
locks=()
cleanup() {
    [ -n "$holder" ] && kill -9 "$holder" 2>/dev/null && wait "$holder" 2>/dev/null || true
    rm -rf "$work"
    rm -f "${locks[@]}"
}
trap cleanup EXIT
chmod 777 "$work"
# The state file each user writes stays writable by the other.
umask 000
fail() { echo "FAIL: $*" >&2; exit 1; }
as_nobody() { runuser -u nobody -- env -u XDG_RUNTIME_DIR "$@"; }

# The lock file of a state file, as the programs name it.
lock_folder=/tmp
[ "$(stat -c %a /run/lock 2>/dev/null)" = 1777 ] && lock_folder=/run/lock
lock_of() {
    local hash
    hash=$(printf '%s' "$(realpath -m "$1")" | sha256sum | cut -c1-24)
    echo "$lock_folder/vx63-simulated-$hash.lock"
}
# Waits until process $1 holds a flock on file $2.
wait_for_lock() {
    local i ino
    for i in $(seq 100); do
        if [ -e "$2" ]; then
            ino=$(stat -L -c %i "$2")
            grep -qE "FLOCK +ADVISORY +WRITE +$1 [0-9a-f]+:[0-9a-f]+:$ino " /proc/locks && return 0
        fi
        kill -0 "$1" 2>/dev/null || fail "the holder ended before it took the lock"
        sleep 0.1
    done
    fail "process $1 never took the lock $2"
}
# Runs "$@", expecting exit status $1 and standard error holding $2.
expect() {
    local status=$1 says=$2 got=0
    shift 2
    "$@" >"$work/out" 2>"$work/err" || got=$?
    [ "$got" -eq "$status" ] || fail "$* exited $got, not $status: $(cat "$work/err")"
    grep -qF -- "$says" "$work/err" || fail "$* did not say '$says': $(cat "$work/err")"
}

state="$work/s.txt"
locks+=("$(lock_of "$state")")
"$ctl" --simulate --quiet read -o "$work/held.txt"
cp "$work/held.txt" "$state"
# A file that differs from the keyboard: the buzzer volume (settings byte 60).
cp "$work/held.txt" "$work/other.txt"
line=$((40 * 6 + 6 * 6 + 60 + 1))
sed -i "${line}s/^[^\r]*/7/" "$work/other.txt"
cmp -s "$work/other.txt" "$work/held.txt" && fail "other.txt does not differ"

# Root holds it (as the plug-in unit: no runtime folder); nobody, with one, is
# refused and named the holder; nothing changes.
env -u XDG_RUNTIME_DIR "$ctl" --simulate="$state" --simulate-report-ms=1000 read -o /dev/null 2>/dev/null &
holder=$!
wait_for_lock "$holder" "${locks[0]}"
cp "$state" "$work/before.txt"
mkdir -p "$work/run" && chown nobody "$work/run"
expect 4 "is in use by vx63ctl (process $holder)" \
    runuser -u nobody -- env XDG_RUNTIME_DIR="$work/run" "$ctl" --simulate="$state" apply "$work/other.txt"
cmp -s "$state" "$work/before.txt" || fail "the state file changed while another program had it"

# A killed holder frees it.
kill -9 "$holder"; wait "$holder" 2>/dev/null || true; holder=
as_nobody "$ctl" --simulate="$state" --quiet apply "$work/other.txt" || fail "apply after the holder was killed"
as_nobody "$ctl" --simulate="$state" --quiet verify "$work/other.txt" || fail "the keyboard does not hold other.txt"

# Nobody holds it; root is refused.
as_nobody "$ctl" --simulate="$state" --simulate-report-ms=1000 read -o /dev/null 2>/dev/null &
holder=$!
# runuser's child holds it.
child=
for i in $(seq 100); do
    child=$(pgrep -u nobody -n -x vx63ctl) && break
    sleep 0.1
done
[ -n "$child" ] || fail "runuser started no vx63ctl"
wait_for_lock "$child" "${locks[0]}"
expect 4 "is in use by vx63ctl (process $child)" "$ctl" --simulate="$state" read -o /dev/null
kill -9 "$child" "$holder" 2>/dev/null; wait "$holder" 2>/dev/null || true; holder=

# The desktop program and vx63ctl meet the same lock.
QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$work/run" "$gui" --simulate="$state" >/dev/null 2>&1 &
holder=$!
wait_for_lock "$holder" "${locks[0]}"
expect 4 "is in use by vx63-utility (process $holder)" as_nobody "$ctl" --simulate="$state" read -o /dev/null
kill -9 "$holder"; wait "$holder" 2>/dev/null || true; holder=

# Another user plants a link where the lock of a state file lies: it is never
# followed, nothing opens, and what it points at is untouched.
planted="$work/planted.txt"
locks+=("$(lock_of "$planted")")
printf 'precious\n' >"$work/victim" && chmod 644 "$work/victim"
as_nobody ln -s "$work/victim" "${locks[1]}"
expect 4 "is a symbolic link, and a lock is never taken through one" "$ctl" --simulate="$planted" read -o "$work/r.txt"
[ "$(cat "$work/victim")" = precious ] || fail "the victim was written through the link"
[ ! -e "$planted" ] && [ ! -e "$work/r.txt" ] || fail "a keyboard was opened without its lock"
rm -f "${locks[1]}"

# A lock file that this user may not open: told, nothing opened.
unreadable="$work/unreadable.txt"
locks+=("$(lock_of "$unreadable")")
install -m 600 /dev/null "${locks[2]}"
expect 4 "cannot be opened (Permission denied)" as_nobody "$ctl" --simulate="$unreadable" read -o /dev/null
[ ! -e "$unreadable" ] || fail "a keyboard was opened without its lock"
echo "one lock for every user and program: ok"
