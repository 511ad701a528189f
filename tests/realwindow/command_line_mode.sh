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

# 2. A missing extract, then one with a bad value: the error box, then the main window stays
#    open until it is closed, and the program tells its caller it failed.
cp "$fixtures/1098e-bad-amount.txt" "$work/bad.txt"
# The usage box of a missing extract bears the main window's caption, the error box the
# program's name.
for extract in missing bad; do
    caption="Tabrix Data Merge Module \\[ 2016 \\]"
    [ "$extract" = bad ] && caption="Tabrix Data Merge Module *"
    "$program" "$work/$extract.txt" &
    pid=$!
    pids+=($pid)
    box=$(window_named "$caption") || fail "no error box for $extract.txt"
    shot "$extract-extract"
    press "$box" Return
    sleep 1
    kill -0 "$pid" 2>/dev/null || fail "the program ended after the error box of $extract.txt"
    main=$(window_named "Tabrix Data Merge Module \\[ 2016 \\]") || fail "no main window"
    press "$main" alt+F4
    expect_exit 1 "$pid" "after closing the main window, $extract.txt not converted"
    [ ! -e "$work/2016DM_$extract.txt" ] || fail "output written for $extract.txt"
done

# 3. "Verify with" from the file manager: the summary asks first, and nothing is saved before
#    Yes; the window stays for more work and the program ends well.
cp "$fixtures/1098e-valid.txt" "$work/verify.txt"
"$program" --verify "$work/verify.txt" &
pid=$!
pids+=($pid)
window_named "Successful Verification" >/dev/null || fail "no summary for --verify"
[ ! -e "$work/2016DM_verify.txt" ] || fail "--verify saved before the question was answered"
accept_verification
wait_for_file "$work/2016DM_verify.txt"
main=$(window_named "Tabrix Data Merge Module \\[ 2016 \\]") || fail "no main window after --verify"
press "$main" alt+F4
expect_clean_exit "$pid" "after --verify"

# 4. --help and --version answer on standard output without a window, even without a display.
help=$(env -u DISPLAY "$program" --help) || fail "--help failed"
grep -q "^Usage: tbdatamerge" <<<"$help" || fail "--help said: $help"
version=$(env -u DISPLAY "$program" --version) || fail "--version failed"
[ -n "$version" ] || fail "--version said nothing"

echo "command-line mode under a real window manager: ok"
