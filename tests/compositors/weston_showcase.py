#!/usr/bin/python3
"""The showcase under weston, headless, which draws no frames for its clients: the window
comes with our own title bar above the client area (the caption on the caption strip, the
close box at its right end) and the client area is qvshot's picture pixel for pixel, at scale
1 and at 2. weston takes no input from outside, so what is driven there is what the program
does itself: 100 windows of the small program opened and freed at once, before or after their
first configure, without a protocol error.
Usage: weston_showcase.py --showcase PATH --qvshot PATH --program PATH."""
import os

import compositors as wl
from sway_program import Program
from sway_showcase import SIZE

TITLE_HEIGHT, BAND = 22, 2  # our title bar's height and the button-face band round its strip
CLOSE_BOX = (16, 14)  # the close box's width and height, 2 left of the strip's right end
FACE, TEXT, HIGHLIGHT = (212, 208, 200), (0, 0, 0), (255, 255, 255)
CAPTIONS = {(10, 36, 106): (255, 255, 255),  # active: strip and text
            (128, 128, 128): (212, 208, 200)}  # inactive


def window_with(weston, expected, seconds=10):
    """The screenshot, the window's box on it and where expected (the client area) lies in
    it, once the window shows expected; None when it does not in time."""
    def probe():
        shot = weston.screenshot()
        box = weston.window_box(shot)
        if not box:
            return None
        at = shot.find(expected, box[0] + 1, box[1] + TITLE_HEIGHT * weston.scale + 1)
        return (shot, box, at) if at else None
    return wl.wait_for(probe, seconds, 0.15)


def strip_text(shot, box, s):
    """The strip's colour and the columns of the strip left of the close box that hold its
    text colour."""
    x0, y0 = box[0] + BAND * s, box[1] + BAND * s
    width = box[2] - 2 * BAND * s - (CLOSE_BOX[0] + 4) * s
    height = (TITLE_HEIGHT - 2 * BAND) * s
    strip = shot.pixel(x0 + 1, y0 + 1)
    text = CAPTIONS.get(strip)
    columns = [x - x0 for x in range(x0, x0 + width)
               if text and any(shot.pixel(x, y) == text for y in range(y0, y0 + height))]
    return strip, columns


def check_title_bar(shot, box, at, s, check, what):
    check(at == (box[0], box[1] + TITLE_HEIGHT * s),
          "%s: the client area lies right under a title bar of %d, full width (at %r in %r)"
          % (what, TITLE_HEIGHT * s, at, box))
    check(shot.count(FACE, (box[0], box[1], box[2], BAND * s)) == box[2] * BAND * s,
          "%s: a band of the button face above the caption strip" % what)
    strip, columns = strip_text(shot, box, s)
    check(strip in CAPTIONS, "%s: the caption strip is in a caption colour: %r" % (what, strip))
    # The close box: right of the strip's end by 2, centred in the strip, raised, with a cross.
    right = box[0] + box[2] - BAND * s - 2 * s
    cb = (right - CLOSE_BOX[0] * s, box[1] + (BAND + (TITLE_HEIGHT - 2 * BAND - CLOSE_BOX[1])
                                              // 2) * s, CLOSE_BOX[0] * s, CLOSE_BOX[1] * s)
    check(shot.pixel(cb[0], cb[1]) == HIGHLIGHT and shot.count(TEXT, cb) >= 14 * s * s and
          shot.count(FACE, cb) > cb[2] * cb[3] // 3,
          "%s: the close box at the strip's right end: raised, the face, a cross" % what)
    return columns


def look_at_showcase(args, run, check, scale):
    weston = wl.Weston(run, width=1024 * scale, height=768 * scale, scale=scale)
    options = ["--scale", str(scale)] if scale != 1 else []
    expected = wl.qvshot_picture(args, run, "page-0-at-%d" % scale, *options)
    errors = open(os.path.join(run.folder, "showcase-%d.err" % scale), "w+")
    program = run.start([args.showcase], env=weston.env, stderr=errors)
    found = window_with(weston, expected)
    what = "at scale %d" % scale
    if not check(found is not None, "%s: the showcase's client area is qvshot's picture" % what):
        errors.seek(0)
        print("the showcase said: " + errors.read().strip()[:500], flush=True)
        return weston
    shot, box, at = found
    check(box[2:] == (SIZE[0] * scale, (SIZE[1] + TITLE_HEIGHT) * scale),
          "%s: the window is the client area and the title bar: %r" % (what, box))
    columns = check_title_bar(shot, box, at, scale, check, what)
    check(columns and columns[0] <= 8 * scale and columns[-1] < 60 * scale,
          "%s: the caption 'Form2' at the strip's left (columns %s to %s)" %
          (what, columns[:1], columns[-1:]))
    program.terminate()
    program.wait(5)
    return weston


def test(args, run, check):
    weston = look_at_showcase(args, run, check, 2)
    wl.Run.end(weston.process)
    weston = look_at_showcase(args, run, check, 1)

    program = Program(run, args.program, weston.env)
    for n in range(1, 101):
        program.send("open")
        program.send("close")
    answers = [program.answer(20) for _ in range(200)]
    check(answers[-1] == "closed 100" and None not in answers,
          "100 windows opened and freed at once: the program answered each")
    program.end(check)
    check(weston.alive(), "weston is still running")


if __name__ == "__main__":
    wl.main(test)
