#include "conversion.h"

#include <array>

namespace conversion {

namespace {

using Kind = ConversionError::Kind;

// A decimal digit stands for 0 to 9 and a letter A to F, of either case, for 10 to 15; any other character
// is no number at all. The table is indexed by a character's low seven bits: every character that is a
// digit lies below 128.
constexpr std::uint8_t notADigit = 0x80;

constexpr auto digitValues = [] {
    std::array<std::uint8_t, 128> values{};
    values.fill(notADigit);
    for (std::size_t i = 0; i < 10; ++i)
        values['0' + i] = static_cast<std::uint8_t>(i);
    for (std::size_t i = 0; i < 6; ++i) {
        values['A' + i] = static_cast<std::uint8_t>(10 + i);
        values['a' + i] = static_cast<std::uint8_t>(10 + i);
    }
    return values;
}();

// The OR of the characters read and of their table entries: it stays below 128 exactly when every one of
// them is a digit (a character from 128 up sets a high bit itself, a bad one below 128 through its entry).
class BadCharacterMark {
public:
    std::uint8_t digit(char16_t c) noexcept {
        const std::uint8_t value = digitValues[c & 0x7F];
        seen_ |= c | value;
        return value;
    }
    bool anyBad() const noexcept { return seen_ > 0x7F; }

private:
    unsigned seen_ = 0;
};

// The rule walks from the right in CurrencyValue ten-thousandths and checks each step: digit × place, the
// sum, and the place × 16 after every character, the first one included. Within the 12 characters on the
// right none of these can leave the range (the place grows to at most 16^12 × 10^4 < 2^63, the sum stays
// below it), so the only error there is a bad character. At the 13th character from the right the place
// × 16 would be 16^13 × 10^4, out of range: the walk overflows there at the latest, after each of the last
// 13 characters has been checked, and never reaches further left. Hence the same function in two simpler
// forms: up to 12 characters an exact 64-bit value, then the bad-character and 32-bit range decisions;
// from 13 on, a bad character among the last 13 or else the overflow.
constexpr std::size_t longestExactLength = 12;

} // namespace

CurrencyValue Hex2D(const std::u16string& num) {
    const std::size_t length = num.size();
    if (length >= overflowingLength)
        throw ConversionError(Kind::Overflow);

    if (length > longestExactLength) {
        BadCharacterMark mark;
        for (std::size_t i = length - (longestExactLength + 1); i < length; ++i)
            mark.digit(num[i]);
        throw ConversionError(mark.anyBad() ? Kind::TypeMismatch : Kind::Overflow);
    }

    // Exact in 64 bits: at most 48 bits of digits. The empty text and "0", which the defined walk returns
    // at once, give their 0 here too. A bad character's entry may spoil the value, but then it is not used.
    std::uint64_t value = 0;
    BadCharacterMark mark;
    for (const char16_t c : num)
        value = value << 4 | mark.digit(c);
    if (mark.anyBad())
        throw ConversionError(Kind::TypeMismatch);
    // The value is integral, so the narrowing to 32 bits that ends the walk rounds nothing.
    if (value > INT32_MAX)
        throw ConversionError(Kind::Overflow);
    return CurrencyValue::fromTenThousandths(static_cast<std::int64_t>(value) * CurrencyValue::scale);
}

} // namespace conversion
