"""Presses keys as a keyboard of mutter's own would, through its RemoteDesktop interface on the session bus.

One session, and so one virtual keyboard, for the whole run: mutter gives it the keyboard focus once it has
started, and the keys pressed before a client has that focus reach no client. Each line read from the
standard input is a chord of X keysym names joined by "+" ("Super_L+Up", "z"), pressed in order and
released in reverse; once done, the line is written back to the standard output.
"""

import sys

from gi.repository import Gio, GLib

SERVICE = "org.gnome.Mutter.RemoteDesktop"
SESSION = SERVICE + ".Session"
KEYSYMS = {"Super_L": 0xFFEB, "Shift_L": 0xFFE1, "Up": 0xFF52, "Down": 0xFF54, "Tab": 0xFF09,
           "Return": 0xFF0D, "space": 0x20}


def keysym(name):
    # A printable Latin-1 character is its own keysym.
    return KEYSYMS[name] if name in KEYSYMS else ord(name)


def main():
    bus = Gio.bus_get_sync(Gio.BusType.SESSION)

    def call(path, interface, method, arguments=None):
        return bus.call_sync(SERVICE, path, interface, method, arguments, None, Gio.DBusCallFlags.NONE, -1, None)

    session = call("/org/gnome/Mutter/RemoteDesktop", SERVICE, "CreateSession").unpack()[0]
    call(session, SESSION, "Start")
    print("started", flush=True)
    for line in sys.stdin:
        chord = [keysym(name) for name in line.strip().split("+")]
        for pressed, keys in ((True, chord), (False, reversed(chord))):
            for key in keys:
                call(session, SESSION, "NotifyKeyboardKeysym", GLib.Variant("(ub)", (key, pressed)))
        print(line.strip(), flush=True)
    call(session, SESSION, "Stop")


if __name__ == "__main__":
    main()
