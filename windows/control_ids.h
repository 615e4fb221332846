// The ids of the window's controls: the window tells its buttons' clicks apart by them, and the tests'
// probe finds the controls by them. None is IDOK (1) or IDCANCEL (2), which Enter and Escape send to the
// window as if they were buttons.
#pragma once

namespace win32::control_id {

constexpr int button(int index) { // cmd(index)
    return 100 + index;
}
constexpr int text(int index) { // Text1(index)
    return 200 + index;
}
constexpr int label(int index) { // Label1(index)
    return 300 + index;
}
constexpr int frame(int panel) { // panel 0 is Frame1, 1 is Frame2
    return 401 + panel;
}

} // namespace win32::control_id
