#!/usr/bin/python3
"""The showcase as a user meets it under sway, headless, at scale 1: the client area is
qvshot's picture pixel for pixel, page by page, as the navigation buttons and Ctrl+Tab change
pages and the wheel scrolls a memo; the Close button ends the program, and so does the
compositor's close request.
Usage: sway_showcase.py --showcase PATH --qvshot PATH --pointer PATH."""
import os
import subprocess

import compositors as wl

TITLE = "Form2"
# The navigation column's buttons in the window's pixels (demo/Sample.dfm: Panel1 with a border
# of 2, buttons 23 high from the top), in page order, and the Close button of the Introduction.
NAVIGATION = [(60, 36), (60, 59), (60, 82), (60, 105), (60, 174), (60, 128)]
INTRODUCTION, CLOSE = 4, (554, 389)
MEMO = (372, 62)  # a point of the Introduction's memo, whose text is longer than it
SIZE = (632, 423)


def start_showcase(args, run, sway, check):
    errors = open(os.path.join(run.folder, "showcase.err"), "w+")
    program = run.start([args.showcase], env=sway.env, stderr=errors)
    window = sway.wait_window(TITLE, process=program)
    check(window is not None, "the showcase's window is in sway's tree")
    if not window:
        errors.seek(0)
        print("the showcase said: " + errors.read().strip()[:500], flush=True)
    return program, window, errors


def ended_cleanly(program, errors, check, what):
    try:
        code = program.wait(10)
    except subprocess.TimeoutExpired:
        code = None
    errors.seek(0)
    said = errors.read().strip()
    check(code == 0 and not said, "%s: the program ends with 0 and says nothing (%s, %r)" %
          (what, code, said[:200]))


def test(args, run, check):
    sway = wl.Sway(run, pointer_program=args.pointer)
    pages = [wl.qvshot_picture(args, run, "page-%d" % page, "--page", str(page))
             for page in range(6)]
    program, window, errors = start_showcase(args, run, sway, check)
    if not window:
        return
    check((window["rect"]["width"], window["rect"]["height"]) == SIZE,
          "the window is the form's size, with no border: %r" % window["rect"])
    check(window.get("type") == "floating_con", "a fixed-size window floats over the tiles")
    x0, y0 = window["rect"]["x"], window["rect"]["y"]
    shoot = lambda: sway.client_shot(window, os.path.join(run.folder, "shot.png"))

    differing = wl.same_picture(shoot, pages[0])
    check(differing == 0, "page 0 at start is qvshot's picture (%d pixels differ)" % differing)

    def away():  # off the window, and the hot colour's fade given time to end
        sway.pointer("move 2 2")
        wl.time.sleep(0.7)

    for page in (1, 2, 3, 4, 5):  # each by its button; page 0 keeps the focus it had at start only
        sway.click(x0 + NAVIGATION[page][0], y0 + NAVIGATION[page][1])
        away()
        differing = wl.same_picture(shoot, pages[page])
        check(differing == 0, "a click shows page %d as qvshot does (%d pixels differ)" %
              (page, differing))

    # Ctrl+Tab walks the navigation column as a tab strip, in the buttons' order from the top:
    # after Shapes comes the Introduction.
    sway.keys("-M", "ctrl", "-k", "Tab", "-m", "ctrl")
    differing = wl.same_picture(shoot, pages[4])
    check(differing == 0, "Ctrl+Tab moves on to page 4 (%d pixels differ)" % differing)

    # The wheel over the memo scrolls it three notches down, as qvshot's picture of it shows.
    events = os.path.join(run.folder, "wheel.events")
    with open(events, "w") as f:
        f.write("wheel %d %d -3\n" % MEMO)
    scrolled = wl.qvshot_picture(args, run, "page-4-wheel", "--page", "4", "--events", events)
    sway.pointer("move %d %d" % (x0 + MEMO[0], y0 + MEMO[1]))
    sway.pointer("wheel -3")
    box = sway.cursor_box((x0, y0))
    differing = wl.same_picture(lambda: shoot().blank(box), scrolled.blank(box))
    check(differing == 0, "the wheel scrolls the memo under the pointer (%d pixels differ)" %
          differing)
    away()
    sway.keys("-M", "ctrl", "-M", "shift", "-k", "Tab", "-m", "shift", "-m", "ctrl")
    differing = wl.same_picture(shoot, pages[5])
    check(differing == 0, "Ctrl+Shift+Tab goes back to page 5 (%d pixels differ)" % differing)

    sway.click(x0 + NAVIGATION[INTRODUCTION][0], y0 + NAVIGATION[INTRODUCTION][1])
    sway.click(x0 + CLOSE[0], y0 + CLOSE[1])
    ended_cleanly(program, errors, check, "Close")
    check(sway.wait_window(TITLE, gone=True) is True, "the window left the tree")

    # The compositor's close request (the user's shortcut, or a close box it draws).
    program, window, errors = start_showcase(args, run, sway, check)
    if window:
        sway.close_window(TITLE)
        ended_cleanly(program, errors, check, "the compositor's close request")
    check(sway.alive(), "sway is still running")


if __name__ == "__main__":
    wl.main(test)
