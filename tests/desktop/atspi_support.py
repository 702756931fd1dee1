"""Reading and driving a running program over AT-SPI, as a screen reader does,
for the checks in atspi_check.py scripts: finding the program, its windows
and their nodes, pressing and typing through the accessibility interfaces,
and counting the checks that fail.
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


def accessible_environment(**extra):
    """The environment for a Qt program on X with its accessibility tree on."""
    return dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_ACCESSIBILITY="1",
                QT_QPA_PLATFORM="xcb", **extra)


class ProgramEnded(Exception):
    """The program ended while a check waited for it."""


def wait_for(find, what, timeout=60.0, proc=None):
    """Polls find() until it gives something other than None: a wait for
    readiness, generous for a loaded machine, that ends as soon as it is
    ready, or as soon as `proc` (if given) has ended."""
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        try:
            found = find()
        except Exception:  # the tree changes under a query while windows open, close or rebuild
            found = None
        if found is not None:
            return found
        if proc is not None and proc.poll() is not None:
            raise ProgramEnded(f"{what}: the program ended with status {proc.returncode}")
        time.sleep(0.1)
    raise TimeoutError(what)


def display_ready():
    return subprocess.run(["xdpyinfo"], stdout=subprocess.DEVNULL,
                          stderr=subprocess.DEVNULL).returncode == 0


def start_program(argv, tries=3, **popen):
    """Starts argv (with Popen's `popen` arguments) and waits for it on the
    accessibility bus; returns the
    process and its accessible application. A start that ends at once (on a
    loaded machine the display can refuse a client for a moment) is made
    again, once the display answers, `tries` times at most."""
    for attempt in range(tries):
        proc = subprocess.Popen(argv, **popen)
        try:
            return proc, wait_for(lambda: application(proc.pid),
                                  "the program on the accessibility bus", proc=proc)
        except ProgramEnded as ended:
            if attempt + 1 == tries:
                raise TimeoutError(str(ended))
            print(f"note: {ended}; starting it again", file=sys.stderr)
            wait_for(lambda: True if display_ready() else None, "the display")
    raise AssertionError("unreachable")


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


def showing(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)


def window(app, title):
    for i in range(app.childCount):
        w = app.getChildAtIndex(i)
        if w is not None and w.name == title and showing(w):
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


def text_of(node):
    t = node.queryText()
    return t.getText(0, t.characterCount)


def set_text(node, text):
    node.queryEditableText().setTextContents(text)
