/*
 * Maps an error's kind to its number and a literal text that outlives it.
 */
#include "conversion/conversion.h"

namespace conversion {

const char* ConversionError::what() const noexcept {
    return kind_ == Kind::Overflow ? "오버플로" : "형식이 일치하지 않습니다.";
}

int ConversionError::number() const noexcept {
    return kind_ == Kind::Overflow ? 6 : 13;
}

} // namespace conversion
