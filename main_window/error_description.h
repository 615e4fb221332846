// What the top-level report of an error says, the same on every front end, and whether the program must end
// after it: a conversion error is the user's typo and the program goes on; anything else is a fault in the
// program.
#pragma once

#include <exception>
#include <string>

namespace main_window {

struct ErrorDescription {
    std::u16string text;
    bool endsProgram;
};

// The encodings of an error's own text, which each front end decodes as its system does: a conversion
// error's description is UTF-8, what another exception says is in the system's narrow encoding.
enum class TextEncoding { Utf8, System };
using Decoder = std::u16string (*)(const char* text, TextEncoding encoding);

ErrorDescription describeError(const std::exception_ptr& error, Decoder decode);

} // namespace main_window
