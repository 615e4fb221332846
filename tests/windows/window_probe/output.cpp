/*
 * Turns the probe's wide strings into UTF-8 bytes on standard output, and ends the process when
 * something sought is absent, so callers need no error path.
 */
#include "tests/windows/window_probe/output.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>

namespace probe {

void print(const std::wstring& line) {
    const std::wstring text = line + L"\n";
    // This first call only measures; given an explicit length, it counts no terminating null, so
    // none is written.
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0,
                                          nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(bytes), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), utf8.data(), bytes, nullptr,
                        nullptr);
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), utf8.data(), static_cast<DWORD>(utf8.size()), &written,
              nullptr);
}

void missing(const wchar_t* what) {
    std::fwprintf(stderr, L"window_probe: no %ls\n", what);
    std::exit(1);
}

std::wstring number(long long value) {
    return std::to_wstring(value);
}

} // namespace probe
