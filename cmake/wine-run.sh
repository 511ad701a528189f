#!/usr/bin/env bash
# Runs a Windows program under Wine in the given prefix, as the tests need it: no debug noise,
# the ANSI code page 1252, no Mono or Gecko prompts. The prefix must exist already
# (scripts/wine.sh boot), since booting it here would hang whoever waits on our output.
# Usage: cmake/wine-run.sh PREFIX PROGRAM.exe [ARGUMENTS...]
set -euo pipefail
source "$(dirname "$0")/../scripts/wine-environment.sh" "$1"
shift
if [ ! -d "$WINEPREFIX/drive_c/windows" ]; then
    echo "no Wine prefix at $WINEPREFIX: run scripts/wine.sh boot $WINEPREFIX first" >&2
    exit 1
fi
# A test program now and then ends under Wine with a failure and no output at all while the
# prefix is busy starting other programs: Wine never started it, since every test program says
# "Running main()" before anything else. A program that never started changed nothing, so it is
# started again; a failure that says something is passed on at once.
if [[ " $* " == *" --gtest_list_tests"* || " $* " == *" --gtest_filter="* ]]; then
    for attempt in 1 2 3; do
        status=0
        output=$(wine "$@") || status=$?
        if [ "$status" -eq 0 ] || [ -n "$output" ] || [ "$attempt" -eq 3 ]; then
            [ -z "$output" ] || printf '%s\n' "$output"
            exit "$status"
        fi
        sleep 1
    done
fi
exec wine "$@"
