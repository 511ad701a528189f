#!/usr/bin/env bash
# Takes the README's pictures of the desktop program: runs it under a virtual X server with
# a window manager and drives it with xdotool as a user would.
# Usage: scripts/screenshot.sh [PRESET]   (default release; pictures go to docs/images/)
#        scripts/screenshot.sh windows   the native Windows program under Wine (windows-*.png)
set -euo pipefail
cd "$(dirname "$0")/.."

preset="${1:-release}"

if [ -z "${TBDM_SCREENSHOT_DISPLAY:-}" ]; then
    scripts/build.sh "$preset"
    exec xvfb-run --auto-servernum --server-args="-screen 0 1024x768x24" \
        env TBDM_SCREENSHOT_DISPLAY=1 "$0" "$preset"
fi

program=("build/$preset/src/desktop/tbdatamerge")
images=docs/images
picture=""
mkdir -p "$images"

openbox >/dev/null 2>&1 &
wm_pid=$!
sleep 1 # lets the window manager take over the screen before the first window maps
if [ "$preset" = windows ]; then
    prefix="$PWD/build/windows/wine-prefix-x11" # drawn on the X server, as the tour's
    source scripts/wine-environment.sh "$prefix"
    scripts/wine.sh boot "$prefix"
    program=(wine build/windows/src/desktop-win32/tbdatamerge.exe)
    picture="windows-"
fi
"${program[@]}" &
program_pid=$!
trap 'kill "$program_pid" "$wm_pid" 2>/dev/null || true; [ -z "${prefix:-}" ] || scripts/wine.sh stop "$prefix"' EXIT

# Gives the window manager and the program a moment to draw what a step changed.
settle() { sleep 0.7; }

fail() {
    echo "$1" >&2
    exit 1
}
source tests/realwindow/steps.sh

main=$(window_named "Tabrix Data Merge Module \\[ 2016 \\]") || fail "no main window"
xdotool windowactivate --sync "$main" 2>/dev/null
settle

# Pick W-2 by typing into the selector, then tick a few fields with the keyboard.
xdotool mousemove --window "$main" 50 20 click 1
xdotool type --delay 150 "w-2"
xdotool key Tab Tab
for row_step in 1 2 15 1; do
    for _ in $(seq "$row_step"); do xdotool key Down; done
    xdotool key space
done
settle
import -frame -window "$main" "$images/${picture}main-window.png"

# "Display Template" by its access key.
xdotool key alt+d
viewer=$(window_named "Data Extract Template") || fail "no template viewer"
settle
import -frame -window "$viewer" "$images/${picture}template-viewer.png"
xdotool key alt+c
settle

# "List All Problems..." on a 1099-MISC extract with errors, warnings and a notice, chosen in
# the open dialog: State, Taxpayer id and Rents ticked.
sample="$(mktemp -d)"
trap 'kill "$program_pid" "$wm_pid" 2>/dev/null || true; rm -rf "$sample"; [ -z "${prefix:-}" ] || scripts/wine.sh stop "$prefix"' EXIT
cli=("build/$preset/src/cli/tbdatamerge-cli")
[ "$preset" != windows ] || cli=(wine build/windows/src/cli/tbdatamerge-cli.exe)
key=$("${cli[@]}" template W-2G 7,10,13,15,17 | sed -n 2p)
misc_key=$("${cli[@]}" template 1099-MISC 5,11,18 | sed -n 2p)
{
    printf 'FORM 1099-MISC\r\n%s\r\n{BEGIN DATA}\r\n' "${misc_key%$'\r'}"
    printf '%s\r\n' NY 123-45-6789 1500.00
    printf '%s\r\n' Ohio 123-45-6789 '12 USD'
    printf '%s\r\n' IL 12-34567 950.00
    printf '%s\r\n' IL 000-12-3456 12.00
    printf '{END DATA}\r\n'
} >"$sample/payees-1099misc.txt"
xdotool key alt+p
settle
if [ "$preset" = windows ]; then
    sleep 1 # the common Open dialog fills its list after it shows
    path="$(realpath "$sample/payees-1099misc.txt")"
    xdotool type --delay 20 "Z:${path//\//\\}"
else
    xdotool type --delay 20 "$sample/payees-1099misc.txt"
fi
xdotool key Return
problems=$(window_named "Extract Problems") || fail "no problems window"
settle
import -frame -window "$problems" "$images/${picture}problems-window.png"
xdotool key Escape
if [ "$preset" = windows ]; then
    # Import Spreadsheet... on a sheet with a title row, two columns whose headers name no field
    # and two refused cells, the first unmatched column's mapping selected.
    printf '%s\r\n' 'Payees 2016 - Acme Corp,,,,' 'Name line 1,Landlord rent,Taxpayer id,Notes,Royalties' \
        'Anna Able,1200.50,123456789,call first,10' 'Bob Baker,800,12345678,,20.5' \
        'Carla Cruz,950,323456789,new tenant,abc' >"$sample/landlords.csv"
    settle
    xdotool mousemove --window "$main" 50 20 click 1
    xdotool key --delay 50 End shift+Home BackSpace
    xdotool type --delay 150 "1099-m"
    xdotool key alt+s
    open=$(window_named "Import Spreadsheet") || fail "no open dialog for the spreadsheet"
    sleep 1
    path="$(realpath "$sample/landlords.csv")"
    xdotool type --delay 20 "Z:${path//\//\\}"
    xdotool key Return
    for _ in $(seq 100); do xwininfo -id "$open" 2>/dev/null | grep -q IsViewable || break; sleep 0.1; done
    importer=$(window_named "Import Spreadsheet") || fail "no import window"
    settle
    xdotool key alt+m Home Down
    settle
    import -frame -window "$importer" "$images/windows-import-window.png"
    xdotool key Escape
    echo "Saved $images/windows-main-window.png, $images/windows-template-viewer.png," \
        "$images/windows-problems-window.png and $images/windows-import-window.png"
    exit 0
fi

# A value with a leading blank in a folder named with letters beyond ASCII: the message shows
# the path as the system names it and the blank beside its quote.
mkdir -p "$sample/données"
printf 'FORM W-2G\r\n%s\r\n{BEGIN DATA}\r\nY\r\n 98765432 \r\n1500.00\r\n5\r\n12/31/2016\r\n{END DATA}\r\n' \
    "${key%$'\r'}" >"$sample/données/café.txt"
settle
xdotool key alt+v
settle
xdotool type --delay 20 "$sample/données/café.txt"
xdotool key Return
box=$(window_named "Tabrix Data Merge Module ") || fail "no message box"
settle
import -frame -window "$box" "$images/message-utf8-path.png"
xdotool key Return

# "Import Spreadsheet..." on a 1099-MISC sheet with a title row, two headers that name no
# field and a taxpayer id one digit short; the rent column mapped by keys.
printf '%s\r\n' "Payees 2016 - Acme Corp,,,,," \
    "Name line 1,Taxpayer id,Landlord rent,Royalties,Zip code,Notes" \
    "Anna Able,123456789,1200.50,10.00,62701,call first" \
    "Bob Baker,22345678,800.00,20.50,62702," \
    "Carla Diaz,323456789,950.00,,62703,new tenant" >"$sample/landlords.csv"
xdotool mousemove --window "$main" 50 20 click 1
xdotool key ctrl+a
xdotool type --delay 150 "1099-m"
settle
xdotool key alt+s
settle
xdotool type --delay 20 "$sample/landlords.csv"
xdotool key Return
import=$(window_named "Import Spreadsheet - landlords.csv") || fail "no import window"
settle
xdotool key alt+m Down Down F2
xdotool type --delay 100 "Rents"
xdotool key Return
settle
import -frame -window "$import" "$images/import-window.png"
xdotool key Escape

echo "Saved $images/main-window.png, $images/template-viewer.png, $images/problems-window.png, $images/message-utf8-path.png and $images/import-window.png"
