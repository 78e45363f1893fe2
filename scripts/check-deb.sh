#!/usr/bin/env bash
# Builds the Debian package from a built folder (default: build) and checks it:
# its files, its control fields and lintian, which must report no error.
# .ci/run calls it where dpkg-deb is.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
. scripts/deps.sh
# dpkg-shlibdeps (dpkg-dev) computes the dependencies; lintian needs file.
vx63_install_packages dpkg-dev lintian file
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

(cd "$build" && cpack -G DEB -B "$work" >"$work/cpack.log") || { cat "$work/cpack.log" >&2; exit 1; }
deb=$(ls "$work"/vx63-utility_*.deb)
echo "built $(basename "$deb")"
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Section)" = utils ] || fail "Section: $(field Section)"
for lib in libqt6widgets6 libhidapi-hidraw0 libc6; do
    grep -qw "$lib" <<<"$(field Depends)" || fail "Depends lacks $lib: $(field Depends)"
done
dpkg-deb -I "$deb" postinst | grep -q 'udevadm control --reload-rules' || fail "postinst does not reload udev rules"
dpkg-deb -I "$deb" postrm | grep -q 'udevadm control --reload-rules' || fail "postrm does not reload udev rules"
for script in postinst postrm; do
    dpkg-deb -I "$deb" $script | grep -q 'systemctl --system daemon-reload' || fail "$script does not reload systemd"
done
files=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $6}')
grep -qw qt6-translations-l10n <<<"$(field Recommends)" || fail "Recommends: $(field Recommends)"
grep -qw fonts-wqy-microhei <<<"$(field Recommends)" || fail "Recommends no font for Chinese: $(field Recommends)"
for f in ./usr/bin/vx63-utility ./usr/bin/vx63ctl ./usr/share/vx63-utility/matrix.txt \
    ./usr/share/vx63-utility/vx63-utility_de.qm \
    ./usr/lib/udev/rules.d/70-vx63.rules ./usr/lib/udev/rules.d/71-vx63-apply.rules \
    ./usr/lib/systemd/system/vx63-apply@.service ./usr/share/applications/vx63-utility.desktop \
    ./usr/share/man/man1/vx63ctl.1.gz ./usr/share/doc/vx63-utility/copyright; do
    grep -qxF "$f" <<<"$files" || fail "the package lacks $f"
done

# Errors fail; the warnings and notes are shown.
status=0
lintian --fail-on error --display-info "$deb" || status=$?
[ "$status" -eq 0 ] || fail "lintian reports errors"

if [ "$failures" -ne 0 ]; then
    echo "$failures package checks failed" >&2
    exit 1
fi
echo "the package has its files and dependencies, and lintian reports no error"
