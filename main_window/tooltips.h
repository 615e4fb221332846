// The texts of the output boxes' tooltips, which show what the boxes cannot, and of the descriptions a
// screen reader reads of them, since it cannot hover: every front end sets both with each text of a box.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace main_window {

// What Text1(box) holding text shows when hovered, and what a screen reader reads as its description.
struct BoxNotes {
    std::u16string tooltip;
    std::u16string description;
};

// The notes of Text1(box) holding text, by the layout's tipOfText, in the system's code page; none for an
// input box. The description says what the tooltip shows, binary digits one by one (spokenBitsTip).
std::optional<BoxNotes> notesOf(int box, std::u16string_view text);

// "CP949: U+0042 U+0041": the code page, then each character's code point, since NUL, control characters
// and bytes the code page leaves unmapped are invisible in the box. Just "CP949" for an empty box.
std::u16string charactersTip(int codePage, std::u16string_view characters);

// "0000 0000 1111 1111 (16)": the digits in groups of four from the right, and how many there are, since
// sixteen or more do not fit the box. Empty for an empty box.
std::u16string bitsTip(std::u16string_view digits);

// "0 0 0 0, 0 0 0 0, 1 1 1 1, 1 1 1 1 (16)": the digits of bitsTip apart, since a synthesiser reads "1111"
// as a thousand and more, with the groups apart by commas. Empty for an empty box.
std::u16string spokenBitsTip(std::u16string_view digits);

} // namespace main_window
