#!/usr/bin/python3
"""The screen reader of bench_keys: it waits for the accessibility bus of the session it runs
in, registers keystroke listeners for every modifier combination as screen readers do (pyatspi,
synchronous and preemptive), prints "ready ADDRESS" with the accessibility bus's address, and
then answers every key as not consumed until it is ended."""
import time

from gi.repository import Gio, GLib


def accessibility_bus():
    session = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    for _ in range(200):
        try:
            reply = session.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus",
                                      "GetAddress", None, GLib.VariantType("(s)"),
                                      Gio.DBusCallFlags.NONE, 1000, None)
            return reply.unpack()[0]
        except GLib.Error:
            time.sleep(0.05)
    return ""


def main():
    address = accessibility_bus()
    import pyatspi  # after the bus is up: it connects as it is imported
    pyatspi.Registry.registerKeystrokeListener(lambda event: False,
                                               mask=list(pyatspi.allModifiers()),
                                               synchronous=True, preemptive=True)
    print("ready " + address, flush=True)
    pyatspi.Registry.start()


if __name__ == "__main__":
    main()
