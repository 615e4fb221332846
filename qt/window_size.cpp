#include "qt/window_size.h"

#include <QGuiApplication>
#include <QWidget>

namespace qt {

namespace {

// "wayland", or a variant such as "wayland-egl".
bool onWayland() {
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

} // namespace

void sizeWindow(QWidget& window, QSize size) {
    if (onWayland()) {
        window.setMinimumSize(size);
        window.resize(size);
    } else {
        window.setFixedSize(size);
    }
}

} // namespace qt
