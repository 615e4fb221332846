#include "main_window/tooltips.h"

#include <gtest/gtest.h>

#include <string>

using main_window::bitsTip;
using main_window::charactersTip;

namespace {

TEST(TooltipTest, CharactersNameCodePageAndEachCodePoint) {
    const std::u16string unmapped = u"U+FFFD(이 코드 페이지에 없는 바이트)";
    EXPECT_EQ(charactersTip(949, u"BA"), u"CP949: U+0042 U+0041");
    EXPECT_EQ(charactersTip(949, std::u16string(u"\0 ", 2)), u"CP949: U+0000 U+0020");
    EXPECT_EQ(charactersTip(949, u"\uFFFD\uFFFD"), u"CP949: " + unmapped + u" " + unmapped);
    EXPECT_EQ(charactersTip(1252, u"\u20AC "), u"CP1252: U+20AC U+0020");
    EXPECT_EQ(charactersTip(949, u""), u"CP949");
}

TEST(TooltipTest, BitsInGroupsOfFourFromTheRightWithTheirCount) {
    EXPECT_EQ(bitsTip(u"0000000011111111"), u"0000 0000 1111 1111 (16)");
    EXPECT_EQ(bitsTip(u"10000000000000000"), u"1 0000 0000 0000 0000 (17)");
    EXPECT_EQ(bitsTip(std::u16string(31, u'1')), u"111 1111 1111 1111 1111 1111 1111 1111 (31)");
    EXPECT_EQ(bitsTip(u""), u"");
}

} // namespace
