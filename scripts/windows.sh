#!/usr/bin/env bash
# The Windows program, cross-built here with mingw-w64 and tested under Wine:
#   scripts/windows.sh            build, test under Wine, make the zip and the installer
#   scripts/windows.sh build      build only (into build-win)
#   scripts/windows.sh test       build, then run the tests under Wine
#   scripts/windows.sh package    build, then make the zip and the installer
# Everything comes from Debian's packages: the toolchain, Wine, NSIS, and the
# source packages of Qt and hidapi. Qt is built for Windows once, into a cache
# folder outside the work tree keyed by its version (VX63_WINDOWS_CACHE,
# default ~/.cache/vx63-utility); the first build takes about half an hour on
# two quiet cores, later runs reuse it.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/deps.sh

# The host's Qt: the cross build runs its moc, rcc, uic and lrelease, so the two
# must be the same version.
VX63_QT_VERSION=6.4.2
VX63_HIDAPI_VERSION=0.13.1
VX63_WINDOWS_PACKAGES="g++-mingw-w64-x86-64-posix mingw-w64-tools wine64 wine nsis unzip"
VX63_WINDOWS_CACHE=${VX63_WINDOWS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/vx63-utility}
VX63_WINDOWS_BUILD=${VX63_WINDOWS_BUILD:-build-win}
# The -2 names the feature set below: a change to it takes a new number, so a
# Qt cached by the old one is not taken for it.
VX63_QT_WIN=$VX63_WINDOWS_CACHE/qt-$VX63_QT_VERSION-mingw64-2
VX63_SRC=$VX63_WINDOWS_CACHE/src
VX63_TOOLCHAIN=$PWD/cmake/mingw-w64-x86_64.cmake

# Source packages come through a deb-src entry for the archive the machine's
# own apt sources name.
vx63_enable_sources() {
    local list=/etc/apt/sources.list.d/vx63-deb-src.sources sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    if ! grep -rqs '^Types:.*deb-src\|^deb-src' /etc/apt/sources.list /etc/apt/sources.list.d/; then
        echo "Adding a deb-src entry for Debian's archive ($list)."
        local suites
        suites=$(. /etc/os-release && echo "$VERSION_CODENAME $VERSION_CODENAME-updates")
        printf 'Types: deb-src\nURIs: http://deb.debian.org/debian\nSuites: %s\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' \
            "$suites" | $sudo tee "$list" >/dev/null
        vx63_apt_get update -qq
    fi
}

# The source package `name` unpacked under $VX63_SRC as `folder`.
vx63_source() {
    local name=$1 folder=$2
    [ -d "$VX63_SRC/$folder" ] && return 0
    vx63_enable_sources
    mkdir -p "$VX63_SRC"
    (cd "$VX63_SRC" && apt-get source --download-only -qq "$name" 2>&1 | grep -v '^W: Download is performed unsandboxed' || true)
    local orig
    orig=$(ls "$VX63_SRC"/"${name}"_*.orig.tar.* | head -n1)
    tar -C "$VX63_SRC" -xf "$orig"
    [ -d "$VX63_SRC/$folder" ] || { echo "$orig did not hold $folder" >&2; exit 1; }
}

# Qt for Windows: Core, Gui, Widgets, PrintSupport, Test and the platform,
# style and image plugins the program uses; what it does not use is left out
# (SQL, network, D-Bus, OpenGL, Vulkan, concurrent, XML, JPEG, GIF, graphics
# view) to keep the build short. HarfBuzz, a seventh of the build, shapes
# scripts that join their letters; the program's languages (Latin letters and
# Chinese) are drawn as well by Qt's own simpler shaping. Debian's source
# lacks the tablet library the Windows platform plugin includes: tablet events
# off (and Direct2D, a second copy of that plugin).
vx63_build_qt() {
    [ -f "$VX63_QT_WIN/lib/cmake/Qt6/Qt6Config.cmake" ] && return 0
    local build=$VX63_WINDOWS_CACHE/qt-$VX63_QT_VERSION-build started=$SECONDS
    local qt_src=$VX63_SRC/qtbase-everywhere-src-$VX63_QT_VERSION
    # Without Direct2D Qt leaves out its DirectWrite font engine and font
    # database, as its own font code knows; the printing engine and the
    # platform plugin still reach for them, and the plugin for OpenGL's
    # dynamic loading, which is not built without OpenGL. Each is asked for
    # only where it is built.
    sed -i 's/^#if QT_CONFIG(directwrite)$/#if QT_CONFIG(directwrite) \&\& QT_CONFIG(direct2d)/' \
        "$qt_src/src/printsupport/platform/windows/qprintengine_win.cpp"
    sed -i 's/^#if QT_CONFIG(directwrite3)$/#if QT_CONFIG(directwrite3) \&\& QT_CONFIG(direct2d)/' \
        "$qt_src/src/plugins/platforms/windows/qwindowsintegration.cpp"
    sed -i 's/^#if QT_CONFIG(dynamicgl)$/#if QT_CONFIG(dynamicgl) \&\& QT_CONFIG(opengl)/' \
        "$qt_src/src/plugins/platforms/windows/qwindowswindow.cpp"
    echo "Building Qt $VX63_QT_VERSION for Windows into $VX63_QT_WIN (once; about half an hour on two cores)."
    cmake -G Ninja -S "$qt_src" -B "$build" \
        -DCMAKE_TOOLCHAIN_FILE="$VX63_TOOLCHAIN" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$VX63_QT_WIN" -DCMAKE_FIND_ROOT_PATH="$VX63_QT_WIN" \
        -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
        -DQT_BUILD_TESTS=OFF -DQT_BUILD_EXAMPLES=OFF -DBUILD_SHARED_LIBS=ON \
        -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF -DFEATURE_opengl=OFF \
        -DFEATURE_tabletevent=OFF -DFEATURE_direct2d=OFF -DFEATURE_vulkan=OFF \
        -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF -DFEATURE_jpeg=OFF -DFEATURE_gif=OFF \
        -DFEATURE_harfbuzz=OFF -DFEATURE_graphicsview=OFF \
        -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF -DFEATURE_system_pcre2=OFF \
        -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_freetype=OFF >"$build.configure.log" 2>&1 ||
        { tail -40 "$build.configure.log" >&2; exit 1; }
    nice cmake --build "$build" --parallel "$(nproc)"
    cmake --install "$build" >/dev/null
    rm -rf "$build"
    echo "Qt for Windows built in $(( (SECONDS - started) / 60 )) minutes."
}

vx63_windows_deps() {
    vx63_install_deps
    # shellcheck disable=SC2086  # one word per package
    vx63_install_packages $VX63_WINDOWS_PACKAGES
    vx63_source hidapi "hidapi-hidapi-$VX63_HIDAPI_VERSION"
    vx63_source qt6-base "qtbase-everywhere-src-$VX63_QT_VERSION"  # also for its licence texts
    vx63_build_qt
}

vx63_windows_build() {
    local launcher=()
    command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
    if [ ! -f "$VX63_WINDOWS_BUILD/build.ninja" ]; then
        # Release: no debugging data, which a shop's machine has no use for.
        cmake -S . -B "$VX63_WINDOWS_BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release \
            -DCMAKE_TOOLCHAIN_FILE="$VX63_TOOLCHAIN" -DCMAKE_PREFIX_PATH="$VX63_QT_WIN" \
            -DCMAKE_FIND_ROOT_PATH="$VX63_QT_WIN" \
            -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
            -DVX63_HIDAPI_SOURCE="$VX63_SRC/hidapi-hidapi-$VX63_HIDAPI_VERSION" \
            -DVX63_QT_SOURCE="$VX63_SRC/qtbase-everywhere-src-$VX63_QT_VERSION" \
            -DCMAKE_CROSSCOMPILING_EMULATOR=wine "${launcher[@]}" "$@"
    fi
    cmake --build "$VX63_WINDOWS_BUILD" -j2
}

case "${1:-all}" in
build) vx63_windows_deps; vx63_windows_build ;;
test) vx63_windows_deps; vx63_windows_build; scripts/windows-test.sh "$VX63_WINDOWS_BUILD" ;;
package) vx63_windows_deps; vx63_windows_build; scripts/windows-package.sh "$VX63_WINDOWS_BUILD" ;;
all)
    vx63_windows_deps
    vx63_windows_build
    scripts/windows-test.sh "$VX63_WINDOWS_BUILD"
    scripts/windows-package.sh "$VX63_WINDOWS_BUILD"
    ;;
*) echo "usage: scripts/windows.sh [build|test|package]" >&2; exit 2 ;;
esac
