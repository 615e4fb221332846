"""Shared by the AT-SPI probes: waits with a deadline on the accessibility bus, the tree of an application,
and clicks and typing with xdotool at a control's place on the screen.
"""

import subprocess
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

DEADLINE_SECONDS = 10


def fail(message):
    print(f"FAIL: {message}", file=sys.stderr)
    sys.exit(1)


def wait_for(description, condition, found_instead=None):
    """Runs the main loop's pending work and tries the condition until it returns something; on failure
    says what found_instead returns."""
    context = GLib.MainContext.default()
    end = time.monotonic() + DEADLINE_SECONDS
    while time.monotonic() < end:
        while context.pending():
            context.iteration(False)
        result = condition()
        if result:
            return result
        context.iteration(False)
        time.sleep(0.05)
    instead = f" (found {found_instead()!r})" if found_instead else ""
    fail(f"timed out waiting for {description}{instead}")


def children(accessible):
    return [accessible.get_child_at_index(k) for k in range(accessible.get_child_count())]


def application(name):
    """The application of that name, once it is on the accessibility bus."""

    def found():
        for candidate in children(Atspi.get_desktop(0)):
            if candidate is not None and candidate.get_name() == name:
                return candidate
        return None

    return wait_for(f"{name} on the accessibility bus", found)


def has(accessible, state):
    return accessible.get_state_set().contains(state)


def labels_of(accessible):
    return [
        relation.get_target(k).get_name()
        for relation in accessible.get_relation_set()
        if relation.get_relation_type() == Atspi.RelationType.LABELLED_BY
        for k in range(relation.get_n_targets())
    ]


def text_of(box):
    """Through the Text interface by name: newer AT-SPI bindings give Accessible a get_text of its own."""
    return Atspi.Text.get_text(box, 0, -1)


def click(accessible):
    extents = Atspi.Component.get_extents(accessible, Atspi.CoordType.SCREEN)
    x, y = extents.x + extents.width // 2, extents.y + extents.height // 2
    subprocess.run(["xdotool", "mousemove", str(x), str(y), "click", "1"], check=True)


def type_into(box, keys, expected=None):
    """Types the keys into the box and waits for it to hold the expected text, by default the keys."""
    expected = keys if expected is None else expected
    click(box)
    subprocess.run(["xdotool", "key", "--clearmodifiers", "ctrl+a", "BackSpace"], check=True)
    subprocess.run(["xdotool", "type", "--delay", "30", keys], check=True)
    wait_for(f"'{expected}' in {box.get_name()}, typed as '{keys}'", lambda: text_of(box) == expected,
             lambda: text_of(box))
