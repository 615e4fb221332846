#include "conversion/conversion.h"
#include "tests/support/named_case.h"

#include <gtest/gtest.h>

#include <string>

using conversion::CodePage;
using conversion::dec2bin;
using conversion::DecTOAsc;

namespace {

using test_support::PrintTo; // NOLINT(misc-unused-using-decls): GoogleTest finds it by argument lookup

constexpr char16_t replacement = u'\uFFFD';

std::u16string text(std::initializer_list<char16_t> units) {
    return std::u16string(units);
}

// A code page pinned for the test, whatever the process's locale.
const CodePage& korean() {
    static const CodePage page(949);
    return page;
}
const CodePage& western() {
    static const CodePage page(1252);
    return page;
}

struct DecTOAscCase {
    const char* name;
    std::int32_t Decvalue;
    std::u16string expected;
};

class DecTOAscTest : public testing::TestWithParam<DecTOAscCase> {};

TEST_P(DecTOAscTest, ByDigitCountLowByteFirst) {
    const auto& c = GetParam();
    EXPECT_EQ(DecTOAsc(c.Decvalue, western()), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Western, DecTOAscTest,
    testing::Values(DecTOAscCase{"Zero", 0, u"  "}, DecTOAscCase{"OneDigitMax", 15, u"  "},
                    DecTOAscCase{"TwoDigitMin", 16, text({u'\x10', u' '})}, DecTOAscCase{"A", 65, u"A "},
                    // The digit in front of the last two plays no part: 0x141 and 0x41 look alike.
                    DecTOAscCase{"ThreeDigitsLowByteOnly", 0x141, u"A "},
                    DecTOAscCase{"TwoDigitMax", 255, text({u'\u00FF', u' '})},
                    DecTOAscCase{"ThreeDigitMax", 4095, text({u'\u00FF', u' '})},
                    DecTOAscCase{"NulKept", 256, text({u'\0', u' '})},
                    DecTOAscCase{"FourDigitMin", 4096, text({u'\0', u'\x10'})},
                    DecTOAscCase{"LowByteFirst", 0x4142, u"BA"},
                    DecTOAscCase{"FourDigitMax", 65535, text({u'\u00FF', u'\u00FF'})},
                    DecTOAscCase{"WesternUpperHalf", 0x80E9, text({u'\u00E9', u'\u20AC'})},
                    DecTOAscCase{"WesternHole", 0x4181, text({replacement, u'A'})},
                    DecTOAscCase{"FiveDigits", 65536, u""}, DecTOAscCase{"Int32Max", 2147483647, u""},
                    DecTOAscCase{"MinusOne", -1, u""}, DecTOAscCase{"Int32Min", INT32_MIN, u""}),
    test_support::caseName);

TEST(DecTOAscKoreanTest, EveryLoneUpperByteIsReplacedAndAsciiStays) {
    // In code page 949 a byte of 0x80 or more only starts a two-byte character, so alone it has none.
    for (int byte = 0x80; byte <= 0xFF; ++byte) {
        SCOPED_TRACE(byte);
        EXPECT_EQ(korean().ansiChar(static_cast<std::uint8_t>(byte)), replacement);
    }
    EXPECT_EQ(DecTOAsc(0xB0A1, korean()), text({replacement, replacement}));
    EXPECT_EQ(DecTOAsc(0x4142, korean()), u"BA");
    EXPECT_EQ(DecTOAsc(256, korean()), text({u'\0', u' '}));
}

TEST(CodePageTest, UpperHalfOfOtherPagesMatchesTheirCharts) {
    struct Case {
        int number;
        std::uint8_t byte;
        char16_t expected;
    };
    const Case cases[] = {
        {1251, 0xC0, u'\u0410'},  // CYRILLIC CAPITAL LETTER A
        {1253, 0xC1, u'\u0391'},  // GREEK CAPITAL LETTER ALPHA
        {1258, 0xC3, u'\u0102'},  // held back by the converter until flushed
        {932, 0xB1, u'\uFF71'},   // half-width katakana are single bytes
        {932, 0x82, replacement}, // a lead byte
        {936, 0xB0, replacement},  {950, 0xA4, replacement}, {874, 0xA1, u'\u0E01'},
        {1252, 0x8D, replacement}, {-1, 0x41, u'A'}, // a code page glibc does not know still maps ASCII
        {-1, 0xE9, replacement},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.number << " byte " << int{c.byte});
        EXPECT_EQ(CodePage(c.number).ansiChar(c.byte), c.expected);
    }
}

struct Dec2binCase {
    const char* name;
    std::int32_t mynum;
    std::u16string expected;
};

class Dec2binTest : public testing::TestWithParam<Dec2binCase> {};

TEST_P(Dec2binTest, PaddedToSixteenNeverCut) {
    EXPECT_EQ(dec2bin(GetParam().mynum), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Values, Dec2binTest,
                         testing::Values(Dec2binCase{"Zero", 0, u"0000000000000000"},
                                         Dec2binCase{"One", 1, u"0000000000000001"},
                                         Dec2binCase{"Five", 5, u"0000000000000101"},
                                         Dec2binCase{"FF", 255, u"0000000011111111"},
                                         Dec2binCase{"SixteenOnes", 65535, u"1111111111111111"},
                                         Dec2binCase{"SeventeenDigits", 65536, u"10000000000000000"},
                                         Dec2binCase{"ThirtyOneOnes", 2147483647, std::u16string(31, u'1')},
                                         Dec2binCase{"HighBitOnly", 1 << 30, u"1" + std::u16string(30, u'0')},
                                         // Only the lowest bit of a negative value is written.
                                         Dec2binCase{"NegativeOdd", -1, u"0000000000000001"},
                                         Dec2binCase{"NegativeEven", -2, u"0000000000000000"},
                                         Dec2binCase{"Int32Min", INT32_MIN, u"0000000000000000"},
                                         Dec2binCase{"NegativeOddLarge", -65535, u"0000000000000001"}),
                         test_support::caseName);

} // namespace
