// The window's layout as data, with no toolkit: each control's caption and place in twips, the tab order,
// the colours and the font, and the rule from twips to pixels. Every front end builds its window from it.
#pragma once

#include "main_window/product.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace main_window::layout {

enum class ControlKind { Label, Text, Button };

// Left, top, width and height in twips, relative to the top-left corner of the container.
struct Twips {
    int left, top, width, height;
};

struct Control {
    ControlKind kind;
    int index; // in its control array: Label1(index), Text1(index) or cmd(index)
    std::u16string_view caption;
    Twips place;
};

// A panel sits in the window's client area and holds its six controls.
struct Panel {
    std::u16string_view caption;
    Twips place;
    std::array<Control, 6> controls;
};

// The window's title, and the application's display name.
inline constexpr std::u16string_view title = product::title;

inline constexpr int clientWidth = 6390; // twips
inline constexpr int clientHeight = 2340;

// Frame1, then Frame2.
inline constexpr std::array<Panel, 2> panels{{
    {u"Hex->Ascii",
     {180, 150, 2925, 1965},
     {{
         {ControlKind::Label, 0, u"Hex :", {540, 420, 885, 285}},
         {ControlKind::Text, 0, u"", {1170, 360, 1455, 330}},
         {ControlKind::Label, 1, u"Ascii :", {540, 840, 885, 285}},
         {ControlKind::Text, 1, u"", {1170, 750, 1455, 330}},
         {ControlKind::Button, 0, u"보여줘", {210, 1320, 1215, 465}},
         {ControlKind::Button, 1, u"텍스트 청소", {1500, 1320, 1215, 465}},
     }}},
    {u"16진수->Binary",
     {3210, 150, 2985, 1965},
     {{
         {ControlKind::Label, 3, u"Hex :", {210, 480, 885, 285}},
         {ControlKind::Text, 2, u"", {1230, 450, 1455, 330}},
         {ControlKind::Label, 2, u"Binary :", {210, 900, 885, 285}},
         {ControlKind::Text, 3, u"", {1230, 840, 1455, 330}},
         {ControlKind::Button, 2, u"보여줘", {270, 1380, 1185, 465}},
         {ControlKind::Button, 3, u"텍스트 청소", {1560, 1380, 1245, 465}},
     }}},
}};

// How many controls of a kind the two panels hold: the length of the control array they form.
constexpr int countOf(ControlKind kind) {
    int count = 0;
    for (const Panel& panel : panels)
        count += static_cast<int>(std::ranges::count(panel.controls, kind, &Control::kind));
    return count;
}
inline constexpr int labelCount = countOf(ControlKind::Label);   // Label1(0) to Label1(3)
inline constexpr int textCount = countOf(ControlKind::Text);     // Text1(0) to Text1(3)
inline constexpr int buttonCount = countOf(ControlKind::Button); // cmd(0) to cmd(3)

struct FocusStop {
    ControlKind kind;
    int index;
};

// The controls that take the focus, in tab order; the first one has it when the window opens.
inline constexpr std::array<FocusStop, 8> tabOrder{{
    {ControlKind::Button, 1},
    {ControlKind::Button, 0},
    {ControlKind::Text, 1},
    {ControlKind::Text, 0},
    {ControlKind::Text, 3},
    {ControlKind::Text, 2},
    {ControlKind::Button, 3},
    {ControlKind::Button, 2},
}};

inline constexpr std::array<int, 2> inputBoxes{0, 2};
inline constexpr std::array<int, 2> outputBoxes{1, 3};

constexpr bool isInputBox(int box) {
    return std::ranges::find(inputBoxes, box) != inputBoxes.end();
}

// The output box a show button fills (cmd(0) fills Text1(1), cmd(2) Text1(3)), and so the one whose new text
// a screen reader is told after the click. A clear button fills none: two emptied boxes have nothing to say.
constexpr std::optional<int> resultBoxOf(int Index) {
    if (Index == 0 || Index == 2)
        return Index + 1;
    return std::nullopt;
}

// What each text box's tooltip shows, by the box's index: an output box shows what it cannot itself.
enum class Tip { None, Characters, Bits };
inline constexpr std::array<Tip, 4> tipOfText{Tip::None, Tip::Characters, Tip::None, Tip::Bits};
// The label beside each text box, by the box's index.
inline constexpr std::array<int, 4> labelOfText{0, 1, 3, 2};
// The name a screen reader gives each text box, by the box's index: its label's caption without the colon,
// which would be read out as a word.
inline constexpr std::array<std::u16string_view, 4> nameOfText{u"Hex", u"Ascii", u"Hex", u"Binary"};

// The output boxes are light grey whatever the desktop's theme, so their text is black on it: the two are
// set as a pair. Colours as 0xRRGGBB.
inline constexpr std::uint32_t outputBackground = 0xE0E0E0;
inline constexpr std::uint32_t outputText = 0x000000;

// The one font of the window and all its controls: a fixed-pitch Korean font, normal weight, in the Hangul
// character set. GulimChe is the name it goes by outside a Korean locale.
inline constexpr std::u16string_view fontFamily = u"굴림체";
inline constexpr std::u16string_view fontFamilyLatinName = u"GulimChe";
inline constexpr int fontPoints = 9;
inline constexpr int fontWeight = 400;
inline constexpr int fontCharacterSet = 129; // HANGUL_CHARSET

// A twip is 1/1440 inch: 15 to a pixel at 96 dots per inch, and scaled with the screen's density.
inline constexpr int twipsPerInch = 1440;
constexpr int pixels(int twips, int dotsPerInch = 96) {
    return twips * dotsPerInch / twipsPerInch;
}

} // namespace main_window::layout
