#!/usr/bin/python3
"""Writes the window's built-in font: the glyphs of one face of an OpenType collection that the characters
listed in a text file need, renamed so that it is never taken for the font it came from.

Usage: window_font.py <collection> <face index> <characters file> <family> <output .otf>

The renaming is what the SIL Open Font License asks of a modified font; the copyright and licence records
stay as they are. The layout tables go: the window's texts need no shaping beyond one glyph a character."""
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

FAMILY_NAME_IDS = (1, 4, 16)  # family, full name, typographic family
POSTSCRIPT_NAME_IDS = (3, 6)  # unique id, PostScript name


def listed_code_points(path):
    points = set()
    with open(path, encoding="utf-8") as lines:
        for line in lines:
            line = line.rstrip("\n")
            if not line or line.startswith("#"):
                continue
            if line.startswith("U+"):
                first, _, last = line.partition("..")
                low = int(first[2:], 16)
                points.update(range(low, int(last[2:], 16) + 1 if last else low + 1))
            else:
                # A tab parts a menu entry from its shortcut, as Qt writes them; it is never drawn.
                points.update(ord(c) for c in line if c != "\t")
    return points


def main():
    source, index, characters, family, output = sys.argv[1:]
    # The source's own time stamp, so that the build is reproducible.
    font = TTFont(source, fontNumber=int(index), recalcTimestamp=False)
    options = subset.Options()
    options.layout_features = []
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.drop_tables += ["GDEF", "GSUB", "GPOS", "BASE", "vhea", "vmtx", "VORG"]
    subsetter = subset.Subsetter(options)
    wanted = listed_code_points(characters)
    subsetter.populate(unicodes=wanted)
    subsetter.subset(font)

    missing = sorted(wanted - set(font.getBestCmap()))
    if missing:
        sys.exit("window_font.py: %s lacks %s" % (source, " ".join("U+%04X" % c for c in missing)))

    postscript = family.replace(" ", "") + "-Regular"
    for record in font["name"].names:
        if record.nameID in FAMILY_NAME_IDS:
            record.string = family
        elif record.nameID in POSTSCRIPT_NAME_IDS:
            record.string = postscript
    font["CFF "].cff.fontNames = [postscript]
    font.save(output, reorderTables=True)


if __name__ == "__main__":
    main()
