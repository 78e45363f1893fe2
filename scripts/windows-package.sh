#!/usr/bin/env bash
# The zip and the installer of the Windows build, and the installer tried under
# Wine: installed silently, every file in place and the Start menu entry made,
# then uninstalled, leaving nothing behind. scripts/windows-package.sh BUILD
set -euo pipefail
build=$(cd "${1:?usage: scripts/windows-package.sh BUILD}" && pwd)
(cd "$build" && cpack -G "ZIP;NSIS" >cpack.log 2>&1) || { tail -30 "$build/cpack.log" >&2; exit 1; }
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
zip=$build/vx63-utility-$version-win64.zip
installer=$build/vx63-utility-$version-win64.exe
ls -l "$zip" "$installer"

# A prefix of its own, so that the check starts from a machine without the program.
export WINEPREFIX=$build/wine-install WINEDLLOVERRIDES="mscoree,mshtml=" WINEDEBUG=-all
rm -rf "$WINEPREFIX"
wineboot --init >/dev/null 2>&1
wineserver -w
drive=$WINEPREFIX/drive_c
target="$drive/Program Files/VX63 Utility"
menu="$drive/ProgramData/Microsoft/Windows/Start Menu/Programs/VX63 Utility"
fail() { echo "installer check: $*" >&2; wineserver -k 2>/dev/null || true; exit 1; }

wine "$installer" /S
wineserver -w
[ -f "$target/vx63-utility.exe" ] || fail "no vx63-utility.exe in $target"
[ -f "$target/Uninstall.exe" ] || fail "no uninstaller in $target"
[ -f "$menu/VX63 Utility.lnk" ] || fail "no Start menu entry in $menu"
# What the install holds is what the zip holds.
diff <(cd "$target" && find . -type f ! -name Uninstall.exe | sed 's|^\./||' | sort) \
     <(unzip -Z1 "$zip" | grep -v '/$' | sed 's|^[^/]*/||' | sort) ||
    fail "the installed files differ from the zip's"
# The installed tool runs from where it was put.
out=$(cd "$drive" && wine "C:\\Program Files\\VX63 Utility\\vx63ctl.exe" --version 2>&1 | tr -d '\r') ||
    fail "the installed vx63ctl did not run: $out"
grep -q "$version" <<<"$out" || fail "the installed vx63ctl says: $out"
wine reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\VX63 Utility' >/dev/null 2>&1 ||
    fail "the install is not listed among the programs to remove"

wine "$target/Uninstall.exe" /S
# The uninstaller copies itself away and runs from there: wait for it.
wineserver -w
[ ! -e "$target" ] || fail "left behind: $(cd "$target" && find . | head -20)"
[ ! -e "$menu" ] || fail "the Start menu entry is left behind"
! wine reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\VX63 Utility' >/dev/null 2>&1 ||
    fail "the program is still listed among the programs to remove"
wineserver -k 2>/dev/null || true
rm -rf "$WINEPREFIX"
echo "The installer installs and uninstalls under Wine, leaving nothing behind."
