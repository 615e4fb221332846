// The top-level error report of the window's button handler.
#pragma once

#include <exception>

class QWidget;

namespace qt {

// Shows the report as a modal message box over the window. A conversion error is the user's typo: the
// program goes on. Anything else is a fault in the program, which then ends with a non-zero status.
void reportError(QWidget& window, const std::exception_ptr& error);

} // namespace qt
