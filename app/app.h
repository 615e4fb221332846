// Program start and the top-level error report.
#pragma once

#include <exception>
#include <memory>
#include <optional>
#include <string>

class QFont;
class QWidget;
struct xcb_connection_t;

namespace app {

// Shows the report as a modal message box over the window. A conversion error is the user's typo: the
// program goes on. Anything else is a fault in the program, which then ends with a non-zero status.
void reportError(QWidget& window, const std::exception_ptr& error);

// Name, version and desktop id of the running application.
void describeApplication();

// Makes the window's font the application's before the window is built, so that no control lays out
// text in another font first; the tooltips and the error report keep the desktop's font.
void useProgramFont(const QFont& font);

// Qt's own texts (the report's button, the text boxes' context menu) in Korean, as is the whole window,
// whatever the locale.
void translateToolkitToKorean();

struct X11Disconnect {
    void operator()(xcb_connection_t* connection) const;
};
using X11Connection = std::unique_ptr<xcb_connection_t, X11Disconnect>;

// Whether the window system that the environment names can be reached: the toolkit itself aborts with a
// core dump when it cannot open its platform. What can be told without a connection to the X server is
// checked at once. X11 as Qt's first choice is left to Qt, since a connection of the check's own would
// cost every start a round trip with the server: should Qt fail, the display is examined then, and the
// program says what is wrong in one line and ends with status 2. Until opened(), Qt's messages are held
// back; they are passed on unchanged once it has opened the display, or after a failure with no cause found.
class DisplayCheck {
public:
    DisplayCheck();
    ~DisplayCheck() { opened(); }
    DisplayCheck(const DisplayCheck&) = delete;
    DisplayCheck& operator=(const DisplayCheck&) = delete;

    // What is wrong, then what to install or set, as one line for the user; nothing when the display can
    // be reached or is left to Qt, or when QT_QPA_PLATFORM names a platform this check does not know.
    const std::optional<std::string>& problem() const { return problem_; }

    // Call it once the application has opened its display. It closes the check's own X connection, kept
    // open when X11 was examined after another platform failed: a fresh X server resets when its last
    // client leaves and drops a connection that arrives meanwhile.
    void opened();

private:
    X11Connection x11Connection_;
    std::optional<std::string> problem_;
};

} // namespace app
