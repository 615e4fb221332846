#include "conversion.h"

namespace conversion {

namespace {

__extension__ typedef __int128 Int128;

[[noreturn]] void overflow() { throw ConversionError(ConversionError::Kind::Overflow); }

std::int64_t checkedTenThousandths(Int128 count) {
    if (count < INT64_MIN || count > INT64_MAX)
        overflow();
    return static_cast<std::int64_t>(count);
}

// Integer division that rounds to nearest with halves to even, the rounding of every step here.
Int128 divideRounded(Int128 dividend, Int128 divisor) {
    Int128 quotient = dividend / divisor;
    Int128 twiceRemainder = 2 * (dividend % divisor);
    if (twiceRemainder < 0)
        twiceRemainder = -twiceRemainder;
    const bool negative = (dividend < 0) != (divisor < 0);
    if (twiceRemainder > divisor || (twiceRemainder == divisor && quotient % 2 != 0))
        quotient += negative ? -1 : 1;
    return quotient;
}

} // namespace

const char* ConversionError::what() const noexcept {
    return kind_ == Kind::Overflow ? "오버플로" : "형식이 일치하지 않습니다.";
}

int ConversionError::number() const noexcept { return kind_ == Kind::Overflow ? 6 : 13; }

CurrencyValue CurrencyValue::operator+(const CurrencyValue& other) const {
    std::int64_t sum = 0;
    if (__builtin_add_overflow(tenThousandths_, other.tenThousandths_, &sum))
        overflow();
    return fromTenThousandths(sum);
}

CurrencyValue CurrencyValue::operator*(const CurrencyValue& other) const {
    const Int128 product = Int128{tenThousandths_} * other.tenThousandths_;
    return fromTenThousandths(checkedTenThousandths(divideRounded(product, scale)));
}

CurrencyValue CurrencyValue::operator*(std::int16_t factor) const {
    std::int64_t product = 0;
    if (__builtin_mul_overflow(tenThousandths_, std::int64_t{factor}, &product))
        overflow();
    return fromTenThousandths(product);
}

std::int32_t CurrencyValue::toInt32() const {
    const Int128 rounded = divideRounded(tenThousandths_, scale);
    if (rounded < INT32_MIN || rounded > INT32_MAX)
        overflow();
    return static_cast<std::int32_t>(rounded);
}

} // namespace conversion
