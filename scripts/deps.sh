# Sourced by ./test and ./run: installs what the build needs when it is missing.
# help2man makes the manual pages; desktop-file-utils, appstream and
# bash-completion check the installed desktop entry, metainfo and completion;
# openbox gives the virtual display of a
# headless ./run its window titles; python3-jsonschema checks vx63ctl's JSON
# against its schema; poppler-utils renders the legend sheet's PDF in its test.
# qt6-l10n-tools (lupdate, lrelease) and qt6-tools-dev (their CMake functions)
# build the translations; qt6-translations-l10n holds Qt's own (dialog buttons).
# systemd gives systemd-analyze, which checks the plug-in unit in the install test.
# fonts-wqy-microhei draws the Chinese texts (the smallest font that has them all).
VX63_PACKAGES="cmake ninja-build g++ pkg-config qt6-base-dev qt6-l10n-tools qt6-tools-dev qt6-translations-l10n libhidapi-dev libgl-dev fonts-liberation2 fonts-wqy-microhei poppler-utils xvfb x11vnc imagemagick xauth help2man desktop-file-utils appstream bash-completion openbox python3-jsonschema systemd"
# Installed without what they recommend: ansible-core, which runs the Ansible
# module of contrib/ansible in its test, recommends the whole Ansible
# collection (250 MB) that the test does not use.
VX63_LEAN_PACKAGES="ansible-core"

# Installs the Debian packages named that are not installed yet.
vx63_install_packages() {
    local missing=()
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update -qq
    # shellcheck disable=SC2086  # the options, one word each
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq ${VX63_APT_OPTIONS:-} "${missing[@]}"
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
