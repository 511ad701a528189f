# The few moves a person makes, shared by the real-window tests. Source it after defining
# fail MESSAGE.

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
