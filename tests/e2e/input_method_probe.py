"""Types through the input method on the test's display, read back through AT-SPI.

First into a plain line edit, which must receive Hangul, so that the input method is known to compose;
then "ff" into hexconv's binary panel, whose input box must receive the letters themselves and whose show
button must convert them with no error report.
Usage: input_method_probe.py plain|hexconv
"""

import sys

from atspi_lib import Atspi, application, children, click, fail, text_of, type_into, wait_for


def text_boxes(accessible):
    if accessible.get_role() == Atspi.Role.TEXT:
        return [accessible]
    return [box for child in children(accessible) for box in text_boxes(child)]




def plain():
    # In Hangul mode, the two-set keyboard's g, k, s compose 한, and f is ㄹ; a space commits.
    box = wait_for("the plain line edit", lambda: text_boxes(application("plain_line_edit")))[0]
    type_into(box, "gks ff ", expected="한 ㄹㄹ ")
    print("ok: the input method composes: a plain line edit received '한 ㄹㄹ ' for 'gks ff '")


def hexconv():
    window = wait_for("the window", lambda: next(iter(children(application("hexconv"))), None))
    binary_panel = [c for c in children(window) if c.get_role() == Atspi.Role.PANEL][1]
    boxes = [c for c in children(binary_panel) if c.get_role() == Atspi.Role.TEXT]
    show = [c for c in children(binary_panel) if c.get_role() == Atspi.Role.PUSH_BUTTON][0]
    type_into(boxes[0], "ff")
    print("ok: the binary panel's input box received 'ff'")
    click(show)
    wait_for("the binary digits", lambda: text_of(boxes[1]) == "0000000011111111")
    if len(children(application("hexconv"))) != 1:
        fail("an error report is open")
    print("ok: 보여줘 shows 0000000011111111 and no error report")


if __name__ == "__main__":
    {"plain": plain, "hexconv": hexconv}[sys.argv[1]]()
