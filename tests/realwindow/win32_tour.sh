#!/usr/bin/env bash
# A person at the Windows desktop program under Wine, with a real keyboard under a real window
# manager: picks a form by typing, ticks fields with Space, displays the template and saves it
# through the real Save dialog, verifies an extract through the real Open dialog and answers
# the questions, lists an extract's problems and imports a spreadsheet into an extract that it
# converts; then another program hands an extract over on the command line, and then a
# name that is no file, which leaves the main window open after the usage box, and an extract
# with a bad value; the exit status tells each outcome. F1 hands the guide's section to the
# browser (here a file the program writes the address to); --help answers in a box; --verify,
# as the installer's "Verify with" starts it, asks before it saves. The files must hold the
# Linux program's bytes and the registry the output folder. A screenshot of every step stays
# in OUTPUT_DIR, which each run empties first.
# Usage: win32_tour.sh PROGRAM.exe FIXTURES_DIR WINEPREFIX OUTPUT_DIR
# The prefix is the tour's own: Wine draws on the X server here, not on the null driver of the
# prefix that the other Windows tests share.
set -euo pipefail
program="$1"
fixtures="$2"
prefix="$3"
out="$4"
wine_sh="$(dirname "$0")/../../scripts/wine.sh"
source "$(dirname "$0")/../../scripts/wine-environment.sh" "$prefix"
start=$(date +%s%N)
rm -rf "$out"
mkdir -p "$out"
# A folder whose name has blanks and a letter beyond ASCII.
files="$out/Tour files é"
mkdir -p "$files"
work="$(mktemp -d)"
source "$(dirname "$0")/session.sh"
trap 'cleanup; "$wine_sh" stop "$prefix"' EXIT

step=0
shot() {
    step=$((step + 1))
    import -window root "$out/$(printf %02d "$step")-$1.png" 2>/dev/null || true
}
fail() {
    shot failure
    echo "FAIL: $*" >&2
    exit 1
}

windows_path() {
    local path
    path="$(realpath "$1")"
    printf 'Z:%s' "${path//\//\\}"
}
# The registry value Tabrix reads, as reg prints it (in the OEM code page), against the folder.
check_registry() {
    local value
    value=$(wine reg query 'HKCU\TABRIX\Import\TB2016' /v TextDirectory 2>/dev/null | tr -d '\r' |
        sed -n 's/^ *TextDirectory *REG_SZ *//p' | iconv -f CP437 -t UTF-8)
    [ "$value" = "$(windows_path "$files")\\" ] || fail "TextDirectory is '$value'"
}
# The committed results were made by the Linux program; {PROGRAM} and {ARGUMENT} stand for
# the desktop program's file name and the extract argument's name.
expected() {
    sed -e 's/{PROGRAM}/tbdatamerge.exe/g' -e 's/{ARGUMENT}/File specification/g' "$fixtures/expected/$1"
}

# Waits for process $1 to end and fails unless its exit status is $2; $3 tells when.
expect_exit_status() {
    local status=0
    wait_for_exit "$1" || status=$?
    [ "$status" -eq "$2" ] || fail "exit status $status, not $2, $3"
}

# The guide where the program looks for it, a stub for the build's own program.
guide_found=""
for folder in "$(dirname "$program")/doc" "$(dirname "$program")"/{..,../..,../../..}/doc; do
    [ -f "$folder/user-guide.html" ] && guide_found=yes
done
stub_guide="$(dirname "$program")/doc/user-guide.html"
if [ -z "$guide_found" ]; then
    mkdir -p "$(dirname "$stub_guide")"
    echo '<html></html>' >"$stub_guide"
    trap 'cleanup; rm -f "$stub_guide"; "$wine_sh" stop "$prefix"' EXIT
fi
export TBDM_BROWSER_LOG="$(windows_path "$work")\\browser.log"

# xdotool types "é" through a key of the keymap that Wine reads when a program starts.
xkbcomp "$DISPLAY" "$out/keymap.xkb" 2>/dev/null
sed -i '/^xkb_symbols/a\    key <I120> { [ eacute, Eacute ] };' "$out/keymap.xkb"
xkbcomp "$out/keymap.xkb" "$DISPLAY" 2>/dev/null
"$wine_sh" boot "$prefix"
# The prefix outlives a run: no mapping is remembered before the tour imports.
wine reg delete 'HKCU\Software\TB Data Merge' /f >/dev/null 2>&1 || true

cp "$fixtures/1098e-accents.txt" "$files/1098e-accents.txt"
(cd "$files" && exec wine "$program") &
pid=$!
pids+=($pid)
main=$(window_named "Tabrix Data Merge Module \\[ 2016 \\]") || fail "no main window"
sleep 0.5
shot main-window

check_frame_centred "$main"
((w == 678 && h == 419)) || fail "main window's client area is ${w}x$h, not 678x419"

# F1 opens the guide at the main window's section.
press "$main" F1
for _ in $(seq 50); do [ -s "$work/browser.log" ] && break; sleep 0.1; done
grep -q '^file:///.*user-guide\.html#the-main-window' "$work/browser.log" 2>/dev/null ||
    fail "F1 handed the browser '$(cat "$work/browser.log" 2>/dev/null)'"

# W-2 by typing, its fields 0, 1, 2 and 7 ticked with Space.
type_into "$main" "w-2"
xdotool key --delay 80 Tab Tab Down space Down space Down space Down Down Down Down Down space
sleep 0.3
shot fields-ticked

# Display Template, then Save into the folder through the real Save dialog.
press "$main" alt+d
viewer=$(window_named "Data Extract Template") || fail "no template viewer"
shot template-viewer
press "$viewer" alt+s
save=$(window_named "SAVE FORM W-2 TEMPLATE") || fail "no save dialog for W-2"
shot save-dialog
type_into "$save" "$(windows_path "$files")\\template W-2.txt" 2
xdotool key Return
wait_for_file "$files/template W-2.txt"
cmp "$files/template W-2.txt" <(expected template-W-2.txt) || fail "the template differs from the Linux program's"
press "$viewer" alt+c
sleep 0.5

# Verify an Extract through the real Open dialog; Yes saves, the instructions follow.
press "$main" alt+v
open=$(window_named "Open") || fail "no open dialog"
shot open-dialog
type_into "$open" "$(windows_path "$files")\\1098e-accents.txt" 2
xdotool key Return
accept_verification
wait_for_file "$files/2016DM_1098e-accents.txt"
cmp "$files/2016DM_1098e-accents.txt" "$fixtures/expected/2016DM_1098e-accents.txt" ||
    fail "the output differs from the Linux program's"
check_registry
shot after-verification
# List All Problems on an extract with a bad amount: the problems window shows the report and
# saves it through the real Save dialog, byte for byte what the command line's full check
# writes for the same extract.
# The command line beside the program where it is installed, in the build's own folder otherwise.
cli="$(dirname "$program")/tbdatamerge-cli.exe"
[ -e "$cli" ] || cli="$(dirname "$program")/../cli/tbdatamerge-cli.exe"
list_all_problems() {
    local csv
    cp "$fixtures/1098e-bad-amount.txt" "$files/1098e-bad-amount.txt"
    press "$main" alt+p
    open=$(window_named "Open") || fail "no open dialog for the full check"
    type_into "$open" "$(windows_path "$files")\\1098e-bad-amount.txt" 1.5
    xdotool key Return
    problems=$(window_named "Extract Problems") || fail "no problems window"
    shot problems-window
    press "$problems" alt+s
    save=$(window_named "Save Problems as CSV") || fail "no save dialog for the problems"
    type_into "$save" "$(windows_path "$files")\\problems report" 1.5
    xdotool key Return
    wait_for_file "$files/problems report.csv"
    shot problems-saved
    csv="$(windows_path "$files")\\problems by the command line.csv"
    wine "$cli" verify --all --format csv -o "$csv" "$(windows_path "$files")\\1098e-bad-amount.txt" \
        >/dev/null 2>&1 && fail "the command line found no problem"
    cmp "$files/problems report.csv" "$files/problems by the command line.csv" ||
        fail "the saved problems differ from the command line's"
    press "$problems" Escape
    sleep 0.5
    [ -z "$(xdotool search --onlyvisible --name '^Extract Problems$' 2>/dev/null)" ] ||
        fail "Escape left the problems window open"
}
list_all_problems

# The spreadsheet chosen in the open dialog, then the import window once the dialog has gone:
# both are named Import Spreadsheet.
open_import_window() {
    local open
    press "$main" alt+s
    open=$(window_named "Import Spreadsheet") || fail "no open dialog for the spreadsheet"
    type_into "$open" "$(windows_path "$files")\\landlords.csv" 1.5
    xdotool key Return
    for _ in $(seq 100); do xwininfo -id "$open" 2>/dev/null | grep -q IsViewable || break; sleep 0.1; done
    importer=$(window_named "Import Spreadsheet") || fail "no import window"
    [ "$importer" != "$open" ] || fail "the open dialog did not go"
    sleep 0.5
}
# Import Spreadsheet... on a CSV with a title row and a column whose header names no field:
# that column mapped to Rents by keyboard, checked, saved and converted; the output is byte for
# byte what the command line's import with the same mapping and its conversion write. Opened
# again on the same file, the window offers the mapping remembered: the extract saved without
# a change is the same.
import_spreadsheet() {
    local rents
    printf '%s\r\n' 'Payees 2016 - Acme Corp,,,' 'Name line 1,Landlord rent,Taxpayer id,Notes' \
        'Anna Able,1200.50,123456789,call first' 'Bob Baker,800,223456789,' >"$files/landlords.csv"
    rents=$(wine "$cli" fields 1099-MISC 2>/dev/null | tr -d '\r' | awk -F'\t' '$3 == "Rents" { print $1 }')
    [ -n "$rents" ] || fail "the command line lists no Rents field"
    # The form typed over what the selector shows; Wine's edit has no Ctrl+A.
    xdotool mousemove --window "$main" 50 20 click 1
    sleep 0.3
    xdotool key --delay 50 End shift+Home BackSpace
    xdotool type --delay 80 "1099-m"
    open_import_window
    shot import-window
    # The mapping's second row, its field chosen in the open list: Rents is choice index + 1.
    xdotool key --delay 100 alt+m Home Down alt+l F4 Home
    for _ in $(seq $((10#$rents + 1))); do xdotool key Down; done
    xdotool key Return
    sleep 0.5
    press "$importer" alt+c
    sleep 1
    shot import-mapped
    press "$importer" alt+n
    save=$(window_named "Save Extract") || fail "no save dialog for the extract"
    sleep 1.5
    xdotool key Return
    accept_verification
    wait_for_file "$files/2016DM_landlords.txt"

    mkdir -p "$files/command line"
    printf '"Landlord rent",Rents\r\n' >"$files/command line/map.csv"
    cp "$files/landlords.csv" "$files/command line/landlords.csv"
    wine "$cli" import 1099-MISC "$(windows_path "$files/command line")\\landlords.csv" --ignore-unknown \
        --map "$(windows_path "$files/command line")\\map.csv" >/dev/null 2>&1 || fail "the command line's import failed"
    wine "$cli" convert "$(windows_path "$files/command line")\\landlords.txt" >/dev/null 2>&1 ||
        fail "the command line's conversion failed"
    cmp "$files/landlords.txt" "$files/command line/landlords.txt" || fail "the extract differs from the command line's"
    cmp "$files/2016DM_landlords.txt" "$files/command line/2016DM_landlords.txt" ||
        fail "the output differs from the command line's"

    wine reg query 'HKCU\Software\TB Data Merge' 2>/dev/null | grep -q REG_SZ || fail "no mapping remembered"
    open_import_window
    shot import-remembered
    press "$importer" alt+x
    save=$(window_named "Save Extract") || fail "no save dialog for the extract again"
    type_into "$save" "$(windows_path "$files")\\landlords again.txt" 1.5
    xdotool key Return
    wait_for_file "$files/landlords again.txt"
    cmp "$files/landlords.txt" "$files/landlords again.txt" || fail "the remembered mapping was not offered"
    press "$importer" Escape
    sleep 0.5
    [ -z "$(xdotool search --onlyvisible --name '^Import Spreadsheet$' 2>/dev/null)" ] ||
        fail "Escape left the import window open"
}
import_spreadsheet

press "$main" alt+F4
expect_clean_exit "$pid" "after closing the main window"

# Command-line mode: the output is saved, the instructions are the only window, and the
# program ends after OK.
cp "$fixtures/1098e-valid.txt" "$files/second extract.txt"
wine "$program" "$(windows_path "$files")\\second extract.txt" &
pid=$!
pids+=($pid)
instructions=$(window_named "Data Extract Import Instructions") || fail "no instructions in command-line mode"
shot command-line-instructions
press "$instructions" Return
expect_clean_exit "$pid" "in command-line mode"
cmp "$files/2016DM_second extract.txt" "$fixtures/expected/2016DM_1098e-valid.txt" ||
    fail "the command-line output differs from the Linux program's"
check_registry

# An extract that does not convert: a box, then the main window stays open until it is
# closed, and the exit status tells the calling program. $1: the extract's name in the folder,
# $2: what is wrong with it, $3: the screenshots' name, $4: the box's caption as a pattern.
expect_failed_conversion() {
    local box main
    wine "$program" "$(windows_path "$files")\\$1" &
    pid=$!
    pids+=($pid)
    box=$(window_named "$4") || fail "no box for $2"
    shot "$3"
    press "$box" Return
    for _ in $(seq 100); do xwininfo -id "$box" 2>/dev/null | grep -q IsViewable || break; sleep 0.1; done
    main=$(window_named "Tabrix Data Merge Module \\[ 2016 \\]") || fail "no main window after $2"
    [ "$main" != "$box" ] || fail "the box for $2 did not go"
    shot "main-window-after-$3"
    press "$main" alt+F4
    expect_exit_status "$pid" 1 "after $2 and closing the main window"
    [ ! -e "$files/2016DM_$1" ] || fail "output written for $2"
}
expect_failed_conversion missing.txt "a missing extract" missing-extract "Tabrix Data Merge Module \\[ 2016 \\]"
cp "$fixtures/1098e-bad-amount.txt" "$files/bad amount.txt"
expect_failed_conversion "bad amount.txt" "a bad value" bad-value "Tabrix Data Merge Module *"

# --help: a box with the text, and the program ends with 0 once it is answered.
wine "$program" --help &
pid=$!
pids+=($pid)
box=$(window_named "Tabrix Data Merge Module \\[ 2016 \\]") || fail "no box for --help"
shot help-box
press "$box" Return
expect_exit_status "$pid" 0 "after --help"

# "Verify with" as the installer registers it: the main window, then the summary's question;
# nothing is saved before Yes.
cp "$fixtures/1098e-valid.txt" "$files/verified.txt"
wine "$program" --verify "$(windows_path "$files")\\verified.txt" &
pid=$!
pids+=($pid)
summary=$(window_named "Successful Verification") || fail "no summary for --verify"
shot verify-summary
[ ! -e "$files/2016DM_verified.txt" ] || fail "output saved before Yes"
press "$summary" Return
instructions=$(window_named "Data Extract Import Instructions") || fail "no instructions after --verify"
press "$instructions" Return
wait_for_file "$files/2016DM_verified.txt"
cmp "$files/2016DM_verified.txt" "$fixtures/expected/2016DM_1098e-valid.txt" ||
    fail "the output of --verify differs from the Linux program's"
main=$(window_named "Tabrix Data Merge Module \\[ 2016 \\]") || fail "no main window after --verify"
press "$main" alt+F4
expect_exit_status "$pid" 0 "after --verify and closing the main window"

tenths=$((($(date +%s%N) - start) / 100000000))
echo "Windows desktop tour under Wine: ok in $((tenths / 10)).$((tenths % 10)) s"
