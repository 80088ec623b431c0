#!/usr/bin/python3
"""The showcase's keys as a screen reader gets them: the reader registers keystroke listeners
with the registry (pyatspi, as screen readers do), and keys typed on the X server (xdotool) reach
it before the program, which handles only those the reader does not consume. The pages switch
with Ctrl+Tab and Ctrl+PageDown, a consumed key switches nothing, and a reader that stalls in
its listener delays a key only briefly. Run inside a private session bus (dbus-run-session),
like showcase_reader.py, whose helpers it uses. Usage: showcase_keys.py PATH-TO-QVSHOWCASE.
"""
import os
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import showcase_reader as reader  # noqa: E402
from showcase_reader import check, start, wait_for  # noqa: E402

XK_TAB, XK_NEXT, XK_SHIFT_L = 0xFF09, 0xFF56, 0xFFE1
CONTROL_MASK = 1 << pyatspi.MODIFIER_CONTROL

heard = []           # (pressed, keysym, modifiers, hw_code) as the listener got them
consume = set()      # keysyms the listener consumes
stall_seconds = [0]  # how long the listener sleeps before answering, once
stalled = []         # how long it did sleep, once it has


def listener(event):
    heard.append((event.type == pyatspi.KEY_PRESSED_EVENT, event.id, event.modifiers,
                  event.hw_code))
    if stall_seconds[0]:
        started = time.monotonic()
        time.sleep(stall_seconds[0])
        stall_seconds[0] = 0
        stalled.append(time.monotonic() - started)
        return True  # too late: the program has handled the key already
    return event.id in consume


def iterate(seconds):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        while GLib.MainContext.default().iteration(False):
            pass
        time.sleep(0.02)


def main():
    program_path = sys.argv[1]
    children = []
    runtime = reader.private_runtime_dir()
    try:
        children.append(start([reader.LAUNCHER, "--launch-immediately"],
                              env=dict(os.environ, GSETTINGS_BACKEND="memory"),
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
        wait_for("the accessibility bus", reader.launcher_up)
        check(reader.session_call("org.freedesktop.DBus.Properties.Set",
                                  "string:org.a11y.Status", "string:IsEnabled",
                                  "variant:boolean:true").returncode == 0,
              "assistive technology turned on")
        program, env = reader.start_program(program_path, children)
        desktop = pyatspi.Registry.getDesktop(0)
        app = wait_for("the program on the desktop", lambda: next(
            (a for a in desktop if a is not None and a.name == "qvshowcase"), None), 20)
        if not app:
            return
        window = wait_for("its window", lambda: app[0] if app.childCount == 1 else None)
        title = wait_for("the header", lambda: next(
            (n for n in reader.descendants(window) if n.getRole() == pyatspi.ROLE_PANEL and
             n.name.startswith("QvSpeedButton - ")), None))
        xwin = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name", "^Form2$"],
                              env=env, capture_output=True, text=True, timeout=10).stdout.split()
        if not check(title is not None and xwin, "the window on the X server"):
            return

        def key(*keys):
            subprocess.run(["xdotool", "windowfocus", "--sync", xwin[0], "key", "--delay", "30"] +
                           list(keys), env=env, timeout=10, check=False)

        # Every modifier combination, as screen readers register: many listeners at once.
        pyatspi.Registry.registerKeystrokeListener(listener, mask=list(pyatspi.allModifiers()),
                                                   synchronous=True, preemptive=True)

        def reaches_listener():
            key("shift")
            iterate(0.2)
            return any(h[1] == XK_SHIFT_L for h in heard)
        wait_for("a key reaches the reader's listener", reaches_listener, 10)

        heard.clear()
        key("ctrl+Tab")
        wait_for("Ctrl+Tab switches to the next page",
                 lambda: title.name == "QvSpeedButton - Standard features")
        # The page changes on the press; the release may reach the listener a moment later.
        tabs = lambda: [h for h in heard if h[1] == XK_TAB]  # noqa: E731
        wait_for("the reader heard Tab pressed and released",
                 lambda: [h[0] for h in tabs()] == [True, False], 5)
        tab = tabs()
        check([h[0] for h in tab] == [True, False] and tab[0][2] & CONTROL_MASK and
              all(h[3] > 8 for h in tab),
              "the reader heard Tab pressed with Control, and released, by its key code: %s" % tab)

        consume.add(XK_NEXT)
        heard.clear()
        key("ctrl+Next")
        wait_for("the reader gets Ctrl+PageDown", lambda: any(h[1] == XK_NEXT for h in heard))
        iterate(1.0)
        check(title.name == "QvSpeedButton - Standard features",
              "a key the reader consumed does not reach the program")
        consume.clear()
        key("ctrl+Next")
        wait_for("Ctrl+PageDown not consumed switches the page",
                 lambda: title.name == "QvSpeedButton - Color games...")

        # A reader that stalls: the key is handled as not consumed once its time is up.
        # The listener sleeps inside one of the loop's rounds, whenever the key reaches it.
        stall_seconds[0] = 3
        key("ctrl+shift+Tab")
        wait_for("the listener got a key and stalled", lambda: stalled, 10)
        check(stalled and stalled[0] >= 2.5, "the listener really stalled (%.1f s)" % (
            stalled[0] if stalled else 0))
        wait_for("a stalled reader delays the key, which the program then handles",
                 lambda: title.name == "QvSpeedButton - Standard features", 5)

        pyatspi.Registry.deregisterKeystrokeListener(listener, mask=list(pyatspi.allModifiers()))
        heard.clear()
        key("ctrl+Tab")
        wait_for("without a listener keys go straight to the program",
                 lambda: title.name == "QvSpeedButton - Color games...")
        check(not heard, "the listener hears nothing once deregistered")

        # The first page's memo, focused, moves its caret with the keys, and the reader hears
        # where it went.
        moved = []
        pyatspi.Registry.registerEventListener(
            lambda e: moved.append((e.source.name, e.detail1)), "object:text-caret-moved")
        key("ctrl+shift+Tab", "ctrl+shift+Tab")
        wait_for("back on the first page", lambda: title.name == "QvSpeedButton - Why I made it")
        memo = next(n for n in reader.descendants(window) if n.getRole() == pyatspi.ROLE_TEXT and
                    n.name == "Why I made it")
        check(memo.queryComponent().grabFocus(), "the memo takes the focus")
        first = len("I wrote QvSpeedButton because the stock") + 1
        second = first + len("speed button of the class library, which")
        key("Down", "End")
        wait_for("the caret's moves, heard by offset: Down to the second line, End to its end",
                 lambda: moved[-2:] == [("Why I made it", first), ("Why I made it", second)])
        check(memo.queryText().caretOffset == second,
              "the memo's caret offset is where the event said: %d" % memo.queryText().caretOffset)
        program.terminate()
        program.wait(10)
    finally:
        reader.stop(children)
        runtime.cleanup()


if __name__ == "__main__":
    main()
    print("%d failed" % len(reader.failures))
    sys.exit(1 if reader.failures else 0)
