#!/usr/bin/env bash
# The installed desktop icons: the 32 x 32 one is the program's own icon
# pixel for pixel; the scalable one is a valid SVG; the larger PNGs are drawn
# from it at their size, not the 32-pixel icon scaled up, and still show the
# same picture.
source "$(dirname "$0")/lib.sh"
[[ $WINDOW == 1 ]] || { echo "the window is not built: no desktop icon"; exit "$skip_status"; }

icon=$ICON_FILE
if [[ -z $icon ]]; then
    icons=("$SOURCE_DIR"/res/*.ico)
    icon=${icons[0]}
fi
hicolor=$STAGE/usr/share/icons/hicolor
expect "the program's icon $icon exists" test -f "$icon"
expect_eq "the program's icon is 32 x 32" "$(identify -format '%w x %h' "${icon}[0]")" "32 x 32"

# pixels IMAGE [OPERATIONS...]: a digest of its RGBA bytes, with the colour
# of fully transparent pixels cleared, since it cannot be seen.
pixels() { convert "$@" -background none -alpha background -depth 8 RGBA:- | md5sum; }
# flat IMAGE OUT [OPERATIONS...]: IMAGE laid on magenta, so that both its
# colours and its transparent parts count when two pictures are compared.
flat() { convert "$1" "${@:3}" -background magenta -alpha remove -depth 8 "PNG24:$2"; }
# difference A B: the normalised root mean square difference of two pictures.
difference() { compare -metric RMSE "$1" "$2" null: 2>&1 | sed -n 's/.*(\(.*\)).*/\1/p'; }

png=$hicolor/32x32/apps/$ICON_NAME.png
expect_eq "the 32px icon is a PNG of its size" "$(identify -format '%m %w x %h' "$png")" "PNG 32 x 32"
expect_eq "the 32px icon is the program's icon" "$(pixels "$png")" "$(pixels "${icon}[0]")"

svg=$hicolor/scalable/apps/$ICON_NAME.svg
expect "the scalable icon is an SVG document" grep -q '<svg ' "$svg"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
expect "the scalable icon renders" rsvg-convert --width 16 --height 16 --output "$work/16.png" "$svg"
flat "${icon}[0]" "$work/icon.png"
for size in 48 64 128 256; do
    png=$hicolor/${size}x${size}/apps/$ICON_NAME.png
    expect_eq "the ${size}px icon is a PNG of its size" \
        "$(identify -format '%m %w x %h' "$png")" "PNG $size x $size"
    expect_eq "the ${size}px icon has transparency" "$(identify -format '%A' "$png")" "True"
    rsvg-convert --width "$size" --height "$size" --output "$work/drawn.png" "$svg"
    expect_eq "the ${size}px icon is the scalable icon drawn at that size" \
        "$(pixels "$png")" "$(pixels "$work/drawn.png")"
    flat "$png" "$work/down.png" -filter box -resize 32x32
    flat "${icon}[0]" "$work/up.png" -sample "${size}x${size}"
    flat "$png" "$work/big.png"
    down=$(difference "$work/down.png" "$work/icon.png")
    up=$(difference "$work/up.png" "$work/big.png")
    expect "the ${size}px icon, shrunk to 32px, is the program's picture (difference $down)" \
        awk -v d="$down" 'BEGIN { exit !(d < 0.15) }'
    expect "the ${size}px icon is not the 32px icon scaled up (difference $up)" \
        awk -v d="$up" 'BEGIN { exit !(d > 0.01) }'
done
finish
