#!/usr/bin/env bash
# Installs the build into a scratch folder (DESTDIR, prefix /usr), checks that
# exactly the expected files are there, and runs the installed programs to show
# that they find their data files from there; then every vx63ctl command and the
# desktop program's start, from that tree and from an install under a prefix.
#   check_install.sh BUILD_FOLDER SOURCE_FOLDER
set -euo pipefail
build=$1 source=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

DESTDIR="$work/root" cmake --install "$build" --prefix /usr >"$work/install.log"
usr="$work/root/usr"

expected="bin/vx63-utility
bin/vx63ctl
lib/systemd/system/vx63-apply@.service
lib/udev/rules.d/70-vx63.rules
lib/udev/rules.d/71-vx63-apply.rules
libexec/vx63-utility/vx63ctl-sheet
share/applications/vx63-utility.desktop
share/bash-completion/completions/vx63ctl
share/doc/vx63-utility/changelog.gz
share/doc/vx63-utility/copyright
share/icons/hicolor/scalable/apps/vx63-utility.svg
share/man/man1/vx63-utility.1.gz
share/man/man1/vx63ctl.1.gz
share/metainfo/org.vx63.utility.metainfo.xml
share/vx63-utility/attr.txt
share/vx63-utility/attrkey.txt
share/vx63-utility/default.txt
share/vx63-utility/makecode.txt
share/vx63-utility/makecodekey.txt
share/vx63-utility/matrix.txt
share/vx63-utility/vx63-settings-1.schema.json
share/vx63-utility/vx63-utility_de.qm
share/vx63-utility/vx63-utility_es.qm
share/vx63-utility/vx63-utility_fr.qm
share/vx63-utility/vx63-utility_zh_CN.qm"
installed=$(cd "$usr" && find . ! -type d | sed 's|^\./||' | LC_ALL=C sort)
if [ "$installed" != "$expected" ]; then
    fail "the installed files differ from the expected ones (< expected, > installed):"
    diff <(echo "$expected") <(echo "$installed") >&2 || true
fi
[ "$(find "$work/root" -mindepth 1 -maxdepth 1)" = "$usr" ] || fail "files outside /usr: $(ls "$work/root")"
for p in vx63-utility vx63ctl; do
    [ -x "$usr/bin/$p" ] || fail "$p is not executable"
done
# Only the helper that paints the legend sheet needs the GUI libraries.
readelf -d "$usr/bin/vx63ctl" | grep -q 'NEEDED.*libQt6Gui' && fail "vx63ctl links QtGui"
readelf -d "$usr/libexec/vx63-utility/vx63ctl-sheet" | grep -q 'NEEDED.*libQt6Gui' || fail "vx63ctl-sheet lacks QtGui"
for f in "$source"/data/*; do
    cmp -s "$f" "$usr/share/vx63-utility/$(basename "$f")" || fail "$(basename "$f") differs from data/"
done
cmp -s "$source/packaging/70-vx63.rules" "$usr/lib/udev/rules.d/70-vx63.rules" || fail "the udev rule differs"
cmp -s "$source/packaging/71-vx63-apply.rules" "$usr/lib/udev/rules.d/71-vx63-apply.rules" ||
    fail "the plug-in udev rule differs"

# The plug-in unit runs the vx63ctl installed with it, on the file its
# condition waits for, and systemd finds no fault in it. systemd-analyze looks
# for the commands on this machine, so it checks a copy naming the one here.
unit="$usr/lib/systemd/system/vx63-apply@.service"
settings=/etc/vx63-utility/keyboard.txt
for key in ExecCondition ExecStart; do
    grep -q "^$key=/usr/bin/vx63ctl .*--device /dev/%I" "$unit" || fail "the unit's $key: $(grep "^$key=" "$unit")"
done
grep -qx "ConditionPathExists=$settings" "$unit" && grep -q "^ExecStart=.* $settings$" "$unit" ||
    fail "the unit does not apply the file its condition waits for"
mkdir "$work/unit"
sed "s|=/usr/bin/vx63ctl |=$usr/bin/vx63ctl |" "$unit" >"$work/unit/vx63-apply@.service"
status=0
verified=$(systemd-analyze verify --man=no "$work/unit/vx63-apply@.service:vx63-apply@hidraw0.service" 2>&1) ||
    status=$?
[ "$status" -eq 0 ] && [ -z "$verified" ] || fail "systemd-analyze verify: status $status: $verified"

desktop-file-validate "$usr/share/applications/vx63-utility.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net "$usr/share/metainfo/org.vx63.utility.metainfo.xml" >"$work/appstream.log" 2>&1 ||
    { cat "$work/appstream.log" >&2; fail "appstreamcli validate"; }
grep -q '^Exec=vx63-utility$' "$usr/share/applications/vx63-utility.desktop" || fail "the desktop entry's Exec"
grep -q '^Icon=vx63-utility$' "$usr/share/applications/vx63-utility.desktop" || fail "the desktop entry's Icon"

# The manual pages: both made, with their own FILES section, not this build's folders.
for p in vx63-utility vx63ctl; do
    page=$(gzip -dc "$usr/share/man/man1/$p.1.gz")
    grep -q '^\.SH SYNOPSIS' <<<"$page" || fail "$p.1 has no SYNOPSIS"
    grep -q '^\.SH FILES' <<<"$page" || fail "$p.1 has no FILES"
    grep -qF "$build" <<<"$page" && fail "$p.1 names the build folder"
done

# One version everywhere: both programs, the manual pages, the metainfo, the package's changelog.
version=$(sed -n 's/^project(vx63 VERSION \([0-9.]*\).*/\1/p' "$source/CMakeLists.txt")
for p in vx63-utility vx63ctl; do
    said=$(env -u DISPLAY -u WAYLAND_DISPLAY "$usr/bin/$p" --version) || fail "$p --version failed"
    [ "$said" = "$p $version (settings files and keyboard frames of VX63 Utility 1.26)" ] ||
        fail "$p --version says \"$said\""
    gzip -dc "$usr/share/man/man1/$p.1.gz" | grep -q "^\.TH .*\"$p $version\"" || fail "$p.1 is not of version $version"
done
# Each page: its whole synopsis, every installed file it tells of, the other page to see.
page=$(gzip -dc "$usr/share/man/man1/vx63-utility.1.gz")
grep -A3 '^\.SH SYNOPSIS' <<<"$page" | grep -qF -- '--trace' || fail "vx63-utility.1's synopsis lacks --trace"
for p in vx63-utility vx63ctl; do
    page=$(gzip -dc "$usr/share/man/man1/$p.1.gz")
    for f in 70-vx63.rules 71-vx63-apply.rules vx63-apply@.service; do
        sed -n '/^\.SH FILES/,/^\.SH/p' <<<"$page" | grep -qF "$f" || fail "$p.1's FILES lacks $f"
    done
    also=$(sed -n '/^\.SH "SEE ALSO"/,$p' <<<"$page")
    grep -q "^\.BR $p " <<<"$also" && fail "$p.1 sees also itself"
    grep -q '^\.BR vx63' <<<"$also" || fail "$p.1 sees also nothing: $also"
done
page=$(gzip -dc "$usr/share/man/man1/vx63ctl.1.gz")
grep -q '^\.SS legends' <<<"$page" && grep -qF -- '--keys-only' <<<"$page" ||
    fail "vx63ctl.1 lacks the commands' own options"
grep -q 'FILE program the keyboard' <<<"$page" && fail "vx63ctl.1 runs a command into its description"
grep -qF "<release version=\"$version\"" "$usr/share/metainfo/org.vx63.utility.metainfo.xml" ||
    fail "the metainfo names no release $version"
gzip -dc "$usr/share/doc/vx63-utility/changelog.gz" | head -1 | grep -qF "vx63-utility ($version)" ||
    fail "the changelog's latest entry is not $version"

# The installed programs, with a home of their own.
export HOME="$work/home" XDG_DATA_HOME="$work/home/data" XDG_RUNTIME_DIR="$work/run"
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
status=0
"$usr/bin/vx63ctl" --simulate read >"$work/read.txt" 2>"$work/read.err" || status=$?
if [ "$status" -ne 0 ]; then
    fail "installed vx63ctl --simulate read: exit status $status: $(cat "$work/read.err")"
else
    lines=$(tr -cd '\n' <"$work/read.txt" | wc -c)
    crlf=$(grep -c $'\r$' "$work/read.txt" || true)
    [ "$lines" -eq 404 ] && [ "$crlf" -eq 404 ] || fail "vx63ctl read gave $lines lines ($crlf with CR LF), not 404"
fi

# The plug-in unit's own two commands, a simulated keyboard in place of
# /dev/%I: the condition lets the keyboard through and skips another node;
# the keyboard, its key 1 made F2, is brought to the store's file, then left alone.
unit_command() {  # KEY NODE: the unit's command line for KEY, in words, the keyboard simulated
    local line
    line=$(sed -n "s/^$1=//p" "$unit")
    line=${line//\/dev\/%I/$2}
    line=${line//$settings/$work/store.txt}
    read -ra words <<<"$line"
    words=("$usr/bin/vx63ctl" "--simulate=$work/lane.txt" "${words[@]:1}")
}
cp "$work/read.txt" "$work/store.txt"
sed -e '3s/2/3/' -e '6s/F1/F2/' "$work/store.txt" >"$work/lane.txt"
unit_command ExecCondition "$work/lane.txt"
"${words[@]}" >/dev/null 2>"$work/unit.err" || fail "the unit's condition on the keyboard: $(cat "$work/unit.err")"
unit_command ExecCondition "$work/another-node"
status=0
"${words[@]}" >/dev/null 2>&1 || status=$?
[ "$status" -ge 1 ] && [ "$status" -le 254 ] || fail "the unit's condition on another node: status $status"
unit_command ExecStart "$work/lane.txt"
status=0
out=$("${words[@]}" 2>"$work/unit.err") || status=$?
[ "$status" -eq 0 ] && grep -qxF 'key 1: keyboard "F2", file "F1"' <<<"$out" ||
    fail "the unit's apply: status $status: $out $(cat "$work/unit.err")"
status=0
out=$("${words[@]}" 2>"$work/unit.err") || status=$?
[ "$status" -eq 0 ] && ! grep -q '^key ' <<<"$out" ||
    fail "the unit's apply, again: status $status: $out $(cat "$work/unit.err")"
"$usr/bin/vx63ctl" --simulate="$work/lane.txt" --quiet verify "$work/store.txt" >/dev/null 2>&1 ||
    fail "the unit's apply left the keyboard unlike the store's file"

help=$("$usr/bin/vx63ctl" --help)
grep -qF "looked for in $usr/bin, then $usr/share/vx63-utility" <<<"$help" || fail "vx63ctl --help: data folders"
grep -qF "$XDG_DATA_HOME/vx63-utility/Mirel" <<<"$help" || fail "vx63ctl --help: the default settings file"
help=$(env -u DISPLAY -u WAYLAND_DISPLAY "$usr/bin/vx63-utility" --help) || fail "vx63-utility --help without a display"
grep -qF "$XDG_DATA_HOME/vx63-utility/Mirel" <<<"$help" || fail "vx63-utility --help: the default settings file"

# The desktop program's whole start, the read-back question answered both ways.
for answer in yes no; do
    status=0
    out=$(VX63_STARTUP_CHECK=$answer QT_QPA_PLATFORM=offscreen "$usr/bin/vx63-utility" --simulate 2>"$work/app.err") ||
        status=$?
    [ "$status" -eq 0 ] && grep -q 'the main window is up; key 1 shows "F1"' <<<"$out" ||
        fail "installed vx63-utility, read-back answered $answer: status $status, $out $(cat "$work/app.err")"
done
[ ! -e "$usr/bin/Mirel" ] && [ -z "$(ls -A "$usr/bin" | grep -v '^vx63')" ] || fail "something was written into bin/"

# The installed desktop program finds its translations where its data files
# are: without a key table it cannot start, and says so in German (on standard
# error, as the unattended start does); vx63ctl stays English.
mv "$usr/share/vx63-utility/attr.txt" "$work/attr.txt"
status=0
LANGUAGE=de VX63_STARTUP_CHECK=yes QT_QPA_PLATFORM=offscreen "$usr/bin/vx63-utility" --simulate >/dev/null \
    2>"$work/german.err" || status=$?
grep -qE "Das Programm kann nicht starten|Die Tastentabellen konnten nicht geladen werden" "$work/german.err" ||
    fail "installed vx63-utility in German: status $status, $(cat "$work/german.err")"
status=0
LANGUAGE=de "$usr/bin/vx63ctl" --simulate read >/dev/null 2>"$work/ctl.err" || status=$?
grep -q "attr.txt: not found" "$work/ctl.err" || fail "vx63ctl under LANGUAGE=de: $(cat "$work/ctl.err")"
mv "$work/attr.txt" "$usr/share/vx63-utility/attr.txt"

# Without its data files, both programs say where they looked.
mv "$usr/share/vx63-utility" "$usr/share/elsewhere"
status=0
"$usr/bin/vx63ctl" --simulate read >/dev/null 2>"$work/missing.err" || status=$?
[ "$status" -eq 10 ] || fail "vx63ctl without data files: exit status $status, not 10"
grep -qF "$usr/bin/attr.txt, $usr/share/vx63-utility/attr.txt" "$work/missing.err" ||
    fail "vx63ctl's missing-file message does not name both places: $(cat "$work/missing.err")"
status=0
VX63_STARTUP_CHECK=yes QT_QPA_PLATFORM=offscreen "$usr/bin/vx63-utility" --simulate >/dev/null 2>"$work/missing.err" ||
    status=$?
[ "$status" -eq 1 ] && grep -qF "$usr/share/vx63-utility/attr.txt" "$work/missing.err" ||
    fail "vx63-utility without data files: status $status, $(cat "$work/missing.err")"

# The completion, as bash runs it on a command line: what it offers there.
complete_line() {
    bash -c '. /usr/share/bash-completion/bash_completion && . "$1" || exit 1
        COMP_LINE=$2 COMP_POINT=${#2}
        read -ra COMP_WORDS <<<"$COMP_LINE"
        [[ $COMP_LINE == *" " ]] && COMP_WORDS+=("")
        COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
        _vx63ctl
        echo "${COMPREPLY[*]}"' _ "$usr/share/bash-completion/completions/vx63ctl" "$1"
}
export PATH="$usr/bin:$PATH"
for c in list version read program help; do
    grep -qw -- "$c" <<<"$(complete_line "vx63ctl ")" || fail "bash completion does not offer $c: $(complete_line "vx63ctl ")"
done
[ "$(complete_line "vx63ctl --simulate re")" = read ] || fail "vx63ctl --simulate re: $(complete_line "vx63ctl --simulate re")"
[ "$(complete_line "vx63ctl read --o")" = --output= ] || fail "vx63ctl read --o: $(complete_line "vx63ctl read --o")"
[ "$(complete_line "vx63ctl help pro")" = program ] || fail "vx63ctl help pro: $(complete_line "vx63ctl help pro")"

# Every vx63ctl command and the desktop program's start, run from an installed
# tree on a simulated keyboard: under DESTDIR, and installed under a prefix.
every_command() {  # PREFIX: the installed tree's prefix
    local bin=$1/bin where="under $1" keyboard="$work/every/keyboard.txt" f="$work/every/settings.txt" status
    rm -rf "$work/every" && mkdir "$work/every"
    ctl() {  # EXPECTED_STATUS ARGS...: vx63ctl on the simulated keyboard; its output in $work/every/out
        local expected=$1 status=0
        shift
        "$bin/vx63ctl" --simulate="$keyboard" "$@" >"$work/every/out" 2>"$work/every/err" </dev/null || status=$?
        [ "$status" -eq "$expected" ] || fail "$where: vx63ctl $*: exit status $status: $(cat "$work/every/err")"
    }
    ctl 0 list
    grep -qF "$keyboard" "$work/every/out" || fail "$where: list names no simulated keyboard: $(cat "$work/every/out")"
    ctl 0 version
    ctl 0 read -o "$f"
    [ "$(tr -cd '\n' <"$f" | wc -c)" -eq 404 ] || fail "$where: read wrote no settings file"
    sed -i -e '3s/2/3/' -e '6s/F1/F2/' "$f"  # key 1 made F2
    ctl 0 program "$f"
    ctl 0 verify "$f"
    ctl 0 apply "$f"
    grep -q 'already holds' "$work/every/out" || fail "$where: apply after program: $(cat "$work/every/out")"
    ctl 0 show "$f"
    grep -q 'F2' "$work/every/out" || fail "$where: show does not show key 1: $(cat "$work/every/out")"
    ctl 0 show --json "$f"
    mv "$work/every/out" "$work/every/layout.json"
    ctl 0 import-json "$work/every/layout.json" -o "$work/every/again.txt"
    cmp -s "$f" "$work/every/again.txt" || fail "$where: import-json does not give back the settings file"
    ctl 0 diff "$f" "$work/every/again.txt"
    ctl 0 legends "$f" -o "$work/every/sheet.pdf"
    [ "$(head -c 5 "$work/every/sheet.pdf" 2>/dev/null)" = "%PDF-" ] || fail "$where: legends made no PDF"
    status=0
    out=$(VX63_STARTUP_CHECK=yes QT_QPA_PLATFORM=offscreen "$bin/vx63-utility" --simulate="$keyboard" 2>"$work/app.err") ||
        status=$?
    [ "$status" -eq 0 ] && grep -q 'the main window is up; key 1 shows "F2"' <<<"$out" ||
        fail "$where: vx63-utility: status $status, $out $(cat "$work/app.err")"
}
mv "$usr/share/elsewhere" "$usr/share/vx63-utility"
every_command "$usr"
cmake --install "$build" --prefix "$work/prefix" >"$work/prefix-install.log"
every_command "$work/prefix"

if [ "$failures" -ne 0 ]; then
    echo "$failures install checks failed" >&2
    exit 1
fi
echo "the install into DESTDIR holds every file, and the installed programs run every command from it and from a prefix"
