#!/usr/bin/env bash
# The Debian package holds the installed files, owned by root, and its
# control fields name the package, the version record's version and the
# libraries it needs.
source "$(dirname "$0")/lib.sh"
debs=("$DEB_DIR"/*.deb)
expect_eq "one package is made" "${#debs[@]}" 1
deb=${debs[0]}
field() { dpkg-deb -f "$deb" "$1"; }

expect_eq "Package" "$(field Package)" "lurovan"
expect_eq "Version is the version record's" "$(field Version)" "$(record_version)"
expect_eq "Architecture" "$(field Architecture)" "$(dpkg --print-architecture)"
# lurovan-cli carries its own C++ runtime; the window needs the shared one.
expect "Depends names the C library: $(field Depends)" grep -q 'libc6' <<<"$(field Depends)"
if [[ $WINDOW == 1 ]]; then
    expect "Depends names the C++ library: $(field Depends)" \
        grep -q 'libstdc++6' <<<"$(field Depends)"
    expect_eq "Recommends Qt's Wayland platform" "$(field Recommends)" "qt6-wayland"
fi
if [[ $PHONEWORDS_WINDOW == 1 ]]; then
    # The phoneword window reads list files with the shared libcsv.
    expect "Depends names libcsv: $(field Depends)" grep -q 'libcsv3' <<<"$(field Depends)"
fi
expect_eq "the file name" "${deb##*/}" "lurovan_$(field Version)_$(field Architecture).deb"

owners=$(dpkg-deb -c "$deb" | awk '$2 != "root/root" { print $2, $6 }')
expect_eq "every entry is owned by root" "$owners" ""
unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
dpkg-deb -x "$deb" "$unpacked"
check_file_list "the package" "$unpacked"
finish
