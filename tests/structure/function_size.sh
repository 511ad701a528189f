#!/usr/bin/env bash
# Keeps functions short enough to read at a glance: none in the program's sources runs over
# MAX_LINES lines (50 by default), from its first line to its closing brace, as Universal Ctags
# measures it. The schema table is generated data, not a function to read, and is left out.
# Usage: function_size.sh SRC_DIR [MAX_LINES]        Prints every long function; fails on one.
set -euo pipefail
src="${1:?usage: function_size.sh SRC_DIR [MAX_LINES]}"
max="${2:-50}"
cd "$src"

long=$(ctags -R --languages=C++ --kinds-C++=f --fields=+ne -x --_xformat='%{end} %{line} %F %N' . |
    awk -v max="$max" '$3 !~ /FieldSchemaTable\.cpp$/ && $1 - $2 + 1 > max { print $3 ":" $2 ": " $4 " has " $1 - $2 + 1 " lines" }')
if [ -n "$long" ]; then
    echo "$long"
    echo "functions over $max lines: make them shorter"
    exit 1
fi
echo "no function over $max lines"
