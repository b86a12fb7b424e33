# Shared by the scripts: the Debian packages the project needs and their installation.
# shellcheck shell=bash

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# Build and run.
BUILD_PACKAGES=(
    cmake ninja-build g++ pkg-config
    qtbase5-dev qttools5-dev qttools5-dev-tools
    libfreetype-dev libharfbuzz-dev libzint-dev libbenchmark-dev
    fonts-dejavu-core
)
# Tests: the sanitizer build uses clang (libFuzzer), GUI screenshots use Xvfb.
TEST_PACKAGES=(clang libclang-rt-14-dev xvfb xauth)
# Packages named by subsystems (fonts the font set is made from, …) go into
# scripts/packages.d/*.txt, one package per line.

extra_packages() {
    local list
    for list in "$ROOT"/scripts/packages.d/*.txt; do
        [ -f "$list" ] || continue
        grep -vE '^\s*(#|$)' "$list"
    done
}

# Installs what is missing; runs apt-get update only when something is.
ensure_packages() {
    local missing=() pkg
    for pkg in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$pkg")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
}

jobs() {
    nproc 2>/dev/null || echo 2
}
