#!/usr/bin/env bash
# Keys typed at once after a shortcut, on a real X server with a window
# manager: hurried_keys_test.sh PROGRAM WM. The keys that follow the
# shortcut reach the server before the prompt it opens has the keyboard
# focus, so the server addresses them to the main window; they belong to
# the prompt all the same. Each run starts the program afresh, presses the
# shortcut and Esc with no delay between the keys, and waits for the prompt
# window to be made (the server's notice of each new top-level window) and
# then to be gone, never for a set time.
source "$(dirname "$0")/lib.sh"
program=$(readlink -f "$1") wm=$2
start_x
start_wm "$wm"
dictionaries

# Every window made on the screen's root, a line "window 0x..." each.
stdbuf -oL xev -root -event substructure 2>/dev/null |
    stdbuf -oL sed -n 's/.*CreateNotify.*//; T; n; s/.*parent 0x[0-9a-f]*, \(window 0x[0-9a-f]*\).*/\1/p' \
        >"$work/made.log" &
pids+=($!)
made() { wc -l <"$work/made.log"; }
# made_since LINE: the first window made after line LINE, other than `main`.
made_since() {
    tail -n +"$(($1 + 1))" "$work/made.log" | sed 's/window //' | grep -vix "${main:-none}" | head -n 1
}
main_window() {
    main=$(xdotool search --onlyvisible --name '^Lurovan v1\.0$' 2>/dev/null | head -n 1)
    [[ -n $main ]] && main=$(printf '0x%x' "$main")
}
prompt_made() { prompt=$(made_since "$mark"); [[ -n $prompt ]]; }
shown() { xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'; }
gone() { ! shown "$1"; }

for keys in alt+e alt+e alt+e alt+e alt+e alt+n alt+a; do
    (cd "$work" && exec "$program") &
    app=$!
    main=""
    if ! wait_until 30 main_window; then
        fail "$keys: the main window did not come"
        kill "$app"
        wait "$app"
        continue
    fi
    timeout 10 xdotool windowactivate --sync "$main" 2>/dev/null
    mark=$(made)
    prompt=""
    timeout 10 xdotool key --delay 0 --clearmodifiers "$keys" Escape
    if ! wait_until 30 prompt_made; then
        fail "$keys: no prompt was made"
    elif wait_until 10 gone "$prompt"; then
        ok "$keys then Esc at once: Esc closed the prompt"
    else
        fail "$keys then Esc at once: the prompt stays open ($(xprop -id "$prompt" WM_NAME 2>/dev/null))"
    fi
    shown "$main" && ok "$keys: the main window stays" || fail "$keys: the main window went"
    kill "$app" 2>/dev/null
    wait "$app" 2>/dev/null
done
finish
