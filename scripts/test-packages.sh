#!/usr/bin/env bash
# Builds the packages and checks them the way a user meets them.
# Linux: the .deb and .tar.gz of the release build; lintian must report no error; the .deb is
#   unpacked and its programs, menu entry, metainfo, icons, man pages and HTML user guide are
#   checked, and the real-window tours run against the unpacked desktop program.
# Windows: the NSIS installer and .zip of the windows build; the installer runs silently under
#   Wine; its Start-menu entries, uninstall entry and "Verify with" entries of text files are
#   checked; the installed CLI converts an extract; and the silent uninstall leaves nothing of
#   the program behind but the output folder recorded for Tabrix. The registry as `reg query`
#   shows it after each step goes to build/windows/packages/registry.log.
# Usage: scripts/test-packages.sh [linux|windows]...   (both by default)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/package-checks.sh

systems=("$@")
((${#systems[@]} > 0)) || systems=(linux windows)
for system in "${systems[@]}"; do
    start=$(date +%s)
    "test_${system}_packages"
    echo "$system packages: ok ($(($(date +%s) - start)) s)"
done
