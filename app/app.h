// Program start and the top-level error report.
#pragma once

#include <exception>

class QFont;
class QWidget;

namespace app {

// Shows the report as a modal message box over the window. A conversion error is the user's typo: the
// program goes on. Anything else is a fault in the program, which then ends with a non-zero status.
void reportError(QWidget& window, std::exception_ptr error);

// Name, version and desktop id of the running application.
void describeApplication();

// Makes the window's font the application's before the window is built, so that no control lays out
// text in another font first; the tooltips and the error report keep the desktop's font.
void useProgramFont(const QFont& font);

// Qt's own texts (the report's button, the text boxes' context menu) in Korean, as is the whole window,
// whatever the locale.
void translateToolkitToKorean();

// False when no window system can be reached (no X or Wayland display, and no platform chosen).
bool displayAvailable();

} // namespace app
