#!/usr/bin/env bash
# Configures (once) and builds one build folder. Builds share a lock because the machine
# has few cores and two builds at once only slow each other down.
# Usage: scripts/build.sh [BUILD_DIR] [extra cmake configure arguments...]
set -euo pipefail
cd "$(dirname "$0")/.."

build_dir="${1:-build}"
shift || true

exec 9>"${TMPDIR:-/tmp}/tbdatamerge-build.lock"
flock 9

if [ ! -f "$build_dir/build.ninja" ]; then
    cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
fi
cmake --build "$build_dir"
