/*
 * Turns a text box's contents into the notes that describe it. notesOf looks up the box's kind of
 * tip in the layout table and hands the text to the matching builder; a box without a tip gets
 * nullopt. The builders keep no state.
 */
#include "main_window/tooltips.h"

#include "conversion/conversion.h"
#include "main_window/layout.h"
#include "main_window/text.h"

#include <cstddef>
#include <string>

namespace main_window {

namespace {

std::u16string codePointName(char16_t c) {
    if (c == u'\uFFFD')
        return u"U+FFFD(이 코드 페이지에 없는 바이트)";
    constexpr std::string_view hexDigits = "0123456789ABCDEF";
    std::u16string name = u"U+";
    // Highest four bits first, so leading zeros stay: 0x000A gives U+000A.
    for (int shift = 12; shift >= 0; shift -= 4)
        name += static_cast<char16_t>(hexDigits[(c >> shift) & 0xF]);
    return name;
}

// The digits in groups of four from the right, the groups apart by groupGap and the digits of a group by
// digitGap, then their count.
std::u16string grouped(std::u16string_view digits, std::u16string_view groupGap,
                       std::u16string_view digitGap) {
    // Without this an empty text would come out as " (0)".
    if (digits.empty())
        return {};
    std::u16string text;
    for (std::size_t k = 0; k < digits.size(); ++k) {
        // Counting the digits that remain puts the short group in front: 101100 splits at k = 2,
        // where 4 remain, into 10 1100.
        if (k > 0)
            text += (digits.size() - k) % 4 == 0 ? groupGap : digitGap;
        text += digits[k];
    }
    return text + u" (" + ascii(std::to_string(digits.size())) + u")";
}

} // namespace

std::optional<BoxNotes> notesOf(int box, std::u16string_view text) {
    // at() throws std::out_of_range for an index outside the table, a negative one included.
    switch (layout::tipOfText.at(static_cast<std::size_t>(box))) {
    case layout::Tip::Characters: {
        std::u16string tip = charactersTip(conversion::CodePage::systemNumber(), text);
        return BoxNotes{tip, tip};
    }
    case layout::Tip::Bits:
        return BoxNotes{bitsTip(text), spokenBitsTip(text)};
    case layout::Tip::None:
        break;
    }
    return std::nullopt;
}

std::u16string charactersTip(int codePage, std::u16string_view characters) {
    std::u16string tip = u"CP" + ascii(std::to_string(codePage));
    for (std::size_t k = 0; k < characters.size(); ++k)
        tip += (k == 0 ? u": " : u" ") + codePointName(characters[k]);
    return tip;
}

std::u16string bitsTip(std::u16string_view digits) {
    return grouped(digits, u" ", u"");
}

// 11110000 becomes "1 1 1 1, 0 0 0 0 (8)".
std::u16string spokenBitsTip(std::u16string_view digits) {
    return grouped(digits, u", ", u" ");
}

} // namespace main_window
