"""Reads the running hexconv through AT-SPI, as a screen reader does, and clicks with xdotool.

Checks each control's role, name, label relation, read-only state and description, then converts in
both panels and checks that the output boxes' descriptions follow and that the result is announced with
the focus left on the show button. Prints one "ok:" line per check; exits non-zero on the first failure.
Every wait polls the accessibility bus until its condition holds or its deadline passes.
"""

import subprocess

from atspi_lib import Atspi, application, children, click, fail, has, labels_of, text_of, type_into, wait_for


class Events:
    """The events of the given types in the order they came, as (type, source, data): data is a state
    change's new value, otherwise the event's own data."""

    def __init__(self, *types):
        self.seen = []
        self.listener = Atspi.EventListener.new(self._record)
        for event_type in types:
            self.listener.register(event_type)

    def _record(self, event):
        data = event.detail1 if "state-changed" in event.type else event.any_data
        self.seen.append((event.type, event.source, data))

    def clear(self):
        self.seen.clear()


def panels(hexconv):
    window = wait_for("the window", lambda: next(iter(children(hexconv)), None))
    found = [c for c in children(window) if c.get_role() == Atspi.Role.PANEL]
    if [p.get_name() for p in found] != ["Hex->Ascii", "16진수->Binary"]:
        fail(f"panels: {[p.get_name() for p in found]}")
    return found


def controls(panel, role):
    return [c for c in children(panel) if c.get_role() == role]


def check_controls(panel, input_name, output_name):
    caption = panel.get_name()
    boxes = controls(panel, Atspi.Role.TEXT)
    buttons = controls(panel, Atspi.Role.PUSH_BUTTON)
    if [b.get_name() for b in boxes] != [input_name, output_name]:
        fail(f"{caption}: text boxes named {[b.get_name() for b in boxes]}")
    if [b.get_name() for b in buttons] != ["보여줘", "텍스트 청소"]:
        fail(f"{caption}: buttons named {[b.get_name() for b in buttons]}")
    for box in boxes:
        # Labelled by its label, whose text it carries without the colon.
        if f"{box.get_name()} :" not in labels_of(box):
            fail(f"{caption}: {box.get_name()} is labelled by {labels_of(box)}")
    input_box, output_box = boxes
    if has(input_box, Atspi.StateType.READ_ONLY):
        fail(f"{caption}: the input box is read-only")
    if not has(output_box, Atspi.StateType.READ_ONLY):
        fail(f"{caption}: the output box is not read-only")
    for control in boxes + buttons:
        if control.get_description() == caption:
            fail(f"{caption}: {control.get_name()}'s description repeats the panel's caption")
    print(f"ok: {caption}: boxes {input_name!r} and {output_name!r} (read-only) with their labels, two buttons")
    return input_box, output_box, buttons[0], buttons[1]


def check_conversion(toolkit_version, panel, typed, expected_text, expected_description, announced):
    input_box, output_box, show, clear = panel
    announcements = Events("object:announcement", "object:state-changed:showing")
    type_into(input_box, typed)
    announcements.clear()
    click(show)
    wait_for(f"'{expected_text}' in {output_box.get_name()}",
             lambda: text_of(output_box) == expected_text)
    wait_for(f"{output_box.get_name()}'s description", lambda: output_box.get_description() == expected_description)
    print(f"ok: {typed} -> {output_box.get_name()} {expected_text!r}, described as {expected_description!r}")
    if not has(show, Atspi.StateType.FOCUSED):
        fail("the show button lost the focus")

    def sent(event_type, source):
        return [data for (kind, origin, data) in announcements.seen if kind == event_type and origin == source]

    if toolkit_version >= (6, 8):
        said = wait_for("the announcement", lambda: sent("object:announcement", output_box))
        if said != [announced]:
            fail(f"announced {said}, expected [{announced!r}]")
        print(f"ok: announced {announced!r}, the focus still on the show button")
    else:
        print("ok: the announcement event does not apply: Qt before 6.8 has none")
        # In its place, a notification appears with the result, which Orca speaks as it appears.
        def notification_shown():
            return [source.get_name() for (kind, source, shown) in announcements.seen
                    if kind == "object:state-changed:showing" and shown
                    and source.get_role() == Atspi.Role.NOTIFICATION]

        said = wait_for("a notification", notification_shown)
        if said != [announced]:
            fail(f"notifications {said}, expected [{announced!r}]")
        print(f"ok: a notification {announced!r} appeared, the focus still on the show button")

    click(clear)
    wait_for(f"{output_box.get_name()} cleared", lambda: text_of(output_box) == "")
    cleared = "CP949" if output_box.get_name() == "Ascii" else ""
    wait_for(f"{output_box.get_name()}'s description once cleared", lambda: output_box.get_description() == cleared)
    print(f"ok: cleared, described as {cleared!r}")


def check_first_tab_pass(label, first, second):
    """On the first pass of Tab through the window, each box's focus is told before anything else of it: a
    screen reader (Orca) takes a caret move in a box it was not told is focused as where the user already
    is, and then says nothing of the box when its focus comes."""
    # The tab order after cmd(0): Text1(1), Text1(0), Text1(3), Text1(2).
    boxes = [first[1], first[0], second[1], second[0]]
    events = Events("object:state-changed:focused", "object:text-caret-moved", "object:text-selection-changed")

    def told_of(box):
        """What was told of the box, in order: its gaining the focus, and every caret or selection change."""
        return [kind for (kind, source, data) in events.seen
                if source == box and (data or not kind.endswith("focused"))]

    # No window manager gives the window the keyboard: a click on a label does, and moves no focus.
    click(label)
    subprocess.run(["xdotool", "key", "Tab"], check=True)  # from cmd(1) to cmd(0)
    wait_for("the focus on cmd(0)", lambda: has(first[2], Atspi.StateType.FOCUSED))
    for box in boxes:
        events.clear()
        subprocess.run(["xdotool", "key", "Tab"], check=True)
        told = wait_for(f"{box.get_name()}'s focus event",
                        lambda: [kind for kind in told_of(box) if kind.endswith("focused")] and told_of(box))
        if not told[0].endswith("focused"):
            fail(f"{box.get_name()}: the first Tab pass tells {told} of it, its focus not first")
    print("ok: the first Tab pass tells each box's focus before its caret")


def main():
    hexconv = application("hexconv")
    toolkit = hexconv.get_toolkit_name()
    version_text = hexconv.get_toolkit_version()
    toolkit_version = tuple(int(part) for part in version_text.split(".")[:2])
    print(f"ok: hexconv on the accessibility bus ({toolkit} {version_text})")
    first, second = panels(hexconv)
    ascii_panel = check_controls(first, "Hex", "Ascii")
    binary_panel = check_controls(second, "Hex", "Binary")
    check_first_tab_pass(controls(first, Atspi.Role.LABEL)[0], ascii_panel, binary_panel)
    check_conversion(toolkit_version, ascii_panel, "4142", "BA", "CP949: U+0042 U+0041",
                     "Ascii, BA, CP949: U+0042 U+0041")
    # The digits apart in the description, so that a synthesiser reads them one by one.
    check_conversion(toolkit_version, binary_panel, "ff", "0000000011111111",
                     "0 0 0 0, 0 0 0 0, 1 1 1 1, 1 1 1 1 (16)",
                     "Binary, 0000000011111111, 0 0 0 0, 0 0 0 0, 1 1 1 1, 1 1 1 1 (16)")
    print("PASS")


if __name__ == "__main__":
    main()
