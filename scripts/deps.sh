# Sourced by ./test and ./run: installs what the build needs when it is missing.
VX63_PACKAGES="cmake ninja-build g++ pkg-config qt6-base-dev libhidapi-dev libgl-dev fonts-liberation2 xvfb x11vnc imagemagick xauth"

vx63_install_deps() {
    local missing=()
    for p in $VX63_PACKAGES; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
}

# Configures (once) and builds into the given folder; extra CMake options follow.
vx63_build() {
    local dir=$1; shift
    if [ ! -f "$dir/build.ninja" ]; then
        cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
    fi
    cmake --build "$dir" -j2
}
