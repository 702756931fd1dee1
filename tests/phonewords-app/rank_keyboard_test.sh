#!/usr/bin/env bash
# Ranking a list with the keyboard alone, on a virtual X server with a window
# manager, keys sent from outside as a user types them:
# rank_keyboard_test.sh PROGRAM DICTIONARY_DIR PYTHON.
# Open a CSV with columns of its own, filter the table, open a row in Spell,
# star one result there and one in the table, clear the filter and export;
# the export read back with Python's csv module keeps every input column and
# has no field a spreadsheet would run, and the shortlist holds both stars.
# Each key waits until the window is ready for it, as its labels and fields
# read over AT-SPI or the shortlist file show, never for a set time.
source "$(dirname "$0")/../desktop/lib.sh"
program=$(readlink -f "$1") python=$3
start_x
start_wm openbox
start_session_bus

cp "$2"/dict*.dat "$work/"
export XDG_CONFIG_HOME=$work/config HOME=$work
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1
shortlist=$XDG_CONFIG_HOME/Lurovan/lurovan-phonewords-shortlist.csv
cat >"$work/list.csv" <<'CSV'
Phone,Status,Rate,Notes
1-800-356-9377,free,12.00,"corner, shop"
1-800-468-5865,free,9.99,=HYPERLINK("http://x")
1-800-222-2222,taken,-5,@admin
1-800-000-0000,free,+1,plain
CSV
(cd "$work" && exec "$program") >"$work/app.log" 2>&1 &
app=$!
pids+=("$app")

xdo() { timeout 30 xdotool "$@" 2>/dev/null; }
# window TITLE: the id of the shown window titled TITLE, once it is there.
found=""
find_window() {
    found=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1)
    [[ -n $found ]]
}
window() {
    wait_until 30 find_window "$1" || return 1
    xdo windowactivate --sync "$found"
    echo "$found"
}
keys() { xdo key --delay 60 "$@"; }
typed() { xdo type --delay 20 "$1"; }
# in_main: keys go to the main window again, once a dialog over it has
# closed and the window manager has given the main window back the focus
# (keys sent while no window has it are lost).
active_main() { [[ $(xdotool getactivewindow 2>/dev/null) == "$main" ]]; }
in_main() { wait_until 30 active_main || fail "the main window did not get the focus back"; }
# ready WHAT CONDITION...: waits until the main window shows WHAT (the
# conditions of atspi_wait.py); the test ends when it does not.
ready() {
    "$python" -B "$(dirname "$0")/../desktop/atspi_wait.py" "$app" "Lurovan Phonewords" "$@" ||
        { fail "the window did not show $1: $(cat "$work/app.log")"; finish; }
}
# starred N: the shortlist file holds N stars under its header.
has_stars() { [[ -f $shortlist && $(wc -l <"$shortlist") -eq $(($1 + 1)) ]]; }
starred() {
    wait_until 30 has_stars "$1" ||
        { fail "the shortlist did not come to $1 star(s): $(cat "$shortlist" 2>/dev/null)"; finish; }
}

main=$(window "Lurovan Phonewords") || { fail "no main window: $(cat "$work/app.log")"; finish; }
keys ctrl+o
window "Open a List of Numbers" >/dev/null || fail "no Open dialog"
typed "$work/list.csv"
keys Return
in_main
ready "the list ranked" 'label=4 numbers of list\.csv ranked\..*'
# The filter, Tab past the check box into the table, star the best row, open it in Spell.
keys alt+r
typed "flowers"
ready "the filtered rows" "text:Show only rows containing=flowers" "label=1 of 4 shown"
keys Tab Tab ctrl+b Return
starred 1
ready "the number's spellings in Spell" "text:Phone number=1-800-356-9377" \
    "label=[0-9,]+ spellings?( · .*)?"
# In Spell: the next result down, starred too.
keys Down ctrl+b
starred 2
# Back to the list, the filter cleared, everything exported.
in_main
keys alt+k alt+r ctrl+a BackSpace
ready "every row again" "text:Show only rows containing=" "nolabel=.* of 4 shown"
keys ctrl+s
window "Export Columns" >/dev/null || fail "no Export Columns dialog"
keys Return
window "Export the Ranked Numbers" >/dev/null || fail "no Export dialog"
keys ctrl+a
typed "$work/ranked.csv"
keys Return
wait_until 30 test -s "$work/ranked.csv" || fail "nothing exported: $(cat "$work/app.log")"
xdo windowactivate --sync "$main"
keys ctrl+q
ended() { ! kill -0 "$app" 2>/dev/null; }
wait_until 30 ended || fail "the window did not close"

"$python" - "$work/ranked.csv" "$shortlist" <<'PY' ||
import csv, sys
failed = False
def check(what, good, got=None):
    global failed
    print(("ok: " if good else "FAIL: ") + what + ("" if good or got is None else f" (got {got!r})"))
    failed |= not good
with open(sys.argv[1], newline="", encoding="utf-8") as f:
    rows = list(csv.reader(f))
check("the export has a header and the four rows", len(rows) == 5, len(rows))
header = rows[0] if rows else []
check("every input column is kept, in the input's order",
      header[:4] == ["Phone", "Status", "Rate", "Notes"], header)
check("the ranking's columns follow", "Best phoneword" in header[4:], header)
formulas = [field for row in rows for field in row if field[:1] in ("=", "+", "-", "@")]
check("no field looks like a formula", not formulas, formulas)
notes = {row[0]: row[3] for row in rows[1:] if len(row) > 3}
check("a neutralised field still reads as written",
      notes.get("1-800-468-5865") == "'=HYPERLINK(\"http://x\")", notes)
check("a quoted field with a comma is whole", notes.get("1-800-356-9377") == "corner, shop", notes)
with open(sys.argv[2], newline="", encoding="utf-8") as f:
    starred = list(csv.reader(f))[1:]
check("two results are starred, one from the list and one from Spell",
      len(starred) == 2 and starred[0][2] == "list.csv" and starred[1][2] == "Spell", starred)
sys.exit(1 if failed else 0)
PY
    fail "the exported files"
finish
