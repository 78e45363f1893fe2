# Sourced by ./test and ./run: installs what the build needs when it is missing.
# help2man makes the manual pages; desktop-file-utils, appstream and
# bash-completion check the installed desktop entry, metainfo and completion;
# openbox manages the windows on the virtual display of a
# headless ./run; python3-jsonschema checks vx63ctl's JSON
# against its schema; poppler-utils renders the legend sheet's PDF in its test.
# qt6-l10n-tools (lupdate, lrelease) and qt6-tools-dev (their CMake functions)
# build the translations; qt6-translations-l10n holds Qt's own (dialog buttons).
# systemd gives systemd-analyze, which checks the plug-in unit in the install test.
# fonts-wqy-microhei draws the Chinese texts (the smallest font that has them all).
# procps (ps, pgrep): ./run finds what it started, to stop it, and its test checks that.
VX63_PACKAGES="cmake ninja-build g++ pkg-config qt6-base-dev qt6-l10n-tools qt6-tools-dev qt6-translations-l10n libhidapi-dev libgl-dev fonts-liberation2 fonts-wqy-microhei poppler-utils xvfb x11vnc imagemagick xauth help2man desktop-file-utils appstream bash-completion openbox python3-jsonschema systemd procps"
# Installed without what they recommend: ansible-core, which runs the Ansible
# module of contrib/ansible in its test, recommends the whole Ansible
# collection (250 MB) that the test does not use.
VX63_LEAN_PACKAGES="ansible-core"

# How long apt-get waits for another apt-get or dpkg to let go of the package
# database (a fresh machine runs its automatic updates at boot) before giving up.
VX63_APT_LOCK_WAIT=${VX63_APT_LOCK_WAIT:-600}

# apt-get with the given arguments, as root. While another apt-get or dpkg holds
# the package database, it waits, saying so, for at most VX63_APT_LOCK_WAIT
# seconds: apt-get's own lock timeout, a slice at a time so the wait is told
# (apt-get update, whose list lock that timeout does not cover, is tried again).
vx63_apt_get() {
    local sudo="" err status said="" holder deadline=$((SECONDS + VX63_APT_LOCK_WAIT))
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    err=$(mktemp)
    while :; do
        status=0
        DEBIAN_FRONTEND=noninteractive $sudo apt-get -o DPkg::Lock::Timeout=10 "$@" 2>"$err" || status=$?
        [ "$status" -ne 0 ] && grep -q 'Could not get lock' "$err" && [ "$SECONDS" -lt "$deadline" ] || break
        if [ -z "$said" ]; then
            holder=$(sed -n 's/.*held by \(process [0-9]* ([^)]*)\).*/\1/p;T;q' "$err")
            echo "The package database is in use by ${holder:-another apt-get or dpkg}:" \
                "waiting up to $VX63_APT_LOCK_WAIT s for it to finish."
            said=yes
        fi
        sleep 2
    done
    cat "$err" >&2
    if [ "$status" -ne 0 ] && grep -q 'Could not get lock' "$err"; then
        echo "Gave up after waiting $VX63_APT_LOCK_WAIT s: another apt-get or dpkg still holds the package" \
            "database. Let it finish, then run this again." >&2
    fi
    rm -f "$err"
    return "$status"
}

# Installs the Debian packages named that are not installed yet.
vx63_install_packages() {
    local missing=() installed
    # One query for all: a machine's first ./run or ./test asks it again and again.
    installed=$(dpkg-query -W -f='${Package} ${Status}\n' "$@" 2>/dev/null | sed -n 's/ install ok installed$//p') || true
    for p in "$@"; do
        [[ $'\n'$installed$'\n' == *$'\n'$p$'\n'* ]] || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    vx63_apt_get update -qq
    # shellcheck disable=SC2086  # the options, one word each
    vx63_apt_get install -y -qq ${VX63_APT_OPTIONS:-} "${missing[@]}"
}

vx63_install_deps() {
    # shellcheck disable=SC2086  # one word per package
    vx63_install_packages $VX63_PACKAGES
    # shellcheck disable=SC2086
    VX63_APT_OPTIONS=--no-install-recommends vx63_install_packages $VX63_LEAN_PACKAGES
}

# The fuzz build (scripts/fuzz.sh): clang and its libFuzzer runtime.
vx63_install_fuzz_deps() {
    vx63_install_packages clang libclang-rt-dev
}

# Configures (once) and builds into the given folder; extra CMake options follow.
vx63_build() {
    local dir=$1; shift
    if [ ! -f "$dir/build.ninja" ]; then
        cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
    fi
    cmake --build "$dir" -j2
}
