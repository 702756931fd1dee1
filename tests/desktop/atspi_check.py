#!/usr/bin/env python3
"""Reads the running window over AT-SPI, as a screen reader does, and drives
it through the accessibility actions alone: the main window's buttons and
status output, a prompt, the About box and a message box.

Usage: atspi_check.py PROGRAM WORK_DIR
Runs PROGRAM in WORK_DIR (which holds dict3.dat with "bat" and "cat" and no
dict1.dat) on the display and the session bus it is given. Exits 0 when every
check passes, 1 with the failed checks on standard error otherwise.
"""
import sys

import pyatspi

from atspi_support import (accessible_environment, check, descendants, failures, find, press,
                           set_text, start_program, text_of, wait_for, window)


def main():
    program, work = sys.argv[1], sys.argv[2]
    proc = None
    try:
        proc, app = start_program([program], cwd=work, env=accessible_environment())
        main_window = wait_for(lambda: window(app, "Lurovan v1.0"), "the main window")
        buttons = {b.name for b in descendants(main_window) if b.getRole() == pyatspi.ROLE_PUSH_BUTTON}
        check("the main window's buttons are named",
              buttons == {"Enter Number To Decode", "Enter Word To Encode",
                          "Add Word To Dictionary", "About Lurovan", "Exit Lurovan"},
              sorted(buttons))
        unnamed = [d.getRoleName() for d in descendants(main_window)
                   if d.getRole() in (pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_TEXT,
                                      pyatspi.ROLE_LABEL) and not d.name]
        check("every button, text and label of the main window has a name", not unnamed, unnamed)
        output = find(main_window, pyatspi.ROLE_TEXT, "Current Status Output")
        check("the status output is named by its label", output is not None)
        if output is not None:
            check("the status output is read-only",
                  not output.getState().contains(pyatspi.STATE_EDITABLE))
            labels = [r for r in output.getRelationSet()
                      if r.getRelationType() == pyatspi.RELATION_LABELLED_BY]
            check("the status output is labelled by the label",
                  bool(labels) and labels[0].getTarget(0).name == "Current Status Output")

        # Decode 228 through a prompt, by accessibility actions only.
        press(find(main_window, pyatspi.ROLE_PUSH_BUTTON, "Enter Number To Decode"))
        prompt = wait_for(lambda: window(app, "Enter Number To Decode :"), "the number prompt")
        field = find(prompt, pyatspi.ROLE_TEXT)
        check("the prompt's field is named after the prompt",
              field is not None and field.name == "Enter Number To Decode",
              field.name if field else "no field")
        set_text(field, "228")
        press(find(prompt, pyatspi.ROLE_PUSH_BUTTON, "Decode It!"))
        shown = wait_for(lambda: text_of(output) if "cat" in text_of(output) else None,
                         "the decode's report in the status output")
        check("the status output reports its contents",
              shown == "Matche(s) for 228...\n" + "-" * 51 + "\nbat\ncat\n", repr(shown))

        press(find(main_window, pyatspi.ROLE_PUSH_BUTTON, "About Lurovan"))
        about = wait_for(lambda: window(app, "About Lurovan v1.0"), "the About box")
        names = [d.name for d in descendants(about)]
        check("the About box speaks its version line", "Lurovan Version 1.0" in names, names)
        check("the About box's icon is named",
              any(d.getRole() in (pyatspi.ROLE_ICON, pyatspi.ROLE_IMAGE, pyatspi.ROLE_LABEL)
                  and d.name == "Lurovan" for d in descendants(about)), names)
        press(find(about, pyatspi.ROLE_PUSH_BUTTON, "OK"))
        wait_for(lambda: True if window(app, "About Lurovan v1.0") is None else None,
                 "the About box to close")

        # Decoding 2 needs dict1.dat, which is missing: a message box.
        press(find(main_window, pyatspi.ROLE_PUSH_BUTTON, "Enter Number To Decode"))
        prompt = wait_for(lambda: window(app, "Enter Number To Decode :"), "the number prompt")
        set_text(find(prompt, pyatspi.ROLE_TEXT), "2")
        press(find(prompt, pyatspi.ROLE_PUSH_BUTTON, "Decode It!"))
        box = wait_for(lambda: find(app, pyatspi.ROLE_PUSH_BUTTON, "OK") and
                       next((w for w in (app.getChildAtIndex(i) for i in range(app.childCount))
                             if w is not None and find(w, pyatspi.ROLE_PUSH_BUTTON, "OK")), None),
                       "the message box")
        check("the message box speaks its caption", box.name == "Lurovan v1.0", box.name)
        texts = [d.name for d in descendants(box) if d.getRole() == pyatspi.ROLE_LABEL]
        check("the message box speaks its message", "Missing Dictionary Files" in texts, texts)
        press(find(box, pyatspi.ROLE_PUSH_BUTTON, "OK"))
        check("the program ends with status 1 after the message", proc.wait(timeout=60) == 1)
    except TimeoutError as e:
        check(f"waiting for {e}", False)
    finally:
        if proc is not None and proc.poll() is None:
            proc.kill()
            proc.wait()
    if failures:
        print(f"{len(failures)} check(s) failed", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
