// The program's start: the application's set-up before the window is built, the watch over Qt opening its
// display, and the top-level error report.
#pragma once

#include <exception>

class QWidget;

namespace app {

// Watches Qt open its platform, from construction until opened(). Qt aborts with a core dump when it can
// open no display; instead, on that failure the program finds out why the display cannot be reached, says
// so in one line with what to set or install, and ends with status 2. Until then the messages of the thread
// that opens the platform are held, so that the one line stands alone; once Qt has opened a display, or
// when no cause is found, they are passed on unchanged and in their order.
class DisplayWatch {
public:
    // The program's arguments, as QApplication reads -platform and -display from them.
    DisplayWatch(int argc, char* argv[]);
    ~DisplayWatch() { opened(); }
    DisplayWatch(const DisplayWatch&) = delete;
    DisplayWatch& operator=(const DisplayWatch&) = delete;

    // Call it once the application has opened its display: the held messages are passed on, and Qt's
    // messages go their usual way again.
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
