#!/usr/bin/python3
"""A small program under sway, headless: its popup menu from a right click (an item chosen, a
submenu's item chosen, a click outside and Escape closing it), and 100 windows opened and
closed, each seen in the compositor's tree and gone from it again, without a protocol error
(which would end the program with a message). Usage: sway_program.py --program PATH
--pointer PATH."""
import os
import select
import subprocess
import time

import compositors as wl

TITLE = "Small program"
CYCLES = 100
PANEL = (20, 20)  # a point of the panel that has the menu, in the window's pixels
ITEM_HEIGHT, MENU_EDGE = 17, 3  # a menu's rows and its frame, in logical pixels


class Program:
    """The small program with its commands on standard input and its answers read back."""

    def __init__(self, run, path, env):
        self.errors = open(os.path.join(run.folder, "program.err"), "w+")
        self.process = run.start([path], env=env, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                 stderr=self.errors, bufsize=0)
        self.pending = b""

    def send(self, command):
        self.process.stdin.write((command + "\n").encode())

    def answer(self, seconds=5.0):
        """The next line it writes, or None when none comes in time."""
        end = time.monotonic() + seconds
        while b"\n" not in self.pending:
            left = end - time.monotonic()
            ready, _, _ = select.select([self.process.stdout], [], [], max(left, 0))
            chunk = os.read(self.process.stdout.fileno(), 4096) if ready else b""
            if not chunk:
                return None
            self.pending += chunk
        line, self.pending = self.pending.split(b"\n", 1)
        return line.decode().strip()

    def said(self):
        self.errors.seek(0)
        return self.errors.read().strip()

    def end(self, check):
        self.process.stdin.close()  # the end of its input ends it
        try:
            code = self.process.wait(10)
        except subprocess.TimeoutExpired:
            code = None
        check(code == 0 and not self.said(), "the program ends with 0 and says nothing (%s, %r)"
              % (code, self.said()[:300]))


def test_menu(sway, program, window, run, check):
    x0, y0 = window["rect"]["x"], window["rect"]["y"]
    area = (x0, y0, window["rect"]["width"] + 200, window["rect"]["height"] + 200)
    shot = lambda: sway.screenshot(os.path.join(run.folder, "menu.png"), area)
    before = shot()

    def changed(reference):
        """How many pixels differ from reference, where the pointer's arrow is not."""
        box = sway.cursor_box((x0, y0))
        return shot().blank(box).differences(reference.blank(box))

    at = (x0 + PANEL[0], y0 + PANEL[1])
    item = lambda row: (at[0] + 20, at[1] + MENU_EDGE + row * ITEM_HEIGHT + ITEM_HEIGHT // 2)

    def open_menu():
        sway.click(*at, button="right")
        sway.pointer("move %d %d" % (at[0] + 2, at[1] + 2))
        return wl.wait_for(lambda: changed(before) > 0, 10, 0.05)

    check(open_menu(), "a right click on the panel opens its menu")
    sway.click(*item(1))
    check(program.answer() == "chosen Second", "a click on its second item chooses it")
    check(wl.wait_for(lambda: changed(before) == 0, 5, 0.05),
          "the menu is gone and the window is as before")

    # The submenu opens when the pointer rests on its item, right of the menu: what changes
    # there is the submenu.
    check(open_menu(), "the menu opens again")
    box = sway.cursor_box((x0, y0))
    menu = shot().blank(box).diff_box(before.blank(box))
    sway.pointer("move %d %d" % item(2))
    right = menu[0] + menu[2] if menu else 0

    def submenu():
        box = sway.cursor_box((x0, y0))
        return shot().blank(box).diff_box(before.blank(box), right + 1)
    sub = wl.wait_for(submenu, 5, 0.05)
    if check(sub is not None, "resting on 'Third' opens its submenu right of the menu (%s, %s)"
             % (menu, sub)):
        # The submenu may reach over the menu's edge a little: its second row from its bottom.
        sway.click(x0 + sub[0] + 20, y0 + sub[1] + sub[3] - MENU_EDGE - ITEM_HEIGHT // 2)
        check(program.answer() == "chosen Inner two", "its second item is chosen")
    check(wl.wait_for(lambda: changed(before) == 0, 5, 0.05),
          "the menu and its submenu are gone")

    check(open_menu(), "the menu opens once more")
    sway.click(x0 + 200, y0 + 80)  # on the window, away from the menu
    check(wl.wait_for(lambda: changed(before) == 0, 5, 0.05),
          "a click outside closes it")
    check(open_menu(), "and again")
    sway.keys("-k", "Escape")
    check(wl.wait_for(lambda: changed(before) == 0, 5, 0.05),
          "Escape closes it")
    check(program.answer(0.3) is None, "nothing was chosen by closing it")


def test_windows(sway, program, check):
    start = time.monotonic()
    for n in range(1, CYCLES + 1):
        program.send("open")
        shown = program.answer() == "shown %d" % n
        mapped = shown and sway.wait_window("Window %d" % n, seconds=5) is not None
        program.send("close")
        closed = program.answer() == "closed %d" % n
        gone = closed and sway.wait_window("Window %d" % n, seconds=5, gone=True) is True
        if not (shown and mapped and closed and gone):
            check(False, "window %d: shown %s, in the tree %s, closed %s, gone %s (%r)" %
                  (n, shown, mapped, closed, gone, program.said()[:300]))
            return
    check(True, "%d windows opened, seen, closed and gone in %.1f s" %
          (CYCLES, time.monotonic() - start))


def start(args, run, check):
    """sway with the small program's window on it: sway, the program and its window from the
    tree, or None for the window when it did not come."""
    sway = wl.Sway(run, pointer_program=args.pointer)
    program = Program(run, args.program, sway.env)
    window = sway.wait_window(TITLE, process=program.process)
    if not check(window is not None, "the program's window is in sway's tree"):
        print("the program said: " + program.said()[:500], flush=True)
    return sway, program, window


def test(args, run, check):
    sway, program, window = start(args, run, check)
    if not window:
        return
    test_menu(sway, program, window, run, check)
    test_windows(sway, program, check)
    program.end(check)
    check(sway.alive(), "sway is still running")


if __name__ == "__main__":
    wl.main(test)
