#!/usr/bin/env bash
# Holds the tree to its layers. Every quoted include names its layer ("core/...", "app/...") and
# only points down: core includes core; the application layer includes core and itself; each
# front end includes core, the application layer and itself, never another front end. A toolkit
# (Qt, the Win32 controls) is included only by its own front end, and the system's own headers
# and system #ifs only by platform files: files under a platform/ folder, files named
# ...Posix.cpp or ...Windows.cpp, and the native Windows front end, which is Windows throughout.
# Usage: include_direction.sh SRC_DIR        Prints every breach; fails when there is one.
set -uo pipefail
src="${1:?usage: include_direction.sh SRC_DIR}"
cd "$src" || exit 2

breaches=0
breach() {
    echo "$1: $2"
    breaches=$((breaches + 1))
}

allowed_layers() {
    case "$1" in
        core) echo "core" ;;
        app) echo "core app" ;;
        cli) echo "core app cli" ;;
        desktop) echo "core app desktop" ;;
        desktop-win32) echo "core app desktop-win32" ;;
        *) echo "" ;;
    esac
}

is_platform_file() {
    case "$1" in
        desktop-win32/* | */platform/* | *Posix.cpp | *Posix.h | *Windows.cpp | *Windows.h) return 0 ;;
        *) return 1 ;;
    esac
}

check_quoted_includes() {
    local file="$1" allowed="$2" line name layer
    while IFS= read -r line; do
        name="${line#*\"}"
        name="${name%%\"*}"
        layer="${name%%/*}"
        if [ "$layer" = "$name" ] || [[ " $allowed " != *" $layer "* ]]; then
            breach "$file" "includes \"$name\" (may include only: $allowed)"
        fi
    done < <(grep -E '^\s*#\s*include\s*"' "$file")
}

check_system_includes() {
    local file="$1" top="$2" line
    while IFS= read -r line; do
        if [[ "$line" =~ \<Q[A-Za-z]*\> ]] && [ "$top" != desktop ]; then
            breach "$file" "includes Qt outside the Qt front end: $line"
        fi
        if [[ "$line" =~ \<(commctrl|commdlg|windowsx|shellapi|shlobj|uxtheme)\.h\> ]] \
            && [ "$top" != desktop-win32 ]; then
            breach "$file" "includes the Win32 controls outside the Win32 front end: $line"
        fi
        if [[ "$line" =~ \<(windows|io|unistd|fcntl|pwd|dirent|sys/[a-z]+)\.h\> ]] \
            && ! is_platform_file "$file"; then
            breach "$file" "includes a system header outside a platform file: $line"
        fi
    done < <(grep -E '^\s*#\s*include\s*<' "$file")
}

check_system_ifs() {
    local file="$1"
    if ! is_platform_file "$file" \
        && grep -qE '^\s*#\s*(if|elif|ifdef|ifndef).*(_WIN32|__linux__|__unix__|__APPLE__)' "$file"; then
        breach "$file" "chooses the system with #if outside a platform file"
    fi
}

while IFS= read -r file; do
    top="${file%%/*}"
    allowed="$(allowed_layers "$top")"
    if [ -z "$allowed" ]; then
        breach "$file" "is in no layer (core, app, cli, desktop, desktop-win32)"
        continue
    fi
    check_quoted_includes "$file" "$allowed"
    check_system_includes "$file" "$top"
    check_system_ifs "$file"
done < <(find . -type f \( -name '*.cpp' -o -name '*.h' \) -printf '%P\n' | sort)

if [ "$breaches" -gt 0 ]; then
    echo "$breaches include(s) or #if(s) break the layers"
    exit 1
fi
echo "every include names its layer and points down"
