// The size of every window the program opens: its own where the window system lets it keep one, and
// whatever larger size the compositor gives it where Qt draws the title bar itself.
#pragma once

#include <QSize>

class QWidget;

namespace qt {

// Gives the window the size and keeps it there (least = largest): the window manager of X11, or a Wayland
// compositor that draws the title bar (sway, KWin, through xdg-decoration), then offers no maximise box and
// no resizing, and sway floats the window at that size instead of cutting it to a tile. See
// growWhereQtDrawsTheTitleBar() for the Wayland compositors that leave the title bar to the program.
void sizeWindow(QWidget& window, QSize size);

// For a window that sets its own fixed size (a message box): where Qt draws the title bar on Wayland (weston,
// GNOME), that title bar has a maximise box whatever the window asks, and xdg-shell disconnects a client
// whose maximised or full-screen window does not take exactly the size the compositor configures; there the
// window keeps its size as the least only and may grow. Which one it is, Qt knows only once the window is
// exposed: at its first paint its frame margins are those of Qt's own title bar, or none where the compositor
// draws it. The least and largest sizes set then still reach the compositor before the window is mapped.
void growWhereQtDrawsTheTitleBar(QWidget& window);

} // namespace qt
