#!/usr/bin/python3
"""The palette follows the desktop's settings as a portal reports them, in real windows.

Starts a session bus of its own (dbus-daemon with a configuration of the test's, whose service
folder could start a portal on demand) and a private X server, then runs the showcase and a
program that follows the desktop's colour scheme against a portal of the test's own
(fake_portal.py), and looks at the windows' pixels:

- no portal running: the classic palette, and the bus is never made to start one;
- high contrast at start, from the desktop's switch on a portal that only has Read, and from
  the portal's own contrast setting through ReadOne; and a change while the program runs;
- a dark scheme in the program that follows it (its explicit colour kept), not in the showcase;
- the environment's word over the portal's.

Usage: portal_palette.py PATH-TO-QVSHOWCASE PATH-TO-FOLLOWER. Every wait is bounded."""
import os
import re
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "atspi"))
from showcase_reader import check, failures, start, stop  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
FAKE_PORTAL = os.path.join(HERE, "fake_portal.py")

CLASSIC_FACE = (212, 208, 200)
SHOWCASE_OWN = (227, 227, 227)  # the showcase's own grey, which only forced colours replace
DARK_FACE = (51, 51, 51)
HIGH_CONTRAST_FACE = (0, 0, 0)
FOLLOWER_OWN = (250, 240, 200)  # the follower's explicit colour

A11Y = ("org.gnome.desktop.a11y.interface", "high-contrast")
CONTRAST = ("org.freedesktop.appearance", "contrast")
SCHEME = ("org.freedesktop.appearance", "color-scheme")

BUS_CONFIG = """<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:dir={dir}</listen>
  <servicedir>{dir}/services</servicedir>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
"""


def start_bus(folder, children):
    """A session bus whose service folder offers a portal that notes when it is started."""
    os.makedirs(os.path.join(folder, "services"))
    marker = os.path.join(folder, "activated")
    with open(os.path.join(folder, "services", "portal.service"), "w") as f:
        f.write("[D-BUS Service]\nName=org.freedesktop.portal.Desktop\n"
                "Exec=/usr/bin/python3 %s --marker %s\n" % (FAKE_PORTAL, marker))
    config = os.path.join(folder, "bus.conf")
    with open(config, "w") as f:
        f.write(BUS_CONFIG.format(dir=folder))
    bus = start(["dbus-daemon", "--config-file=" + config, "--nofork", "--print-address=1"],
                stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    children.append(bus)
    address = bus.stdout.readline().decode().strip()
    os.environ["DBUS_SESSION_BUS_ADDRESS"] = address
    return marker


def start_xvfb():
    """A private X server that outlives its clients: the programs here come and go one after
    the other, and a server that resets when the last one leaves refuses the next meanwhile."""
    read, write = os.pipe()
    server = start(["Xvfb", "-displayfd", str(write), "-noreset", "-screen", "0", "1280x1024x24",
                    "-nolisten", "tcp"], pass_fds=[write], stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL)
    os.close(write)
    with os.fdopen(read) as f:
        return server, ":" + f.readline().strip()


def settings_args(settings):
    args = []
    for (namespace, key), value in settings.items():
        kind = "b" if isinstance(value, bool) else "u"
        text = ("true" if value else "false") if kind == "b" else str(value)
        args += [namespace, key, kind, text]
    return args


def start_portal(settings, version=2):
    portal = start(["/usr/bin/python3", FAKE_PORTAL, "--version", str(version)]
                   + settings_args(settings), stdout=subprocess.PIPE)
    check(portal.stdout.readline().strip() == b"ready", "the portal owns its name")
    return portal


def set_setting(setting, value):
    kind = "boolean" if isinstance(value, bool) else "uint32"
    text = ("true" if value else "false") if kind == "boolean" else str(value)
    subprocess.run(["dbus-send", "--session", "--type=method_call",
                    "--dest=org.freedesktop.portal.Desktop", "/org/freedesktop/portal/desktop",
                    "org.example.FakePortal.Set", "string:" + setting[0], "string:" + setting[1],
                    "variant:%s:%s" % (kind, text)], check=True, timeout=10)


def window_of(title, display, seconds=30.0):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^%s$" % title],
                               env=dict(os.environ, DISPLAY=display), capture_output=True,
                               text=True)
        ids = found.stdout.split()
        if ids:
            return ids[0]
        time.sleep(0.02)
    return None


def pixels(window, display):
    """The window's pixels as (width, height, bytes of RGB)."""
    ppm = subprocess.run(["import", "-window", window, "-depth", "8", "ppm:-"],
                         env=dict(os.environ, DISPLAY=display), capture_output=True,
                         timeout=10).stdout
    header = re.match(rb"P6\s+(\d+)\s+(\d+)\s+\d+\s", ppm)
    if not header:
        return 0, 0, b""
    return int(header.group(1)), int(header.group(2)), ppm[header.end():]


def share_of(window, display, colour):
    width, height, data = pixels(window, display)
    want = bytes(colour)
    count = sum(1 for i in range(0, width * height * 3, 3) if data[i:i + 3] == want)
    return count / max(1, width * height)


def same_picture(window, display, reference):
    """Whether the window shows the reference picture, but for a blinking caret's worth of
    pixels."""
    width, height, data = pixels(window, display)
    if (width, height) != reference[:2] or len(data) != len(reference[2]):
        return False
    differ = sum(1 for i in range(0, len(data), 3) if data[i:i + 3] != reference[2][i:i + 3])
    return differ <= width * height // 1000


def looks(window, display, colour):
    """Whether a quarter of the window at least shows colour; for black, the colour of a window
    not drawn yet, white text must show too."""
    if share_of(window, display, colour) < 0.25:
        return False
    return colour != HIGH_CONTRAST_FACE or share_of(window, display, (255, 255, 255)) >= 0.01


def comes_to_look(window, display, colour, seconds=5.0):
    """Whether the window comes to look so, waiting for its first drawing or a repaint."""
    end = time.monotonic() + seconds
    while True:
        if looks(window, display, colour):
            return True
        if time.monotonic() > end:
            return False
        time.sleep(0.05)


class Program:
    def __init__(self, path, title, display, env=None):
        self.process = start([path], env=dict(os.environ, DISPLAY=display, QV_ACCESSIBILITY="0",
                                              **(env or {})))
        self.display = display
        self.window = window_of(title, display)
        check(self.window is not None, "%s shows its window" % os.path.basename(path))

    def first_look(self, colour, what):
        check(bool(self.window) and comes_to_look(self.window, self.display, colour), what)

    becomes = first_look

    def end(self):
        stop([self.process])


def main():
    showcase, follower = sys.argv[1], sys.argv[2]
    children = []
    folder = tempfile.TemporaryDirectory(prefix="qv-portal-")
    try:
        marker = start_bus(folder.name, children)
        server, display = start_xvfb()
        children.append(server)
        for name in ("QV_HIGH_CONTRAST", "QV_COLOR_SCHEME"):
            os.environ.pop(name, None)

        p = Program(showcase, "Form2", display)
        p.first_look(SHOWCASE_OWN, "no portal: the classic palette")
        classic = pixels(p.window, display) if p.window else (0, 0, b"")
        p.end()
        check(not os.path.exists(marker), "no portal: none was started for the program")

        portal = start_portal({A11Y: True, SCHEME: 1}, version=1)
        p = Program(showcase, "Form2", display)
        p.first_look(HIGH_CONTRAST_FACE, "the desktop's high-contrast switch through Read: forced")
        set_setting(A11Y, False)
        p.becomes(SHOWCASE_OWN, "switched off while running: the showcase's own colours")
        check(same_picture(p.window, display, classic),
              "switched off while running: as without a portal, not dark (not opted in)")
        set_setting(A11Y, True)
        p.becomes(HIGH_CONTRAST_FACE, "switched on again while running: high contrast")
        p.end()
        stop([portal])

        portal = start_portal({CONTRAST: 1, SCHEME: 0}, version=2)
        p = Program(showcase, "Form2", display)
        p.first_look(HIGH_CONTRAST_FACE, "the portal's contrast through ReadOne: high contrast")
        set_setting(CONTRAST, 0)
        p.becomes(SHOWCASE_OWN, "contrast back to normal while running: classic")
        p.end()
        set_setting(CONTRAST, 1)
        p = Program(showcase, "Form2", display, {"QV_HIGH_CONTRAST": "0"})
        p.first_look(SHOWCASE_OWN, "QV_HIGH_CONTRAST=0 over the portal's high contrast: classic")
        p.end()

        set_setting(CONTRAST, 0)
        set_setting(SCHEME, 1)
        p = Program(follower, "Follower", display)
        p.first_look(DARK_FACE, "dark scheme: the program that follows it is dark")
        check(share_of(p.window, display, FOLLOWER_OWN) >= 0.2,
              "dark scheme: the follower's explicit colour stays")
        set_setting(SCHEME, 0)
        p.becomes(CLASSIC_FACE, "no preference while running: the follower turns classic")
        p.end()
        stop([portal])

        p = Program(follower, "Follower", display, {"QV_COLOR_SCHEME": "dark"})
        p.first_look(DARK_FACE, "QV_COLOR_SCHEME=dark without a portal: dark")
        p.end()
        p = Program(showcase, "Form2", display, {"QV_HIGH_CONTRAST": "1"})
        p.first_look(HIGH_CONTRAST_FACE, "QV_HIGH_CONTRAST=1 without a portal: high contrast")
        p.end()
        check(not os.path.exists(marker), "no portal was ever started by a program")
    finally:
        stop(children)
    if failures:
        print("%d check(s) failed" % len(failures))
        sys.exit(1)


if __name__ == "__main__":
    main()
