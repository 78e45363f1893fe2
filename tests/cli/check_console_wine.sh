#!/usr/bin/env bash
# vx63ctl.exe on a console, under Wine: started from a terminal (script's
# pseudo-terminal), Wine gives it a console, which vx63ctl writes in UTF-16.
# Names beyond ASCII must reach the terminal whole, on standard output and
# standard error, and the progress line must be drawn there; the same command
# into files gives UTF-8 bytes (tst_ctlconsole checks those).
#   tests/cli/check_console_wine.sh WINDOWS_BUILD
set -uo pipefail
build=$(cd "${1:?usage: check_console_wine.sh WINDOWS_BUILD}" && pwd)
if ! command -v script >/dev/null; then
    echo "script (util-linux) is not installed: no terminal to give Wine; not run"
    exit 77
fi
export LC_ALL=C.UTF-8 WINEPREFIX=${WINEPREFIX:-$build/wine} WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
work=$(mktemp -d "${TMPDIR:-/tmp}/vx63-console.XXXXXX")
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
tool="$build/vx63ctl.exe"
name="收银台 Größe.txt"

# The files, made with redirected streams: a settings file, and one whose key 12 differs.
wine "$tool" --simulate=k.txt read -o shop.txt >/dev/null 2>&1 &&
    cp shop.txt "$name" &&
    wine "$tool" show --json shop.txt >layout.json &&
    sed -E '/"key": 12,/s/"label": "[^"]*", "attribute": "[^"]*"/"label": "a", "attribute": "Shift"/' layout.json >edited.json &&
    wine "$tool" import-json edited.json -o other.txt >/dev/null 2>&1 ||
    { echo "FAIL: the files could not be made"; exit 1; }

failed=0
# Runs the command line on the terminal; what the terminal showed, without
# carriage returns and the terminal's escape sequences, lands in tty.txt.
on_terminal() {
    local line="wine '$tool'" a
    for a in "$@"; do line+=" '$a'"; done
    script -qec "$line" /dev/null >raw.txt 2>&1
    status=$?
    sed -E 's/\x1b\[[0-9;?]*[A-Za-z]//g' raw.txt | tr -d '\r' >tty.txt
}
expect() {
    if grep -qF -- "$1" tty.txt; then
        echo "ok: $2"
    else
        echo "FAIL: $2: the terminal did not show \"$1\"; it showed:"
        cat -A tty.txt | head -20
        failed=1
    fi
}

on_terminal diff "$name" other.txt
[ "$status" -eq 12 ] || { echo "FAIL: diff exited $status, not 12"; failed=1; }
expect "key 12: $name \"Tab\", other.txt \"Shift+a\"" "standard output on the console names the file whole"
expect "vx63ctl: $name and other.txt differ in 1 place." "standard error on the console names the file whole"

on_terminal --simulate=k.txt program "$name"
[ "$status" -eq 0 ] || { echo "FAIL: program exited $status"; failed=1; }
expect "Programming [" "the progress line is drawn on a console"
expect "Programmed the keyboard from $name: 60 commands acknowledged." "the file named on the console"

exit "$failed"
