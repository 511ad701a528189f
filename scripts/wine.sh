#!/usr/bin/env bash
# Starts or stops the Wine that runs the Windows tests, in a prefix inside the build folder.
# boot creates the prefix when missing and keeps one server for the whole run, both before
# ctest starts: Wine's services would otherwise inherit ctest's pipes and keep it waiting.
# Usage: scripts/wine.sh boot|stop PREFIX
set -euo pipefail
export WINEPREFIX="$2" WINEDEBUG=-all LC_ALL=C.UTF-8 WINEARCH=win64 WINEDLLOVERRIDES="mscoree,mshtml="
case "$1" in
boot)
    mkdir -p "$(dirname "$WINEPREFIX")"
    wineboot -i >/dev/null 2>&1 </dev/null
    # The server that wineboot started ends a few seconds after its last program; the lasting
    # one can start only then.
    for _ in $(seq 100); do
        wineserver -p </dev/null >/dev/null 2>&1 && break
        sleep 0.2
    done
    ;;
stop)
    wineserver -k 2>/dev/null || true
    ;;
*)
    echo "usage: $0 boot|stop PREFIX" >&2
    exit 2
    ;;
esac
