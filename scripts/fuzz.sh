#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a while (FUZZ_SECONDS, default 20),
# starting from the test fixtures (the CSV import from the CSV ones). A crash, a sanitizer report or a hang fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${FUZZ_SECONDS:-20}"

scripts/build.sh fuzz

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
for target in ConvertExtractFuzz ValueRulesFuzz CsvImportFuzz; do
    mkdir -p "$work/$target"
    [ "$target" = CsvImportFuzz ] && seeds=csv || seeds=txt
    cp tests/fixtures/*."$seeds" "$work/$target/"
    echo "fuzzing $target for ${seconds}s"
    (cd "$work" && "$OLDPWD/build/fuzz/fuzz/$target" -max_total_time="$seconds" -timeout=10 -max_len=8192 \
        "$work/$target" >"$work/$target.log" 2>&1) || { tail -n 40 "$work/$target.log"; exit 1; }
    tail -n 1 "$work/$target.log"
done
