#pragma once

// How the probe answers: UTF-8 on standard output, one fact a line, and exit status 1 when what it looks for
// is not there.

#include <string>

namespace probe {

void print(const std::wstring& line);
[[noreturn]] void missing(const wchar_t* what);
std::wstring number(long long value);

} // namespace probe
