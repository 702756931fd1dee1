#!/usr/bin/env bash
# Lurovan Phonewords' desktop entry and metainfo pass their validators, name
# what is installed beside them, and the installed program answers --help and
# --version without a display.
source "$(dirname "$0")/lib.sh"
[[ ${PHONEWORDS_WINDOW:-0} == 1 ]] || { echo "the phoneword window is not built"; exit "$skip_status"; }

desktop=$STAGE/usr/share/applications/$PHONEWORDS_APP_ID.desktop
metainfo=$STAGE/usr/share/metainfo/$PHONEWORDS_APP_ID.metainfo.xml

report=$(desktop-file-validate "$desktop" 2>&1)
expect_eq "desktop-file-validate says nothing" "$report" ""
expect "appstreamcli validate passes" appstreamcli validate --no-net --pedantic "$metainfo"

value() { sed -n "s/^$1=//p" "$desktop"; }
expect_eq "Name" "$(value Name)" "Lurovan Phonewords"
expect_eq "Exec" "$(value Exec)" "lurovan-phonewords"
expect "the program named by Exec is installed" test -x "$STAGE/usr/bin/$(value Exec)"
expect_eq "Icon" "$(value Icon)" "$PHONEWORDS_ICON_NAME"
for size in 32 48 64 128 256; do
    png=$STAGE/usr/share/icons/hicolor/${size}x${size}/apps/$(value Icon).png
    expect_eq "the ${size}px icon is a PNG of its size with transparency" \
        "$(identify -format '%m %w x %h %A' "$png")" "PNG $size x $size True"
done
expect "the scalable icon is installed" \
    test -f "$STAGE/usr/share/icons/hicolor/scalable/apps/$(value Icon).svg"

tag() { sed -n "s|.*<$1[^>]*>\(.*\)</$1>.*|\1|p" "$metainfo"; }
expect_eq "metainfo id" "$(tag id)" "$PHONEWORDS_APP_ID"
expect_eq "metainfo launches the desktop entry" "$(tag launchable)" "${desktop##*/}"

program=$STAGE/usr/bin/lurovan-phonewords
help=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" --help)
expect "--help names -C: $help" grep -q -- '-C DIR' <<<"$help"
expect_eq "--version" "$(env -u DISPLAY -u WAYLAND_DISPLAY "$program" --version)" \
    "lurovan-phonewords $(record_version)"
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" --bogus 2>/dev/null
expect_eq "wrong usage exits with 2" "$?" "2"

# Started without -C, the installed window makes the user's folder ready from
# the installed dictionaries, keeping one that is there, and stays up.
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
mkdir -p "$data/lurovan"
printf 'cat\nzzz' >"$data/lurovan/dict3.dat"
XDG_DATA_HOME=$data QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME=$data/config \
    timeout 5 "$program" >/dev/null 2>&1
expect_eq "the window stays up until it is ended" "$?" "124"
expect_eq "the user's dictionary is kept" "$(cat "$data/lurovan/dict3.dat")" $'cat\nzzz'
for length in 1 2 4 5 6 7 8 9 10; do
    expect "dict$length.dat is copied in" \
        cmp -s "$data/lurovan/dict$length.dat" "$STAGE/usr/share/lurovan/dict$length.dat"
done

# Without a display the window says so in one line, and fails.
message=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" -C "$STAGE" 2>&1)
expect_eq "no display: exit status 1" "$?" "1"
expect_eq "no display: one line" "$(wc -l <<<"$message")" "1"
expect "no display: says so: $message" grep -q "no display" <<<"$message"
finish
