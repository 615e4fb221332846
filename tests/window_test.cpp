#include "conversion/conversion.h"
#include "main_window/window.h"
#include "tests/support/click_cases.h"
#include "tests/support/named_case.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

using conversion::ConversionError;
using test_support::ClickCase;

namespace {

using test_support::PrintTo; // NOLINT(misc-unused-using-decls): GoogleTest finds it by argument lookup

// What a front end is asked to do, in the order it is asked.
struct Step {
    enum Kind { Text, Notes, Announce } kind;
    int box;
    std::u16string first;  // the text, or the tooltip
    std::u16string second; // the description

    friend bool operator==(const Step&, const Step&) = default;
};

void PrintTo(const Step& step, std::ostream* os) {
    constexpr std::array<const char*, 3> kinds{"text", "notes", "announce"};
    *os << kinds.at(static_cast<std::size_t>(step.kind)) << " Text1(" << step.box << ")";
}

class RecordingWindow : public main_window::Window {
public:
    std::array<std::u16string, count> texts;
    std::vector<Step> steps;

    std::u16string text(int slot) const override { return texts.at(static_cast<std::size_t>(slot)); }

protected:
    void showText(int slot, const std::u16string& text) override {
        texts.at(static_cast<std::size_t>(slot)) = text;
        steps.push_back({Step::Text, slot, text, {}});
    }
    void showNotes(int slot, const main_window::BoxNotes& notes) override {
        steps.push_back({Step::Notes, slot, notes.tooltip, notes.description});
    }
    void announce(int box) override { steps.push_back({Step::Announce, box, {}, {}}); }
};

// A box's new text brings its notes with it, on an output box; an input box has none.
TEST(WindowTest, ATextBringsItsBoxsNotes) {
    struct Case {
        int box;
        std::u16string text;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {0, u"41", {{Step::Text, 0, u"41", {}}}},
        {1,
         u"BA",
         {{Step::Text, 1, u"BA", {}}, {Step::Notes, 1, u"CP949: U+0042 U+0041", u"CP949: U+0042 U+0041"}}},
        {1, u"", {{Step::Text, 1, u"", {}}, {Step::Notes, 1, u"CP949", u"CP949"}}},
        {2, u"", {{Step::Text, 2, u"", {}}}},
        {3, u"11", {{Step::Text, 3, u"11", {}}, {Step::Notes, 3, u"11 (2)", u"1 1 (2)"}}},
        {3, u"", {{Step::Text, 3, u"", {}}, {Step::Notes, 3, u"", u""}}},
    };
    for (const Case& c : cases) {
        RecordingWindow window;
        window.setText(c.box, c.text);
        EXPECT_EQ(window.steps, c.steps) << "Text1(" << c.box << ")";
    }
}

class WindowClickTest : public testing::TestWithParam<ClickCase> {};

// A show click tells a screen reader of its output box once the box holds the result, and tells nothing
// more; a clear click, which empties two boxes, tells nothing; a failed click neither writes nor tells.
TEST_P(WindowClickTest, TellsTheBoxAShowClickFilledOnceFilled) {
    const ClickCase& c = GetParam();
    RecordingWindow window;
    window.texts = c.before;
    const std::optional<ConversionError::Kind> raised =
        test_support::errorRaisedBy([&] { window.click(c.Index); });
    EXPECT_EQ(raised, c.error);
    EXPECT_EQ(window.texts, c.after);

    std::vector<int> told;
    for (const Step& step : window.steps)
        if (step.kind == Step::Announce)
            told.push_back(step.box);
    const bool show = !c.error && (c.Index == 0 || c.Index == 2);
    EXPECT_EQ(told, show ? std::vector<int>{c.Index + 1} : std::vector<int>{});
    if (show) {
        ASSERT_GE(window.steps.size(), 2U);
        EXPECT_EQ(window.steps.back().kind, Step::Announce);
        const Step& written = window.steps.at(window.steps.size() - 2);
        EXPECT_EQ(written.box, c.Index + 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Buttons, WindowClickTest, testing::ValuesIn(test_support::clickCases),
                         test_support::caseName);

} // namespace
