/*
 * Checks Hex2D and the arithmetic of CurrencyValue against tables of expected results. Each Hex2D
 * row goes through outcomeOf, which folds a returned value and a raised ConversionError into one
 * Outcome, so that a single comparison covers both. The rows are grouped by result, and many of
 * them pin down which of two possible errors is met first. The other tests check the errors'
 * numbers and texts, and the currency type at the limits of its 64-bit count of ten-thousandths.
 */
#include "conversion/conversion.h"
#include "tests/support/named_case.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using conversion::ConversionError;
using conversion::CurrencyValue;
using conversion::Hex2D;
using Kind = conversion::ConversionError::Kind;

namespace {

using test_support::PrintTo; // NOLINT(misc-unused-using-decls): GoogleTest finds it by argument lookup

// The outcome of one call: a value, or the kind of the error it raised.
struct Outcome {
    // Set for a returned value and empty for an error; the other field is the reverse.
    std::optional<std::int64_t> tenThousandths;
    std::optional<Kind> error;

    friend bool operator==(const Outcome&, const Outcome&) = default;
    // The error is looked at first, because an error outcome holds no value to dereference.
    friend void PrintTo(const Outcome& o, std::ostream* os) {
        if (o.error)
            *os << (*o.error == Kind::Overflow ? "overflow" : "type mismatch");
        else
            *os << *o.tenThousandths / CurrencyValue::scale;
    }
};

// Scales a whole number as CurrencyValue does: value(65) holds 65 × 10000 = 650000
// ten-thousandths.
Outcome value(std::int64_t integer) {
    return {integer * CurrencyValue::scale, {}};
}
const Outcome overflow{{}, Kind::Overflow};
const Outcome typeMismatch{{}, Kind::TypeMismatch};

// Takes a callable, so that the conversion runs inside this try. Only ConversionError becomes an
// outcome; another exception passes through to GoogleTest and fails the test there.
template <typename F> Outcome outcomeOf(F&& call) {
    try {
        return {call().tenThousandths(), {}};
    } catch (const ConversionError& e) {
        return {{}, e.kind()};
    }
}

std::u16string repeated(std::size_t count, char16_t c) {
    return std::u16string(count, c);
}

struct Hex2DCase {
    const char* name;
    std::u16string num;
    Outcome expected;
};

class Hex2DTest : public testing::TestWithParam<Hex2DCase> {};

TEST_P(Hex2DTest, ValueOrFirstError) {
    const Hex2DCase& c = GetParam();
    // Hex2D is given the row's own string, not a temporary, so a conversion that altered its
    // argument would show in the second comparison.
    const std::u16string before = c.num;
    EXPECT_EQ(outcomeOf([&] { return Hex2D(c.num); }), c.expected);
    EXPECT_EQ(c.num, before);
}

// Twelve digits is the longest text that still gives a value, leading zeros included; thirteen
// zeros stand in the overflow table. The largest value is 7FFFFFFF, 2147483647.
INSTANTIATE_TEST_SUITE_P(
    Values, Hex2DTest,
    testing::Values(Hex2DCase{"Empty", u"", value(0)}, Hex2DCase{"Zero", u"0", value(0)},
                    Hex2DCase{"TwoZeros", u"00", value(0)}, Hex2DCase{"FortyOne", u"41", value(65)},
                    Hex2DCase{"LowerCase", u"ff", value(255)}, Hex2DCase{"UpperCase", u"FF", value(255)},
                    Hex2DCase{"MixedCase", u"fF", value(255)}, Hex2DCase{"FourDigits", u"FfFf", value(65535)},
                    Hex2DCase{"EveryDigit", u"12345678", value(0x12345678)},
                    Hex2DCase{"EveryLetter", u"aBcDeF", value(0xABCDEF)},
                    Hex2DCase{"Int32Max", u"7FFFFFFF", value(2147483647)},
                    Hex2DCase{"TwelveZeros", repeated(12, u'0'), value(0)},
                    Hex2DCase{"TwelveDigitsSmallValue", u"00000000007F", value(127)},
                    Hex2DCase{"TwelveDigitsInt32Max", u"00007FFFFFFF", value(2147483647)}),
    test_support::caseName);

// 80000000 is 2147483648, one above the 32-bit range. From thirteen digits on, the digits' values
// no longer matter, which agrees with the currency range: 16^12 × 10000 is about 2.8 × 10^18 and
// fits in 64 signed bits, 16^13 × 10000 is about 4.5 × 10^19 and does not.
INSTANTIATE_TEST_SUITE_P(
    Overflow, Hex2DTest,
    testing::Values(
        Hex2DCase{"JustAboveInt32", u"80000000", overflow}, Hex2DCase{"AllOnes", u"FFFFFFFF", overflow},
        Hex2DCase{"TwelveDigitsLargest", u"FFFFFFFFFFFF", overflow},
        Hex2DCase{"ThirteenZeros", repeated(13, u'0'), overflow},
        Hex2DCase{"ThirteenDigitsSmallValue", u"0000000000041", overflow},
        // The 13 characters on the right are valid, so the overflow is met before the bad 'G'.
        Hex2DCase{"OverflowBeforeBadLeftCharacter", u"G0000000000000", overflow},
        // Only the 13 characters on the right are ever read: a bad one further left changes nothing.
        Hex2DCase{"OverflowBeforeBadCharactersFurtherLeft", repeated(19, u'z') + repeated(13, u'F'),
                  overflow},
        Hex2DCase{"ThirteenDigitsLargestPlaceValue", u"F000000000000", overflow},
        Hex2DCase{"ThirteenDigitsSmallestLeadingDigit", u"1000000000000", overflow},
        Hex2DCase{"Length32766", repeated(32766, u'0'), overflow},
        Hex2DCase{"Length32767", repeated(32767, u'0'), overflow},
        Hex2DCase{"Length32768", repeated(32768, u'0'), overflow},
        // A bad last character would be a type mismatch; at 32767 characters the length overflows first.
        Hex2DCase{"Length32767BadLastCharacter", repeated(32766, u'0') + u"G", overflow},
        // Too long is decided by the length alone, before any character is read.
        Hex2DCase{"Length32768OfBadCharacters", repeated(32768, u'z'), overflow}),
    test_support::caseName);

// The rows here and in the overflow table mark the border from both sides. G before twelve zeros
// is a mismatch, G before thirteen zeros an overflow; a final G is still read in a text of 32766
// characters, no longer in one of 32767. U+00C1 is 0x41 plus 0x80, so a check of the low seven
// bits alone would take it for A.
INSTANTIATE_TEST_SUITE_P(
    TypeMismatch, Hex2DTest,
    testing::Values(
        Hex2DCase{"InnerSpace", u"1 2", typeMismatch}, Hex2DCase{"LeadingSpace", u" 41", typeMismatch},
        Hex2DCase{"TrailingSpace", u"41 ", typeMismatch}, Hex2DCase{"Minus", u"-1", typeMismatch},
        Hex2DCase{"Plus", u"+1", typeMismatch}, Hex2DCase{"BasicPrefix", u"&h41", typeMismatch},
        Hex2DCase{"CPrefix", u"0x41", typeMismatch}, Hex2DCase{"LetterAfterF", u"4G", typeMismatch},
        Hex2DCase{"LoneSpace", u" ", typeMismatch}, Hex2DCase{"DecimalPoint", u"1.5", typeMismatch},
        Hex2DCase{"Hangul", u"가", typeMismatch}, Hex2DCase{"FullWidthDigit", u"\uFF11", typeMismatch},
        Hex2DCase{"Nul", std::u16string(1, u'\0'), typeMismatch},
        Hex2DCase{"SurrogatePair", u"4\U0001F600", typeMismatch},
        // Walking from the right, the bad character among the last 13 is met before the overflow.
        Hex2DCase{"BadCharacterBeforeOverflow", u"000000000000G0", typeMismatch},
        Hex2DCase{"BadThirteenthFromRight", u"G000000000000", typeMismatch},
        Hex2DCase{"BadThirteenthFromRightOfFourteen", u"0G000000000000", typeMismatch},
        Hex2DCase{"BadFirstOfTwelve", u"G00000000000", typeMismatch},
        Hex2DCase{"BadLastOfTwelve", u"00000000000G", typeMismatch},
        // A bad character is met before the value grows out of the 32-bit range.
        Hex2DCase{"BadCharacterInLargeTwelve", u"FFFFFFFFFFFG", typeMismatch},
        Hex2DCase{"BadCharacterBeforeOverflowOfLongText", repeated(40, u'F') + u"G" + repeated(12, u'0'),
                  typeMismatch},
        Hex2DCase{"DelCharacter", u"4\x7F", typeMismatch},
        Hex2DCase{"LatinOneLetter", u"4\u00C1", typeMismatch},
        Hex2DCase{"BadLastCharacterOfLongestText", repeated(32765, u'0') + u"G", typeMismatch}),
    test_support::caseName);

// These numbers and texts are the ones the window's error report is expected to quote.
TEST(ConversionErrorTest, NumbersAndKoreanDescriptions) {
    const ConversionError overflowError(Kind::Overflow);
    const ConversionError mismatchError(Kind::TypeMismatch);
    EXPECT_EQ(overflowError.number(), 6);
    EXPECT_STREQ(overflowError.what(), "오버플로");
    EXPECT_EQ(mismatchError.number(), 13);
    EXPECT_STREQ(mismatchError.what(), "형식이 일치하지 않습니다.");
}

// The shared type's checked arithmetic, in which Hex2D takes every step, at the edges of its range.
TEST(CurrencyValueTest, CheckedArithmeticAtTheEdgesOfTheRange) {
    // The limits are 922337203685477.5807 and -922337203685477.5808, so a single ten-thousandth
    // beyond either must throw instead of wrapping round.
    const auto maximum = CurrencyValue::fromTenThousandths(INT64_MAX);
    const auto minimum = CurrencyValue::fromTenThousandths(INT64_MIN);
    const auto tenThousandth = CurrencyValue::fromTenThousandths(1);

    // Both factors carry the scale, so the raw product 20000 × 30000 has one factor of 10000 too
    // many; the result is 60000, which is 6.
    EXPECT_EQ((CurrencyValue{2} * CurrencyValue{3}).tenThousandths(), 60000);
    EXPECT_EQ((CurrencyValue{-7} * std::int16_t{16}).tenThousandths(), -1120000);
    EXPECT_THROW(maximum + tenThousandth, ConversionError);
    EXPECT_THROW(minimum + CurrencyValue::fromTenThousandths(-1), ConversionError);
    EXPECT_THROW(maximum * std::int16_t{2}, ConversionError);
    // 10^6 × 10^9 is 10^15, above the largest amount of about 9.2 × 10^14, though each factor fits
    // easily.
    EXPECT_THROW(CurrencyValue{1000000} * CurrencyValue{1000000000}, ConversionError);
    // 0.0001 × 0.5 is 0.00005: the half rounds to the even 0.0000, 0.0003 × 0.5 to 0.0002.
    EXPECT_EQ((tenThousandth * CurrencyValue::fromTenThousandths(5000)).tenThousandths(), 0);
    EXPECT_EQ(
        (CurrencyValue::fromTenThousandths(3) * CurrencyValue::fromTenThousandths(5000)).tenThousandths(), 2);
}

TEST(CurrencyValueTest, ToInt32RoundsHalfToEvenAndChecksTheRange) {
    struct Case {
        std::int64_t tenThousandths;
        // Empty where toInt32 must throw.
        std::optional<std::int32_t> expected;
    };
    // The range applies to the rounded number. 21474836474999 is 2147483647.4999 and rounds down
    // into range; 21474836475000 is a tie that goes to the even 2147483648 and so out of it. At
    // the other end the tie -2147483648.5 goes to the even -2147483648, which still fits, and one
    // ten-thousandth further rounds to -2147483649.
    const Case cases[] = {
        {25000, 2},
        {35000, 4},
        {-25000, -2},
        {24999, 2},
        {25001, 3},
        {-25001, -3},
        {21474836470000, INT32_MAX},
        {-21474836480000, INT32_MIN},
        {21474836475000, {}},
        {21474836474999, INT32_MAX},
        {-21474836485000, INT32_MIN},
        {-21474836485001, {}},
        {INT64_MAX, {}},
        {INT64_MIN, {}},
    };
    for (const Case& c : cases) {
        // The cases share the same assertions, so the trace is what names the failing input.
        SCOPED_TRACE(c.tenThousandths);
        const auto v = CurrencyValue::fromTenThousandths(c.tenThousandths);
        if (c.expected)
            EXPECT_EQ(v.toInt32(), *c.expected);
        else
            EXPECT_THROW(v.toInt32(), ConversionError);
    }
}

} // namespace
