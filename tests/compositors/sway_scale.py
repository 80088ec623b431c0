#!/usr/bin/python3
"""The showcase under sway at scale 2: the window keeps its size in logical pixels and is
drawn at the output's resolution, pixel for pixel what qvshot draws at 2 (not the picture at 1
blown up); clicks arrive in logical pixels; the output set to scale 1 while the program runs
draws it again at 1, pixel for pixel qvshot's picture at 1.
Usage: sway_scale.py --showcase PATH --qvshot PATH --pointer PATH."""
import os

import compositors as wl
from sway_showcase import NAVIGATION, SIZE, TITLE, ended_cleanly, start_showcase


def test(args, run, check):
    sway = wl.Sway(run, width=1024, height=640, scale=2, pointer_program=args.pointer)
    at2 = [wl.qvshot_picture(args, run, "page-%d-at-2" % p, "--scale", "2", "--page", str(p))
           for p in (0, 1)]
    at1 = wl.qvshot_picture(args, run, "page-1", "--page", "1")
    doubled = os.path.join(run.folder, "page-1-doubled.png")  # each pixel made 2 x 2
    wl.run_command(["convert", os.path.join(run.folder, "page-1.png"), "-filter", "point",
                    "-resize", "200%", doubled], None)
    program, window, errors = start_showcase(args, run, sway, check)
    if not window:
        return
    check((window["rect"]["width"], window["rect"]["height"]) == SIZE,
          "the window is the form's size in logical pixels: %r" % window["rect"])
    shoot = lambda: sway.client_shot(window, os.path.join(run.folder, "shot.png"))
    first = shoot()
    check((first.width, first.height) == (2 * SIZE[0], 2 * SIZE[1]),
          "grim takes it at the output's resolution: %d x %d" % (first.width, first.height))
    differing = wl.same_picture(shoot, at2[0])
    check(differing == 0, "page 0 is qvshot's picture at 2 (%d pixels differ)" % differing)

    x0, y0 = window["rect"]["x"], window["rect"]["y"]
    sway.click(x0 + NAVIGATION[1][0], y0 + NAVIGATION[1][1])
    sway.pointer("move 2 2")
    wl.time.sleep(0.7)
    differing = wl.same_picture(shoot, at2[1])
    check(differing == 0, "a click shows page 1 at 2 (%d pixels differ)" % differing)
    check(shoot().differences(wl.read_png(doubled)) > 0,
          "which is not the picture at 1 doubled")

    # The output at 1 while the program runs: the window is drawn again at 1, qvshot's picture.
    sway.set_scale(1)
    window = sway.wait_window(TITLE)
    again = wl.wait_for(lambda: (lambda s: s.width == SIZE[0] and s.differences(at1) == 0 and s)(
        sway.client_shot(window, os.path.join(run.folder, "shot-1.png"))), 8, 0.1)
    check(bool(again), "the output at scale 1: page 1 is qvshot's picture at 1, in %d x %d pixels"
          % SIZE)
    sway.close_window(TITLE)
    ended_cleanly(program, errors, check, "the compositor's close request")


if __name__ == "__main__":
    wl.main(test)
