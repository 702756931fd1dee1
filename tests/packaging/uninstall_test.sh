#!/usr/bin/env bash
# The uninstall target removes every file an install from the build folder
# wrote and the folders of Lurovan's own that it made, and leaves a folder
# others share, with their files in it, as it was.
source "$(dirname "$0")/lib.sh"

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
mkdir -p "$root/usr/local/share/applications"
echo other >"$root/usr/local/share/applications/other.desktop"
if ! DESTDIR=$root cmake --install "$BUILD_DIR" --prefix /usr/local >"$root.log" 2>&1; then
    fail "installing: $(tail -n 5 "$root.log")"
    finish
fi
rm -f "$root.log"
expect "the install made share/lurovan" test -d "$root/usr/local/share/lurovan"
expect "the install made libexec/lurovan" test -d "$root/usr/local/libexec/lurovan"

expect "make uninstall succeeds" \
    env DESTDIR="$root" cmake --build "$BUILD_DIR" --target uninstall
left=$(cd "$root" && find . -type f | sort)
expect_eq "only the other program's file is left" "$left" "./usr/local/share/applications/other.desktop"
folders=$(cd "$root" && find . -type d -name '*lurovan*')
expect_eq "no folder of Lurovan's is left" "$folders" ""

# Again, with nothing left to remove: it says so, and fails no file.
expect "a second uninstall succeeds" \
    env DESTDIR="$root" cmake --build "$BUILD_DIR" --target uninstall
finish
