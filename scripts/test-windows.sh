#!/usr/bin/env bash
# Builds the Windows preset (core, application layer, CLI, the native desktop program and their
# tests, MinGW-w64) and runs its tests under Wine, in a prefix inside the build folder. The
# windows' tests need a screen: a virtual X server with a window manager serves the whole run.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/build.sh windows
prefix="$PWD/build/windows/wine-prefix"
session="$(mktemp -d)"
pids=()
cleanup() {
    scripts/wine.sh stop "$prefix"
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    rm -rf "$session"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$session/display" 2>/dev/null &
pids+=($!)
for _ in $(seq 100); do [ -s "$session/display" ] && break; sleep 0.1; done
[ -s "$session/display" ] || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(cat "$session/display")"
openbox >/dev/null 2>&1 &
pids+=($!)

scripts/wine.sh boot "$prefix"
start=$(date +%s)
ctest --preset windows
echo "Windows tests under Wine: $(($(date +%s) - start)) s"
