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

// Whether the window system named by the environment can be reached, checked before the application
// exists: the toolkit itself aborts with a core dump when it cannot open its platform.
class DisplayCheck {
public:
    DisplayCheck();

    // What is wrong, then what to install or set, as one line for the user; nothing when the display can
    // be reached, or when QT_QPA_PLATFORM names a platform this check does not know.
    const std::optional<std::string>& problem() const { return problem_; }

    // Closes the check's own X connection; call it once the application has opened its own. A fresh X
    // server resets when its last client leaves and drops a connection that arrives meanwhile.
    void release() { x11Connection_.reset(); }

private:
    X11Connection x11Connection_;
    std::optional<std::string> problem_;
};

} // namespace app
