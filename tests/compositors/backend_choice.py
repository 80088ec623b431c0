#!/usr/bin/python3
"""The window a program opens by itself, from the session it finds: a Wayland compositor
(named by WAYLAND_DISPLAY, or the default socket in the runtime folder) before an X server,
the X server when the compositor cannot be reached, whichever QV_BACKEND names when it is set;
and with neither one line on stderr and exit code 1 within a second. The small program
under sway, headless, beside an Xvfb. Usage: backend_choice.py --program PATH."""
import os
import subprocess
import tempfile
import time

import compositors as wl
from sway_program import TITLE, Program


def environment(sway, runtime, **names):
    """The program's environment: the variables given (None removes one) over this one's."""
    env = dict(os.environ, XDG_RUNTIME_DIR=runtime)
    for name in ("WAYLAND_DISPLAY", "DISPLAY", "QV_BACKEND", "WAYLAND_SOCKET"):
        env.pop(name, None)
    env["ASAN_OPTIONS"] = env.get("ASAN_OPTIONS", "") + ":detect_leaks=0"
    for name, value in names.items():
        if value is not None:
            env[name] = value
    return env


def opens_on(run, sway, xvfb, env, check, what, expected):
    """Starts the program and tells where its window appeared: 'wayland' (in sway's tree),
    'x11' (on the X server) or None."""
    program = Program(run, run.args.program, env)
    found = None
    end = time.monotonic() + 10
    while found is None and time.monotonic() < end and program.process.poll() is None:
        if any(w.get("name") == TITLE for w in sway.windows()):
            found = "wayland"
        elif xvfb.window(TITLE, seconds=0):
            found = "x11"
        else:
            time.sleep(0.05)
    check(found == expected, "%s: the window opens on %s (%s)" % (what, expected, found))
    if found is not None:  # and only there
        time.sleep(0.2)
        elsewhere = (xvfb.window(TITLE, seconds=0) is not None if found == "wayland" else
                     any(w.get("name") == TITLE for w in sway.windows()))
        check(not elsewhere, "%s: and nowhere else" % what)
    program.end(check)


def fails_at_once(run, env, check, what):
    start = time.monotonic()
    done = subprocess.run([run.args.program], env=env, capture_output=True, text=True,
                          timeout=10, stdin=subprocess.DEVNULL, cwd=run.folder)
    took = time.monotonic() - start
    lines = done.stderr.strip().splitlines()
    check(done.returncode == 1 and len(lines) == 1 and took < 1.0,
          "%s: exit %d after %.2f s with one line: %r" % (what, done.returncode, took,
                                                           done.stderr.strip()))


def test(args, run, check):
    run.args = args
    sway = wl.Sway(run)
    xvfb = wl.Xvfb(run)
    empty = tempfile.mkdtemp(prefix="empty-", dir=run.folder)  # a runtime folder with no socket
    # The compositor at the default place, found without WAYLAND_DISPLAY.
    default = tempfile.mkdtemp(prefix="default-", dir=run.folder)
    os.symlink(os.path.join(sway.runtime, sway.display), os.path.join(default, "wayland-0"))

    cases = [
        ("WAYLAND_DISPLAY alone", dict(runtime=sway.runtime, WAYLAND_DISPLAY=sway.display),
         "wayland"),
        ("WAYLAND_DISPLAY and DISPLAY", dict(runtime=sway.runtime, WAYLAND_DISPLAY=sway.display,
                                             DISPLAY=xvfb.display), "wayland"),
        ("the default socket and DISPLAY", dict(runtime=default, DISPLAY=xvfb.display),
         "wayland"),
        ("DISPLAY alone", dict(runtime=empty, DISPLAY=xvfb.display), "x11"),
        ("a compositor that is not there, and DISPLAY",
         dict(runtime=empty, WAYLAND_DISPLAY="wayland-none", DISPLAY=xvfb.display), "x11"),
        ("QV_BACKEND=x11 in a Wayland session",
         dict(runtime=sway.runtime, WAYLAND_DISPLAY=sway.display, DISPLAY=xvfb.display,
              QV_BACKEND="x11"), "x11"),
        ("QV_BACKEND=wayland", dict(runtime=sway.runtime, WAYLAND_DISPLAY=sway.display,
                                    DISPLAY=xvfb.display, QV_BACKEND="wayland"), "wayland"),
    ]
    for what, names, expected in cases:
        runtime = names.pop("runtime")
        opens_on(run, sway, xvfb, environment(sway, runtime, **names), check, what, expected)

    for what, names in [
            ("neither a compositor nor an X server", dict(runtime=empty)),
            ("a compositor that is not there", dict(runtime=empty, WAYLAND_DISPLAY="wayland-none")),
            ("QV_BACKEND=wayland without a compositor",
             dict(runtime=empty, DISPLAY=xvfb.display, QV_BACKEND="wayland")),
            ("QV_BACKEND naming no backend", dict(runtime=sway.runtime,
                                                  WAYLAND_DISPLAY=sway.display,
                                                  QV_BACKEND="mir"))]:
        runtime = names.pop("runtime")
        fails_at_once(run, environment(sway, runtime, **names), check, what)


if __name__ == "__main__":
    wl.main(test)
