#!/usr/bin/env python3
"""Waits until a running program's window shows a state, read over AT-SPI,
for the keyboard tests that send their keys from outside and must not send
the next ones before the window is ready for them.

Usage: atspi_wait.py PID TITLE WHAT CONDITION...
PID is the program's process, TITLE its window's title, WHAT what is waited
for (said when the wait fails). Each CONDITION is one of
  label=REGEX       a label showing in the window reads REGEX (all of it)
  nolabel=REGEX     no label showing in the window reads REGEX
  text:NAME=VALUE   the text field named NAME holds VALUE
Exits 0 as soon as every condition holds at once; 1 after 60 s, with the
labels then showing on standard error.
"""
import os
import re
import sys

import pyatspi

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from atspi_support import application, showing, text_of, wait_for, window

# The rows of a table or list are never what is waited for; skipping them
# keeps each look at the window short.
ROWS = (pyatspi.ROLE_TABLE, pyatspi.ROLE_LIST, pyatspi.ROLE_TREE_TABLE)


def nodes(node):
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is None:
            continue
        yield child
        if child.getRole() not in ROWS:
            yield from nodes(child)


def state(pid, title):
    """The window's showing labels and its text fields, or None while the
    program or its window is not on the bus."""
    app = application(pid)
    main = window(app, title) if app is not None else None
    if main is None:
        return None
    labels, fields = [], {}
    for node in nodes(main):
        role = node.getRole()
        if role == pyatspi.ROLE_LABEL and showing(node):
            labels.append(node.name)
        elif role == pyatspi.ROLE_TEXT:
            fields[node.name] = text_of(node)
    return labels, fields


def holds(condition, labels, fields):
    kind, _, rest = condition.partition("=")
    if kind == "label":
        return any(re.fullmatch(rest, label) for label in labels)
    if kind == "nolabel":
        return not any(re.fullmatch(rest, label) for label in labels)
    if kind.startswith("text:"):
        return fields.get(kind[len("text:"):]) == rest
    raise SystemExit(f"atspi_wait.py: unknown condition {condition!r}")


def main():
    pid, title, what, conditions = int(sys.argv[1]), sys.argv[2], sys.argv[3], sys.argv[4:]
    last = None

    def ready():
        nonlocal last
        last = state(pid, title)
        if last is not None and all(holds(c, *last) for c in conditions):
            return True
        return None

    try:
        wait_for(ready, what)
    except TimeoutError:
        seen = f"labels {last[0]!r}, fields {last[1]!r}" if last else "no window on the bus"
        print(f"waited 60 s for {what} ({' '.join(conditions)}); {seen}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
