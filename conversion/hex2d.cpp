#include "conversion.h"

#include <array>

namespace conversion {

namespace {

constexpr std::int8_t notADigit = -1;

// A hex letter of either case stands for its two-digit decimal piece "10" to "15"; a decimal digit for
// itself; anything else is no number at all.
constexpr auto asciiDigitValues = [] {
    std::array<std::int8_t, 128> values{};
    values.fill(notADigit);
    for (int i = 0; i < 10; ++i)
        values[static_cast<std::size_t>('0' + i)] = static_cast<std::int8_t>(i);
    for (int i = 0; i < 6; ++i) {
        values[static_cast<std::size_t>('A' + i)] = static_cast<std::int8_t>(10 + i);
        values[static_cast<std::size_t>('a' + i)] = static_cast<std::int8_t>(10 + i);
    }
    return values;
}();

constexpr std::int8_t digitValue(char16_t c) noexcept {
    return c < 128 ? asciiDigitValues[c] : notADigit;
}

// The length is held in a 16-bit counter, and the split into one piece per character steps that counter
// one past the last index, so a text of 32767 characters overflows as surely as a longer one.
constexpr std::size_t firstOverflowingLength = 32767;

} // namespace

CurrencyValue Hex2D(const std::u16string& num) {
    if (num.size() >= firstOverflowingLength)
        throw ConversionError(ConversionError::Kind::Overflow);
    if (num.empty() || (num.size() == 1 && num[0] == u'0'))
        return CurrencyValue{};

    // Walking from the right with a place multiplier that grows after every character, the first one
    // included: after the 13th character it would reach 16^13, beyond the range, so 13 or more characters
    // always overflow unless a bad character comes first.
    CurrencyValue sum;
    CurrencyValue multiplier{1};
    for (auto it = num.rbegin(); it != num.rend(); ++it) {
        const std::int8_t digit = digitValue(*it);
        if (digit == notADigit)
            throw ConversionError(ConversionError::Kind::TypeMismatch);
        sum = sum + multiplier * std::int16_t{digit};
        multiplier = multiplier * std::int16_t{16};
    }
    return CurrencyValue{sum.toInt32()};
}

} // namespace conversion
