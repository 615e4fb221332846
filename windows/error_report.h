// The top-level report of an error that a click raised: a modal message box over the window. A conversion
// error is the user's typo and the program goes on; anything else is a fault in the program, which then
// ends with a non-zero status. The texts are every front end's (main_window/error_description.h).
#pragma once

#include <windows.h>

#include <exception>
#include <string>

namespace win32 {

struct ErrorReport {
    std::wstring text;
    bool endsProgram;
};

ErrorReport describeError(const std::exception_ptr& error);

// Shows the report, owned by window (none before the window exists); returns whether the program must end.
bool reportError(HWND window, const std::exception_ptr& error);

} // namespace win32
