#!/usr/bin/env bash
# Runs a Windows program under Wine in the given prefix, as the tests need it: no debug noise,
# the ANSI code page 1252, no Mono or Gecko prompts. The prefix must exist already
# (scripts/wine.sh boot), since booting it here would hang whoever waits on our output.
# Usage: cmake/wine-run.sh PREFIX PROGRAM.exe [ARGUMENTS...]
set -euo pipefail
export WINEPREFIX="$1"
shift
export WINEDEBUG=-all LC_ALL=C.UTF-8 WINEARCH=win64 WINEDLLOVERRIDES="mscoree,mshtml="
if [ ! -d "$WINEPREFIX/drive_c/windows" ]; then
    echo "no Wine prefix at $WINEPREFIX: run scripts/wine.sh boot $WINEPREFIX first" >&2
    exit 1
fi
exec wine "$@"
