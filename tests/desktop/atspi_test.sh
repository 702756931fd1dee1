#!/usr/bin/env bash
# The window read over AT-SPI, as a screen reader reads it, on a virtual X
# server with a session bus of its own: atspi_test.sh PROGRAM PYTHON.
source "$(dirname "$0")/lib.sh"
program=$(readlink -f "$1") python=$2
start_x
start_session_bus
dictionaries
# -B: the shared helpers are imported without leaving a bytecode cache in the sources.
"$python" -B "$(dirname "$0")/atspi_check.py" "$program" "$work" || fail "the AT-SPI checks"
finish
