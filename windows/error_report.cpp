/*
 * Turns an exception into wide text and a verdict on ending the program, which reportError()
 * returns once the user has dismissed the box.
 */
#include "windows/error_report.h"

#include "main_window/error_description.h"
#include "main_window/layout.h"
#include "windows/wide.h"

#include <string>

namespace win32 {

namespace {

// Passed to main_window::describeError as its decoder; any encoding but Utf8 is read in the ANSI
// code page.
std::u16string decode(const char* text, main_window::TextEncoding encoding) {
    return utf16(wideFrom(text, encoding == main_window::TextEncoding::Utf8 ? CP_UTF8 : CP_ACP));
}

} // namespace

ErrorReport describeError(const std::exception_ptr& error) {
    const main_window::ErrorDescription description = main_window::describeError(error, decode);
    return {wide(description.text), description.endsProgram};
}

bool reportError(HWND window, const std::exception_ptr& error) {
    const ErrorReport report = describeError(error);
    const std::wstring title = wide(main_window::layout::title);
    // Runs its own message loop, so the window's procedure can be entered again before this
    // returns.
    MessageBoxW(window, report.text.c_str(), title.c_str(), MB_OK | MB_ICONERROR);
    return report.endsProgram;
}

} // namespace win32
