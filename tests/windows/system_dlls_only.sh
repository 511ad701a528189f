#!/usr/bin/env bash
# A Windows program of ours must start on a clean PC: it may import only DLLs that every
# Windows has, never the MinGW runtime (libstdc++, libgcc, winpthread).
# Usage: system_dlls_only.sh OBJDUMP PROGRAM.exe
set -euo pipefail
objdump="$1"
program="$2"
system_dlls='^(kernel32|user32|gdi32|advapi32|shell32|ole32|comdlg32|comctl32|msvcrt|ucrtbase|api-ms-win-.*)\.dll$'
dlls=$("$objdump" -p "$program" | sed -n 's/^\s*DLL Name: //p')
echo "$program imports:" $dlls
[ -n "$dlls" ] || { echo "no imports found"; exit 1; }
status=0
for dll in $dlls; do
    if ! grep -qiE "$system_dlls" <<<"$dll"; then
        echo "not a system DLL: $dll"
        status=1
    fi
done
exit $status
