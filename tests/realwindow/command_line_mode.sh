#!/usr/bin/env bash
# Starts the real desktop program on an X server with a window manager, the way another
# application hands an extract over, and answers its windows with xdotool as a user would.
# Usage: command_line_mode.sh PROGRAM FIXTURES_DIR
set -euo pipefail
export QT_QPA_PLATFORM=xcb

program="$1"
fixtures="$2"
work="$(mktemp -d)"
export XDG_CONFIG_HOME="$work/config"
pids=()

cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# A display number nobody uses; Xvfb says which one it took.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || fail "Xvfb did not start"
export DISPLAY=":$(cat "$work/display")"
openbox >/dev/null 2>&1 &
pids+=($!)
sleep 1

# The id of the first visible window whose title is exactly $1, waiting up to 20 seconds.
window_named() {
    local id
    for _ in $(seq 200); do
        id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1 || true)
        [ -n "$id" ] && { echo "$id"; return 0; }
        sleep 0.1
    done
    return 1
}

press() {
    xdotool windowactivate --sync "$1" >/dev/null 2>&1 || true
    sleep 0.3
    xdotool key --clearmodifiers "$2"
}

# Waits up to 20 seconds for a process to end and gives its exit status.
wait_for_exit() {
    for _ in $(seq 200); do
        kill -0 "$1" 2>/dev/null || { wait "$1"; return $?; }
        sleep 0.1
    done
    fail "the program did not end by itself"
}

# 1. A valid extract: the output is saved, the instructions are the last thing shown, and
#    after OK the program ends by itself.
cp "$fixtures/1098e-valid.txt" "$work/extract.txt"
"$program" "$work/extract.txt" &
pid=$!
pids+=($pid)
box=$(window_named "Data Extract Import Instructions") || fail "no import instructions"
press "$box" Return
status=0
wait_for_exit "$pid" || status=$?
[ "$status" -eq 0 ] || fail "exit status $status after a valid extract"
[ -s "$work/2016DM_extract.txt" ] || fail "no output file"
grep -q "^TextDirectory=$work/\$" "$XDG_CONFIG_HOME/TABRIX.ini" || fail "no TextDirectory value"

# 2. A missing extract: the usage box, then the main window stays open until it is closed.
"$program" "$work/missing.txt" &
pid=$!
pids+=($pid)
box=$(window_named "Tabrix Data Merge Module \\[ 2016 \\]") || fail "no missing-extract box"
press "$box" Return
sleep 1
kill -0 "$pid" 2>/dev/null || fail "the program ended after the missing-extract box"
main=$(window_named "Tabrix Data Merge Module \\[ 2016 \\]") || fail "no main window"
press "$main" alt+F4
status=0
wait_for_exit "$pid" || status=$?
[ "$status" -eq 0 ] || fail "exit status $status after closing the main window"
[ ! -e "$work/2016DM_missing.txt" ] || fail "output written for a missing extract"

echo "command-line mode under a real window manager: ok"
