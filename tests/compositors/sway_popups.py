#!/usr/bin/python3
"""Menus as popup windows of their own under sway, headless: the small program's menu and its
submenu reach past the window's edges, are chosen from there with the pointer and the keys,
flip at the output's edge, and close on a click outside the program; with sway's frame and
again with our own title bar (QV_DECORATIONS=client), whose height the menus' places must
leave above the client area. Each check looks at pixels of the menu's own colours away from
the pointer. Usage: sway_popups.py --program PATH --pointer PATH."""
import time

import compositors as wl
from sway_program import Program, TITLE, start

MENU_FACE = (212, 208, 200)  # the menu's colour, and the window's
DARK_EDGE = (64, 64, 64)  # the outer ring of a menu's frame
ROW, EDGE = 17, 3  # a menu's rows and its frame
MENU_SIZE = (80, 3 * ROW + 2 * EDGE)  # First, Second, Third: as the window system measures it
TITLE_HEIGHT = 22  # our own title bar, which sway's tree counts as part of the window


class Screen:
    """Pixels of the output, read from a screenshot of the whole of it."""

    def __init__(self, sway, run):
        self.sway, self.path = sway, run.folder + "/screen.png"

    def colour(self, x, y):
        return self.sway.screenshot(self.path).pixel(x, y)

    def becomes(self, x, y, colour, seconds=5):
        return wl.wait_for(lambda: self.colour(x, y) == colour, seconds, 0.05) is not None


def open_menu(sway, at):
    sway.click(*at, button="right")


def test_past_the_edges(sway, program, screen, x0, y0, check):
    # Near the window's right and bottom edges: the menu opens at the point all the same.
    at = (x0 + 200, y0 + 40)
    corner = (at[0] + MENU_SIZE[0] - 1, at[1] + MENU_SIZE[1] - 1)
    beyond = (x0 + 250, y0 + 60)  # inside the menu, right of the window
    background = screen.colour(*beyond)
    open_menu(sway, at)
    check(screen.becomes(*corner, DARK_EDGE) and screen.colour(*beyond) == MENU_FACE,
          "a menu opened near the window's corner reaches past its right and bottom edges")
    sway.click(x0 + 250, at[1] + EDGE + ROW + ROW // 2)
    check(program.answer() == "chosen Second", "its item right of the window is chosen")
    check(screen.becomes(*beyond, background), "and the menu is gone")

    # The submenu opens right of Third, below the window's bottom edge.
    at = (x0 + 20, y0 + 20)
    open_menu(sway, at)
    check(screen.becomes(at[0] + MENU_SIZE[0] - 1, at[1] + MENU_SIZE[1] - 1, DARK_EDGE),
          "the menu opens again")
    sway.pointer("move %d %d" % (at[0] + 30, at[1] + EDGE + 2 * ROW + ROW // 2))
    below = (at[0] + MENU_SIZE[0] + 20, y0 + 90)  # on its second row
    check(screen.becomes(*below, MENU_FACE), "the submenu reaches below the window")
    sway.keys("-k", "Down", "-k", "Return")
    answer = program.answer()
    check(answer == "chosen Inner one", "the keys reach the submenu and choose (%s)" % answer)


def test_closing(sway, program, screen, x0, y0, check):
    at = (x0 + 20, y0 + 20)
    corner = (at[0] + MENU_SIZE[0] - 1, at[1] + MENU_SIZE[1] - 1)
    open_menu(sway, at)
    check(screen.becomes(*corner, DARK_EDGE), "the menu opens")
    sway.click(x0 - 100, y0 - 100)  # on the desktop, where no window of the program is
    check(screen.becomes(*corner, MENU_FACE), "a click outside the program closes it")
    open_menu(sway, at)
    check(screen.becomes(*corner, DARK_EDGE), "it opens again")
    sway.keys("-k", "Escape")
    check(screen.becomes(*corner, MENU_FACE), "Escape closes it")
    check(program.answer(0.3) is None, "nothing was chosen by closing it")


def test_output_edge(sway, program, screen, title, check):
    # The window near the output's right edge: the menu flips to the left of the point.
    sway.msg('[title="%s"] move position %d %d' % (TITLE, sway.width - 230, 300))
    window = wl.wait_for(lambda: next((w for w in sway.windows() if w.get("name") == TITLE and
                                       w["rect"]["x"] == sway.width - 230), None), 5, 0.05)
    if not check(window is not None, "the window moved near the output's right edge"):
        return
    x0, y0 = window["rect"]["x"], window["rect"]["y"] + title
    at = (x0 + 200, y0 + 20)
    open_menu(sway, at)
    # A compositor takes no empty anchor: the point is a pixel wide, and a flipped menu ends
    # a pixel short of it.
    edge = at[0] - 2
    flipped = screen.becomes(edge, at[1] + MENU_SIZE[1] - 1, DARK_EDGE)
    check(flipped, "the menu flips to end left of the point, on the output")
    sway.click(at[0] - 40, at[1] + EDGE + ROW // 2)
    check(program.answer() == "chosen First", "and is chosen from there")


def test(args, run, check):
    sway, program, window = start(args, run, check)
    if not window:
        return
    screen = Screen(sway, run)
    for title in (0, TITLE_HEIGHT):
        if title:
            print("-- again, with our own title bar", flush=True)
            program = Program(run, args.program, dict(sway.env, QV_DECORATIONS="client"))
            window = sway.wait_window(TITLE, process=program.process)
            if not check(window is not None, "the window with our own title bar is in the tree"):
                return
        x0, y0 = window["rect"]["x"], window["rect"]["y"] + title
        time.sleep(0.2)  # the first frame
        test_past_the_edges(sway, program, screen, x0, y0, check)
        test_closing(sway, program, screen, x0, y0, check)
        test_output_edge(sway, program, screen, title, check)
        program.end(check)
        sway.wait_window(TITLE, seconds=5, gone=True)
    check(sway.alive(), "sway is still running")


if __name__ == "__main__":
    wl.main(test)
