#!/usr/bin/env bash
# An output rewritten in place (a second hard link, another owner) by the real command-line
# tool, run as an unprivileged user, must never end as a mix of old and new bytes:
#   - a disk too full for the new output fails with the old output byte for byte as it was;
#   - Ctrl+C during the copy stops the program once the new output is complete;
#   - a second run writing the same file waits for the first, says so, and never mixes.
# As root (as CI runs it) the disk is a small tmpfs mounted here and the tool runs as nobody;
# elsewhere a file-size limit (RLIMIT_FSIZE) stands in for the full disk, as the current user.
# The copy is slowed down by strace, where there is one, so that a signal or a second run
# surely comes while it goes on.
# Usage: inplace_rewrite.sh TBDATAMERGE_CLI FIXTURES_DIR
set -euo pipefail
cli="$(realpath "$1")"
fixtures="$(realpath "$2")"
work="$(mktemp -d)"
mounted=""
cleanup() {
    [ -z "$mounted" ] || umount "$mounted" 2>/dev/null || umount -l "$mounted" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
chmod 755 "$work"
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# The user the tool runs as, and the files it must be able to use.
if [ "$(id -u)" = 0 ]; then
    as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
else
    as_user=()
fi
mkdir -m 777 "$work/staging" "$work/config"
run_tool() {
    env TMPDIR="$work/staging" XDG_CONFIG_HOME="$work/config" HOME="$work/config" \
        "${as_user[@]}" "$cli" "$@"
}

# An extract of records records of the fixture's one record, every value kept; tag makes
# the values differ from one extract to another.
make_extract() {
    local path="$1" records="$2" tag="$3"
    {
        sed -n '1,3p' "$fixtures/1098e-valid.txt"
        sed -n '4,9p' "$fixtures/1098e-valid.txt" | sed "s/Smith, Anna/Smith $tag, Anna/" \
            | awk -v n="$records" '{ r = r $0 "\n" } END { for (i = 0; i < n; i++) printf "%s", r }'
        echo '{END DATA}'
    } >"$path"
}

# The output of extract as a plain run writes it, in a folder of its own, kept as name.
reference_output() {
    local extract="$1" name="$2"
    mkdir -p "$work/reference"
    cp "$extract" "$work/reference/extract.txt"
    env XDG_CONFIG_HOME="$work/reference" "$cli" convert "$work/reference/extract.txt" >/dev/null
    mv "$work/reference/2016DM_extract.txt" "$work/reference/$name"
    echo "$work/reference/$name"
}

# An old output that the tool may not rename over: another owner's, with a second hard link.
old_output() {
    local path="$1" bytes="$2"
    head -c "$bytes" /dev/urandom | base64 >"$path"
    chmod 666 "$path"
    ln -f "$path" "$path.second-link"
    cp "$path" "$work/old-copy"
}

full_disk() {
    local folder="$work/disk"
    mkdir -m 777 "$folder"
    make_extract "$folder/big.txt" 12000 full
    local expected
    expected="$(reference_output "$folder/big.txt" full)"
    local new_size
    new_size="$(stat -c %s "$expected")"
    if [ "$(id -u)" = 0 ] && mount -t tmpfs -o size=4m,mode=777 tmpfs "$folder" 2>/dev/null; then
        mounted="$folder"
        make_extract "$folder/big.txt" 12000 full
        old_output "$folder/2016DM_big.txt" 150000
        # Leave less room than the new output needs beyond the old one.
        local free
        free=$(($(stat -f -c '%a * %S' "$folder")))
        head -c $((free - (new_size - $(stat -c %s "$folder/2016DM_big.txt")) / 2)) /dev/zero \
            >"$folder/filler" 2>/dev/null || true
        local status=0
        run_tool convert "$folder/big.txt" >"$work/out" 2>"$work/err" || status=$?
    else
        old_output "$folder/2016DM_big.txt" 150000
        local status=0
        (
            trap '' XFSZ
            ulimit -f $(((new_size - 1) / 1024))
            run_tool convert "$folder/big.txt" >"$work/out" 2>"$work/err"
        ) || status=$?
    fi
    [ "$status" = 1 ] || fail "a full disk gave exit $status: $(cat "$work/err")"
    grep -q "Cannot create file \"$folder/2016DM_big.txt\"" "$work/err" || fail "no create error: $(cat "$work/err")"
    cmp -s "$folder/2016DM_big.txt" "$work/old-copy" || fail "a full disk damaged the old output"
    cmp -s "$folder/2016DM_big.txt.second-link" "$work/old-copy" || fail "the other link changed"
    if [ -n "$mounted" ]; then
        umount "$mounted"
        mounted=""
    fi
    echo "full disk: failed with the old output intact"
}

# A folder of its own with an extract big.txt of values marked tag; prints the output a
# plain run makes of it.
extract_folder() {
    local folder="$work/$1"
    mkdir -m 777 "$folder"
    make_extract "$folder/big.txt" 40000 "$1"
    reference_output "$folder/big.txt" "$1"
}

# Converts folder/big.txt over an old output it must rewrite in place, in the background, each
# copy block delayed by delay microseconds, and returns once the copy has begun. strace's
# process id goes to $work/strace.pid.
begin_slow_convert() {
    local folder="$1" delay="$2" err="$3"
    old_output "$folder/2016DM_big.txt" 1000000
    rm -f "$work/trace"
    # A command started in the background ignores Ctrl+C unless told otherwise. The leak check of
    # a sanitizer build cannot run under a tracer, so it is left to the other tests.
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" strace -f -q -o "$work/trace" -e trace=pwrite64 -e inject=pwrite64:delay_exit="$delay" \
        env --default-signal=INT TMPDIR="$work/staging" XDG_CONFIG_HOME="$work/config" HOME="$work/config" \
        "${as_user[@]}" "$cli" convert "$folder/big.txt" >/dev/null 2>"$err" &
    echo $! >"$work/strace.pid"
    for _ in $(seq 1 400); do
        if grep -q pwrite64 "$work/trace" 2>/dev/null; then
            return 0
        fi
        sleep 0.05
    done
    fail "the copy never started"
}

stop_during_copy() {
    local expected
    expected="$(extract_folder stop)"
    begin_slow_convert "$work/stop" 700000 "$work/err"
    kill -INT "$(grep -m 1 pwrite64 "$work/trace" | cut -d' ' -f1)"
    wait "$(cat "$work/strace.pid")" || true
    grep -q "+++ killed by SIGINT" "$work/trace" || fail "Ctrl+C did not stop the program: $(cat "$work/err")"
    local output="$work/stop/2016DM_big.txt"
    cmp -s "$output" "$expected" || cmp -s "$output" "$work/old-copy" \
        || fail "Ctrl+C during the copy left neither the old nor the new output"
    cmp -s "$output" "$expected" || fail "Ctrl+C during the copy did not let it finish"
    echo "Ctrl+C during the copy: stopped with the new output complete"
}

two_runs_at_once() {
    local first second folder="$work/twice"
    second="$(extract_folder twice)"
    make_extract "$folder/big.txt" 40000 first
    first="$(reference_output "$folder/big.txt" first)"
    # Long enough for the second run to reach the copy meanwhile, short of its 10 seconds.
    begin_slow_convert "$folder" 1200000 "$work/err-first"
    # The first run has read its extract; the second converts other values into the same file.
    make_extract "$folder/big.txt" 40000 twice
    local status=0 first_status=0
    run_tool convert "$folder/big.txt" >/dev/null 2>"$work/err-second" || status=$?
    wait "$(cat "$work/strace.pid")" || first_status=$?
    [ "$first_status" = 0 ] || fail "the first run failed: $(cat "$work/err-first")"
    grep -q "Waiting for another program that is writing \"$folder/2016DM_big.txt\"..." "$work/err-second" \
        || fail "the second run did not say that it waits: $(cat "$work/err-second")"
    if [ "$status" = 0 ]; then
        cmp -s "$folder/2016DM_big.txt" "$second" || fail "two runs at once mixed their output"
    else
        grep -q "Another program is writing this file" "$work/err-second" || fail "second run: $(cat "$work/err-second")"
        cmp -s "$folder/2016DM_big.txt" "$first" || fail "two runs at once mixed their output"
    fi
    echo "two runs at once: the second waited (exit $status), one complete output"
}

full_disk
if command -v strace >/dev/null && strace -qq -o /dev/null true 2>/dev/null; then
    stop_during_copy
    two_runs_at_once
else
    echo "no strace here: the copy cannot be slowed down, so the signal and the second run are not shown"
fi
