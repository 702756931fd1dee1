#!/usr/bin/env python3
"""Reads Lurovan Phonewords over AT-SPI, as a screen reader does, and drives
it through the accessibility interfaces alone: every control of each tab has
a name, a number set in the Spell tab's field brings its phonewords, and the
list's first item speaks the phoneword with its words.

Usage: atspi_check.py PROGRAM WORK_DIR
Runs PROGRAM -C WORK_DIR (which holds the shipped dictionaries) on the
display and the session bus it is given. Exits 0 when every check passes, 1
with the failed checks on standard error otherwise.
"""
import os
import subprocess
import sys
import time

import pyatspi

failures = []


def check(what, ok, detail=""):
    print(("ok: " if ok else "FAIL: ") + what + (f" ({detail})" if detail and not ok else ""))
    if not ok:
        failures.append(what)


def wait_for(find, what, timeout=15.0):
    """Polls find() until it gives something other than None."""
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        try:
            found = find()
        except Exception:  # the tree changes under a query while it is rebuilt
            found = None
        if found is not None:
            return found
        time.sleep(0.1)
    raise TimeoutError(what)


def descendants(node):
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is None:
            continue
        yield child
        yield from descendants(child)


def application(pid):
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.get_process_id() == pid:
            return app
    return None


def window(app, title):
    for i in range(app.childCount):
        w = app.getChildAtIndex(i)
        if w is not None and w.name == title and w.getState().contains(pyatspi.STATE_SHOWING):
            return w
    return None


def find(node, role, name=None):
    for d in descendants(node):
        if d.getRole() == role and (name is None or d.name == name):
            return d
    return None


def press(node):
    action = node.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    action.doAction(names.index("Press") if "Press" in names else 0)


def showing(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)


CONTROLS = (pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_TEXT, pyatspi.ROLE_COMBO_BOX,
            pyatspi.ROLE_RADIO_BUTTON, pyatspi.ROLE_CHECK_BOX, pyatspi.ROLE_SPIN_BUTTON,
            pyatspi.ROLE_LIST, pyatspi.ROLE_TABLE, pyatspi.ROLE_PROGRESS_BAR,
            pyatspi.ROLE_PAGE_TAB)


def main():
    program, work = sys.argv[1], sys.argv[2]
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_ACCESSIBILITY="1",
               QT_QPA_PLATFORM="xcb", XDG_CONFIG_HOME=os.path.join(work, "config"))
    proc = subprocess.Popen([program, "-C", work], env=env)
    try:
        app = wait_for(lambda: application(proc.pid), "the program on the accessibility bus")
        main_window = wait_for(lambda: window(app, "Lurovan Phonewords"), "the main window")
        tabs = [d for d in descendants(main_window) if d.getRole() == pyatspi.ROLE_PAGE_TAB]
        check("the three tabs are named", [t.name for t in tabs] == ["Spell", "Read", "Rank a list"],
              [t.name for t in tabs])

        # Every control showing in each tab has a name (a spin box's or
        # combo box's inner text is named through its control).
        own = {"Spell": "Phone number", "Read": "Phoneword to read",
               "Rank a list": "Ranked numbers"}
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
        field.queryEditableText().setTextContents("1-800-356-9377")
        results = find(main_window, pyatspi.ROLE_LIST, "Phonewords, best first")
        check("the results list is named", results is not None)
        first = wait_for(lambda: results.getChildAtIndex(0) if results.childCount else None,
                         "the first result")
        check("the first result speaks the phoneword and its words",
              first.name.startswith("1-800-FLOWERS: FLOWERS ("), first.name)
        labels = [d.name for d in descendants(main_window) if d.getRole() == pyatspi.ROLE_LABEL]
        check("the count and the kept part are read out",
              any(name.endswith("spellings · +1 800 kept") for name in labels), labels)

        # The Read tab: the digits to dial are named and read out.
        press(tabs[1])
        read = wait_for(lambda: find(main_window, pyatspi.ROLE_TEXT, "Phoneword to read"),
                        "the phoneword field")
        read.queryEditableText().setTextContents("1-800-MATTRESS")
        dial = find(main_window, pyatspi.ROLE_TEXT, "Digits to dial")
        check("the digits to dial are named", dial is not None)
        shown = wait_for(lambda: dial.queryText().getText(0, -1) or None, "the digits to dial")
        check("the digits to dial are read out", shown == "1-800-6288737", shown)
        check("the letters not dialled are read out",
              "Not dialled: S" in [d.name for d in descendants(main_window)])
    except TimeoutError as e:
        check(f"waited for {e}", False)
    finally:
        proc.terminate()
        proc.wait(10)
    if failures:
        print("\n".join("FAIL: " + f for f in failures), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
