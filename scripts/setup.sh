#!/usr/bin/env bash
# Installs the Debian 12 packages the build, the tests and the screenshots need; installs
# nothing when everything is in place already.
set -euo pipefail

packages=(
    cmake ninja-build g++ clang pkg-config
    qt6-base-dev qt6-qpa-plugins libqt6printsupport6
    libgtest-dev googletest
    fonts-liberation
    xvfb xauth openbox xdotool x11-apps x11-utils x11-xkb-utils imagemagick
    poppler-utils time universal-ctags strace
    g++-mingw-w64-x86-64-posix
    zlib1g-dev libz-mingw-w64-dev
    lintian desktop-file-utils appstream help2man pandoc nsis unzip
)
# Wine runs the Windows tests; its recommended extras (fonts, Mono, Gecko) are not needed.
plain_packages=(
    wine64 wine
)

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
updated=""

# Usage: install [apt-get options...] -- PACKAGE...
install() {
    local options=()
    while [ "$1" != "--" ]; do options+=("$1"); shift; done
    shift
    local missing=()
    for package in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$package")
        fi
    done
    ((${#missing[@]} > 0)) || return 0
    echo "Installing: ${missing[*]}"
    if [ -z "$updated" ]; then
        $sudo apt-get update -qq
        updated=1
    fi
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${options[@]}" "${missing[@]}"
}

install -- "${packages[@]}"
install --no-install-recommends -- "${plain_packages[@]}"
