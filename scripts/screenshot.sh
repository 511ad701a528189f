#!/usr/bin/env bash
# Takes the README's pictures of the desktop program: runs it under a virtual X server with
# a window manager and drives it with xdotool as a user would.
# Usage: scripts/screenshot.sh [PRESET]   (default release; pictures go to docs/images/)
set -euo pipefail
cd "$(dirname "$0")/.."

preset="${1:-release}"

if [ -z "${TBDM_SCREENSHOT_DISPLAY:-}" ]; then
    scripts/build.sh "$preset"
    exec xvfb-run --auto-servernum --server-args="-screen 0 1024x768x24" \
        env TBDM_SCREENSHOT_DISPLAY=1 "$0" "$preset"
fi

program="build/$preset/src/desktop/tbdatamerge"
images=docs/images
mkdir -p "$images"

openbox >/dev/null 2>&1 &
wm_pid=$!
sleep 1 # lets the window manager take over the screen before the first window maps
"$program" &
program_pid=$!
trap 'kill "$program_pid" "$wm_pid" 2>/dev/null || true' EXIT

# Gives the window manager and the program a moment to draw what a step changed.
settle() { sleep 0.7; }

main=$(xdotool search --sync --name "^Tabrix Data Merge Module")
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
import -frame -window "$main" "$images/main-window.png"

# "Display Template" by its access key.
xdotool key alt+d
viewer=$(xdotool search --sync --name "^Data Extract Template$")
settle
import -frame -window "$viewer" "$images/template-viewer.png"
xdotool key alt+c

echo "Saved $images/main-window.png and $images/template-viewer.png"
