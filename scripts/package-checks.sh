# The checks of scripts/test-packages.sh, one function per system. Source it from the
# repository's top folder.

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# The version the top CMakeLists.txt gives the project.
project_version() {
    sed -n 's/^ *VERSION \([0-9.]*\)$/\1/p' CMakeLists.txt
}

# Builds a preset and its packages into build/PRESET/packages, and prints each one's size.
build_packages() {
    scripts/build.sh "$1"
    local out="build/$1/packages" file
    rm -rf "$out"
    cpack --config "build/$1/CPackConfig.cmake" -B "$out" >/dev/null
    for file in "$out"/*.*; do
        printf '%s: %s bytes\n' "$(basename "$file")" "$(stat -c %s "$file")"
    done
}

# The HTML user guide in folder $1 as the programs open it: a page of the project's version
# whose sections keep their anchors (F1 opens "#list-all-problems" and the like) and whose
# every picture is there beside it.
check_user_guide() {
    local page="$1/user-guide.html"
    [ -s "$page" ] || fail "no user guide at $page"
    grep -q "TB Data Merge version $(project_version)<" "$page" || fail "the user guide names no version"
    local anchor
    for anchor in the-main-window list-all-problems import-spreadsheet unattended-conversion; do
        grep -q "id=\"$anchor\"" "$page" || fail "the user guide has no section #$anchor"
    done
    local image images
    images=$(grep -o 'src="[^"]*"' "$page" | sed 's/^src="//; s/"$//')
    [ -n "$images" ] || fail "the user guide shows no picture"
    for image in $images; do
        [ -s "$1/$image" ] || fail "the user guide's picture $image is missing"
    done
}

test_linux_packages() {
    build_packages release
    local deb
    deb=$(ls build/release/packages/*.deb)
    [ -s "$(ls build/release/packages/*.tar.gz)" ] || fail "no .tar.gz"

    # Errors fail the stage; warnings are shown for the record.
    local status=0
    lintian --fail-on error "$deb" 2>&1 | grep -v 'running with root privileges' || status=${PIPESTATUS[0]}
    [ "$status" -eq 0 ] || fail "lintian reported errors"

    local root
    root=$(mktemp -d)
    trap 'rm -rf "$root"' RETURN
    dpkg-deb -x "$deb" "$root"
    local file
    for file in bin/tbdatamerge bin/tbdatamerge-cli share/applications/tbdatamerge.desktop \
        share/metainfo/org.tbdatamerge.tbdatamerge.metainfo.xml \
        share/icons/hicolor/32x32/apps/tbdatamerge.png \
        share/icons/hicolor/256x256/apps/tbdatamerge.png \
        share/icons/hicolor/scalable/apps/tbdatamerge.svg \
        share/man/man1/tbdatamerge.1.gz share/man/man1/tbdatamerge-cli.1.gz \
        share/doc/tbdatamerge/README.md share/doc/tbdatamerge/LICENSE \
        share/doc/tbdatamerge/copyright; do
        [ -s "$root/usr/$file" ] || fail "the .deb has no /usr/$file"
    done
    check_user_guide "$root/usr/share/doc/tbdatamerge"
    local entry="$root/usr/share/applications/tbdatamerge.desktop"
    desktop-file-validate "$entry"
    # Offered under "Open With" for text files, never made their default; its two actions.
    local line
    for line in 'Exec=tbdatamerge --verify %f' 'MimeType=text/plain;' 'Actions=verify;list-problems;' \
        'Exec=tbdatamerge --list-problems %f'; do
        grep -qxF "$line" "$entry" || fail "the menu entry lacks the line $line"
    done
    ! grep -q '^InitialPreference=' "$entry" || fail "the menu entry asks to be the default program"
    appstreamcli validate --no-net "$root/usr/share/metainfo/org.tbdatamerge.tbdatamerge.metainfo.xml" >/dev/null
    [ "$(identify -format '%wx%h' "$root/usr/share/icons/hicolor/32x32/apps/tbdatamerge.png")" = 32x32 ] ||
        fail "the 32 px icon is not 32 x 32"
    [ "$(identify -format '%wx%h' "$root/usr/share/icons/hicolor/256x256/apps/tbdatamerge.png")" = 256x256 ] ||
        fail "the 256 px icon is not 256 x 256"
    local page
    for page in tbdatamerge tbdatamerge-cli; do
        grep -Eq "^\.TH ${page^^} \"?1\"?" <<<"$(zcat "$root/usr/share/man/man1/$page.1.gz")" ||
            fail "the man page of $page is not one"
    done
    grep -q 'verify \\-\\-all' <<<"$(zcat "$root/usr/share/man/man1/tbdatamerge-cli.1.gz")" ||
        fail "the CLI's man page lacks its commands"

    local version
    version=$("$root/usr/bin/tbdatamerge-cli" --version)
    [ "$version" = "tbdatamerge-cli $(project_version)" ] ||
        fail "unpacked tbdatamerge-cli --version said: $version"

    local tour
    for tour in tests/realwindow/command_line_mode.sh tests/realwindow/interactive_tour.sh; do
        TBDM_TOUR_OUTPUT=build/release/packages/tours "$tour" "$root/usr/bin/tbdatamerge" tests/fixtures \
            "$root/usr/bin/tbdatamerge-cli"
    done
}

# Fails unless the Windows program or installer $1 names in its version resource the
# publisher, the product and the project's version, as Explorer's Properties show them.
check_version_resource() {
    local texts pair
    texts=$(strings -el "$1" | paste -sd '|')
    for pair in "CompanyName|TB Data Merge developers" "ProductName|TB Data Merge" \
        "ProductVersion|$(project_version)" "FileVersion|$(project_version)"; do
        [[ "|$texts|" == *"|$pair|"* ]] || fail "$(basename "$1") has no $pair in its version resource"
    done
}

# Runs a Windows program under Wine in the installer's prefix; Windows' CR LF becomes LF.
wine_run() {
    cmake/wine-run.sh "$prefix" "$@" | tr -d '\r'
}

# Files under C:\ that are not Wine's own, one a line.
drive_files() {
    (cd "$prefix/drive_c" && find . -path ./windows -prune -o -path ./work -prune -o -print | sort)
}

test_windows_packages() {
    build_packages windows
    local installer zip
    installer=$(ls build/windows/packages/*.exe)
    zip=$(ls build/windows/packages/*.zip)
    local file listed
    listed=$(unzip -Z1 "$zip")
    for file in tbdatamerge-cli.exe LICENSE.txt runtime-notices.txt README.md doc/user-guide.html \
        doc/images/windows-main-window.png examples/README.md; do
        grep -q "/$file\$" <<<"$listed" || fail "the .zip has no $file"
    done

    # A fresh Windows each time, so that nothing of an earlier run hides what this one leaves.
    prefix="$PWD/build/windows/install-prefix"
    rm -rf "$prefix"
    scripts/wine.sh boot "$prefix"
    trap 'scripts/wine.sh stop "$prefix"' RETURN
    local before
    before=$(drive_files)
    # Tabrix's own value, there before the program: neither the installation nor the
    # uninstallation may touch it.
    local planted='C:\Tabrix data\'
    wine_run reg add "$tabrix_key" /v TextDirectory /d "$planted" /f >/dev/null
    local registry_log=build/windows/packages/registry.log

    wine_run "$installer" /S
    local folder="$prefix/drive_c/Program Files/TB Data Merge" windows_folder='C:\Program Files\TB Data Merge'
    for file in tbdatamerge-cli.exe Uninstall.exe LICENSE.txt runtime-notices.txt README.md; do
        [ -s "$folder/$file" ] || fail "the installer put no $file under Program Files"
    done
    local expected_programs=1
    [ ! -e build/windows/src/desktop-win32/tbdatamerge.exe ] || expected_programs=2
    [ "$(ls "$folder"/tbdatamerge*.exe | wc -l)" -eq "$expected_programs" ] ||
        fail "the installer put $(ls "$folder"/tbdatamerge*.exe | wc -l) programs, not $expected_programs"
    check_user_guide "$folder/doc"
    check_version_resource "$installer"
    for file in "$folder"/tbdatamerge*.exe; do
        check_version_resource "$file"
    done
    [ -s "$folder/examples/w-2/employees.txt" ] || fail "the installer put no examples"
    local shortcut shortcuts=("Command Line.lnk" "User Guide.lnk" "Examples.lnk" "Uninstall.lnk")
    [ "$expected_programs" -eq 1 ] || shortcuts+=("TB Data Merge.lnk")
    for shortcut in "${shortcuts[@]}"; do
        [ -n "$(find "$prefix/drive_c" -path "*Start Menu*TB Data Merge/$shortcut")" ] ||
            fail "no Start-menu shortcut $shortcut"
    done
    local installed
    installed=$(registry_state)
    printf '== after the installation\n%s\n' "$installed" >"$registry_log"
    check_uninstall_entry "$installed" "$windows_folder" "$expected_programs"
    [ "$expected_programs" -eq 1 ] || check_verbs "$installed" "$windows_folder"
    [[ "$installed" == *"TextDirectory    REG_SZ    $planted"* ]] ||
        fail "the installation changed the output folder recorded for Tabrix"

    # The installed desktop program's tour, when the program is built: the whole path a person
    # takes, in this prefix, on an X server of its own.
    if [ -e "$folder/tbdatamerge.exe" ]; then
        tests/realwindow/win32_tour.sh "$folder/tbdatamerge.exe" tests/fixtures "$prefix" \
            build/windows/packages/tours/win32_tour
    fi

    local version
    version=$(wine_run "$windows_folder\\tbdatamerge-cli.exe" --version)
    [ "$version" = "tbdatamerge-cli $(project_version)" ] ||
        fail "installed tbdatamerge-cli --version said: $version"
    mkdir -p "$prefix/drive_c/work"
    cp tests/fixtures/1098e-valid.txt "$prefix/drive_c/work/extract.txt"
    wine_run "$windows_folder\\tbdatamerge-cli.exe" convert 'C:\work\extract.txt' >/dev/null
    [ -s "$prefix/drive_c/work/2016DM_extract.txt" ] || fail "the installed CLI wrote no output"
    local recorded='TextDirectory    REG_SZ    C:\work\'
    [[ "$(wine_run reg query "$tabrix_key" /v TextDirectory)" == *"$recorded"* ]] ||
        fail "the conversion recorded no output folder"

    # The program's own settings (the mappings it remembers), which the tour may have left or
    # not: the uninstall takes them, and Tabrix's key stays.
    wine_run reg add 'HKCU\Software\TB Data Merge' /v Probe /d kept /f >/dev/null
    # The uninstaller runs from a copy, as it does when Windows starts it; _?= makes it work on
    # the install folder and wait until it is done. The folder follows _?= unquoted, to the
    # end of the command line, so its words go as separate arguments that Wine joins by blanks.
    cp "$folder/Uninstall.exe" "$prefix/drive_c/work/uninstall.exe"
    local words
    read -ra words <<<"_?=$windows_folder"
    wine_run 'C:\work\uninstall.exe' /S "${words[@]}"
    rm "$prefix/drive_c/work/uninstall.exe"
    local left
    left=$(diff <(echo "$before") <(drive_files) | sed -n 's/^> //p')
    [ -z "$left" ] || fail "the uninstall left files: $left"
    local key
    for key in "$uninstall_key" "$verbs_key\\TBDataMerge.Verify" "$verbs_key\\TBDataMerge.ListProblems" \
        'HKLM\Software\TB Data Merge developers' 'HKCU\Software\TB Data Merge developers' \
        'HKCU\Software\TB Data Merge'; do
        ! wine_run reg query "$key" >/dev/null 2>&1 || fail "the uninstall left the registry key $key"
    done
    local uninstalled
    uninstalled=$(registry_state)
    printf '== after the uninstallation\n%s\n' "$uninstalled" >>"$registry_log"
    echo "registry before and after the uninstallation: $registry_log"
    [[ "$uninstalled" == *"$recorded"* ]] ||
        fail "the uninstall took the output folder recorded for Tabrix"
}

# The keys the installer writes, and Tabrix's that it must leave alone.
uninstall_key='HKEY_LOCAL_MACHINE\Software\Microsoft\Windows\CurrentVersion\Uninstall\TB Data Merge'
verbs_key='HKEY_CURRENT_USER\Software\Classes\SystemFileAssociations\.txt\shell'
tabrix_key='HKEY_CURRENT_USER\TABRIX\Import\TB2016'

# Those keys with their subkeys, as `reg query` prints them; a missing key prints its error.
registry_state() {
    local key
    for key in "$uninstall_key" "$verbs_key" "$tabrix_key"; do
        echo "> reg query $key /s"
        wine_run reg query "$key" /s 2>&1 || true
    done
}

# Fails unless the `reg query` output $1 holds, right under the key $2, the value $3 of type $4
# with the data $5.
expect_value() {
    KEY="$2" LINE="    $3    $4    $5" awk '
        $0 == ENVIRON["KEY"] { inside = 1; next }
        /^HKEY_/ { inside = 0 }
        inside && $0 == ENVIRON["LINE"] { found = 1 }
        END { exit !found }' <<<"$1" || fail "no value $3 ($4) \"$5\" under $2"
}

# What "Apps & features" shows and reads: the icon, the version, the size in KB, the folder,
# the publisher, and that the installation can be neither modified nor repaired.
check_uninstall_entry() {
    local icon=tbdatamerge-cli.exe
    [ "$3" -eq 1 ] || icon=tbdatamerge.exe
    expect_value "$1" "$uninstall_key" DisplayIcon REG_SZ "$2\\$icon"
    expect_value "$1" "$uninstall_key" DisplayVersion REG_SZ "$(project_version)"
    expect_value "$1" "$uninstall_key" InstallLocation REG_SZ "$2"
    expect_value "$1" "$uninstall_key" Publisher REG_SZ "TB Data Merge developers"
    expect_value "$1" "$uninstall_key" NoModify REG_DWORD 0x1
    expect_value "$1" "$uninstall_key" NoRepair REG_DWORD 0x1
    local size
    size=$(sed -n 's/^    EstimatedSize    REG_DWORD    \(0x[0-9a-f]*\)$/\1/p' <<<"$1")
    ((${size:-0} > 100)) || fail "the uninstall entry's EstimatedSize is no size in KB: '$size'"
}

# The two entries of a text file's context menu, which start the desktop program with the
# file; the menu's default entry stays what it was.
check_verbs() {
    expect_value "$1" "$verbs_key\\TBDataMerge.Verify" "(Default)" REG_SZ "Verify with TB Data Merge"
    expect_value "$1" "$verbs_key\\TBDataMerge.Verify\\command" "(Default)" REG_SZ \
        "\"$2\\tbdatamerge.exe\" --verify \"%1\""
    expect_value "$1" "$verbs_key\\TBDataMerge.ListProblems" "(Default)" REG_SZ \
        "List All Problems with TB Data Merge"
    expect_value "$1" "$verbs_key\\TBDataMerge.ListProblems\\command" "(Default)" REG_SZ \
        "\"$2\\tbdatamerge.exe\" --list-problems \"%1\""
    KEY="$verbs_key" awk '$0 == ENVIRON["KEY"] { getline; if ($0 ~ /^    \(Default\)/) set = 1 }
        END { exit set }' <<<"$1" || fail "the installer set the default verb of text files"
}
