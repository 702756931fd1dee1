#!/usr/bin/env bash
# The desktop entry and the AppStream metainfo pass their validators, and
# what they name is installed beside them.
source "$(dirname "$0")/lib.sh"
[[ $WINDOW == 1 ]] || { echo "the window is not built: no desktop entry"; exit "$skip_status"; }

desktop=$STAGE/usr/share/applications/$APP_ID.desktop
metainfo=$STAGE/usr/share/metainfo/$APP_ID.metainfo.xml

# desktop-file-validate reports hints and warnings without failing: take any
# word from it as a failure.
report=$(desktop-file-validate "$desktop" 2>&1)
expect_eq "desktop-file-validate says nothing" "$report" ""
expect "appstreamcli validate passes" appstreamcli validate --no-net --pedantic "$metainfo"
expect "appstreamcli validate-tree passes" appstreamcli validate-tree --no-net --pedantic "$STAGE"

value() { sed -n "s/^$1=//p" "$desktop"; }
comments=$(sed -n 's/.*{"Comments", "\(.*\)"}.*/\1/p' "$VERSION_RECORD")
expect_eq "the version record has a comment" "$comments" "Written to help people communicate with ease..."
expect_eq "Name" "$(value Name)" "Lurovan"
expect_eq "Comment is the version record's" "$(value Comment)" "$comments"
expect_eq "Exec is the launcher" "$(value Exec)" "lurovan"
expect "the launcher named by Exec is installed" test -x "$STAGE/usr/bin/$(value Exec)"
expect_eq "Icon" "$(value Icon)" "$ICON_NAME"
for size in 32x32 48x48 64x64 128x128 256x256; do
    expect "the $size icon named by Icon is installed" \
        test -f "$STAGE/usr/share/icons/hicolor/$size/apps/$(value Icon).png"
done
expect "the scalable icon named by Icon is installed" \
    test -f "$STAGE/usr/share/icons/hicolor/scalable/apps/$(value Icon).svg"
categories=$(value Categories)
expect "Categories has Utility: $categories" grep -q '\(^\|;\)Utility;' <<<"$categories"

tag() { sed -n "s|.*<$1[^>]*>\(.*\)</$1>.*|\1|p" "$metainfo"; }
expect_eq "metainfo id" "$(tag id)" "$APP_ID"
expect_eq "metainfo launches the desktop entry" "$(tag launchable)" "${desktop##*/}"
expect_eq "metainfo release is the version record's" \
    "$(sed -n 's/.*<release version="\([^"]*\)".*/\1/p' "$metainfo")" "$(record_version)"
expect_eq "metainfo project_license" "$(tag project_license)" "MIT"
finish
