// The watch over Qt opening its display, from before the application is made until its window is shown.
#pragma once

namespace qt {

// Watches Qt open its platform and show the window, from construction until shown(). Qt aborts with a core
// dump and several lines, or runs without a window, when it can open no display, when the platform it
// loaded cannot start (eglfs or linuxfb without their device) or can show no window of widgets
// (vkkhrdisplay); instead the program says in one line, from what Qt and libxcb said of each platform
// tried, which display, plugin or platform it could not open and what to set or install, and ends with
// status 2. Until then the standard error is held (held_standard_error.h), so that the one line stands
// alone; otherwise what was held is written out in its order, however the process ends.
// It is made first, with main()'s arguments, before Qt takes its own options out of them.
class DisplayWatch {
public:
    DisplayWatch(int argc, char* argv[]);
    ~DisplayWatch() { shown(); }
    DisplayWatch(const DisplayWatch&) = delete;
    DisplayWatch& operator=(const DisplayWatch&) = delete;

    // Call it once the application has been made: a platform without a screen ends the program as above.
    void opened();
    // Call it once the window is shown: what was held is written out, and Qt's messages go their usual way
    // again.
    void shown();
};

} // namespace qt
