# The checks of scripts/test-packages.sh, one function per system. Source it from the
# repository's top folder.

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Prints each package's name and size.
report_sizes() {
    local file
    for file in "$@"; do
        printf '%s: %s bytes\n' "$(basename "$file")" "$(stat -c %s "$file")"
    done
}

test_linux_packages() {
    scripts/build.sh release
    local out=build/release/packages
    rm -rf "$out"
    cpack --config build/release/CPackConfig.cmake -B "$out" >/dev/null
    local deb tgz
    deb=$(ls "$out"/*.deb)
    tgz=$(ls "$out"/*.tar.gz)
    report_sizes "$deb" "$tgz"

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
    desktop-file-validate "$root/usr/share/applications/tbdatamerge.desktop"
    grep -qx 'Exec=tbdatamerge %f' "$root/usr/share/applications/tbdatamerge.desktop" ||
        fail "the menu entry does not start tbdatamerge with one file"
    appstreamcli validate --no-net "$root/usr/share/metainfo/org.tbdatamerge.tbdatamerge.metainfo.xml" >/dev/null
    [ "$(identify -format '%wx%h' "$root/usr/share/icons/hicolor/32x32/apps/tbdatamerge.png")" = 32x32 ] ||
        fail "the 32 px icon is not 32 x 32"
    [ "$(identify -format '%wx%h' "$root/usr/share/icons/hicolor/256x256/apps/tbdatamerge.png")" = 256x256 ] ||
        fail "the 256 px icon is not 256 x 256"
    local page
    for page in tbdatamerge tbdatamerge-cli; do
        zcat "$root/usr/share/man/man1/$page.1.gz" | grep -Eq "^\.TH ${page^^} \"?1\"?" ||
            fail "the man page of $page is not one"
    done
    zcat "$root/usr/share/man/man1/tbdatamerge-cli.1.gz" | grep -q 'verify \\-\\-all' ||
        fail "the CLI's man page lacks its commands"

    local version
    version=$("$root/usr/bin/tbdatamerge-cli" --version)
    [ "$version" = "tbdatamerge-cli $(sed -n 's/^ *VERSION \([0-9.]*\)$/\1/p' CMakeLists.txt)" ] ||
        fail "unpacked tbdatamerge-cli --version said: $version"

    local tour
    for tour in tests/realwindow/command_line_mode.sh tests/realwindow/interactive_tour.sh; do
        "$tour" "$root/usr/bin/tbdatamerge" tests/fixtures
    done
}
