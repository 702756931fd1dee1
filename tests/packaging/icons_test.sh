#!/usr/bin/env bash
# Each installed desktop icon is the program's own icon, pixel for pixel:
# the 32 x 32 one as it is, the larger ones with every pixel made a square
# block, transparent parts included.
source "$(dirname "$0")/lib.sh"
[[ $WINDOW == 1 ]] || { echo "the window is not built: no desktop icon"; exit "$skip_status"; }

icon=$ICON_FILE
if [[ -z $icon ]]; then
    icons=("$SOURCE_DIR"/res/*.ico)
    icon=${icons[0]}
fi
expect "the program's icon $icon exists" test -f "$icon"
expect_eq "the program's icon is 32 x 32" "$(identify -format '%w x %h' "${icon}[0]")" "32 x 32"

# pixels IMAGE [OPERATIONS...]: a digest of its RGBA bytes, with the colour
# of fully transparent pixels cleared, since it cannot be seen.
pixels() { convert "$@" -background none -alpha background -depth 8 RGBA:- | md5sum; }

for size in 32 64 128 256; do
    png=$STAGE/usr/share/icons/hicolor/${size}x${size}/apps/$ICON_NAME.png
    expect_eq "the ${size}px icon is a PNG of its size" \
        "$(identify -format '%m %w x %h' "$png")" "PNG $size x $size"
    expect_eq "the ${size}px icon has transparency" "$(identify -format '%A' "$png")" "True"
    expect_eq "the ${size}px icon is the program's icon scaled by whole pixels" \
        "$(pixels "$png")" "$(pixels "${icon}[0]" -sample "${size}x${size}")"
done
finish
