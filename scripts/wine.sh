#!/usr/bin/env bash
# Starts or stops the Wine that runs the Windows tests, in a prefix inside the build folder.
# boot creates the prefix when missing, and starts one lasting server and Wine's services, all
# before ctest starts: services started by a test would inherit ctest's pipes and keep it
# waiting.
# headless: Wine draws windows on its null display driver, so that tests that show windows need
# no screen and keep off the person's one.
# Usage: scripts/wine.sh boot|stop PREFIX [headless]
set -euo pipefail
source "$(dirname "$0")/wine-environment.sh" "$2"
case "$1" in
boot)
    mkdir -p "$(dirname "$WINEPREFIX")"
    wineserver -k 2>/dev/null || true # whatever an earlier run left behind
    wineboot -i >/dev/null 2>&1 </dev/null
    # The server that wineboot started ends a few seconds after its last program; only then
    # can the lasting one start. Wine's services then start under it, away from ctest's pipes.
    timeout 60 wineserver -w || true
    if [ "${3:-}" = headless ]; then
        wine reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f >/dev/null 2>&1 </dev/null
        timeout 60 wineserver -w || true
    fi
    wineserver -p >/dev/null 2>&1 </dev/null
    wineboot >/dev/null 2>&1 </dev/null
    ;;
stop)
    wineserver -k 2>/dev/null || true
    ;;
*)
    echo "usage: $0 boot|stop PREFIX" >&2
    exit 2
    ;;
esac
