// The watch over Qt opening its display, from before the application is made until it has opened one.
#pragma once

namespace qt {

// Watches Qt open its platform, from construction until opened(). Qt aborts with a core dump and several
// lines when it can open no display, or when the platform it loaded cannot start (eglfs or linuxfb without
// their device); instead the program says in one line, from what Qt said of each platform it tried, which
// display, plugin or platform it could not open and what to set or install, and ends with status 2. Until
// then the standard error is held, so that the one line stands alone; once Qt has opened a display, what
// was held is written out in its order.
// It is made first, with main()'s arguments, before Qt takes its own options out of them: it also puts
// /dev/null on any standard descriptor that is closed, which a file opened later would otherwise take.
class DisplayWatch {
public:
    DisplayWatch(int argc, char* argv[]);
    ~DisplayWatch() { opened(); }
    DisplayWatch(const DisplayWatch&) = delete;
    DisplayWatch& operator=(const DisplayWatch&) = delete;

    // Call it once the application has been made: a platform without a screen ends the program as above;
    // otherwise what was held is written out, and Qt's messages go their usual way again.
    void opened();
};

} // namespace qt
