#!/usr/bin/env python3
"""Reads Lurovan Phonewords over AT-SPI, as a screen reader does, and drives
it through the accessibility interfaces alone: every control of each tab has
a name, a number set in the Spell tab's field brings its phonewords, the
list's first item speaks the phoneword and why it ranks there, and the
confirmation of a word added is told as a notification.

Usage: atspi_check.py PROGRAM WORK_DIR
Runs PROGRAM -C WORK_DIR (which holds the shipped dictionaries) on the
display and the session bus it is given. Exits 0 when every check passes, 1
with the failed checks on standard error otherwise.
"""
import os
import sys
import time

import pyatspi
from gi.repository import GLib

# The AT-SPI helpers are the display-server tests' own, in tests/desktop.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "desktop"))
from atspi_support import (accessible_environment, check, descendants, failures, find, press,
                           set_text, showing, start_program, text_of, wait_for, window)

CONTROLS = (pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_TEXT, pyatspi.ROLE_COMBO_BOX,
            pyatspi.ROLE_RADIO_BUTTON, pyatspi.ROLE_CHECK_BOX, pyatspi.ROLE_SPIN_BUTTON,
            pyatspi.ROLE_LIST, pyatspi.ROLE_TABLE, pyatspi.ROLE_PROGRESS_BAR,
            pyatspi.ROLE_PAGE_TAB)


def main():
    program, work = sys.argv[1], sys.argv[2]
    env = accessible_environment(XDG_CONFIG_HOME=os.path.join(work, "config"))
    proc = None
    try:
        proc, app = start_program([program, "-C", work], env=env)
        main_window = wait_for(lambda: window(app, "Lurovan Phonewords"), "the main window")
        tabs = [d for d in descendants(main_window) if d.getRole() == pyatspi.ROLE_PAGE_TAB]
        check("the four tabs are named",
              [t.name for t in tabs] == ["Spell", "Read", "Rank a list", "Shortlist"],
              [t.name for t in tabs])

        # Every control showing in each tab has a name (a spin box's or
        # combo box's inner text is named through its control).
        own = {"Spell": "Phone number", "Read": "Phoneword to read",
               "Rank a list": "Ranked numbers", "Shortlist": "Starred phonewords"}
        for tab in tabs:
            press(tab)
            wait_for(lambda: True if any(d.name == own.get(tab.name) and showing(d)
                                         for d in descendants(main_window)) else None,
                     f"the {tab.name} tab")
            unnamed = [d.getRoleName() for d in descendants(main_window)
                       if d.getRole() in CONTROLS and showing(d) and not d.name
                       and d.parent.getRole() not in (pyatspi.ROLE_SPIN_BUTTON,
                                                      pyatspi.ROLE_COMBO_BOX)]
            check(f"every control of the {tab.name} tab has a name", not unnamed, unnamed)
        press(tabs[0])

        field = wait_for(lambda: find(main_window, pyatspi.ROLE_TEXT, "Phone number"),
                         "the number field")
        set_text(field, "1-800-356-9377")
        results = find(main_window, pyatspi.ROLE_LIST, "Phonewords, best first")
        check("the results list is named", results is not None)
        first = wait_for(lambda: results.getChildAtIndex(0) if results.childCount else None,
                         "the first result")
        check("the first result speaks the phoneword and why it ranks there",
              first.name == "1-800-FLOWERS: a common word",
              first.name)
        check("the region box is named for what it chooses",
              find(main_window, pyatspi.ROLE_COMBO_BOX, "Region") is not None,
              [d.name for d in descendants(main_window) if d.getRole() == pyatspi.ROLE_COMBO_BOX])
        check("the field's clear button is named",
              any(d.name == "Clear the phone number" and showing(d)
                  for d in descendants(main_window) if d.getRole() == pyatspi.ROLE_PUSH_BUTTON))
        labels = [d.name for d in descendants(main_window) if d.getRole() == pyatspi.ROLE_LABEL]
        check("the count and the kept part are read out",
              any(name.endswith("spellings · +1 800 kept") for name in labels), labels)

        # The Read tab: the digits to dial are named and read out.
        press(tabs[1])
        read = wait_for(lambda: find(main_window, pyatspi.ROLE_TEXT, "Phoneword to read"),
                        "the phoneword field")
        set_text(read, "1-800-MATTRESS")
        dial = find(main_window, pyatspi.ROLE_TEXT, "Digits to dial")
        check("the digits to dial are named", dial is not None)
        shown = wait_for(lambda: text_of(dial) or None, "the digits to dial")
        check("the digits to dial are read out", shown == "1-800-628-8737", shown)
        check("the letters not dialled are read out",
              "Not dialled: S" in [d.name for d in descendants(main_window)])

        # A word added: its confirmation reaches the bus as a notification's
        # new name, which a screen reader speaks.
        heard = []

        def on_name(event):
            if event.source.getRole() == pyatspi.ROLE_NOTIFICATION:
                heard.append(event.source.name)

        pyatspi.Registry.registerEventListener(on_name, "object:property-change:accessible-name")
        press(tabs[0])
        press(wait_for(lambda: find(main_window, pyatspi.ROLE_PUSH_BUTTON,
                                    "Add a word to your dictionaries"), "the Add word button"))
        dialog = wait_for(lambda: window(app, "Add a Word"), "the Add a Word dialog")
        set_text(wait_for(lambda: find(dialog, pyatspi.ROLE_TEXT, "Word to add"), "its field"),
                 "lurovan")
        press(wait_for(lambda: find(dialog, pyatspi.ROLE_PUSH_BUTTON, "Add the word"),
                       "its Add button"))
        end = time.monotonic() + 10
        while time.monotonic() < end and not any("'lurovan'" in h for h in heard):
            GLib.MainContext.default().iteration(False)
            time.sleep(0.02)
        check("the word's confirmation is announced",
              any("'lurovan' Was Successfully Added" in h for h in heard), heard)
    except TimeoutError as e:
        check(f"waited for {e}", False)
    finally:
        if proc is not None:
            proc.terminate()
            proc.wait(10)
    if failures:
        print("\n".join("FAIL: " + f for f in failures), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
