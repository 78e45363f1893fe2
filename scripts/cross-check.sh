#!/usr/bin/env bash
# The same vx63ctl command lines, on simulated keyboards, with a Linux build and
# a Windows build (under Wine): what each prints on standard output and standard
# error, its exit status and every file it leaves must be the same bytes.
#   scripts/cross-check.sh LINUX_BUILD WINDOWS_BUILD
# Each build works in a folder of its own, given relative paths only, so that
# nothing printed names the folder. Exits 0 when all is identical, 1 (saying
# what differs) when not, 2 when it cannot run.
set -uo pipefail
if [ $# -ne 2 ]; then
    echo "usage: scripts/cross-check.sh LINUX_BUILD WINDOWS_BUILD" >&2
    exit 2
fi
linux_build=$(cd "$1" 2>/dev/null && pwd) || { echo "cross-check: no folder $1" >&2; exit 2; }
windows_build=$(cd "$2" 2>/dev/null && pwd) || { echo "cross-check: no folder $2" >&2; exit 2; }
for tool in "$linux_build/vx63ctl" "$windows_build/vx63ctl.exe"; do
    [ -f "$tool" ] || { echo "cross-check: $tool is not built" >&2; exit 2; }
done
command -v wine >/dev/null || { echo "cross-check: wine is not installed" >&2; exit 2; }

# Names beyond ASCII go to both as UTF-8 (Wine turns them into the UTF-16
# command line Windows programs read).
export LC_ALL=C.UTF-8
export WINEPREFIX=${WINEPREFIX:-$windows_build/wine}
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
if [ ! -f "$WINEPREFIX/system.reg" ]; then
    wineboot --init >/dev/null 2>&1 || wine wineboot --init >/dev/null 2>&1
    wineserver -w
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/vx63-cross-check.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir "$work/linux" "$work/windows"

# Runs one command line with one build in its folder; step N keeps its
# standard output, standard error and exit status in N.out, N.err, N.status.
step=0
run_linux() { (cd "$work/linux" && "$linux_build/vx63ctl" "$@" >"$step.out" 2>"$step.err"; echo $? >"$step.status"); }
run_windows() { (cd "$work/windows" && wine "$windows_build/vx63ctl.exe" "$@" >"$step.out" 2>"$step.err"; echo $? >"$step.status"); }
both() {
    step=$((step + 1))
    echo "$step: vx63ctl $*" >>"$work/steps"
    run_linux "$@"
    run_windows "$@"
}
# Both folders: what the previous step printed on standard output saved as `name`.
keep_output() { for side in linux windows; do cp "$work/$side/$step.out" "$work/$side/$1"; done; }

# The README's recipe: read the shop's keyboard, turn its layout into JSON,
# change key 12, back into a settings file, compare and send it; then several
# keyboards, the keys alone, what is refused, and the help texts.
both --simulate=shop-keyboard.txt read -o shop.txt
both --simulate=shop-keyboard.txt read
both show shop.txt
both show --json shop.txt
keep_output layout.json
for side in linux windows; do
    sed -E '/"key": 12,/s/"label": "[^"]*", "attribute": "[^"]*"/"label": "a", "attribute": "Shift"/' \
        "$work/$side/layout.json" >"$work/$side/edited.json"
done
both import-json edited.json -o layout.txt
both diff shop.txt layout.txt
both diff layout.txt layout.txt
both --simulate=shop-keyboard.txt verify layout.txt
both --simulate=shop-keyboard.txt apply --check --json layout.txt
both --simulate=shop-keyboard.txt apply layout.txt
both --simulate=shop-keyboard.txt apply --json layout.txt
both --simulate=shop-keyboard.txt verify layout.txt
both --simulate=shop-keyboard.txt read -o after.txt
both --simulate=a.txt --simulate=b.txt list
both --simulate=a.txt --simulate=b.txt program --each --verify layout.txt
both --simulate=a.txt --simulate=b.txt apply --each --json shop.txt
both --simulate=a.txt --simulate=b.txt --device SIM2 verify layout.txt
for side in linux windows; do cp "$linux_build/default.txt" "$work/$side/default-keys.txt"; done
both --simulate=c.txt program --keys-only default-keys.txt
both --simulate=c.txt read -o c-read.txt
both --simulate=c.txt --trace trace.txt version
both --simulate=c.txt show --keyboard --json
both show --json layout.txt
for side in linux windows; do cp "$work/$side/layout.txt" "$work/$side/收银台 Größe.txt"; done
both diff shop.txt "收银台 Größe.txt"
both --simulate=c.txt verify "收银台 Größe.txt"
both program layout.json
both show missing.txt
both verify
both frobnicate
both --help
help_step=$step
both apply --help
both --version

# The trace's first column counts milliseconds and its first line holds the
# date: those two may differ, every frame must not. It is a text file written
# in the system's line ends (CR LF on Windows, for Notepad): those are left out too.
for side in linux windows; do
    f="$work/$side/trace.txt"
    [ -f "$f" ] && sed -E -i 's/\r$//; s/^ *[0-9]+ //; s/^trace started .*/trace started/' "$f"
done
# --help ends with this copy's own folders, which differ by nature.
for side in linux windows; do sed -i '/^Files:$/,$d' "$work/$side/$help_step.out"; done

differences=0
compared=0
while IFS= read -r -d '' f; do
    compared=$((compared + 1))
    a="$work/linux/$f" b="$work/windows/$f"
    if [ ! -e "$a" ] || [ ! -e "$b" ]; then
        echo "DIFFERS: $f exists only with the $([ -e "$a" ] && echo Linux || echo Windows) build"
        differences=$((differences + 1))
    elif ! cmp -s "$a" "$b"; then
        what=$f
        case $f in [0-9]*.*) what="$f (step ${f%%.*}: $(sed -n "${f%%.*}p" "$work/steps" | cut -d' ' -f2-))" ;; esac
        echo "DIFFERS: $what"
        # cat -A shows a CR as ^M and bytes beyond ASCII one by one.
        diff -u --label "linux/$f" --label "windows/$f" <(cat -A "$a") <(cat -A "$b") | head -40
        differences=$((differences + 1))
    fi
done < <( (cd "$work/linux" && find . -type f -printf '%P\0'; cd "$work/windows" && find . -type f -printf '%P\0') |
    sort -zu)
echo "cross-check: $step command lines, $compared files compared (outputs, statuses, settings, JSON, state files):" \
    "$differences differ."
[ "$differences" -eq 0 ]
