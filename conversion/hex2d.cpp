#include "conversion/conversion.h"

namespace conversion {

namespace {

using Kind = ConversionError::Kind;

// A 16-bit signed counter's step, checked as every integer step is.
std::int16_t stepped(std::int16_t counter, std::int16_t step) {
    std::int16_t next = 0;
    if (__builtin_add_overflow(counter, step, &next))
        throw ConversionError(Kind::Overflow);
    return next;
}

// The length in characters, as a 16-bit signed integer.
std::int16_t lengthOf(const std::u16string& num) {
    if (num.size() > INT16_MAX)
        throw ConversionError(Kind::Overflow);
    return static_cast<std::int16_t>(num.size());
}

// One character's piece read as a decimal number. The hex-letter table first turns "A" to "F", and "a" to
// "f", into the pieces "10" to "15"; every other piece stays as it is, and only the digits "0" to "9" among
// them read as a number.
CurrencyValue pieceValue(char16_t piece) {
    if (piece >= u'0' && piece <= u'9')
        return CurrencyValue{piece - u'0'};
    if (piece >= u'A' && piece <= u'F')
        return CurrencyValue{10 + (piece - u'A')};
    if (piece >= u'a' && piece <= u'f')
        return CurrencyValue{10 + (piece - u'a')};
    throw ConversionError(Kind::TypeMismatch);
}

} // namespace

// Each character a place, from the right: its piece's value times the place is added to the sum, and the
// place grows sixteenfold after every character, the first one included. Every step is checked, so the
// first one out of range, or the first character that is no digit, decides the error.
CurrencyValue Hex2D(const std::u16string& num) {
    const std::int16_t length = lengthOf(num);
    if (num == u"0" || num.empty())
        return CurrencyValue{0};

    // The split into one piece per character counts from 1 to the length and then, as every counter, one
    // step past it: where a text of 32767 characters overflows, before any of its characters is read.
    [[maybe_unused]] const std::int16_t pastTheLastPiece = stepped(length, 1);

    CurrencyValue sum{0};
    CurrencyValue multiplier{1};
    for (std::int16_t i = length; i >= 1; i = stepped(i, -1)) {
        const CurrencyValue product = pieceValue(num[static_cast<std::size_t>(i - 1)]) * multiplier;
        sum = sum + product;
        multiplier = multiplier * std::int16_t{16};
    }
    return CurrencyValue{sum.toInt32()};
}

} // namespace conversion
