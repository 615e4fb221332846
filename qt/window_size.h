// The window's size: the layout's, and on Wayland whatever larger size the compositor gives it.
#pragma once

#include <QSize>

class QWidget;

namespace qt {

// Gives the window the size and keeps it there where the platform lets a window refuse to grow (X11: the
// window manager then offers neither a maximise box nor resizing). On Wayland the size is only the least:
// Qt's own title bar has a maximise box whatever the window asks, and xdg-shell requires a maximised or
// full-screen window to take exactly the size the compositor configures; one that stays smaller is
// disconnected. The controls keep their places at the top left either way.
void sizeWindow(QWidget& window, QSize size);

} // namespace qt
