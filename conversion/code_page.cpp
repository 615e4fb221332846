/*
 * Reads bytes below 0x80 as ASCII and the rest through a prebuilt table; system() shares one page.
 */
#include "conversion/conversion.h"

namespace conversion {

const CodePage& CodePage::system() {
    static const CodePage page(systemNumber());
    return page;
}

char16_t CodePage::ansiChar(std::uint8_t code) const noexcept {
    return code < 0x80 ? static_cast<char16_t>(code) : upperHalf_[code - 0x80];
}

} // namespace conversion
