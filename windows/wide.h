// Text between the shared code's UTF-16 strings and Win32's wide strings, which on Windows are UTF-16 too,
// and from narrow texts in a given code page.
#pragma once

#include <string>
#include <string_view>

namespace win32 {

static_assert(sizeof(wchar_t) == sizeof(char16_t), "Windows' wide characters are UTF-16 code units");

inline std::wstring wide(std::u16string_view text) {
    return {text.begin(), text.end()};
}

inline std::u16string utf16(std::wstring_view text) {
    return {text.begin(), text.end()};
}

// codePage is CP_UTF8 for the conversion errors' texts, CP_ACP for what the C++ library says.
std::wstring wideFrom(const char* text, unsigned codePage);

} // namespace win32
