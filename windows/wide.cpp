/*
 * Converts a narrow text with two calls of MultiByteToWideChar, one for the size and one for the
 * units.
 */
#include "windows/wide.h"

#include <windows.h>

#include <cstring>

namespace win32 {

std::wstring wideFrom(const char* text, unsigned codePage) {
    const auto length = static_cast<int>(std::strlen(text));
    // MultiByteToWideChar takes a length of 0 as an error.
    if (length == 0)
        return {};
    const int units = MultiByteToWideChar(codePage, 0, text, length, nullptr, 0);
    std::wstring result(static_cast<std::size_t>(units), L'\0');
    MultiByteToWideChar(codePage, 0, text, length, result.data(), units);
    return result;
}

} // namespace win32
