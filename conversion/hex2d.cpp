#include "conversion.h"

#include <array>

namespace conversion {

namespace {

using Kind = ConversionError::Kind;

// A decimal digit stands for 0 to 9 and a letter A to F, of either case, for 10 to 15; any other character
// is no number at all. notADigit is a bit of its own, so that OR-ing the entries of a whole text tells
// whether any of its characters was bad.
constexpr std::uint8_t notADigit = 0x10;

constexpr auto digitValues = [] {
    std::array<std::uint8_t, 128> values{};
    values.fill(notADigit);
    for (int i = 0; i < 10; ++i)
        values[static_cast<std::size_t>('0' + i)] = static_cast<std::uint8_t>(i);
    for (int i = 0; i < 6; ++i) {
        values[static_cast<std::size_t>('A' + i)] = static_cast<std::uint8_t>(10 + i);
        values[static_cast<std::size_t>('a' + i)] = static_cast<std::uint8_t>(10 + i);
    }
    return values;
}();

// One look-up per character: DEL (127) and everything above it share the last entry, which is no digit.
constexpr std::uint8_t digitValue(char16_t c) noexcept {
    return digitValues[c < 127 ? c : 127];
}

// The conversion is defined with its length and loop counters in 16-bit signed integers whose every step
// is checked, the step one past the last index included. A text of 32767 or more characters therefore
// overflows on its length alone, before any of its characters is read; here only the length is compared.
constexpr std::size_t firstOverflowingLength = 32767;

// The defined walk goes from the right in CurrencyValue ten-thousandths, checking each step: digit ×
// place, the sum, and the place × 16 after every character, the first one included. Within the 12
// characters on the right none of these can leave the range (the place reaches at most
// 16^12 × 10^4 < 2^63, the sum stays below it), so the only error there is a bad character. At the 13th
// character the place × 16 would be 16^13 × 10^4, out of range: the walk overflows there at the latest,
// after every bad character among the last 13 has had its turn, and never reaches further left. Hence the
// same function, in two simpler forms by length.
constexpr std::size_t longestExactLength = 12;

} // namespace

CurrencyValue Hex2D(const std::u16string& num) {
    const std::size_t length = num.size();
    if (length >= firstOverflowingLength)
        throw ConversionError(Kind::Overflow);

    if (length > longestExactLength) {
        std::uint8_t seen = 0;
        for (std::size_t i = length - (longestExactLength + 1); i < length; ++i)
            seen |= digitValue(num[i]);
        throw ConversionError(seen & notADigit ? Kind::TypeMismatch : Kind::Overflow);
    }

    // Exact in 64 bits: at most 48 bits of digits. The empty text and "0", which the defined walk returns
    // at once, give their 0 here too.
    std::uint64_t value = 0;
    std::uint8_t seen = 0;
    for (const char16_t c : num) {
        const std::uint8_t digit = digitValue(c);
        seen |= digit;
        value = value << 4 | digit;
    }
    if (seen & notADigit)
        throw ConversionError(Kind::TypeMismatch);
    // The value is integral, so the narrowing to 32 bits that ends the walk rounds nothing.
    if (value > INT32_MAX)
        throw ConversionError(Kind::Overflow);
    return CurrencyValue::fromTenThousandths(static_cast<std::int64_t>(value) * CurrencyValue::scale);
}

} // namespace conversion
