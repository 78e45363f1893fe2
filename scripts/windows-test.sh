#!/usr/bin/env bash
# Runs the Windows build's tests under Wine: scripts/windows-test.sh BUILD [ctest options].
# Tests only a Linux system can run carry the label linux-only and are left out.
set -euo pipefail
build=${1:?usage: scripts/windows-test.sh BUILD [ctest options]}
shift
# A Wine prefix of the build's own, made on the first run (about 10 s); no
# Mono or Gecko installer is asked for, and Wine's own messages stay quiet.
export WINEPREFIX=${WINEPREFIX:-$(cd "$build" && pwd)/wine}
export WINEDLLOVERRIDES="mscoree,mshtml=" WINEDEBUG=${WINEDEBUG:--all}
if [ ! -f "$WINEPREFIX/system.reg" ]; then
    wineboot --init >/dev/null 2>&1 || wine wineboot --init >/dev/null 2>&1
    wineserver -w
fi
# Wine hands Windows programs none of the QT_* variables of the Linux side, so
# the offscreen platform the tests run on is named in the prefix's own
# environment, with a folder of fonts for it: it reads font files from one
# folder, as on Linux without fontconfig. The folder holds the fonts that
# scripts/deps.sh installs: Liberation Sans and Serif, which stand in for the
# Windows faces the windows name, and WenQuanYi for Chinese. Liberation Sans
# comes first, so it is also the face for a family not there; no fixed-width
# face, which would come first.
fonts=$WINEPREFIX/test-fonts
rm -rf "$fonts" && mkdir -p "$fonts"
ln -sf /usr/share/fonts/truetype/liberation2/LiberationSans-*.ttf /usr/share/fonts/truetype/liberation2/LiberationSerif-*.ttf /usr/share/fonts/truetype/wqy/wqy-microhei.ttc "$fonts/"
wine reg add 'HKCU\Environment' /v QT_QPA_PLATFORM /d offscreen /f >/dev/null 2>&1
wine reg add 'HKCU\Environment' /v QT_QPA_FONTDIR /d "Z:${fonts//\//\\}" /f >/dev/null 2>&1
# Qt Test writes to the debugger, not to stdout, when the program has no
# console; CTest's pipe is none, so the test logs would be lost.
wine reg add 'HKCU\Environment' /v QT_FORCE_STDERR_LOGGING /d 1 /f >/dev/null 2>&1
wineserver -w
left_out=$(ctest --test-dir "$build" -N -L linux-only | sed -n 's/^Total Tests: //p')
echo "Left out under Wine: ${left_out:-0} tests labelled linux-only (udev, the Debian package and its install," \
    "systemd, Ansible, root and other users, ./run, apt-get)."
# A full disk for the write tests: a small tmpfs, named to Wine through Z:
# (Wine's drive for /). Only root may mount; elsewhere those tests skip.
full=""
if [ "$(id -u)" -eq 0 ] && [ -z "${VX63_FULL_FOLDER:-}" ] && full=$(mktemp -d) &&
    mount -t tmpfs -o size=64k,mode=1777 tmpfs "$full" 2>/dev/null; then
    export VX63_FULL_FOLDER="Z:${full//\//\\}"
    trap 'umount "$full" && rmdir "$full"' EXIT
else
    [ -n "$full" ] && rmdir "$full"
    full=""
fi
status=0
QT_QPA_PLATFORM=offscreen ctest --test-dir "$build" -LE linux-only --output-on-failure -j2 "$@" || status=$?
wineserver -k 2>/dev/null || true
exit "$status"
