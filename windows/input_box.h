// The input boxes' paste: whatever way it comes (Ctrl+V, Shift+Insert, the context menu), it inserts only
// the first line of the clipboard's text, as far as the box's limit lets it.
#pragma once

#include <windows.h>

namespace win32 {

void pasteFirstLineOnly(HWND edit);

} // namespace win32
