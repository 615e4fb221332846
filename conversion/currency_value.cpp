#include "conversion.h"

namespace conversion {

namespace {

__extension__ typedef __int128 Int128;

[[noreturn]] void overflow() {
    throw ConversionError(ConversionError::Kind::Overflow);
}

std::int64_t checkedTenThousandths(Int128 count) {
    if (count < INT64_MIN || count > INT64_MAX)
        overflow();
    return static_cast<std::int64_t>(count);
}

// Division by the positive scale, rounding to nearest with halves to even, the rounding of every step here.
// A template so that toInt32 divides in 64 bits, which is much cheaper than in 128.
template <typename Integer> Integer divideRounded(Integer dividend, Integer divisor) {
    Integer quotient = dividend / divisor;
    Integer twiceRemainder = 2 * (dividend % divisor);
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

void CurrencyValue::throwOverflow() {
    overflow();
}

CurrencyValue CurrencyValue::operator*(const CurrencyValue& other) const {
    const Int128 product = Int128{tenThousandths_} * other.tenThousandths_;
    return fromTenThousandths(checkedTenThousandths(divideRounded(product, Int128{scale})));
}

std::int32_t CurrencyValue::toInt32() const {
    const std::int64_t rounded = divideRounded(tenThousandths_, scale);
    if (rounded < INT32_MIN || rounded > INT32_MAX)
        overflow();
    return static_cast<std::int32_t>(rounded);
}

} // namespace conversion
