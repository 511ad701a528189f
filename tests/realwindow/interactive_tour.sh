#!/usr/bin/env bash
# A person at the desktop program, with a real keyboard under a real window manager: types a
# form name and corrects it with Backspace, opens the guide with F1, saves a template and opens an extract by names
# typed without their extension, and answers the questions; lists the problems of a bad
# extract and saves them as CSV; imports a spreadsheet, maps a column by keys, saves and
# converts it, and finds the mapping remembered the next time. Checks the files and the
# recorded output folder that result, and the import's against the CLI's.
# Usage: interactive_tour.sh PROGRAM FIXTURES_DIR [CLI]   (CLI: beside PROGRAM by default)
set -euo pipefail
program="$(realpath "$1")"
fixtures="$(realpath "$2")"
cli="$(realpath "${3:-$(dirname "$program")/../cli/tbdatamerge-cli}")"
work="$(mktemp -d)"
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config"
mkdir -p "$HOME"
# The system's browser, as far as the program can tell: it writes down the address it is given.
mkdir -p "$work/bin"
printf '#!/bin/sh\nprintf "%%s\\n" "$1" >>"%s"\n' "$work/browser" >"$work/bin/xdg-open"
chmod +x "$work/bin/xdg-open"
export PATH="$work/bin:$PATH"
source "$(dirname "$0")/session.sh"

cp "$fixtures/1098e-valid.txt" "$work/good-w2.txt"
(cd "$work" && exec "$program") &
pids+=($!)
pid=$!
main=$(window_named "Tabrix Data Merge Module \\[ 2016 \\]") || fail "no main window"
sleep 0.5
shot main-window

check_frame_centred "$main"

# F1 opens the user guide at the main window's section.
press "$main" F1
wait_for_file "$work/browser"
grep -q "^file://.*/user-guide\.html#the-main-window\$" "$work/browser" ||
    fail "F1 opened: $(cat "$work/browser")"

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

# Import Spreadsheet...: a title row above the headers and a column whose header names no
# field, of 1099-MISC (the extracts opened since chose 1098-E), mapped by keys: Alt+M to the
# mapping table, down to column B, F2 opens its field's drop-down, and Down goes from "(ignore)"
# to Rents (field N is choice N + 1: keys that do not hang on how fast they come, as typing a
# name does). Save and Convert takes the proposed name.
printf '%s\r\n' "Payees 2016 - Acme Corp,," "Name line 1,Landlord rent,Taxpayer id" \
    "Anna Able,1200.50,123456789" "Bob Baker,800,223456789" >"$work/landlords.csv"
xdotool windowactivate --sync "$main" >/dev/null 2>&1 || true
xdotool mousemove --window "$main" 50 20 click 1
xdotool key ctrl+a
xdotool type --delay 100 "1099-m"
open_import() {
    press "$main" alt+s
    open=$(window_named "Import Spreadsheet") || fail "no open dialog for Import Spreadsheet"
    type_into "$open" "$work/landlords.csv"
    xdotool key Return
    import=$(window_named "Import Spreadsheet - landlords.csv") || fail "no import window"
    sleep 0.5
}
open_import
shot import-window
rents=$("$cli" fields 1099-MISC | awk -F '\t' '$3 == "Rents" { print $1 + 1 }')
[ -n "$rents" ] || fail "no field Rents in 1099-MISC"
press "$import" alt+m
xdotool key --delay 100 Down F2
for _ in $(seq "$rents"); do xdotool key --delay 30 Down; done
xdotool key --delay 100 Return
sleep 0.5
shot import-mapped
press "$import" alt+c
press "$import" alt+n
save=$(window_named "Save Extract") || fail "no save dialog for the extract"
sleep 0.5
shot save-extract
xdotool key Return
accept_verification
wait_for_file "$work/2016DM_landlords.txt"

# The CLI, with its own settings, on a copy of the same sheet with the map of the same choice.
mkdir -p "$work/cli"
cp "$work/landlords.csv" "$work/cli/landlords.csv"
printf 'Landlord rent,Rents\r\n' >"$work/cli/map.csv"
(
    export XDG_CONFIG_HOME="$work/cli-settings"
    "$cli" import 1099-MISC "$work/cli/landlords.csv" --map "$work/cli/map.csv" >/dev/null
    "$cli" convert "$work/cli/landlords.txt" >/dev/null
) || fail "the CLI's import and conversion failed"
cmp -s "$work/landlords.txt" "$work/cli/landlords.txt" || fail "the extract differs from the CLI's"
cmp -s "$work/2016DM_landlords.txt" "$work/cli/2016DM_landlords.txt" ||
    fail "the output differs from the CLI's"

# The same headers again: the mapping is offered as remembered, so Save Extract writes the same
# extract without a key on the mapping.
grep -q '^mapping-1099-MISC-[0-9a-f]*=.*:Rents' "$XDG_CONFIG_HOME/tbdatamerge/settings.ini" ||
    fail "no mapping remembered: $(cat "$XDG_CONFIG_HOME/tbdatamerge/settings.ini" 2>/dev/null)"
open_import
shot import-remembered
press "$import" alt+x
save=$(window_named "Save Extract") || fail "no save dialog for the second extract"
type_into "$save" "$work/again.txt"
xdotool key Return
wait_for_file "$work/again.txt"
cmp -s "$work/again.txt" "$work/landlords.txt" || fail "the remembered mapping was not offered"
press "$import" Escape

press "$main" alt+F4
expect_clean_exit "$pid"
[ ! -e "$HOME/.config/QtProject.conf" ] || fail "Qt left its settings file"
echo "interactive tour under a real window manager: ok"
