/*
 * Sums and products are formed in 128 bits, where 64-bit operands cannot overflow, and are
 * range-checked before narrowing.
 */
#include "conversion/conversion.h"

namespace conversion {

namespace {

__extension__ using Int128 = __int128;

// Division by a positive divisor, rounding to the nearest integer with halves to even.
template <typename Integer> Integer divideRounded(Integer dividend, Integer divisor) {
    Integer quotient = dividend / divisor;
    Integer twiceRemainder = 2 * (dividend - quotient * divisor);
    if (twiceRemainder < 0)
        twiceRemainder = -twiceRemainder;
    // With divisor 10000, 25000 ties at 2 and stays, 35000 ties at 3 and becomes 4; the dividend
    // gives the sign because -6000 has quotient 0.
    if (twiceRemainder > divisor || (twiceRemainder == divisor && quotient % 2 != 0))
        quotient += dividend < 0 ? -1 : 1;
    return quotient;
}

CurrencyValue fromExact(Int128 tenThousandths) {
    if (tenThousandths < INT64_MIN || tenThousandths > INT64_MAX)
        throw ConversionError(ConversionError::Kind::Overflow);
    return CurrencyValue::fromTenThousandths(static_cast<std::int64_t>(tenThousandths));
}

} // namespace

CurrencyValue CurrencyValue::operator+(const CurrencyValue& other) const {
    return fromExact(Int128{tenThousandths_} + other.tenThousandths_);
}

CurrencyValue CurrencyValue::operator*(std::int16_t factor) const {
    return fromExact(Int128{tenThousandths_} * factor);
}

CurrencyValue CurrencyValue::operator*(const CurrencyValue& other) const {
    // Both counts carry the scale, so one factor is divided out: 1.5 times 2 is 15000 * 20000 /
    // 10000 = 30000.
    return fromExact(divideRounded(Int128{tenThousandths_} * other.tenThousandths_, Int128{scale}));
}

std::int32_t CurrencyValue::toInt32() const {
    const std::int64_t rounded = divideRounded(tenThousandths_, scale);
    // Checked after rounding: 2147483647.4 still fits, while 2147483647.5 ties at an odd quotient,
    // rounds up and overflows.
    if (rounded < INT32_MIN || rounded > INT32_MAX)
        throw ConversionError(ConversionError::Kind::Overflow);
    return static_cast<std::int32_t>(rounded);
}

} // namespace conversion
