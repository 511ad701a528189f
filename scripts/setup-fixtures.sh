#!/usr/bin/env bash
# Installs the Debian 12 packages that remake the spreadsheet export fixtures under
# tests/fixtures/spreadsheets (LibreOffice Calc without its GUI, and Gnumeric for ssconvert);
# installs nothing when everything is in place already. Not run by ./test or setup.sh: the
# fixtures are committed, and only remaking them needs these programs.
set -euo pipefail

# libreoffice-calc-nogui pulls libreoffice-core-nogui, which is enough for
# `soffice --headless --convert-to`. python3-uno lets a script save a password-protected
# .xlsx, which --convert-to cannot. Recommends are skipped to keep the install small.
plain_packages=(
    libreoffice-calc-nogui
    gnumeric
    python3-uno
    locales
    python3-openpyxl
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

install --no-install-recommends -- "${plain_packages[@]}"

# The German-locale export runs ssconvert under de_DE.UTF-8 to get decimal commas.
if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
    echo "Generating the de_DE.UTF-8 locale"
    if ! grep -q '^de_DE.UTF-8 UTF-8' /etc/locale.gen 2>/dev/null; then
        echo 'de_DE.UTF-8 UTF-8' | $sudo tee -a /etc/locale.gen >/dev/null
    fi
    $sudo locale-gen >/dev/null
fi
