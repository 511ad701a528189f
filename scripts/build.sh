#!/usr/bin/env bash
# Configures and builds one preset of CMakePresets.json in the folder it names (build/PRESET).
# A configuration whose preset or arguments changed since the last run is made afresh, so a
# changed -D always takes effect; an unchanged one only builds. Builds share a lock because
# the machine has few cores and two builds at once only slow each other down.
# Usage: scripts/build.sh [PRESET] [extra cmake configure arguments...]   (PRESET: dev by default)
#        scripts/build.sh BUILD_DIR [...]   a folder of your own, configured without a preset
set -euo pipefail
cd "$(dirname "$0")/.."

target="${1:-dev}"
shift || true

presets=$(cmake --list-presets=configure 2>/dev/null | sed -n 's/^ *"\([^"]*\)".*/\1/p')
if grep -qx -- "$target" <<<"$presets"; then
    build_dir="build/$target"
    configure=(cmake --preset "$target" "$@")
else
    build_dir="$target"
    configure=(cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@")
fi

exec 9>"${TMPDIR:-/tmp}/tbdatamerge-build.lock"
flock 9

stamp="$build_dir/.configured-with"
wanted="$(printf '%q ' "${configure[@]}")$(sha1sum CMakePresets.json cmake/*.cmake | sha1sum)"
if [ ! -f "$build_dir/build.ninja" ] || [ "$(cat "$stamp" 2>/dev/null)" != "$wanted" ]; then
    "${configure[@]}" --fresh
    printf '%s' "$wanted" >"$stamp"
fi
cmake --build "$build_dir"
