#include "conversion.h"

namespace conversion {

namespace {

__extension__ using Int128 = __int128;

// Division by the positive scale, rounding to nearest with halves to even, as toInt32 rounds.
Int128 divideRounded(Int128 dividend, Int128 divisor) {
    Int128 quotient = dividend / divisor;
    Int128 twiceRemainder = 2 * (dividend % divisor);
    if (twiceRemainder < 0)
        twiceRemainder = -twiceRemainder;
    if (twiceRemainder > divisor || (twiceRemainder == divisor && quotient % 2 != 0))
        quotient += dividend < 0 ? -1 : 1;
    return quotient;
}

} // namespace

const char* ConversionError::what() const noexcept {
    return kind_ == Kind::Overflow ? "오버플로" : "형식이 일치하지 않습니다.";
}

int ConversionError::number() const noexcept {
    return kind_ == Kind::Overflow ? 6 : 13;
}

CurrencyValue CurrencyValue::operator*(const CurrencyValue& other) const {
    const Int128 product = Int128{tenThousandths_} * other.tenThousandths_;
    const Int128 rounded = divideRounded(product, Int128{scale});
    if (rounded < INT64_MIN || rounded > INT64_MAX)
        throw ConversionError(ConversionError::Kind::Overflow);
    return fromTenThousandths(static_cast<std::int64_t>(rounded));
}

} // namespace conversion
