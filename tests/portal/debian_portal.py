#!/usr/bin/python3
"""The palette follows Debian's own desktop portal (xdg-desktop-portal with its GTK backend).

Everything the portal reads and writes is the test's own: a session bus without a service
folder (nothing is started on demand), a private X server, and XDG folders in a temporary
directory, with GSettings kept in a key file there (GSETTINGS_BACKEND=keyfile), so no setting
of the machine's desktop is read or changed. The GTK backend answers the desktop's own
high-contrast switch (org.gnome.desktop.a11y.interface) and its colour scheme through the
portal's Settings interface, version 1 on Debian 12, and tells of changes to the key file.

Checked in real windows: the showcase is drawn in forced colours while the switch is on, and in
its own colours when it is turned off while it runs; a program that follows the colour scheme
is dark under prefer-dark and turns light when the scheme goes back to the default.

Usage: debian_portal.py PATH-TO-QVSHOWCASE PATH-TO-FOLLOWER. Every wait is bounded."""
import os
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from portal_palette import (BUS_CONFIG, CLASSIC_FACE, DARK_FACE, HIGH_CONTRAST_FACE,  # noqa: E402
                            SHOWCASE_OWN, Program, start_xvfb)
from showcase_reader import check, failures, start, stop  # noqa: E402

PORTAL = "/usr/libexec/xdg-desktop-portal"
GTK_BACKEND = "/usr/libexec/xdg-desktop-portal-gtk"


def write_settings(config, high_contrast, scheme):
    """The key file GSettings keeps the desktop's settings in; the GTK backend watches it."""
    folder = os.path.join(config, "glib-2.0", "settings")
    os.makedirs(folder, exist_ok=True)
    text = ("[org/gnome/desktop/a11y/interface]\nhigh-contrast=%s\n\n"
            "[org/gnome/desktop/interface]\ncolor-scheme='%s'\n"
            % ("true" if high_contrast else "false", scheme))
    path = os.path.join(folder, "keyfile")
    with open(path + ".new", "w") as f:
        f.write(text)
    os.replace(path + ".new", path)


def owned(name):
    reply = subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus",
                            "/org/freedesktop/DBus", "org.freedesktop.DBus.NameHasOwner",
                            "string:" + name], capture_output=True, text=True, timeout=10)
    return "boolean true" in reply.stdout


def wait_owned(name, seconds=20.0):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        if owned(name):
            return True
        time.sleep(0.05)
    return False


def read_setting(namespace, key):
    reply = subprocess.run(["dbus-send", "--session", "--print-reply",
                            "--dest=org.freedesktop.portal.Desktop",
                            "/org/freedesktop/portal/desktop", "org.freedesktop.portal.Settings.Read",
                            "string:" + namespace, "string:" + key],
                           capture_output=True, text=True, timeout=10)
    return reply.stdout.split("\n", 1)[-1].split()


def main():
    if not (os.access(PORTAL, os.X_OK) and os.access(GTK_BACKEND, os.X_OK)):
        print("xdg-desktop-portal and xdg-desktop-portal-gtk are not installed (scripts/setup "
              "installs them)")
        sys.exit(1)
    showcase, follower = sys.argv[1], sys.argv[2]
    children = []
    folder = tempfile.TemporaryDirectory(prefix="qv-debian-portal-")
    try:
        root = folder.name
        config, runtime = os.path.join(root, "config"), os.path.join(root, "runtime")
        for name in ("config", "data", "cache", "runtime", "bus/services"):
            os.makedirs(os.path.join(root, name), mode=0o700)
        os.environ.update(XDG_CONFIG_HOME=config, XDG_DATA_HOME=os.path.join(root, "data"),
                          XDG_CACHE_HOME=os.path.join(root, "cache"), XDG_RUNTIME_DIR=runtime,
                          XDG_CURRENT_DESKTOP="GNOME", GSETTINGS_BACKEND="keyfile",
                          NO_AT_BRIDGE="1", GTK_A11Y="none")
        for name in ("QV_HIGH_CONTRAST", "QV_COLOR_SCHEME"):
            os.environ.pop(name, None)
        write_settings(config, True, "default")

        bus_config = os.path.join(root, "bus.conf")
        with open(bus_config, "w") as f:
            f.write(BUS_CONFIG.format(dir=os.path.join(root, "bus")))
        bus = start(["dbus-daemon", "--config-file=" + bus_config, "--nofork", "--print-address=1"],
                    stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        children.append(bus)
        os.environ["DBUS_SESSION_BUS_ADDRESS"] = bus.stdout.readline().decode().strip()
        server, display = start_xvfb()
        children.append(server)
        os.environ["DISPLAY"] = display

        began = time.monotonic()
        log = open(os.path.join(root, "portal.log"), "w")
        children.append(start([GTK_BACKEND], stdout=log, stderr=log))
        check(wait_owned("org.freedesktop.impl.portal.desktop.gtk"), "the GTK backend is on the bus")
        children.append(start([PORTAL], stdout=log, stderr=log))
        check(wait_owned("org.freedesktop.portal.Desktop"), "the portal is on the bus")
        print("portal ready after %.0f ms" % ((time.monotonic() - began) * 1000), flush=True)
        check(read_setting("org.gnome.desktop.a11y.interface", "high-contrast")[-2:]
              == ["boolean", "true"], "the portal reads the key file's high-contrast switch")

        p = Program(showcase, "Form2", display)
        p.first_look(HIGH_CONTRAST_FACE, "the desktop's high-contrast switch: forced colours")
        write_settings(config, False, "default")
        p.becomes(SHOWCASE_OWN, "switched off while running: the showcase's own colours")
        p.end()

        write_settings(config, False, "prefer-dark")
        p = Program(follower, "Follower", display)
        p.first_look(DARK_FACE, "prefer-dark: the program that follows the scheme is dark")
        write_settings(config, False, "default")
        p.becomes(CLASSIC_FACE, "the default scheme while running: it turns light")
        p.end()
        write_settings(config, False, "prefer-dark")
        p = Program(showcase, "Form2", display)
        p.first_look(SHOWCASE_OWN, "prefer-dark: the showcase, which does not follow it, keeps its own")
        p.end()
        log.close()
        if failures:
            with open(os.path.join(root, "portal.log")) as f:
                sys.stdout.write(f.read()[-4000:])
    finally:
        stop(children)
    if failures:
        print("%d check(s) failed" % len(failures))
        sys.exit(1)


if __name__ == "__main__":
    main()
