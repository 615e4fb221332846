// The texts of the output boxes' tooltips, which show what the boxes cannot: every front end sets them
// after each change of a box, and gives a screen reader their spoken form as the box's description.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace main_window {

// The tooltip of Text1(box) holding text, by the layout's tipOfText, in the system's code page; none for an
// input box.
std::optional<std::u16string> tipOf(int box, std::u16string_view text);

// "CP949: U+0042 U+0041": the code page, then each character's code point, since NUL, control characters
// and bytes the code page leaves unmapped are invisible in the box. Just "CP949" for an empty box.
std::u16string charactersTip(int codePage, std::u16string_view characters);

// "0000 0000 1111 1111 (16)": the digits in groups of four from the right, and how many there are, since
// sixteen or more do not fit the box. Empty for an empty box.
std::u16string bitsTip(std::u16string_view digits);

// What a screen reader is told as the description of Text1(box) holding text: its tooltip, but with binary
// digits one by one; none for an input box.
std::optional<std::u16string> descriptionOf(int box, std::u16string_view text);

// "0 0 0 0, 0 0 0 0, 1 1 1 1, 1 1 1 1 (16)": the digits of bitsTip apart, since a synthesiser reads "1111"
// as a thousand and more, with the groups apart by commas. Empty for an empty box.
std::u16string spokenBitsTip(std::u16string_view digits);

} // namespace main_window
