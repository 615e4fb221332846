/*
 * Widens chars one by one; a paste without a line break stays whole.
 */
#include "main_window/text.h"

namespace main_window {

std::u16string ascii(std::string_view text) {
    return {text.begin(), text.end()};
}

std::u16string_view firstLine(std::u16string_view pasted) {
    return pasted.substr(0, pasted.find_first_of(u"\r\n"));
}

} // namespace main_window
