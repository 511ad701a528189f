#!/usr/bin/env bash
# Starts the real desktop program on an X server with a window manager, the way another
# application hands an extract over, and answers its windows with xdotool as a user would.
# Usage: command_line_mode.sh PROGRAM FIXTURES_DIR
set -euo pipefail
program="$(realpath "$1")"
fixtures="$(realpath "$2")"
work="$(mktemp -d)"
export XDG_CONFIG_HOME="$work/config"
source "$(dirname "$0")/session.sh"

# 1. A valid extract: the output is saved, the instructions are the last thing shown, and
#    after OK the program ends by itself.
cp "$fixtures/1098e-valid.txt" "$work/extract.txt"
"$program" "$work/extract.txt" &
pid=$!
pids+=($pid)
box=$(window_named "Data Extract Import Instructions") || fail "no import instructions"
shot instructions
press "$box" Return
expect_clean_exit "$pid" "after a valid extract"
[ -s "$work/2016DM_extract.txt" ] || fail "no output file"
grep -q "^TextDirectory=$work/\$" "$XDG_CONFIG_HOME/TABRIX.ini" || fail "no TextDirectory value"

# 2. A missing extract: the usage box, then the main window stays open until it is closed.
"$program" "$work/missing.txt" &
pid=$!
pids+=($pid)
box=$(window_named "Tabrix Data Merge Module \\[ 2016 \\]") || fail "no missing-extract box"
shot missing-extract
press "$box" Return
sleep 1
kill -0 "$pid" 2>/dev/null || fail "the program ended after the missing-extract box"
main=$(window_named "Tabrix Data Merge Module \\[ 2016 \\]") || fail "no main window"
press "$main" alt+F4
expect_clean_exit "$pid" "after closing the main window"
[ ! -e "$work/2016DM_missing.txt" ] || fail "output written for a missing extract"

echo "command-line mode under a real window manager: ok"
