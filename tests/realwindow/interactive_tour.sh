#!/usr/bin/env bash
# A person at the desktop program, with a real keyboard under a real window manager: types a
# form name and corrects it with Backspace, saves a template and opens an extract by names
# typed without their extension, and answers the questions; lists the problems of a bad
# extract and saves them as CSV. Checks the files and the recorded output folder that result.
# Usage: interactive_tour.sh PROGRAM FIXTURES_DIR
set -euo pipefail
program="$(realpath "$1")"
fixtures="$(realpath "$2")"
work="$(mktemp -d)"
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config"
mkdir -p "$HOME"
source "$(dirname "$0")/session.sh"

cp "$fixtures/1098e-valid.txt" "$work/good-w2.txt"
(cd "$work" && exec "$program") &
pids+=($!)
pid=$!
main=$(window_named "Tabrix Data Merge Module \\[ 2016 \\]") || fail "no main window"
sleep 0.5
shot main-window

check_frame_centred "$main"

# Backspace takes back the completion, then a character; the next character completes again.
xdotool windowactivate --sync "$main" >/dev/null 2>&1 || true
sleep 0.3
xdotool type --delay 100 "1099-s"
xdotool key --delay 100 BackSpace BackSpace
xdotool type --delay 100 -- "-m"
xdotool key --delay 100 Tab Tab Down space alt+d
viewer=$(window_named "Data Extract Template") || fail "no template viewer"
shot template-viewer
press "$viewer" alt+s
save=$(window_named "SAVE FORM 1099-MISC TEMPLATE") || fail "the template is not of 1099-MISC"
sleep 0.5
shot save-template
type_into "$save" "$work/tmpl"
xdotool key Return
wait_for_file "$work/tmpl.txt"
head -n 1 "$work/tmpl.txt" | grep -q "^FORM 1099-MISC" || fail "template: $(head -n 1 "$work/tmpl.txt")"
press "$viewer" alt+c

# Verify an Extract: the name typed without its extension finds good-w2.txt.
press "$main" alt+v
open=$(window_named "Open") || fail "no open dialog titled Open"
type_into "$open" "$work/good-w2"
xdotool key Return
accept_verification
[ -s "$work/2016DM_good-w2.txt" ] || fail "no output for good-w2.txt"
grep -q "^TextDirectory=$work/\$" "$XDG_CONFIG_HOME/TABRIX.ini" || fail "no TextDirectory value"

# List All Problems: the bad extract picked in the open dialog, its report saved as CSV
# through the real save dialog, a name typed without its extension.
cp "$fixtures/1098e-bad-amount.txt" "$work/bad.txt"
press "$main" alt+p
open=$(window_named "Open") || fail "no open dialog for List All Problems"
type_into "$open" "$work/bad.txt"
xdotool key Return
problems=$(window_named "Extract Problems") || fail "no problems window"
sleep 0.5
shot problems-window
press "$problems" alt+s
save=$(window_named "Save Problems as CSV") || fail "no save dialog for the report"
type_into "$save" "$work/problems"
xdotool key Return
wait_for_file "$work/problems.csv"
grep -q '^2,3,Box 1 - Student loan interest received,9, 17.5.0,invalid-currency,' "$work/problems.csv" ||
    fail "the saved report: $(cat "$work/problems.csv" 2>/dev/null)"
press "$problems" Escape
[ ! -e "$work/2016DM_bad.txt" ] || fail "List All Problems wrote an output"

press "$main" alt+F4
expect_clean_exit "$pid"
[ ! -e "$HOME/.config/QtProject.conf" ] || fail "Qt left its settings file"
echo "interactive tour under a real window manager: ok"
