#include "array_slots.h"
#include "cmd_click.h"
#include "conversion.h"
#include "named_case.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <string>

using conversion::ConversionError;
using main_window::cmd_Click;
using test_support::ArraySlots;

namespace {

using test_support::PrintTo; // NOLINT(misc-unused-using-decls): GoogleTest finds it by argument lookup

// The handler renders through the process's code page, which is chosen once from the locale variables.
// Pin the Korean one the program was made for before anything reads them, so that the caller's locale
// plays no part. This runs before main and holds for every test in this binary.
[[gnu::constructor]] void pinKoreanLocale() {
    setenv("LC_ALL", "ko_KR.UTF-8", 1);
}

ArraySlots filled() {
    ArraySlots slots;
    slots.texts = {u"41", u"old chars", u"ff", u"old bits"};
    return slots;
}

void click(std::int16_t index, ArraySlots& slots) {
    cmd_Click(index, slots);
}

struct ShowCase {
    const char* name;
    std::int16_t index;
    std::u16string input;
    std::u16string expected;
};

class ShowTest : public testing::TestWithParam<ShowCase> {};

TEST_P(ShowTest, WritesOnlyItsOutputBox) {
    const ShowCase& c = GetParam();
    ArraySlots slots = filled();
    const auto inputSlot = static_cast<std::size_t>(c.index);
    slots.texts[inputSlot] = c.input;
    ArraySlots expected = slots;
    expected.texts[inputSlot + 1] = c.expected;

    click(c.index, slots);

    EXPECT_EQ(slots.texts, expected.texts);
    EXPECT_EQ(slots.writes[inputSlot], 0);
    EXPECT_EQ(slots.writes[inputSlot + 1], 1);
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, ShowTest,
    testing::Values(
        ShowCase{"CharsOne", 0, u"41", u"A "}, ShowCase{"CharsLowByteFirst", 0, u"4142", u"BA"},
        ShowCase{"CharsTooLarge", 0, u"414243", u""}, ShowCase{"CharsEmpty", 0, u"", u"  "},
        ShowCase{"CharsZero", 0, u"0", u"  "}, ShowCase{"BitsEmpty", 2, u"", u"0000000000000000"},
        ShowCase{"BitsZero", 2, u"0", u"0000000000000000"}, ShowCase{"BitsFF", 2, u"ff", u"0000000011111111"},
        ShowCase{"BitsSeventeen", 2, u"10000", u"10000000000000000"},
        // Code page 949: a byte from 0x80 up only starts a two-byte character, so alone it has none.
        ShowCase{"CharsKoreanLoneLeadByte", 0, u"80", u"\uFFFD "}),
    test_support::caseName);

TEST(ClearTest, EmptiesOnlyItsOwnPanel) {
    ArraySlots first = filled();
    click(1, first);
    EXPECT_EQ(first.texts, (std::array<std::u16string, 4>{u"", u"", u"ff", u"old bits"}));

    ArraySlots second = filled();
    click(3, second);
    EXPECT_EQ(second.texts, (std::array<std::u16string, 4>{u"41", u"old chars", u"", u""}));
}

TEST(UnknownIndexTest, TouchesNothing) {
    for (std::int16_t index :
         {std::int16_t{4}, std::int16_t{-1}, std::int16_t{INT16_MIN}, std::int16_t{INT16_MAX}}) {
        SCOPED_TRACE(index);
        ArraySlots slots = filled();
        click(index, slots);
        EXPECT_EQ(slots.texts, filled().texts);
        EXPECT_EQ(slots.writes, (std::array<int, 4>{}));
    }
}

TEST(ErrorTest, PropagatesAndLeavesEveryBoxAsItWas) {
    struct Case {
        std::int16_t index;
        std::u16string input;
        ConversionError::Kind kind;
    };
    const Case cases[] = {
        {0, u"zz", ConversionError::Kind::TypeMismatch},
        {2, u"zz", ConversionError::Kind::TypeMismatch},
        {0, u"80000000", ConversionError::Kind::Overflow},
        {2, std::u16string(40000, u'0'), ConversionError::Kind::Overflow},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        ArraySlots slots = filled();
        slots.texts[static_cast<std::size_t>(c.index)] = c.input;
        const auto before = slots.texts;
        try {
            click(c.index, slots);
            ADD_FAILURE() << "no error raised";
        } catch (const ConversionError& e) {
            EXPECT_EQ(e.kind(), c.kind);
        }
        EXPECT_EQ(slots.texts, before);
        EXPECT_EQ(slots.writes, (std::array<int, 4>{}));
    }
}

} // namespace
