// The code page as Windows itself converts it. Under a Korean locale the system's ANSI code page is 949,
// and Windows' charts map a few bytes that glibc's leave out: 0x80 of code page 949 and the holes of 1252
// are C1 control characters there.
#include "conversion/conversion.h"
#include "main_window/cmd_click.h"
#include "tests/support/array_slots.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>

using conversion::CodePage;

namespace {

constexpr char16_t replacement = u'\uFFFD';

TEST(SystemCodePageTest, IsTheAnsiCodePageOfTheKoreanLocale) {
    EXPECT_EQ(GetACP(), 949U);
    EXPECT_EQ(CodePage::systemNumber(), 949);
}

TEST(SystemCodePageTest, EveryLeadByteAloneIsReplaced) {
    for (int byte = 0x81; byte <= 0xFE; ++byte) {
        SCOPED_TRACE(byte);
        EXPECT_EQ(CodePage::system().ansiChar(static_cast<std::uint8_t>(byte)), replacement);
    }
    EXPECT_EQ(conversion::DecTOAsc(0xB0A1), (std::u16string{replacement, replacement}));
    EXPECT_EQ(conversion::DecTOAsc(0x4142), u"BA");
}

TEST(SystemCodePageTest, ClicksRenderThroughIt) {
    struct Case {
        std::u16string input;
        std::u16string expected;
    };
    const Case cases[] = {
        {u"41", u"A "},
        {u"80", u"\u0080 "}, // a single byte of its own in Windows' chart
        {u"81", u"\uFFFD "}, // the first of the lead bytes
        {u"B0A1", u"\uFFFD\uFFFD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.input.begin(), c.input.end()));
        test_support::ArraySlots slots;
        slots.texts[0] = c.input;
        main_window::cmd_Click(0, slots);
        EXPECT_EQ(slots.texts[1], c.expected);
    }
}

TEST(CodePageTest, UpperHalvesAsWindowsChartsHaveThem) {
    struct Case {
        int number;
        std::uint8_t byte;
        char16_t expected;
    };
    const Case cases[] = {
        {949, 0x80, u'\u0080'},
        {1252, 0x80, u'\u20AC'},
        {1252, 0x81, u'\u0081'},
        {1252, 0x8D, u'\u008D'},
        {1252, 0xE9, u'\u00E9'},
        {1251, 0xC0, u'\u0410'},
        {1253, 0xC1, u'\u0391'},
        {1258, 0xC3, u'\u0102'},
        {932, 0xB1, u'\uFF71'},
        {932, 0x82, replacement},
        {936, 0xB0, replacement},
        {950, 0xA4, replacement},
        {874, 0xA1, u'\u0E01'},
        {65001, 0xC3, replacement}, // a UTF-8 lead byte alone
        // Numbers Windows does not know, and 0 to 3, which stand for the process's own code pages.
        {-1, 0x41, u'A'},
        {-1, 0xE9, replacement},
        {12345, 0xE9, replacement},
        {0, 0xB0, replacement},
        {3, 0xE9, replacement},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.number << " byte " << int{c.byte});
        EXPECT_EQ(CodePage(c.number).ansiChar(c.byte), c.expected);
    }
}

} // namespace
