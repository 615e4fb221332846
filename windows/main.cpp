// Program start on Windows: the window, then the message loop on the program's one thread until the window
// is closed.
#include "windows/error_report.h"
#include "windows/frm_main.h"

#include <windows.h>

#include <cstdlib>
#include <exception>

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

// Its parameters are named as Windows declares them.
int WINAPI wWinMain(HINSTANCE hInstance, HINSTANCE /*hPrevInstance*/, PWSTR /*lpCmdLine*/, int nShowCmd) {
    try {
        win32::frmMain window(hInstance, nShowCmd);
        return runMessageLoop(window.handle());
    } catch (...) {
        // The window could not be made: no owner for the report.
        win32::reportError(nullptr, std::current_exception());
        return EXIT_FAILURE;
    }
}
