/*
 * Subclasses an edit control so that WM_PASTE is answered here and not by the control itself. The
 * clipboard's text is copied out, cut by firstLine and put in place of the selection. Other
 * messages go on to the control.
 */
#include "windows/input_box.h"

#include "main_window/text.h"
#include "windows/wide.h"

#include <commctrl.h>

#include <optional>
#include <string>

namespace win32 {

namespace {

std::optional<std::wstring> clipboardText(HWND owner) {
    if (!IsClipboardFormatAvailable(CF_UNICODETEXT) || !OpenClipboard(owner))
        return std::nullopt;
    // From here the clipboard is open and must be closed on the way out, or other programs could
    // not open it.
    std::optional<std::wstring> text;
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT))
        if (const auto* units = static_cast<const wchar_t*>(GlobalLock(data))) {
            // Copies up to the terminating null while the memory is still locked.
            text = units;
            GlobalUnlock(data);
        }
    CloseClipboard();
    return text;
}

// EM_REPLACESEL, unlike WM_SETTEXT, keeps to the box's limit and can be undone as one step.
void pasteFirstLine(HWND edit) {
    if (const std::optional<std::wstring> pasted = clipboardText(edit))
        SendMessageW(edit, EM_REPLACESEL, TRUE,
                     reinterpret_cast<LPARAM>(wide(main_window::firstLine(utf16(*pasted))).c_str()));
}

// The box's one subclass of this procedure.
constexpr UINT_PTR subclassId = 0;

LRESULT CALLBACK inputBoxProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR /*id*/,
                              DWORD_PTR /*data*/) {
    switch (message) {
    case WM_PASTE:
        pasteFirstLine(edit);
        return 0;
    case WM_NCDESTROY:
        // The subclass must come off before the window is gone; the message still goes on below.
        RemoveWindowSubclass(edit, inputBoxProc, subclassId);
        break;
    default:
        break;
    }
    return DefSubclassProc(edit, message, wParam, lParam);
}

} // namespace

void pasteFirstLineOnly(HWND edit) {
    SetWindowSubclass(edit, inputBoxProc, subclassId, 0);
}

} // namespace win32
