#include "conversion/conversion.h"
#include "main_window/cmd_click.h"
#include "main_window/layout.h"
#include "tests/support/array_slots.h"
#include "tests/support/click_cases.h"
#include "tests/support/named_case.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <optional>
#include <string>

using conversion::ConversionError;
using main_window::cmd_Click;
using test_support::ArraySlots;
using test_support::ClickCase;

namespace {

using test_support::PrintTo; // NOLINT(misc-unused-using-decls): GoogleTest finds it by argument lookup

class ClickTest : public testing::TestWithParam<ClickCase> {};

// A show click writes its output box once and nothing else; a clear click empties its own panel's two
// boxes; a conversion error propagates and leaves every box unwritten.
TEST_P(ClickTest, ChangesOnlyItsOwnBoxes) {
    const ClickCase& c = GetParam();
    ArraySlots slots;
    slots.texts = c.before;

    const std::optional<ConversionError::Kind> raised =
        test_support::errorRaisedBy([&] { cmd_Click(c.Index, slots); });

    EXPECT_EQ(raised, c.error);
    EXPECT_EQ(slots.texts, c.after);
    EXPECT_EQ(slots.writes, c.writes);
}

INSTANTIATE_TEST_SUITE_P(Buttons, ClickTest, testing::ValuesIn(test_support::clickCases),
                         test_support::caseName);

// The box the front ends announce after a click is the one box the handler filled: a show click's output
// box, and none after a clear click, which empties two.
TEST_P(ClickTest, ResultBoxIsTheOneTheHandlerFilled) {
    const ClickCase& c = GetParam();
    if (c.error)
        return;
    const std::optional<int> box = main_window::layout::resultBoxOf(c.Index);
    if (c.Index == 1 || c.Index == 3) {
        EXPECT_EQ(box, std::nullopt);
        return;
    }
    ASSERT_TRUE(box.has_value());
    test_support::BoxWrites onlyThatBox{};
    onlyThatBox.at(static_cast<std::size_t>(*box)) = 1;
    EXPECT_EQ(c.writes, onlyThatBox);
}

TEST(ClickTest, UnknownIndexTouchesNothing) {
    for (std::int16_t index :
         {std::int16_t{4}, std::int16_t{-1}, std::int16_t{INT16_MIN}, std::int16_t{INT16_MAX}}) {
        SCOPED_TRACE(index);
        ArraySlots slots;
        slots.texts = {u"41", u"old", u"ff", u"old"};
        cmd_Click(index, slots);
        EXPECT_EQ(slots.texts, (test_support::BoxTexts{u"41", u"old", u"ff", u"old"}));
        EXPECT_EQ(slots.writes, (std::array<int, 4>{}));
    }
}

// An input box keeps at most 32767 characters; anything that long overflows before a character is read.
TEST(ClickTest, LongestInputOverflows) {
    ArraySlots slots;
    slots.texts = {u"", u"old", std::u16string(conversion::overflowingLength, u'0'), u"old"};
    EXPECT_THROW(cmd_Click(2, slots), ConversionError);
    slots.texts[2].pop_back();
    EXPECT_THROW(cmd_Click(2, slots), ConversionError); // thirteen or more characters overflow anyway
    EXPECT_EQ(slots.texts[3], u"old");
}

} // namespace
