#!/usr/bin/env python3
"""Writes the seed corpus of conversion_fuzz into fuzz/corpus/, one file per case that matters.

The byte layout follows the fuzzer's decoder: a mode byte (0 Hex2D, 1 renderings, 3 button clicks), then for
a text a length byte (0-16; 0xE0 + k for 32760 + k; 0xF0 and two bytes for any length) and one byte per
character from the right (below 0xB0 a hex digit, up to 0xF7 an odd character); unread characters are '0'.
"""
import pathlib

HEX = "0123456789abcdefABCDEF"
ODD = [" ", "-", "+", ".", ",", "G", "g", "x", "X", "&", "h", "H", "\0", "\t", "가", "\uff10", "\uff21",
       "\u0660", "\ud800", "\ufffd", "/", ":", "@", "`", "e", "E"]


def char_byte(c):
    if c in HEX:
        return HEX.index(c)
    return next(b for b in range(0xB0, 0xF8) if b % len(ODD) == ODD.index(c))


def text(s):
    """The encoding of a short text, 0 to 16 characters."""
    assert len(s) <= 16
    return bytes([len(s)] + [char_byte(c) for c in reversed(s)])


def hex2d(s):
    return b"\x00" + text(s)


cases = {
    "empty": hex2d(""),
    "zero": hex2d("0"),
    "two-zeros": hex2d("00"),
    "int32-max": hex2d("7FFFFFFF"),
    "int32-max-plus-one": hex2d("80000000"),
    "mixed-case": hex2d("fFfF"),
    "twelve-digits": hex2d("00000000007F"),
    "thirteen-zeros": hex2d("0" * 13),
    "overflow-before-bad": hex2d("G" + "0" * 13),
    "bad-before-overflow": hex2d("0" * 12 + "G0"),
    "length-32766": b"\x00\xe6",
    "length-32767": b"\x00\xe7",
    "length-32768": b"\x00\xe8",
    # a bad last character tells the length rule apart from the overflow that 32766 zeros meet anyway
    "length-32766-bad-end": b"\x00\xe6" + bytes([char_byte("G")]),
    "length-32767-bad-end": b"\x00\xe7" + bytes([char_byte("G")]),
    "length-40000": b"\x00\xf0" + (40000).to_bytes(2, "big"),
    "renderings-4142": b"\x01" + (0x4142).to_bytes(4, "big"),
    "renderings-negative": b"\x01" + (0xFFFFFFFF).to_bytes(4, "big"),
    "renderings-int32-max": b"\x01" + (0x7FFFFFFF).to_bytes(4, "big"),
    # type "41" into the first box, show, type "xx" into the second, show, clear both
    "clicks": b"\x03\x80" + text("41") + b"\x01\x81" + text("xx") + b"\x03\x02\x04",
}
for name, c in [("space", " "), ("minus", "-"), ("plus", "+"), ("point", "."), ("letter-g", "G"),
                ("hangul", "가"), ("full-width-digit", "\uff10"), ("nul", "\0"), ("surrogate", "\ud800")]:
    cases["bad-" + name] = hex2d("4" + c)

out = pathlib.Path(__file__).resolve().parent / "corpus"
out.mkdir(exist_ok=True)
for name, data in cases.items():
    (out / name).write_bytes(data)
