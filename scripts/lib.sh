# Shared by the entry points: installs what is missing, once.
# shellcheck shell=bash

BUILD_PACKAGES=(g++ make cmake pkg-config qt6-base-dev libx11-dev fonts-arphic-uming nlohmann-json3-dev libxlsxwriter-dev)
TEST_PACKAGES=(libgtest-dev xvfb xauth unzip poppler-utils)

as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# ensure_packages NAME...: installs those that are not installed yet.
ensure_packages() {
    local missing=()
    local p
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    as_root apt-get update -qq
    as_root apt-get install -y -qq --no-install-recommends "${missing[@]}" </dev/null
}

ncpu() { nproc 2>/dev/null || echo 2; }
