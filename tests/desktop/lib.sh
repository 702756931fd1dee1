# Helpers for the tests that run the real window on a display server: a
# virtual X server, a window manager, a session bus. Each test is a bash
# script; a check that fails is reported and counted, `finish` ends it.
set -uo pipefail

# Under AddressSanitizer: Debian's libxkbcommon-x11 hands strndup a keymap
# name that ends at its length, not at a zero byte, which the strict string
# checks take for an overflow (they stay on for every other test); and the
# graphics driver, built without frame pointers, is traced by the slow
# unwinder so that the leak suppressions can see whose allocations they are.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}strict_string_checks=0:fast_unwind_on_malloc=0"

source "$(dirname "${BASH_SOURCE[0]}")/../support/checks.sh"
pids=()
work=$(mktemp -d)

cleanup() {
    local pid
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
    for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null; done
    rm -rf "$work"
}
trap cleanup EXIT


# wait_until SECONDS COMMAND...: runs COMMAND every 0.1 s until it succeeds;
# fails when SECONDS pass first.
wait_until() {
    local tries=$(($1 * 10))
    shift
    while ((tries-- > 0)); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}

# start_x: a virtual X server on a display of its own; sets DISPLAY once a
# client can open it. The number is drawn at random from 100 to 999, away
# from the low numbers other servers count up from (-displayfd), and a
# server that does not come up on it (the number taken, a loaded machine)
# is started again on another, five times at most. -noreset: a server resets when its last
# client leaves, and a client that connects during the reset (the window
# manager right after the check that the server answers, the program right
# after the accessibility bus looked) is refused.
start_x() {
    local try
    for try in 1 2 3 4 5; do
        xvfb=""
        launch_x && wait_until 30 x_ready && return 0
        [[ -n $xvfb ]] || continue
        kill "$xvfb" 2>/dev/null
        wait "$xvfb" 2>/dev/null
    done
    fail "Xvfb did not start: $(cat "$work/xvfb.log" 2>/dev/null)"
    finish
}
launch_x() {
    local display=$((100 + RANDOM % 900)) lock
    # Tests that draw the same number at once would race for it, and the
    # server that loses unlinks the winner's socket: a lock of our own on
    # the number, held while the test runs, lets only one of them try it.
    exec {lock}>"/tmp/.lurovan-display-$display.lock" || return 1
    if ! flock -n "$lock" || [[ -e /tmp/.X$display-lock ]]; then
        exec {lock}>&-
        return 1
    fi
    Xvfb ":$display" -screen 0 1024x768x24 -nolisten tcp -noreset 2>"$work/xvfb.log" &
    xvfb=$!
    pids+=("$xvfb")
    export DISPLAY=:$display
    unset WAYLAND_DISPLAY
}
# x_ready: our server holds the display's lock and its socket, and answers.
x_ready() {
    local number=${DISPLAY#:}
    kill -0 "$xvfb" 2>/dev/null && [[ $(tr -d ' ' 2>/dev/null <"/tmp/.X$number-lock") == "$xvfb" ]] &&
        [[ -S /tmp/.X11-unix/X$number ]] && xdpyinfo >/dev/null 2>&1
}

# start_wm WM: the window manager WM (openbox or icewm) on DISPLAY, once it
# has said that it manages the screen; one that does not come up is started
# again (with the X server too if that went), three times at most.
start_wm() {
    local try
    for try in 1 2 3; do
        case $1 in
        openbox) openbox --sm-disable >"$work/wm.log" 2>&1 & ;;
        icewm) icewm >"$work/wm.log" 2>&1 & ;;
        *) fail "unknown window manager $1"; finish ;;
        esac
        wm_pid=$!
        pids+=("$wm_pid")
        wait_until 30 wm_running && return 0
        printf 'note: %s did not start (X server %s): %s\n' "$1" \
            "$(x_ready && echo answers || echo "does not answer: $(tail -n 3 "$work/xvfb.log")")" \
            "$(cat "$work/wm.log")" >&2
        kill "$wm_pid" 2>/dev/null
        wait "$wm_pid" 2>/dev/null
        x_ready || start_x
    done
    fail "$1 did not start: $(cat "$work/wm.log")"
    finish
}
wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }

# start_session_bus: a private session bus for this test; sets
# DBUS_SESSION_BUS_ADDRESS.
start_session_bus() {
    local address
    address=$(dbus-daemon --session --fork --print-address=1 --print-pid=3 3>"$work/bus.pid") ||
        { fail "no session bus"; finish; }
    pids+=("$(cat "$work/bus.pid")")
    export DBUS_SESSION_BUS_ADDRESS=$address
}

# dictionaries: the work folder with dict3.dat holding "bat" and "cat", and
# no other dictionary.
dictionaries() {
    printf 'bat\ncat' >"$work/dict3.dat"
}
