// The program's start: the application's set-up before the window is built, the watch over Qt opening its
// display, and the top-level error report.
#pragma once

#include <exception>

class QWidget;

namespace app {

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

// Name, version and desktop id of the running application.
void describeApplication();

// Qt's own texts (the report's button, the text boxes' context menu) in Korean, as is the whole window,
// whatever the locale.
void translateToolkitToKorean();

// Makes the window's font the application's before the window is built, so that no control lays out text
// in another font first. The tooltips and the error report keep the desktop's font, with the built-in one
// behind it for their Hangul.
void useProgramFont();

// Shows the report as a modal message box over the window. A conversion error is the user's typo: the
// program goes on. Anything else is a fault in the program, which then ends with a non-zero status.
void reportError(QWidget& window, const std::exception_ptr& error);

} // namespace app
