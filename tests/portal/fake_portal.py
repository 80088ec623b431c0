#!/usr/bin/python3
"""A desktop portal of the test's own: owns org.freedesktop.portal.Desktop on the session bus
and answers org.freedesktop.portal.Settings for the settings given on its command line.

  fake_portal.py [--version 1|2] [--marker FILE] [NAMESPACE KEY TYPE VALUE]...

TYPE is u (a number) or b (true/false). Version 1 offers only Read, whose value is a variant
inside a variant, as older portals do; version 2 offers ReadOne too. A setting it was not given
is answered with the portal's NotFound error. The test changes a setting while the program runs
through the method Set (NAMESPACE, KEY, VALUE as a variant) of the interface
org.example.FakePortal, which emits SettingChanged as a real portal does. --marker names a file
written once the name is owned, so a test can see whether the bus started the portal."""
import sys

import dbus
import dbus.service
from dbus.mainloop.glib import DBusGMainLoop
from gi.repository import GLib

SETTINGS = "org.freedesktop.portal.Settings"
PATH = "/org/freedesktop/portal/desktop"


class NotFound(dbus.DBusException):
    _dbus_error_name = "org.freedesktop.portal.Error.NotFound"


def typed(kind, text):
    return dbus.Boolean(text == "true") if kind == "b" else dbus.UInt32(int(text))


class Portal(dbus.service.Object):
    def __init__(self, bus, values):
        super().__init__(bus, PATH)
        self.values = values

    def lookup(self, namespace, key):
        if (namespace, key) not in self.values:
            raise NotFound("no such setting")
        return self.values[(namespace, key)]

    @dbus.service.method(SETTINGS, in_signature="ss", out_signature="v")
    def Read(self, namespace, key):
        value = self.lookup(namespace, key)
        return value.__class__(value, variant_level=2)

    @dbus.service.signal(SETTINGS, signature="ssv")
    def SettingChanged(self, namespace, key, value):
        pass

    @dbus.service.method("org.example.FakePortal", in_signature="ssv")
    def Set(self, namespace, key, value):
        self.values[(namespace, key)] = value
        self.SettingChanged(namespace, key, value)


class PortalWithReadOne(Portal):
    @dbus.service.method(SETTINGS, in_signature="ss", out_signature="v")
    def ReadOne(self, namespace, key):
        return self.lookup(namespace, key)


def main(argv):
    version, marker, values = 2, None, {}
    while argv:
        if argv[0] == "--version":
            version, argv = int(argv[1]), argv[2:]
        elif argv[0] == "--marker":
            marker, argv = argv[1], argv[2:]
        else:
            namespace, key, kind, text = argv[:4]
            values[(namespace, key)] = typed(kind, text)
            argv = argv[4:]
    DBusGMainLoop(set_as_default=True)
    bus = dbus.SessionBus()
    portal = (PortalWithReadOne if version >= 2 else Portal)(bus, values)
    name = dbus.service.BusName("org.freedesktop.portal.Desktop", bus, do_not_queue=True)
    if marker:
        with open(marker, "w") as f:
            f.write("started\n")
    print("ready", flush=True)
    GLib.MainLoop().run()
    del portal, name


if __name__ == "__main__":
    main(sys.argv[1:])
