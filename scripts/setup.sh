#!/usr/bin/env bash
# Installs the Debian 12 packages the build, the tests and the screenshots need; installs
# nothing when everything is in place already.
set -euo pipefail

packages=(
    cmake ninja-build g++ clang pkg-config
    qt6-base-dev qt6-qpa-plugins libqt6printsupport6
    libgtest-dev googletest
    fonts-liberation
    xvfb xauth openbox xdotool x11-apps imagemagick
    poppler-utils time
    g++-mingw-w64-x86-64-posix
)

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done

if ((${#missing[@]} > 0)); then
    echo "Installing: ${missing[*]}"
    sudo=""
    if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
fi
