"""Drives the running hexconv with the keyboard (xdotool) and checks what Orca speaks, from the SPEECH OUTPUT
lines of Orca's debug log (its path is the argument).

Each step presses a key and waits, with a deadline, until what Orca has said since then holds every pattern of
the step: the stop's name, its role and, for a box, its description; the panel's caption where the focus enters
the other panel. Once all have run, the speech of each box holding a text must hold that text whole and no part
of it ("B" of "BA"). Prints what was said at each step; exits non-zero on the first failure.
"""

import re
import subprocess
import sys
import time

from gi.repository import GLib

from atspi_lib import Atspi, application, children, fail, has, text_of, wait_for

BUTTON = r"\bbutton\b"
TEXT = r"\b(text|entry)\b"
READ_ONLY = r"\bread[ -]?only\b"
HEX = r"\bHex\b"
ASCII = r"\bAscii\b"
BINARY = r"\bBinary\b"
ROLE = r"\bnotification\b"  # the role of Qt 6.4's stand-in for an announcement
SHOW = "보여줘"
CLEAR = "텍스트 청소"
FIRST_PANEL = re.escape("Hex->Ascii")
SECOND_PANEL = re.escape("16진수->Binary")

# Orca's echo of the keys the steps press, which says nothing of the window.
ECHOES = {"tab", "space", "shift", "left shift"}

# A line "SPEECH OUTPUT: 'text'" with, after the text, the voice Orca chose.
SPOKEN = re.compile(r"SPEECH OUTPUT: '(.*?)'(?: voice=\w+)?\s*(?:\{.*\})?\s*$")


class Speech:
    """What Orca said, from its log, as offsets into the log mark the steps."""

    def __init__(self, path):
        self.path = path

    def mark(self):
        with open(self.path, "rb") as log:
            return log.seek(0, 2)

    def since(self, start, end=None):
        with open(self.path, "rb") as log:
            log.seek(start)
            text = log.read(None if end is None else end - start).decode("utf-8", "replace")
        said = [match.group(1) for match in map(SPOKEN.search, text.splitlines()) if match]
        return [utterance for utterance in said if utterance.strip().lower() not in ECHOES]


def holds(said, patterns):
    joined = " ".join(said)
    return all(re.search(pattern, joined) for pattern in patterns)


def press(keys):
    subprocess.run(["xdotool", "key", "--clearmodifiers", keys], check=True)


def type_text(box, text):
    """Types the text into the focused box, over what it held, and waits for the box to hold it."""
    press("ctrl+a")
    subprocess.run(["xdotool", "type", "--delay", "30", text], check=True)
    wait_for(f"'{text}' in {box.get_name()}", lambda: text_of(box) == text, lambda: text_of(box))


def controls(hexconv):
    """The window's boxes and buttons by their names in the program: Text1(0) to Text1(3), cmd(0) to cmd(3)."""
    window = wait_for("the window", lambda: next(iter(children(hexconv)), None))
    panels = [c for c in children(window) if c.get_role() == Atspi.Role.PANEL]

    def of(panel, role):
        return [c for c in children(panel) if c.get_role() == role]

    (hex1, ascii_box), (hex2, binary) = (of(panel, Atspi.Role.TEXT) for panel in panels)
    (show1, clear1), (show2, clear2) = (of(panel, Atspi.Role.PUSH_BUTTON) for panel in panels)
    return {"Text1(0)": hex1, "Text1(1)": ascii_box, "Text1(2)": hex2, "Text1(3)": binary,
            "cmd(0)": show1, "cmd(1)": clear1, "cmd(2)": show2, "cmd(3)": clear2}


def within(seconds, condition):
    """Whether the condition comes true within the seconds, while the accessibility bus is listened to."""
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        while context.pending():
            context.iteration(False)
        if condition():
            return True
        time.sleep(0.05)
    return False


class Steps:
    def __init__(self, speech, control):
        self.speech = speech
        self.control = control
        self.boxes = [control[f"Text1({k})"] for k in range(4)]
        self.windows = []  # (what, start offset, whole text or None, description spoken with it, absent)
        self.start = 0

    def expect(self, what, patterns, keys=None, reached=None, whole=None, description="", absent=(), heard=True):
        """Presses the keys (none: what Orca says on its own), waits for the window to have taken them (the
        focus on the control named reached, or the condition reached) and for the patterns in what Orca says;
        once all steps have run, its speech holds the whole text and none of the absent patterns."""
        self.start = self.speech.mark() if keys else 0
        self.windows.append((what, self.start, whole, description, absent))
        if keys:
            self.press_until_taken(what, keys, reached)
        if not heard:
            print(f"note: {what}: not checked here")
            return
        start = self.start
        said = wait_for(f"Orca to speak {what} (patterns {patterns})",
                        lambda: holds(self.speech.since(start), patterns) and self.speech.since(start),
                        lambda: (self.speech.since(start), [text_of(box) for box in self.boxes]))
        print(f"ok: {what}: {' '.join(repr(s) for s in said)}")

    def press_until_taken(self, what, keys, reached):
        """A key the window has not taken within a few seconds (the focus has not moved) is pressed once more,
        and said so: what is checked is what Orca says of each stop the window reaches. The speech of the step
        counts from the first press."""
        if isinstance(reached, str):
            control = self.control[reached]
            reached = lambda: has(control, Atspi.StateType.FOCUSED)  # noqa: E731
        press(keys)
        if within(3, reached):
            return
        print(f"note: {what}: the window did not take {keys}; pressed again")
        press(keys)
        wait_for(f"the window to take {keys} for {what}", reached)

    def aside(self):
        """Ends the window of the step before: what follows (typing) is no stop's."""
        self.windows.append((None, self.speech.mark(), None, "", ()))

    def check_afterwards(self):
        """What was said at each step, up to the next one, once later events can add nothing more to it."""
        ends = [window[1] for window in self.windows[1:]] + [self.speech.mark()]
        for (what, start, whole, description, absent), end in zip(self.windows, ends):
            said = self.speech.since(start, end)
            for pattern in absent:
                if re.search(pattern, " ".join(said)):
                    fail(f"{what}: {pattern!r} was said: {said}")
            if not whole:
                continue
            words = re.findall(r"[0-9A-Za-z]+", " ".join(said).replace(description, ""))
            parts = [word for word in words if word != whole and whole.startswith(word)]
            if whole not in words or parts:
                fail(f"{what}: the text {whole!r} is not read whole: {said}")
            print(f"ok: {what}: its text {whole!r} read whole")


def main():
    speech = Speech(sys.argv[1])
    hexconv = application("hexconv")
    # Under this test Orca 48 (with Qt 6.8) says nothing of the announcement of a result and keeps an output
    # box's description from before the result, whatever this program's changes for Orca 43; accessibility_e2e
    # checks that both are told. So they are checked here with Qt 6.4 (Orca 43) only.
    toolkit = tuple(int(part) for part in hexconv.get_toolkit_version().split(".")[:2])
    announced = toolkit < (6, 8)

    def described(text):
        return [re.escape(text)] if announced else []
    control = controls(hexconv)
    box = [control[f"Text1({k})"] for k in range(4)]
    steps = Steps(speech, control)

    # Orca speaks the window's focus as it starts: the clear button of the first panel.
    steps.expect("the window's first stop, 텍스트 청소 of Hex->Ascii", [FIRST_PANEL, CLEAR, BUTTON])

    # The first Tab pass, every stop in the tab order, back to the first.
    steps.expect("보여줘 of Hex->Ascii", [SHOW, BUTTON], "Tab", "cmd(0)")
    steps.expect("the empty Ascii box", [ASCII, TEXT, READ_ONLY, "CP949"], "Tab", "Text1(1)")
    steps.expect("the empty Hex box of Hex->Ascii", [HEX, TEXT], "Tab", "Text1(0)")
    steps.expect("the empty Binary box, in the other panel", [SECOND_PANEL, BINARY, TEXT, READ_ONLY], "Tab",
                 "Text1(3)")
    steps.expect("the empty Hex box of 16진수->Binary", [HEX, TEXT], "Tab", "Text1(2)")
    steps.expect("텍스트 청소 of 16진수->Binary", [CLEAR, BUTTON], "Tab", "cmd(3)")
    steps.expect("보여줘 of 16진수->Binary", [SHOW, BUTTON], "Tab", "cmd(2)")
    steps.expect("텍스트 청소 of Hex->Ascii, back in the first panel", [FIRST_PANEL, CLEAR, BUTTON], "Tab",
                 "cmd(1)")

    # The boxes with a text: a single digit, a result of characters, the number it came from.
    steps.expect("보여줘 of Hex->Ascii", [SHOW, BUTTON], "Tab", "cmd(0)")
    steps.expect("the empty Ascii box", [ASCII, TEXT], "Tab", "Text1(1)")
    steps.expect("the empty Hex box of Hex->Ascii", [HEX, TEXT], "Tab", "Text1(0)")
    steps.aside()
    type_text(box[0], "0")
    steps.expect("the empty Ascii box", [ASCII, TEXT], "shift+Tab", "Text1(1)")
    steps.expect("the Hex box holding 0", [HEX, TEXT], "Tab", "Text1(0)", whole="0")
    steps.aside()
    type_text(box[0], "4142")
    steps.expect("the empty Ascii box", [ASCII, TEXT], "shift+Tab", "Text1(1)")
    steps.expect("보여줘 of Hex->Ascii", [SHOW, BUTTON], "shift+Tab", "cmd(0)")
    characters = "CP949: U+0042 U+0041"
    # The result, while the focus stays on the button, without a role before it.
    steps.expect("the result of 4142", [re.escape(f"Ascii, BA, {characters}")], "space",
                 lambda: text_of(box[1]) == "BA", absent=[ROLE], heard=announced)
    steps.expect("the Ascii box holding BA", [ASCII, TEXT, READ_ONLY, *described(characters)], "Tab", "Text1(1)",
                 whole="BA", description=characters)
    steps.expect("the Hex box holding 4142", [HEX, TEXT], "Tab", "Text1(0)", whole="4142")

    # Binary digits, with no run of one digit that Orca would say as "8 0 characters".
    steps.expect("the empty Binary box, in the other panel", [SECOND_PANEL, BINARY, TEXT], "Tab", "Text1(3)")
    steps.expect("the empty Hex box of 16진수->Binary", [HEX, TEXT], "Tab", "Text1(2)")
    steps.aside()
    type_text(box[2], "a5a5")
    steps.expect("텍스트 청소 of 16진수->Binary", [CLEAR, BUTTON], "Tab", "cmd(3)")
    steps.expect("보여줘 of 16진수->Binary", [SHOW, BUTTON], "Tab", "cmd(2)")
    digits = "1 0 1 0, 0 1 0 1, 1 0 1 0, 0 1 0 1 (16)"
    steps.expect("the result of a5a5", [re.escape(f"Binary, 1010010110100101, {digits}")], "space",
                 lambda: text_of(box[3]) == "1010010110100101", absent=[ROLE], heard=announced)
    steps.expect("텍스트 청소 of 16진수->Binary", [CLEAR, BUTTON], "shift+Tab", "cmd(3)")
    steps.expect("the Hex box holding a5a5", [HEX, TEXT], "shift+Tab", "Text1(2)", whole="a5a5")
    steps.expect("the Binary box holding 1010010110100101", [BINARY, TEXT, READ_ONLY, *described(digits)],
                 "shift+Tab", "Text1(3)", whole="1010010110100101", description=digits)
    # Ends the last box's speech.
    steps.expect("the Hex box holding 4142", [HEX, TEXT], "shift+Tab", "Text1(0)", whole="4142")

    steps.check_afterwards()
    print("PASS")


if __name__ == "__main__":
    main()
