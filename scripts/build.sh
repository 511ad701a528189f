#!/usr/bin/env bash
# Configures and builds one preset of CMakePresets.json in the folder it names (build/PRESET).
# CMake configures again by itself when a CMakeLists.txt or an included .cmake file changes; this
# script configures afresh only when the folder is new, the presets changed, or the extra
# configure arguments differ from the last run's (CMake's cache keeps them), so a changed -D
# always takes effect and a dropped one is dropped. Builds share a lock because the machine has
# few cores and two builds at once only slow each other down.
# Usage: scripts/build.sh [PRESET] [extra cmake configure arguments...]   (PRESET: dev by default)
#        scripts/build.sh BUILD_DIR [...]   a folder of your own, configured without a preset
set -euo pipefail
cd "$(dirname "$0")/.."

target="${1:-dev}"
shift || true

if cmake --list-presets=configure 2>/dev/null | grep -q "^ *\"$target\""; then
    build_dir="build/$target"
    configure=(cmake --preset "$target")
else
    build_dir="$target"
    configure=(cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo)
fi

exec 9>"${TMPDIR:-/tmp}/tbdatamerge-build.lock"
flock 9

cache="$build_dir/CMakeCache.txt"
arguments="$*"
if [ ! -f "$build_dir/build.ninja" ] || [ CMakePresets.json -nt "$cache" ] \
    || [ "$(sed -n 's/^TBDM_CONFIGURE_ARGUMENTS:STRING=//p' "$cache")" != "$arguments" ]; then
    "${configure[@]}" "$@" -DTBDM_CONFIGURE_ARGUMENTS:STRING="$arguments" --fresh
fi
cmake --build "$build_dir"
