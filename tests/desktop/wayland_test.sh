#!/usr/bin/env bash
# Runs the Wayland window test under weston's headless back end, on a
# socket and runtime folder of its own: wayland_test.sh TEST_PROGRAM.
# The headless back end has no seat, and Qt's Wayland text-input context
# crashes on a compositor without one, so the test asks for the compose
# input context instead.
source "$(dirname "$0")/lib.sh"
test_program=$1
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
unset DISPLAY
# A compositor that does not come up (on a loaded machine) is started again,
# three times at most.
socket_up() { kill -0 "$weston" 2>/dev/null && [[ -S $XDG_RUNTIME_DIR/lurovan-test ]]; }
for try in 1 2 3 none; do
    [[ $try == none ]] && { fail "weston did not start: $(cat "$work/weston.log")"; finish; }
    weston --backend=headless-backend.so --socket=lurovan-test --idle-time=0 --no-config \
        >"$work/weston.log" 2>&1 &
    weston=$!
    pids+=("$weston")
    wait_until 30 socket_up && break
    kill "$weston" 2>/dev/null
    wait "$weston" 2>/dev/null
    rm -f "$XDG_RUNTIME_DIR"/lurovan-test*
done
WAYLAND_DISPLAY=lurovan-test QT_QPA_PLATFORM=wayland QT_IM_MODULE=compose \
    timeout 60 "$test_program" ||
    fail "the window test under weston; weston said: $(tail -n 5 "$work/weston.log")"
finish
