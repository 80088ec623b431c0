#!/usr/bin/python3
"""A screen reader switched on while the showcase runs, as a desktop user does with a shortcut.

Run inside a private session bus (dbus-run-session), like showcase_reader.py, whose helpers it
uses: it starts the accessibility bus with assistive technology off on its status
(org.a11y.Status IsEnabled false), starts Xvfb and the program, and checks that no reader sees
the program and that the idle program is not woken while it waits for the status to change.
Then it turns the status on and reads the program with a real client (pyatspi): the program,
its window and its buttons by name, and the events of a click. Turned off, the program leaves
the desktop; turned on again (the screen reader's own property this time), it comes back, and
its "Close" ends it. With --launcher-later, the accessibility bus itself starts only once the
program waits. Usage: showcase_late_reader.py PATH-TO-QVSHOWCASE [--launcher-later]. Every wait
is bounded; the caller bounds the whole run as well.
"""
import os
import subprocess
import sys
import tempfile
import time

import pyatspi
from gi.repository import GLib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import showcase_reader as reader  # noqa: E402
from showcase_reader import check, find, start, states, wait_for  # noqa: E402

QUIET_SECONDS = 2.0


def set_status(prop, value):
    return reader.session_call("org.freedesktop.DBus.Properties.Set", "string:org.a11y.Status",
                               "string:" + prop, "variant:boolean:" + value).returncode == 0


def get_status(prop):
    reply = reader.session_call("org.freedesktop.DBus.Properties.Get", "string:org.a11y.Status",
                                "string:" + prop)
    return reply.stdout.split()[-1] if reply.returncode == 0 else None


def tasks(pid):
    """The program's threads, by id. Under ThreadSanitizer the runtime's own background thread,
    which it starts just before the program's first thread and wakes itself, is left out."""
    try:
        ids = sorted(int(t) for t in os.listdir("/proc/%d/task" % pid))
        with open("/proc/%d/maps" % pid) as maps:
            if "libtsan" in maps.read() and len(ids) > 1:
                del ids[1]
    except (FileNotFoundError, ProcessLookupError):
        return []
    return ids


def switches(pid):
    """Context switches of every thread of the process, as the kernel counts them."""
    total = 0
    for task in tasks(pid):
        try:
            with open("/proc/%d/task/%d/status" % (pid, task)) as status:
                for line in status:
                    key, _, value = line.partition(":")
                    if key in ("voluntary_ctxt_switches", "nonvoluntary_ctxt_switches"):
                        total += int(value)
        except FileNotFoundError:
            pass
    return total


def resident_kb(pid):
    with open("/proc/%d/status" % pid) as status:
        for line in status:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    return 0


def on_desktop():
    while GLib.MainContext.default().iteration(False):
        pass
    desktop = pyatspi.Registry.getDesktop(0)
    return next((a for a in desktop if a is not None and a.name == "qvshowcase"), None)


def settled(pid, seconds=20.0):
    """Waits until the process has gone a second without a context switch: longer than a
    blink of the memo's caret, which blinks for ten seconds after the program starts."""
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        before = switches(pid)
        time.sleep(1.0)
        if switches(pid) == before:
            return True
    return False


def read_program(app):
    """What a reader finds once it sees the program: its window and its buttons by name."""
    window = wait_for("its window", lambda: app[0] if app.childCount == 1 else None)
    if not window:
        return None
    check(window.getRole() == pyatspi.ROLE_DIALOG and window.name == "Form2",
          "its one window is the dialog Form2")
    nodes = reader.descendants(window)
    buttons = [n for n in nodes
               if n.getRole() in (pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_TOGGLE_BUTTON)]
    check(len(buttons) == reader.PACK_BUTTONS + reader.STOCK_BUTTONS,
          "%d buttons: the pack's 73 and the 11 stock ones" % len(buttons))
    nav = [find(nodes, pyatspi.ROLE_TOGGLE_BUTTON, name) for name in reader.NAVIGATION]
    check(all(nav), "the six navigation buttons by name")
    close = find(nodes, pyatspi.ROLE_PUSH_BUTTON, "Close")
    check(close is not None, "'Close' by name")
    return nodes if all(nav) and close else None


def start_launcher(settings_dir=None):
    """The accessibility bus, with assistive technology off; or, given a directory for its
    settings, on from the start, as a launcher started by a screen reader finds it."""
    # The launcher keeps its status in memory or in settings of the run's own, never in the
    # user's, so that a run neither depends on them nor changes them.
    env = dict(os.environ, GSETTINGS_BACKEND="memory")
    if settings_dir:
        os.makedirs(os.path.join(settings_dir, "glib-2.0", "settings"))
        with open(os.path.join(settings_dir, "glib-2.0", "settings", "keyfile"), "w") as f:
            f.write("[org/gnome/desktop/interface]\ntoolkit-accessibility=true\n")
        env.update(GSETTINGS_BACKEND="keyfile", XDG_CONFIG_HOME=settings_dir)
    launcher = start([reader.LAUNCHER, "--launch-immediately"], env=env,
                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    wait_for("the accessibility bus", reader.launcher_up)
    if settings_dir:
        check(get_status("IsEnabled") == "true", "the status says on from the start")
    else:
        check(set_status("IsEnabled", "false") and set_status("ScreenReaderEnabled", "false"),
              "assistive technology turned off")
        check(get_status("IsEnabled") == "false" and
              get_status("ScreenReaderEnabled") == "false", "the status says off")
    return launcher


def quiet(program):
    """The idle program is not woken, and follows the status from its one extra thread."""
    check(settled(program.pid), "the program settles")
    before, rss = switches(program.pid), resident_kb(program.pid)
    time.sleep(QUIET_SECONDS)
    woken = switches(program.pid) - before
    check(woken == 0 and len(tasks(program.pid)) == 2,
          "idle with assistive technology off, the program is woken %d times in %.0f s "
          "(%d threads, %d kB resident)" % (woken, QUIET_SECONDS, len(tasks(program.pid)), rss))


def main():
    program_path = sys.argv[1]
    # With --launcher-later the session has no accessibility bus yet when the program starts,
    # as where a screen reader starts the launcher on demand; it comes with the status on.
    launcher_later = "--launcher-later" in sys.argv[2:]
    children = []
    runtime = reader.private_runtime_dir()
    settings = tempfile.TemporaryDirectory()
    try:
        if not launcher_later:
            children.append(start_launcher())
        program, env = reader.start_program(program_path, children)

        # Up, idle, and following the status from a thread of its own.
        subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name", "^Form2$"],
                       env=env, capture_output=True, timeout=10)
        wait_for("the program's window up and its one status thread started",
                 lambda: len(tasks(program.pid)) == 2)
        quiet(program)
        if launcher_later:
            children.insert(0, start_launcher(settings.name))
        else:
            check(on_desktop() is None, "no reader sees the program")
            # The screen reader comes on.
            check(set_status("IsEnabled", "true"), "assistive technology turned on")
        app = wait_for("the program on the desktop", on_desktop, 20)
        if not app:
            return
        check(app.getRole() == pyatspi.ROLE_APPLICATION, "the program is an application")
        nodes = read_program(app)
        if not nodes:
            return

        # Events reach the reader from then on.
        heard = []
        pyatspi.Registry.registerEventListener(
            lambda e: heard.append((e.source.name if e.source else None, e.detail1)),
            "object:state-changed:checked")
        nav = find(nodes, pyatspi.ROLE_TOGGLE_BUTTON, "Standard features")
        check(nav.queryAction().doAction(0), "clicked 'Standard features'")
        wait_for("the events of the click: 'Standard features' checked, 'Why I made it' not",
                 lambda: ("Standard features", 1) in heard and ("Why I made it", 0) in heard)

        # Off again: the program leaves the desktop and waits as before.
        check(set_status("IsEnabled", "false"), "assistive technology turned off again")
        wait_for("the program off the desktop", lambda: on_desktop() is None)
        check(settled(program.pid) and len(tasks(program.pid)) == 2,
              "the program settles again, with its one status thread")

        # On once more, through the screen reader's own property; and "Close" ends the program.
        check(set_status("ScreenReaderEnabled", "true"), "the screen reader turned on")
        app = wait_for("the program back on the desktop", on_desktop, 20)
        nodes = read_program(app) if app else None
        if not nodes:
            return
        intro = find(nodes, pyatspi.ROLE_TOGGLE_BUTTON, "Introduction")
        close = find(nodes, pyatspi.ROLE_PUSH_BUTTON, "Close")
        check(intro.queryAction().doAction(0), "clicked 'Introduction'")
        wait_for("'Close' to show", lambda: pyatspi.STATE_SHOWING in states(close))
        check(close.queryAction().doAction(0), "clicked 'Close'")
        reader.check_ends_by_itself(program)
    finally:
        reader.stop(children)
        settings.cleanup()
        runtime.cleanup()


if __name__ == "__main__":
    main()
    print("%d failed" % len(reader.failures))
    sys.exit(1 if reader.failures else 0)
