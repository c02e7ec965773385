# Shared set-up of the project's scripts: Debian packages the build needs, and the build itself.
# Sourced, not run.

# Packages the build, the app and the tests need on Debian 12.
VORNALIX_PACKAGES=(
    cmake ninja-build g++ pkg-config
    qt6-base-dev qt6-base-dev-tools
    libsqlitecpp-dev libsqlite3-dev libsimdjson-dev libxml2-dev
    libyaml-cpp-dev
    fonts-material-design-icons-iconfont fonts-noto-color-emoji
    qt6-multimedia-dev gstreamer1.0-plugins-base gstreamer1.0-plugins-good
)

# Installs whichever of the given packages are missing; nothing when all are present.
ensure_packages() {
    local missing=()
    local package
    for package in "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}" >&2
    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# The build's packages, and Node.js with npm for the outside ADIF readers the tests run. Node
# may come from elsewhere than Debian's archive (its npm then is no Debian package), so only a
# missing command is installed.
ensure_build_packages() {
    ensure_packages "${VORNALIX_PACKAGES[@]}" "$@"
    # The programming tools whose own readers load the channel lists the tests write: CHIRP's CSV
    # driver (run by Debian's Python 3) and qdmr's dmrconf.
    ensure_packages chirp qdmr
    command -v node >/dev/null && command -v npm >/dev/null && return 0
    ensure_packages nodejs npm
}

# Configures (once) and builds the given preset, optionally only some targets.
build_preset() {
    local preset=$1
    shift
    local root
    root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
    cd "$root"
    if [ ! -f "build/$preset/build.ninja" ]; then
        cmake --preset "$preset"
    fi
    if [ $# -gt 0 ]; then
        cmake --build --preset "$preset" --target "$@"
    else
        cmake --build --preset "$preset"
    fi
}

# Makes the German UTF-8 locale available (once), for running the suites under a language whose
# numbers are written with a decimal comma.
ensure_german_locale() {
    locale -a 2>/dev/null | grep -qix 'de_DE.utf-\?8' && return 0
    ensure_packages locales
    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    "${sudo[@]}" localedef -i de_DE -f UTF-8 de_DE.UTF-8
}
