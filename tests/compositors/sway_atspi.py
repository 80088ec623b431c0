#!/usr/bin/python3
"""The showcase's accessibility tree under sway, headless, as a screen reader reads it: a
Wayland client is never told where its window is, so readers work in window coordinates.
The tree is published, each control's extents in window coordinates are where it lies in the
client area (device pixels), and so are those asked in screen coordinates, the object at a
point of the window is the one drawn there, and a click through the bus changes the page on
the screen. Keys typed in sway reach a reader's keystroke listener before the program, which
handles only those the reader does not consume. Run inside a private session bus
(dbus-run-session); usage: sway_atspi.py --showcase PATH --qvshot PATH --pointer PATH."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "atspi"))

import pyatspi  # noqa: E402

import compositors as wl  # noqa: E402
import showcase_reader as reader  # noqa: E402  the bus and the tree as the X11 test reads them
from showcase_keys import XK_NEXT, iterate  # noqa: E402
from sway_showcase import SIZE, TITLE, ended_cleanly  # noqa: E402

# Where the navigation buttons lie in the window (demo/Sample.dfm), as (x, y, width, height).
STANDARD_FEATURES = (2, 48, 116, 23)


def window_extents(node, coords=pyatspi.WINDOW_COORDS):
    e = node.queryComponent().getExtents(coords)
    return (e.x, e.y, e.width, e.height)


def test(args, run, check):
    os.environ["XDG_RUNTIME_DIR"] = run.folder  # the accessibility bus's socket stays here
    run.start([reader.LAUNCHER, "--launch-immediately"],
              env=dict(os.environ, GSETTINGS_BACKEND="memory"))
    if not wl.wait_for(lambda: reader.session_call("org.a11y.Bus.GetAddress").returncode == 0, 10):
        raise wl.Unavailable("the accessibility bus did not start")
    check(reader.session_call("org.freedesktop.DBus.Properties.Set", "string:org.a11y.Status",
                              "string:IsEnabled", "variant:boolean:true").returncode == 0,
          "assistive technology turned on")
    sway = wl.Sway(run, pointer_program=args.pointer)
    page1 = wl.qvshot_picture(args, run, "page-1", "--page", "1")
    env = dict(sway.env)
    env.pop("QV_ACCESSIBILITY", None)  # the bus's status alone turns the bridge on
    errors = open(os.path.join(run.folder, "showcase.err"), "w+")
    program = run.start([args.showcase], env=env, stderr=errors)
    window = sway.wait_window(TITLE, process=program)
    if not check(window is not None, "the showcase's window is in sway's tree"):
        return

    desktop = pyatspi.Registry.getDesktop(0)
    app = wl.wait_for(lambda: next((a for a in desktop if a is not None and
                                    a.name == "qvshowcase"), None), 20, 0.1)
    if not check(app is not None, "the program is on the accessibility bus"):
        return
    frame = wl.wait_for(lambda: app[0] if app.childCount == 1 else None, 10, 0.1)
    check(frame is not None and frame.name == TITLE, "its one window is %s" % TITLE)
    if frame is None:
        return
    check(window_extents(frame) == (0, 0) + SIZE,
          "the window in its own coordinates: %r" % (window_extents(frame),))
    nodes = reader.descendants(frame)
    nav = reader.find(nodes, pyatspi.ROLE_TOGGLE_BUTTON, "Standard features")
    if not check(nav is not None, "'Standard features' is a toggle button in the tree"):
        return
    check(window_extents(nav) == STANDARD_FEATURES,
          "'Standard features' lies where it is drawn: %r" % (window_extents(nav),))
    check(window_extents(nav, pyatspi.DESKTOP_COORDS) == STANDARD_FEATURES and
          window_extents(frame, pyatspi.DESKTOP_COORDS) == (0, 0) + SIZE,
          "asked in screen coordinates, which Wayland keeps to the compositor, it answers in the"
          " window's: %r" % (window_extents(nav, pyatspi.DESKTOP_COORDS),))
    at = frame.queryComponent().getAccessibleAtPoint(STANDARD_FEATURES[0] + 5,
                                                     STANDARD_FEATURES[1] + 5,
                                                     pyatspi.WINDOW_COORDS)
    check(at is not None and at.name == "Standard features",
          "the object at a point of it, in window coordinates, is that button")

    check(nav.queryAction().doAction(0), "clicked 'Standard features' through the bus")
    shoot = lambda: sway.client_shot(window, os.path.join(run.folder, "shot.png"))
    differing = wl.same_picture(shoot, page1)
    check(differing == 0, "the window shows page 1 as qvshot does (%d pixels differ)" % differing)

    # A reader's keys: Ctrl+PageDown consumed goes no further, and once not consumed it turns
    # the page. An answer the program's loop did not wake for would let the consumed key
    # through once its time ran out.
    title = next((n for n in nodes if n.getRole() == pyatspi.ROLE_PANEL and
                  n.name.startswith("QvSpeedButton - ")), None)
    heard, consume = [], {XK_NEXT}

    def listener(event):
        heard.append(event.id)
        return event.id in consume
    pyatspi.Registry.registerKeystrokeListener(listener, mask=list(pyatspi.allModifiers()),
                                               synchronous=True, preemptive=True)
    page_down = lambda: sway.keys("-M", "ctrl", "-k", "Next", "-m", "ctrl")  # noqa: E731

    def consumed():
        page_down()
        iterate(0.3)
        return XK_NEXT in heard
    check(wl.wait_for(consumed, 10, 0.1), "the reader's listener hears Ctrl+PageDown")
    iterate(1.0)
    check(title is not None and title.name == "QvSpeedButton - Standard features",
          "a key the reader consumed does not reach the program")
    consume.clear()
    page_down()
    check(wl.wait_for(lambda: iterate(0.05) or title.name == "QvSpeedButton - Color games...",
                      10, 0.05), "Ctrl+PageDown not consumed turns the page")
    pyatspi.Registry.deregisterKeystrokeListener(listener, mask=list(pyatspi.allModifiers()))
    sway.close_window(TITLE)
    ended_cleanly(program, errors, check, "the compositor's close request")


if __name__ == "__main__":
    wl.main(test)
