// The code page's characters as Windows itself converts them, and the system's code page as its ANSI one.
#include "conversion/conversion.h"

#include <windows.h>

namespace conversion {

namespace {

constexpr char16_t replacementCharacter = u'\uFFFD';

// A number Windows takes for a code page of its own; 0 to 3 stand for the current process's pages.
bool isCodePage(int number) {
    return number > CP_THREAD_ACP && IsValidCodePage(static_cast<UINT>(number));
}

} // namespace

CodePage::CodePage(int number) {
    const bool known = isCodePage(number);
    // Exactly one UTF-16 unit, or the replacement character: without MB_ERR_INVALID_CHARS Windows turns a
    // byte it cannot map (a lone lead byte) into its default character "?", which would hide it.
    const auto convertByte = [codePage = static_cast<UINT>(number)](std::uint8_t code) {
        const char in = static_cast<char>(code);
        wchar_t out[2] = {};
        if (MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, &in, 1, out, 2) != 1)
            return replacementCharacter;
        return static_cast<char16_t>(out[0]);
    };
    for (std::size_t i = 0; i < 128; ++i) {
        const auto code = static_cast<std::uint8_t>(0x80 + i);
        upperHalf_[i] = known ? convertByte(code) : replacementCharacter;
    }
}

int CodePage::systemNumber() {
    return static_cast<int>(GetACP());
}

} // namespace conversion
