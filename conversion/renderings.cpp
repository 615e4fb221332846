#include "conversion/conversion.h"

#include <algorithm>
#include <bit>

namespace conversion {

std::u16string DecTOAsc(const std::int32_t& Decvalue) {
    return DecTOAsc(Decvalue, CodePage::system());
}

// The length of the value's upper-case hexadecimal text decides: one digit gives two spaces, two or three
// digits the low byte and a space, four digits the low byte then the high byte, and anything longer
// (negative values are eight digits of two's complement) nothing at all.
std::u16string DecTOAsc(const std::int32_t& Decvalue, const CodePage& codePage) {
    if (Decvalue < 0 || Decvalue > 0xFFFF)
        return {};
    if (Decvalue <= 0xF)
        return u"  ";
    const char16_t low = codePage.ansiChar(static_cast<std::uint8_t>(Decvalue & 0xFF));
    if (Decvalue <= 0xFFF)
        return {low, u' '};
    return {low, codePage.ansiChar(static_cast<std::uint8_t>(Decvalue >> 8))};
}

// Bits are taken from 2^0 upwards until the next power of two exceeds the value. That test is already
// true after the first bit for a negative value, so a negative value yields only its lowest bit.
std::u16string dec2bin(const std::int32_t& mynum) {
    constexpr std::size_t padWidth = 16;
    const auto bits = static_cast<std::uint32_t>(mynum);
    const int bitCount = mynum <= 0 ? 1 : static_cast<int>(std::bit_width(bits));
    const std::size_t width = std::max(padWidth, static_cast<std::size_t>(bitCount));

    std::u16string digits(width, u'0');
    for (int bit = 0; bit < bitCount; ++bit) {
        if ((bits >> bit) & 1U)
            digits[width - 1 - static_cast<std::size_t>(bit)] = u'1';
    }
    return digits;
}

} // namespace conversion
