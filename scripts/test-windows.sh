#!/usr/bin/env bash
# Builds the Windows preset (core, application layer, CLI, the desktop program and their tests,
# MinGW-w64) and runs its tests under Wine, in a prefix inside the build folder. The real-window
# tour boots a prefix of its own on an X server of its own.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/build.sh windows
prefix="$PWD/build/windows/wine-prefix"
scripts/wine.sh boot "$prefix" headless
trap 'scripts/wine.sh stop "$prefix"' EXIT
start=$(date +%s)
ctest --preset windows
echo "Windows tests under Wine: $(($(date +%s) - start)) s"
