#!/usr/bin/env bash
# Regenerates every generated file of examples/ from its inputs with the real command-line
# tool, in a folder of its own, and compares the whole tree with the committed one byte for byte.
# Usage: examples_up_to_date.sh TBDATAMERGE_CLI EXAMPLES_DIR
set -euo pipefail
cli="$1"
examples="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# The inputs: the script, the README and each example's spreadsheets; everything else is made.
(cd "$examples" && find . -name README.md -o -name regenerate.sh -o \
    \( -name '*.csv' ! -name '*-problems.csv' \)) | while read -r input; do
    mkdir -p "$work/$(dirname "$input")"
    cp "$examples/$input" "$work/$input"
done
"$work/regenerate.sh" "$cli" "$work"
diff -r "$examples" "$work" || {
    echo "examples/ is stale: run examples/regenerate.sh with the release build's tbdatamerge-cli" >&2
    exit 1
}
echo "examples: every file as the program makes it"
