#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (AddressSanitizer and UBSan, the core instrumented
# too) and runs each for FUZZ_SECONDS (default 30), starting from the test fixtures (the CSV
# import from the CSV ones, the workbook reader from the .xlsx and .ods ones) and the seeds in
# fuzz/seeds, with the dictionary fuzz/extract.dict (fuzz/workbook.dict for workbooks,
# fuzz/xml.dict for the XML scanner).
# A crash, a sanitizer report or a hang fails the run; its input is kept in build/fuzz/findings.
# With --long, each target runs for FUZZ_SECONDS (default 600) and keeps its corpus in
# build/fuzz/corpus, so that long runs build on one another.
# Usage: scripts/fuzz.sh [--long] [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"

long=false
if [ "${1:-}" = "--long" ]; then
    long=true
    shift
fi
if $long; then seconds="${FUZZ_SECONDS:-600}"; else seconds="${FUZZ_SECONDS:-30}"; fi

scripts/build.sh fuzz
# Every target fuzz/CMakeLists.txt builds, unless some are named.
targets=("$@")
[ ${#targets[@]} -gt 0 ] || mapfile -t targets <build/fuzz/fuzz/targets.txt

if $long; then
    work="$root/build/fuzz/corpus"
    mkdir -p "$work"
else
    work="$(mktemp -d)"
    trap 'rm -rf "$work"' EXIT
fi
findings="$root/build/fuzz/findings"
mkdir -p "$findings"

for target in "${targets[@]}"; do
    corpus="$work/$target"
    mkdir -p "$corpus"
    # Each target starts from the files it reads; a workbook is larger than a line, so its
    # inputs may be too.
    maxlen=8192
    dict=extract.dict
    case "$target" in
        CsvImportFuzz) seeds=(tests/fixtures/*.csv) ;;
        WorkbookFuzz)
            seeds=(tests/fixtures/spreadsheets/*.xlsx tests/fixtures/spreadsheets/*.ods tests/fixtures/workbooks/*.xlsx
                tests/fixtures/workbooks/*.ods)
            maxlen=32768
            dict=workbook.dict
            ;;
        XmlScannerFuzz)
            seeds=(fuzz/seeds/XmlScannerFuzz/*)
            dict=xml.dict
            ;;
        *) seeds=(tests/fixtures/*.txt) ;;
    esac
    # Named by their folder too: the fixture folders hold files of the same name.
    for seed in "${seeds[@]}"; do cp "$seed" "$corpus/${seed//\//_}"; done
    if [ -d "fuzz/seeds/$target" ]; then cp "fuzz/seeds/$target"/* "$corpus/"; fi
    echo "fuzzing $target for ${seconds}s"
    (cd "$work" && "$root/build/fuzz/fuzz/$target" -max_total_time="$seconds" -timeout=10 -max_len="$maxlen" \
        -dict="$root/fuzz/$dict" -artifact_prefix="$findings/$target-" -print_final_stats=1 \
        "$corpus" >"$work/$target.log" 2>&1) || { tail -n 40 "$work/$target.log"; exit 1; }
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/$target.log")
    speed=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$work/$target.log")
    edges=$(grep -o 'cov: [0-9]*' "$work/$target.log" | tail -n 1 | cut -d' ' -f2)
    echo "$target: $runs runs, $speed exec/s, $edges edges, no findings"
done
