#!/usr/bin/env bash
# Makes every generated file of the examples with the command-line tool: for each form the
# template, the extract imported from its spreadsheet CSV, the converted output, and the full
# problem report of the extract with bad values. The examples test runs it on a copy of the
# inputs and compares every file byte for byte, so that the examples never go stale.
# Usage: examples/regenerate.sh TBDATAMERGE_CLI [FOLDER]   (FOLDER: this script's own by default)
set -euo pipefail
cli="$(realpath "$1")"
cd "${2:-$(dirname "$0")}"

# The output folder that convert records goes to a throwaway settings file, not the user's.
XDG_CONFIG_HOME="$(mktemp -d)"
export XDG_CONFIG_HOME
trap 'rm -rf "$XDG_CONFIG_HOME"' EXIT

# folder, form, the fields the spreadsheet supplies (as the template selects them), data name
examples=(
    "1099-misc 1099-MISC 0,2,4-6,10,11,13,18,21,24,31,32 payees"
    "w-2 W-2 1-3,6,8-10,18-24,29,30,38,43-45 employees"
    "1095-c 1095-C 3,5,8,9,11-13,21,23-25 employees"
    "1098 1098 0,2,4-6,11,12,14,22-24,26,28,29 borrowers"
)
for example in "${examples[@]}"; do
    read -r folder form selection name <<<"$example"
    (
        cd "$folder"
        "$cli" template "$form" "$selection" -o template.txt >/dev/null
        "$cli" import "$form" "$name.csv" -o "$name.txt" >/dev/null
        [ "$(sed -n 2p template.txt)" = "$(sed -n 2p "$name.txt")" ] ||
            { echo "$folder: the template selects other fields than $name.csv supplies" >&2; exit 1; }
        "$cli" convert "$name.txt" >/dev/null
        "$cli" import "$form" "$name-bad.csv" -o "$name-bad.txt" >/dev/null
        status=0
        "$cli" verify --all --format csv -o "$name-bad-problems.csv" "$name-bad.txt" >/dev/null || status=$?
        [ "$status" -eq 1 ] || { echo "$folder: $name-bad.txt has no problem to report" >&2; exit 1; }
    )
done
