/*
 * Checks the texts that describe what an output box holds: code points for characters, grouped
 * digits with their count for bits, and a spoken form of those digits. The first three tests call
 * the formatting functions directly with fixed strings. The last goes through notesOf, which picks
 * the texts by box number, so it also covers which box gets which form.
 */
#include "main_window/tooltips.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using main_window::bitsTip;
using main_window::BoxNotes;
using main_window::charactersTip;
using main_window::notesOf;
using main_window::spokenBitsTip;

namespace {

TEST(TooltipTest, CharactersNameCodePageAndEachCodePoint) {
    const std::u16string unmapped = u"U+FFFD(이 코드 페이지에 없는 바이트)";
    EXPECT_EQ(charactersTip(949, u"BA"), u"CP949: U+0042 U+0041");
    // The length is explicit because a std::u16string made from the bare literal would end at the
    // NUL and be empty.
    EXPECT_EQ(charactersTip(949, std::u16string(u"\0 ", 2)), u"CP949: U+0000 U+0020");
    EXPECT_EQ(charactersTip(949, u"\uFFFD\uFFFD"), u"CP949: " + unmapped + u" " + unmapped);
    EXPECT_EQ(charactersTip(1252, u"\u20AC "), u"CP1252: U+20AC U+0020");
    // With no characters the code page stands alone, without the colon.
    EXPECT_EQ(charactersTip(949, u""), u"CP949");
}

TEST(TooltipTest, BitsInGroupsOfFourFromTheRightWithTheirCount) {
    EXPECT_EQ(bitsTip(u"0000000011111111"), u"0000 0000 1111 1111 (16)");
    // Seventeen digits are four full groups and one digit over, which stands in front; grouping
    // from the left would leave it at the end.
    EXPECT_EQ(bitsTip(u"10000000000000000"), u"1 0000 0000 0000 0000 (17)");
    EXPECT_EQ(bitsTip(std::u16string(31, u'1')), u"111 1111 1111 1111 1111 1111 1111 1111 (31)");
    EXPECT_EQ(bitsTip(u""), u"");
}

// The same digits and count as bitsTip, each digit apart so that a synthesiser reads it alone.
TEST(TooltipTest, SpokenBitsOneByOneInGroupsWithTheirCount) {
    EXPECT_EQ(spokenBitsTip(u"0000000011111111"), u"0 0 0 0, 0 0 0 0, 1 1 1 1, 1 1 1 1 (16)");
    EXPECT_EQ(spokenBitsTip(u"10000000000000000"), u"1, 0 0 0 0, 0 0 0 0, 0 0 0 0, 0 0 0 0 (17)");
    EXPECT_EQ(spokenBitsTip(u"1010010110100101"), u"1 0 1 0, 0 1 0 1, 1 0 1 0, 0 1 0 1 (16)");
    EXPECT_EQ(spokenBitsTip(u""), u"");
}

// Each output box's tooltip and description in the system's code page, which the test binaries pin to 949;
// an input box has neither. The binary box's description spells its digits out.
TEST(TooltipTest, EachOutputBoxHasItsOwnNotes) {
    struct Case {
        int box;
        std::u16string text;
        // nullopt means the box has no notes at all, while an empty string means notes with empty
        // text, as in the last row.
        std::optional<std::u16string> tooltip;
        std::optional<std::u16string> description;
    };
    const Case cases[] = {
        {0, u"4142", std::nullopt, std::nullopt},
        {1, u"BA", u"CP949: U+0042 U+0041", u"CP949: U+0042 U+0041"},
        {2, u"ff", std::nullopt, std::nullopt},
        {3, u"0000000011111111", u"0000 0000 1111 1111 (16)", u"0 0 0 0, 0 0 0 0, 1 1 1 1, 1 1 1 1 (16)"},
        {1, u"", u"CP949", u"CP949"},
        {3, u"", u"", u""},
    };
    for (const Case& c : cases) {
        const std::optional<BoxNotes> notes = notesOf(c.box, c.text);
        // Stops the test on a mismatch, since the dereferences below need both sides present. Only
        // the tooltip's presence is compared, so a row must set both texts or neither.
        ASSERT_EQ(notes.has_value(), c.tooltip.has_value()) << "Text1(" << c.box << ")";
        if (!notes)
            continue;
        EXPECT_EQ(notes->tooltip, *c.tooltip) << "Text1(" << c.box << ")";
        EXPECT_EQ(notes->description, *c.description) << "Text1(" << c.box << ")";
    }
}

} // namespace
