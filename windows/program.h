// Program start on Windows: the window, then the message loop on the program's one thread until the window
// is closed; a window that cannot be made is reported, with no owner.
#pragma once

#include <windows.h>

namespace win32 {

// The program's exit status: 0 once the window is closed, non-zero after an error that ended it.
int runProgram(HINSTANCE instance, int showCommand);

} // namespace win32
