// The clicks both the button handler's test and the window's test run: the four boxes before and after a
// click, or the error it raises. On the handler they prove the actions; on the window, the wiring.
#pragma once

#include "conversion/conversion.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace test_support {

using BoxTexts = std::array<std::u16string, 4>; // Text1(0) to Text1(3)
using BoxWrites = std::array<int, 4>;           // how often a click writes each box

struct ClickCase {
    const char* name;
    std::int16_t Index;
    BoxTexts before;
    BoxTexts after;   // as before when the click raises an error
    BoxWrites writes; // a show click writes its output box once, a clear click its panel's two boxes
    std::optional<conversion::ConversionError::Kind> error = std::nullopt;
};

// Under code page 949, which the test binaries pin.
inline const ClickCase clickCases[] = {
    {"CharsOne", 0, {u"41", u"old", u"ff", u"old"}, {u"41", u"A ", u"ff", u"old"}, {0, 1, 0, 0}},
    {"CharsLowByteFirst", 0, {u"4142", u"old", u"", u""}, {u"4142", u"BA", u"", u""}, {0, 1, 0, 0}},
    {"CharsTooLarge", 0, {u"414243", u"old", u"", u""}, {u"414243", u"", u"", u""}, {0, 1, 0, 0}},
    {"CharsEmpty", 0, {u"", u"old", u"", u""}, {u"", u"  ", u"", u""}, {0, 1, 0, 0}},
    {"CharsZero", 0, {u"0", u"old", u"", u""}, {u"0", u"  ", u"", u""}, {0, 1, 0, 0}},
    // 0xB0 only starts a two-byte character of code page 949 (B0 A1 is 가), so alone it has none.
    {"CharsLoneLeadByte", 0, {u"B0", u"", u"", u""}, {u"B0", u"\uFFFD ", u"", u""}, {0, 1, 0, 0}},
    {"BitsEmpty", 2, {u"41", u"old", u"", u"old"}, {u"41", u"old", u"", u"0000000000000000"}, {0, 0, 0, 1}},
    {"BitsZero", 2, {u"", u"", u"0", u"old"}, {u"", u"", u"0", u"0000000000000000"}, {0, 0, 0, 1}},
    {"BitsFF", 2, {u"", u"", u"ff", u"old"}, {u"", u"", u"ff", u"0000000011111111"}, {0, 0, 0, 1}},
    {"BitsSeventeen", 2, {u"", u"", u"10000", u""}, {u"", u"", u"10000", u"10000000000000000"}, {0, 0, 0, 1}},
    {"ClearFirstPanel", 1, {u"41", u"A ", u"ff", u"old"}, {u"", u"", u"ff", u"old"}, {1, 1, 0, 0}},
    {"ClearSecondPanel", 3, {u"41", u"A ", u"ff", u"old"}, {u"41", u"A ", u"", u""}, {0, 0, 1, 1}},
    {"CharsTypo",
     0,
     {u"zz", u"old", u"ff", u"old"},
     {u"zz", u"old", u"ff", u"old"},
     {},
     conversion::ConversionError::Kind::TypeMismatch},
    {"BitsTypo",
     2,
     {u"41", u"old", u"4G", u"old"},
     {u"41", u"old", u"4G", u"old"},
     {},
     conversion::ConversionError::Kind::TypeMismatch},
    {"CharsTooLargeForInt32",
     0,
     {u"80000000", u"old", u"", u""},
     {u"80000000", u"old", u"", u""},
     {},
     conversion::ConversionError::Kind::Overflow},
    {"BitsTooLarge",
     2,
     {u"", u"", u"80000000", u"old"},
     {u"", u"", u"80000000", u"old"},
     {},
     conversion::ConversionError::Kind::Overflow},
};

// The kind of conversion error a click raises, or none: a click's error is part of what a case expects.
template <class Click> std::optional<conversion::ConversionError::Kind> errorRaisedBy(Click click) {
    try {
        click();
    } catch (const conversion::ConversionError& e) {
        return e.kind();
    }
    return std::nullopt;
}

} // namespace test_support
