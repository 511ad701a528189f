# The few moves a person makes, shared by the real-window tests and scripts/screenshot.sh.
# Source it after defining fail MESSAGE (and shot NAME, for accept_verification).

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

# Waits for process $2 to end and fails unless its exit status is $1; $3 tells when, for the
# message.
expect_exit() {
    local status=0
    wait_for_exit "$2" || status=$?
    [ "$status" -eq "$1" ] || fail "exit status $status, not $1${3:+ $3}"
}

expect_clean_exit() {
    expect_exit 0 "$@"
}

# Types $2 over the text of window $1's focused field once the window has had $3 seconds (0.5
# by default) to settle: the common file dialogs fill their lists after they show, and keys
# typed before are lost.
type_into() {
    xdotool windowactivate --sync "$1" >/dev/null 2>&1 || true
    sleep "${3:-0.5}"
    xdotool key ctrl+a
    xdotool type --delay 30 "$2"
}

# Waits up to 10 seconds for a file that holds something.
wait_for_file() {
    for _ in $(seq 100); do [ -s "$1" ] && return 0; sleep 0.1; done
    fail "no file $1"
}

# Yes to a successful verification's question, then OK to the import instructions.
accept_verification() {
    local summary instructions
    summary=$(window_named "Successful Verification") || fail "no summary"
    shot summary
    press "$summary" Return
    instructions=$(window_named "Data Extract Import Instructions") || fail "no instructions"
    shot instructions
    press "$instructions" Return
}

# Whether window $1's frame, title bar included, is centred on the 1024 x 768 screen: the
# client area as xwininfo gives it (left in x, y, w and h), widened by the frame's extents as
# the window manager gives them.
frame_centred() {
    eval "$(xwininfo -id "$1" | awk '/Absolute upper-left X/ { print "x=" $4 } /Absolute upper-left Y/ { print "y=" $4 }
        /Width:/ { print "w=" $2 } /Height:/ { print "h=" $2 }')"
    read -r left right top bottom < <(xprop -id "$1" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
    centre_x=$((x - left + (w + left + right) / 2)) centre_y=$((y - top + (h + top + bottom) / 2))
    ((centre_x >= 510 && centre_x <= 514 && centre_y >= 382 && centre_y <= 386))
}

# The two are read a moment apart and the window manager may still be framing the window, so
# the centre is read again for up to two seconds, while the program keeps the window centred.
check_frame_centred() {
    for _ in $(seq 20); do frame_centred "$1" && return 0; sleep 0.1; done
    frame_centred "$1" || fail "main window's frame centred at $centre_x,$centre_y, not 512,384"
}
