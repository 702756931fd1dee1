"""Reading and driving a running program over AT-SPI, as a screen reader does,
for the checks in atspi_check.py scripts: finding the program, its windows
and their nodes, pressing and typing through the accessibility interfaces,
and counting the checks that fail.
"""
import os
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


def wait_for(find, what, timeout=15.0):
    """Polls find() until it gives something other than None."""
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        try:
            found = find()
        except Exception:  # the tree changes under a query while windows open, close or rebuild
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
