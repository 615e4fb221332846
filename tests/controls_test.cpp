#include "main_window/controls.h"
#include "main_window/layout.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>

namespace layout = main_window::layout;

namespace {

// A made control as a maker of no toolkit gives it: what it was made as, its caption, and its panel.
struct Made {
    std::string kind;
    int index = -1;
    std::u16string caption;
    int panel = -1;

    friend bool operator==(const Made&, const Made&) = default;
};

void PrintTo(const Made& made, std::ostream* os) {
    *os << made.kind << "(" << made.index << ") in panel " << made.panel;
}

struct Maker {
    int frame(const layout::Panel& /*panel*/, int index) const { return index; }
    Made label(const layout::Control& control, int panel) const { return made("Label1", control, panel); }
    Made text(const layout::Control& control, int panel) const { return made("Text1", control, panel); }
    Made button(const layout::Control& control, int panel) const { return made("cmd", control, panel); }

    static Made made(const char* kind, const layout::Control& control, int panel) {
        return {kind, control.index, std::u16string(control.caption), panel};
    }
};

using Controls = main_window::Controls<int, Made, Made, Made>;

Controls madeControls() {
    Controls controls;
    controls.make(Maker{});
    return controls;
}

// Each control lands in the array of its kind under its own index, inside its own panel: Label1(2), the
// binary box's label, sits in Frame2 after Label1(3).
TEST(ControlsTest, EachControlInItsArrayUnderItsIndex) {
    const Controls controls = madeControls();
    EXPECT_EQ(controls.frame(0), 0);
    EXPECT_EQ(controls.frame(1), 1);
    const std::array<Made, 4> labels{{
        {"Label1", 0, u"Hex :", 0},
        {"Label1", 1, u"Ascii :", 0},
        {"Label1", 2, u"Binary :", 1},
        {"Label1", 3, u"Hex :", 1},
    }};
    const std::array<Made, 4> texts{{
        {"Text1", 0, u"", 0},
        {"Text1", 1, u"", 0},
        {"Text1", 2, u"", 1},
        {"Text1", 3, u"", 1},
    }};
    const std::array<Made, 4> buttons{{
        {"cmd", 0, u"보여줘", 0},
        {"cmd", 1, u"텍스트 청소", 0},
        {"cmd", 2, u"보여줘", 1},
        {"cmd", 3, u"텍스트 청소", 1},
    }};
    for (int k = 0; k < 4; ++k) {
        const auto at = static_cast<std::size_t>(k);
        EXPECT_EQ(controls.Label1(k), labels.at(at));
        EXPECT_EQ(controls.Text1(k), texts.at(at));
        EXPECT_EQ(controls.cmd(k), buttons.at(at));
    }
    // Each text box's label is the one beside it, whose caption names the box.
    const std::array<std::u16string_view, 4> besideText{u"Hex :", u"Ascii :", u"Hex :", u"Binary :"};
    for (int box = 0; box < 4; ++box) {
        EXPECT_EQ(controls.labelOf(box).caption, besideText.at(static_cast<std::size_t>(box)));
        EXPECT_EQ(controls.labelOf(box).panel, controls.Text1(box).panel);
        EXPECT_EQ(std::u16string(layout::nameOfText.at(static_cast<std::size_t>(box))) + u" :",
                  controls.labelOf(box).caption);
    }
}

// Each entry of the layout names its own control, of whatever kind, as a front end looks it up to place it.
TEST(ControlsTest, EachLayoutEntryFindsItsControl) {
    const Controls controls = madeControls();
    constexpr std::array<const char*, 3> arrays{"Label1", "Text1", "cmd"}; // by ControlKind
    for (std::size_t panel = 0; panel < layout::panels.size(); ++panel) {
        for (const layout::Control& control : layout::panels.at(panel).controls) {
            const Made found = controls.at<Made>(control.kind, control.index);
            const Made expected{arrays.at(static_cast<std::size_t>(control.kind)), control.index,
                                std::u16string(control.caption), static_cast<int>(panel)};
            EXPECT_EQ(found, expected);
        }
    }
}

TEST(ControlsTest, TabOrderRunsFromTheFirstPanelsClearButton) {
    const Controls controls = madeControls();
    const std::array<std::string, 8> expected{"cmd(1)",   "cmd(0)",   "Text1(1)", "Text1(0)",
                                              "Text1(3)", "Text1(2)", "cmd(3)",   "cmd(2)"};
    for (std::size_t k = 0; k < layout::tabOrder.size(); ++k) {
        const layout::FocusStop& focusStop = layout::tabOrder.at(k);
        const Made stop = controls.at<Made>(focusStop.kind, focusStop.index);
        EXPECT_EQ(stop.kind + "(" + std::to_string(stop.index) + ")", expected.at(k));
    }
}

} // namespace
