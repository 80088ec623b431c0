#!/usr/bin/python3
"""The showcase as a screen reader meets it: the real program on a private X server, read by a
real assistive-technology client (pyatspi, the library screen readers are built on) over the
accessibility bus.

Run inside a private session bus (dbus-run-session); it starts the accessibility bus in it,
turns assistive technology on the way a screen reader does (org.a11y.Status IsEnabled), starts
Xvfb and the program, and drives only what any reader can: the tree, the states, the extents,
the actions and the focus. Usage: showcase_reader.py PATH-TO-QVSHOWCASE. Every wait is bounded;
the caller bounds the whole run as well.
"""
import ctypes
import os
import signal
import subprocess
import sys
import tempfile
import time

import pyatspi
from gi.repository import GLib

PR_SET_PDEATHSIG = 1
LAUNCHER = "/usr/libexec/at-spi-bus-launcher"
NAVIGATION = ["Why I made it", "Standard features", "Color games...", "Word wrapping",
              "Introduction", "Shapes"]
PAGES = ["Whymade", "Stanfeat", "Colgam", "Wordwrap", "Intro", "Shapes"]
PACK_BUTTONS, STOCK_BUTTONS = 73, 11

failures = []
events = []  # (type, source name, detail1) as the reader hears them


def check(condition, what):
    print(("ok   " if condition else "FAIL ") + what, flush=True)
    if not condition:
        failures.append(what)
    return condition


def die_with_parent():
    libc = ctypes.CDLL("libc.so.6", use_errno=True)
    libc.prctl(PR_SET_PDEATHSIG, signal.SIGKILL)


def start(argv, **kw):
    return subprocess.Popen(argv, preexec_fn=die_with_parent, stdin=subprocess.DEVNULL, **kw)


def wait_for(what, probe, seconds=10.0):
    """probe() until it returns something true; that value, or None after the time is up."""
    end = time.monotonic() + seconds
    while True:
        while GLib.MainContext.default().iteration(False):  # the events that came in
            pass
        try:
            value = probe()
        except Exception:  # a reader sees objects come and go; try again
            value = None
        if value:
            check(True, what)
            return value
        if time.monotonic() > end:
            check(False, "in time: " + what)
            return None
        time.sleep(0.05)


def session_call(*args):
    return subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus",
                           "/org/a11y/bus"] + list(args), capture_output=True, text=True,
                          timeout=10)


def launcher_up():
    """Whether the launcher the run started owns the accessibility bus's name yet. Asked of the
    session bus itself: a call to the name before it has an owner would have the session bus
    start the system's own launcher, with the user's settings, beside the run's."""
    reply = subprocess.run(["dbus-send", "--session", "--print-reply",
                            "--dest=org.freedesktop.DBus", "/org/freedesktop/DBus",
                            "org.freedesktop.DBus.NameHasOwner", "string:org.a11y.Bus"],
                           capture_output=True, text=True, timeout=10)
    return reply.returncode == 0 and reply.stdout.split()[-1] == "true" and \
        session_call("org.a11y.Bus.GetAddress").returncode == 0


def private_runtime_dir():
    """A runtime directory of the run's own. Without one the launcher puts the accessibility
    bus's socket at a fixed path in the user's home, and runs side by side (ctest -j, two
    worktrees) take each other's bus."""
    runtime = tempfile.TemporaryDirectory(prefix="qv-atspi-")
    os.environ["XDG_RUNTIME_DIR"] = runtime.name
    return runtime


def check_ends_by_itself(program):
    try:
        check(program.wait(10) == 0, "the program ended by itself")
    except subprocess.TimeoutExpired:
        check(False, "the program ended by itself")


def stop(children):
    """Ends what a run started, the last started first."""
    for child in reversed(children):
        if child.poll() is None:
            child.terminate()
            try:
                child.wait(3)
            except subprocess.TimeoutExpired:
                child.kill()


def start_xvfb():
    read, write = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x1024x24",
                               "-nolisten", "tcp"], pass_fds=[write], preexec_fn=die_with_parent,
                              stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                              stderr=subprocess.DEVNULL)
    os.close(write)
    number = b""
    while not number.endswith(b"\n"):
        chunk = os.read(read, 16)
        if not chunk:
            break
        number += chunk
    os.close(read)
    return server, ":" + number.decode().strip()


def start_program(program_path, children):
    """The program on a private X server of its own, both added to children; and the program's
    environment."""
    server, display = start_xvfb()
    children.append(server)
    env = dict(os.environ, DISPLAY=display)
    env.pop("QV_ACCESSIBILITY", None)  # the bus's status alone turns the bridge on
    env["ASAN_OPTIONS"] = env.get("ASAN_OPTIONS", "") + ":detect_leaks=0"
    program = start([program_path], env=env)
    children.append(program)
    return program, env


def descendants(root):
    found, todo = [], [root]
    while todo:
        node = todo.pop(0)
        found.append(node)
        todo.extend(node[i] for i in range(node.childCount))
    return found


def states(node):
    return set(node.getState().getStates())


def extents(node):
    e = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return (e.x, e.y, e.width, e.height)


def find(nodes, role, name):
    return next((n for n in nodes if n.getRole() == role and n.name == name), None)


def main():
    program_path = sys.argv[1]
    children = []
    runtime = private_runtime_dir()
    try:
        # The launcher keeps its status in memory: turning it on below must not turn it on in
        # the user's own desktop settings.
        children.append(start([LAUNCHER, "--launch-immediately"],
                              env=dict(os.environ, GSETTINGS_BACKEND="memory"),
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
        wait_for("the accessibility bus", launcher_up)
        # What a screen reader does when it starts.
        check(session_call("org.freedesktop.DBus.Properties.Set", "string:org.a11y.Status",
                           "string:IsEnabled", "variant:boolean:true").returncode == 0,
              "assistive technology turned on")
        program, env = start_program(program_path, children)

        desktop = pyatspi.Registry.getDesktop(0)
        app = wait_for("the program on the desktop", lambda: next(
            (a for a in desktop if a is not None and a.name == "qvshowcase"), None), 20)
        if not app:
            return
        check(app.getRole() == pyatspi.ROLE_APPLICATION, "the program is an application")
        window = wait_for("its window", lambda: app[0] if app.childCount == 1 else None)
        check(window.getRole() == pyatspi.ROLE_DIALOG and window.name == "Form2",
              "its one window is the dialog Form2")
        wait_for("the window showing", lambda: pyatspi.STATE_SHOWING in states(window))
        wx, wy, ww, wh = extents(window)
        check((ww, wh) == (632, 423) and 0 <= wx <= 1280 - ww and 0 <= wy <= 1024 - wh,
              "the window's rectangle: 632 x 423 on the screen, at %d, %d" % (wx, wy))
        # Where the X server has the window's client area.
        xwin = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name", "^Form2$"],
                              env=env, capture_output=True, text=True, timeout=10).stdout.split()
        geometry = subprocess.run(["xdotool", "getwindowgeometry", xwin[0]] if xwin else ["true"],
                                  env=env, capture_output=True, text=True, timeout=10).stdout
        check("Position: %d,%d" % (wx, wy) in geometry and "Geometry: 632x423" in geometry,
              "the X server places the window where the reader is told: " + " ".join(
                  geometry.split()[3:]))

        nodes = descendants(window)
        buttons = [n for n in nodes
                   if n.getRole() in (pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_TOGGLE_BUTTON)]
        check(len(buttons) == PACK_BUTTONS + STOCK_BUTTONS,
              "%d buttons: the pack's 73 and the 11 stock ones" % len(buttons))
        check(all(b.queryAction().nActions == 1 and b.queryAction().getName(0) == "click"
                  for b in buttons), "every button offers its click action")

        nav = {name: find(nodes, pyatspi.ROLE_TOGGLE_BUTTON, name) for name in NAVIGATION}
        check(all(nav.values()), "the six navigation buttons are toggle buttons by name")
        if not all(nav.values()):
            return
        check(pyatspi.STATE_CHECKED in states(nav["Why I made it"]) and
              not any(pyatspi.STATE_CHECKED in states(nav[n]) for n in NAVIGATION[1:]),
              "only 'Why I made it' is checked")
        check(all({pyatspi.STATE_CHECKABLE, pyatspi.STATE_SENSITIVE, pyatspi.STATE_SHOWING}
                  <= states(b) for b in nav.values()), "navigation buttons: checkable, sensitive,"
              " showing")
        header = find(nodes, pyatspi.ROLE_PUSH_BUTTON, "QvSpeedButton")
        check(header is not None and pyatspi.STATE_CHECKABLE not in states(header),
              "the section header 'QvSpeedButton' is a push button")
        # The navigation column: 116 x 23 each, stacked, inside the window.
        rects = [extents(nav[n]) for n in NAVIGATION]
        check(all(r[2:] == (116, 23) and wx <= r[0] and r[0] + r[2] <= wx + ww and
                  wy <= r[1] and r[1] + r[3] <= wy + wh for r in rects),
              "navigation buttons are 116 x 23 inside the window")
        check(rects[1][1] - rects[0][1] == 23 and rects[0][0] == rects[1][0],
              "'Standard features' sits right under 'Why I made it'")
        at = window.queryComponent().getAccessibleAtPoint(rects[1][0] + 5, rects[1][1] + 5,
                                                          pyatspi.DESKTOP_COORDS)
        check(at is not None and at.name == "Standard features",
              "the object at a point of 'Standard features' is that button")

        pages = {n.name: n for n in nodes if n.getRole() == pyatspi.ROLE_PAGE}
        check(sorted(pages) == sorted(PAGES), "six pages by name")
        check(pyatspi.STATE_SHOWING in states(pages["Whymade"]) and
              pyatspi.STATE_SHOWING not in states(pages["Stanfeat"]), "page Whymade shows")
        memos = [n.queryText().getText(0, -1) for n in nodes if n.getRole() == pyatspi.ROLE_TEXT]
        check(any(m.startswith("QvButton offers nearly the same properties") for m in memos),
              "the text of the memos can be read")
        close = find(nodes, pyatspi.ROLE_PUSH_BUTTON, "Close")
        check(close is not None and pyatspi.STATE_FOCUSABLE in states(close) and
              pyatspi.STATE_SHOWING not in states(close),
              "'Close' is a focusable push button, not showing on its hidden page")

        def heard(event):
            events.append((event.type, event.source.name if event.source else None,
                           event.detail1))
        for kind in ("object:state-changed:checked", "object:state-changed:showing",
                     "object:state-changed:focused", "object:property-change:accessible-name"):
            pyatspi.Registry.registerEventListener(heard, kind)

        def heard_all(*wanted):
            return lambda: all(w in events for w in wanted)

        # A click through the bus does what a mouse click does.
        check(nav["Standard features"].queryAction().doAction(0), "clicked 'Standard features'")
        title = next(n for n in nodes if n.getRole() == pyatspi.ROLE_PANEL and
                     n.name.startswith("QvSpeedButton - "))
        wait_for("the header to follow the click",
                 lambda: title.name == "QvSpeedButton - Standard features")
        wait_for("page Stanfeat to show", lambda: pyatspi.STATE_SHOWING in states(
            pages["Stanfeat"]) and pyatspi.STATE_SHOWING not in states(pages["Whymade"]))
        check(pyatspi.STATE_CHECKED in states(nav["Standard features"]) and
              pyatspi.STATE_CHECKED not in states(nav["Why I made it"]),
              "the group moved: 'Standard features' checked, 'Why I made it' not")
        wait_for("the events of the click: checked moved, the pages swapped, the header renamed",
                 heard_all(("object:state-changed:checked", "Standard features", 1),
                           ("object:state-changed:checked", "Why I made it", 0),
                           ("object:state-changed:showing", "Stanfeat", 1),
                           ("object:state-changed:showing", "Whymade", 0),
                           ("object:property-change:accessible-name",
                            "QvSpeedButton - Standard features", 0)))

        # The focus moves to "Close" once its page shows.
        check(nav["Introduction"].queryAction().doAction(0), "clicked 'Introduction'")
        wait_for("'Close' to show", lambda: pyatspi.STATE_SHOWING in states(close))
        check(close.queryComponent().grabFocus(), "grabbed the focus for 'Close'")
        wait_for("'Close' focused", lambda: pyatspi.STATE_FOCUSED in states(close))
        wait_for("the focus event of 'Close'",
                 heard_all(("object:state-changed:focused", "Close", 1)))
        others = [b for b in buttons if b != close and pyatspi.STATE_FOCUSED in states(b)]
        check(not others, "no other button is focused")

        # And its click closes the program.
        check(close.queryAction().doAction(0), "clicked 'Close'")
        check_ends_by_itself(program)
    finally:
        stop(children)
        runtime.cleanup()


if __name__ == "__main__":
    main()
    print("%d failed" % len(failures))
    sys.exit(1 if failures else 0)
