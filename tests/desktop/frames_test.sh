#!/usr/bin/env bash
# The frame each window gets from a real window manager: frames_test.sh
# PROGRAM WM. What the window asks for (its Motif hints) and what the window
# manager then allows (_NET_WM_ALLOWED_ACTIONS, its own view) for the main
# window, the three prompts, the About box and a message box.
#
# icewm honours every hint: the main window may be closed and minimised and
# not maximised; the prompts and the About box have no close, minimise or
# maximise; the message box may be closed only. openbox honours only the
# size and resize hints and gives every window a close and minimise action
# of its own, so with it only what it honours is checked.
source "$(dirname "$0")/lib.sh"
program=$(readlink -f "$1") wm=$2

start_x
start_wm "$wm"

dictionaries
(cd "$work" && exec "$program") &
app=$!
pids+=("$app")

# window TITLE [EXCEPT]: the id of the shown window titled TITLE, other than EXCEPT.
window() {
    xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | grep -vx "${2:-none}" | head -n 1
}
# actions ID: the window manager's allowed actions, without their prefix.
actions() {
    xprop -id "$1" _NET_WM_ALLOWED_ACTIONS 2>/dev/null |
        sed -n 's/.*= //p' | tr -d ' ' | tr ',' '\n' | sed 's/^_NET_WM_ACTION_//' | sort | tr '\n' ' '
}
# motif ID: "close minimise maximise" as the window's Motif functions ask,
# each 1 or 0; all 1 when the window sets no functions.
motif() {
    local hints flags functions
    hints=$(xprop -id "$1" _MOTIF_WM_HINTS 2>/dev/null | sed -n 's/.*= //p' | tr -d ' ')
    IFS=, read -r flags functions _ <<<"$hints"
    if ((!(flags & 1))) || ((functions & 1)); then
        echo "1 1 1"
        return
    fi
    echo "$(((functions & 0x20) != 0)) $(((functions & 0x08) != 0)) $(((functions & 0x10) != 0))"
}
managed() { [[ -n $(actions "$1") ]]; }
# find_window TITLE [EXCEPT]: sets `found` to that window's id.
found=""
find_window() {
    found=$(window "$@")
    [[ -n $found ]]
}
# xdo ARGS...: xdotool, which waits (--sync) at most 30 s.
xdo() { timeout 30 xdotool "$@" 2>/dev/null; }

# check NAME ID EXPECTED_MOTIF ALLOWED... -- FORBIDDEN...
check() {
    local name=$1 id=$2 expected=$3
    shift 3
    if [[ -z $id ]] || ! wait_until 30 managed "$id"; then
        fail "$name: no managed window"
        return
    fi
    local got
    got=$(motif "$id")
    [[ $got == "$expected" ]] && ok "$name asks for close/minimise/maximise $got" ||
        fail "$name asks for close/minimise/maximise '$got', expected '$expected'"
    local allowed=" $(actions "$id")" forbidden=0 action
    for action in "$@"; do
        if [[ $action == -- ]]; then
            forbidden=1
        elif ((forbidden)); then
            [[ $allowed != *" $action "* ]] && ok "$wm does not allow $name to $action" ||
                fail "$wm allows $name to $action:$allowed"
        else
            [[ $allowed == *" $action "* ]] && ok "$wm allows $name to $action" ||
                fail "$wm does not allow $name to $action:$allowed"
        fi
    done
}

if [[ $wm == icewm ]]; then
    main_allowed=(CLOSE MINIMIZE -- MAXIMIZE_HORZ MAXIMIZE_VERT)
    prompt_allowed=(-- CLOSE MINIMIZE MAXIMIZE_HORZ MAXIMIZE_VERT)
    box_allowed=(CLOSE -- MINIMIZE MAXIMIZE_HORZ MAXIMIZE_VERT)
else
    main_allowed=(CLOSE MINIMIZE -- MAXIMIZE_HORZ MAXIMIZE_VERT RESIZE)
    prompt_allowed=(-- MAXIMIZE_HORZ MAXIMIZE_VERT RESIZE)
    box_allowed=(CLOSE -- MAXIMIZE_HORZ MAXIMIZE_VERT RESIZE)
fi

wait_until 30 find_window "Lurovan v1.0"
main=$found
check "the main window" "$main" "1 1 0" "${main_allowed[@]}"
# Without a managed main window nothing after it can be checked: stop now,
# with what the window manager said, rather than wait out every step.
if [[ -z $main ]] || ! managed "$main"; then
    printf '%s said:\n%s\n' "$wm" "$(cat "$work/wm.log")" >&2
    finish
fi

# title_bar ID OUT: the window manager's title bar of window ID, as shown
# now, into the image OUT.
title_bar() {
    local x y width left right top
    x=$(xwininfo -id "$1" | sed -n 's/.*Absolute upper-left X: *//p')
    y=$(xwininfo -id "$1" | sed -n 's/.*Absolute upper-left Y: *//p')
    width=$(xwininfo -id "$1" | sed -n 's/.*Width: *//p')
    IFS=', ' read -r left right top _ <<<"$(xprop -id "$1" _NET_FRAME_EXTENTS | sed -n 's/.*= //p')"
    [[ -n $x && -n $top ]] || return 1
    import -window root -crop "$((width + left + right))x${top}+$((x - left))+$((y - top))" \
        +repage "$2" 2>/dev/null
}
# caption OUT: openbox's drawing of the caption "Lurovan v1.0", whole, cut
# from the active main window's wide title bar: the box around its light
# text, away from the icon and the buttons.
caption() {
    title_bar "$main" "$work/main-title.png" || return 1
    local width box
    width=$(identify -format '%w' "$work/main-title.png")
    convert "$work/main-title.png" -crop "$((width - 100))x100+30+0" +repage "$work/label.png"
    box=$(convert "$work/label.png" -colorspace gray -threshold 90% -format '%@' info:)
    [[ $box =~ ^([0-9]+)x ]] && ((BASH_REMATCH[1] > 40)) || return 1
    convert "$work/label.png" -crop "$box" +repage "$1"
}
# shows_caption ID: window ID's title bar holds that drawing pixel for pixel.
shows_caption() {
    title_bar "$1" "$work/title.png" || return 1
    [[ $(compare -metric AE -subimage-search "$work/title.png" "$work/caption.png" null: 2>&1 |
        cut -d' ' -f1) == 0 ]]
}
if [[ $wm == openbox ]]; then
    xdo windowactivate --sync "$main"
    wait_until 30 caption "$work/caption.png" || fail "no caption found in the main window's title bar"
fi

# open KEYS TITLE: presses KEYS in the main window and gives the id of the
# window TITLE that opens.
open() {
    found=""
    [[ -n $main ]] || return
    xdo windowactivate --sync "$main" key --clearmodifiers "$1"
    wait_until 30 find_window "$2" "$main" || found=""
}
# dismiss ID: Esc in the window, and it is gone.
shown() { xdotool search --onlyvisible --name . 2>/dev/null | grep -qx "$1"; }
gone() { ! shown "$1"; }
dismiss() {
    xdo windowactivate --sync "$1" key Escape
    wait_until 30 gone "$1" || fail "window $1 did not close"
}

for prompt in "Return:Enter Number To Decode :" "alt+n:Enter Word To Encode :" \
    "alt+a:Enter Word To Add :" "alt+b:About Lurovan v1.0"; do
    open "${prompt%%:*}" "${prompt#*:}"
    id=$found
    check "\"${prompt#*:}\"" "$id" "0 0 0" "${prompt_allowed[@]}"
    [[ -n $id ]] && dismiss "$id"
done

# Decoding 2 needs dict1.dat, which is missing: the message box. (Alt+E:
# Enter would press the About button, which Alt+B left with the focus.)
open alt+e "Enter Number To Decode :"
# The prompt starts on its OK button; Shift+Tab goes back to the field.
[[ -n $found ]] && xdo windowactivate --sync "$found" key shift+Tab type 2 && xdo key Return
wait_until 30 find_window "Lurovan v1.0" "$main"
box=$found
check "the message box" "$box" "1 0 0" "${box_allowed[@]}"
# The message box is wide enough that openbox draws its caption whole, as in
# the main window, not cut to "Luro... v1.0".
if [[ $wm == openbox && -n $box && -f $work/caption.png ]]; then
    wait_until 30 shows_caption "$box" && ok "openbox draws the message box's whole caption" ||
        fail "openbox cuts the message box's caption (box $(xwininfo -id "$box" | sed -n 's/.*Width: *//p') wide)"
fi
if [[ -n $box ]]; then
    xdo windowactivate --sync "$box" key Return
    timeout 30 tail --pid="$app" -f /dev/null
    wait "$app"
    status=$?
    [[ $status == 1 ]] && ok "the program ends with status 1 after the message" ||
        fail "the program ended with status $status"
fi
finish
