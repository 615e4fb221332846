#include "windows/program.h"

#include "windows/error_report.h"
#include "windows/frm_main.h"

#include <windows.h>

#include <cstdlib>
#include <exception>

namespace win32 {

namespace {

// Enter and Escape do nothing in the window. The dialog manager would make Enter click a focused button (or
// send IDOK) and Escape send IDCANCEL, so they are taken out before it sees them.
bool isEnterOrEscape(HWND window, const MSG& message) {
    const bool key =
        message.message == WM_KEYDOWN || message.message == WM_KEYUP || message.message == WM_CHAR;
    return key && (message.wParam == VK_RETURN || message.wParam == VK_ESCAPE) &&
           (message.hwnd == window || IsChild(window, message.hwnd));
}

// The dialog manager's keys in an ordinary window: Tab and Shift+Tab move the focus in the children's
// order, Space clicks a focused button.
int runMessageLoop(HWND window) {
    MSG message{};
    BOOL got = FALSE;
    while ((got = GetMessageW(&message, nullptr, 0, 0)) != 0) {
        if (got == -1)
            return EXIT_FAILURE;
        if (isEnterOrEscape(window, message))
            continue;
        if (!IsDialogMessageW(window, &message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    return static_cast<int>(message.wParam);
}

} // namespace

int runProgram(HINSTANCE instance, int showCommand) {
    try {
        frmMain window(instance, showCommand);
        return runMessageLoop(window.handle());
    } catch (...) {
        // The window could not be made, and is gone: no owner for the report.
        reportError(nullptr, std::current_exception());
        return EXIT_FAILURE;
    }
}

} // namespace win32
