// Small rules on the shared code's UTF-16 texts that every front end needs alike.
#pragma once

#include <string>
#include <string_view>

namespace main_window {

// An ASCII text, such as a number std::to_string wrote, in UTF-16.
std::u16string ascii(std::string_view text);

// What a single-line box keeps of a pasted text: everything before its first line break, as a native
// single-line box does. Spaces, tabs and every other character stay, since the conversion trims nothing.
std::u16string_view firstLine(std::u16string_view pasted);

} // namespace main_window
