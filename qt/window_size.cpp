#include "qt/window_size.h"

#include <QEvent>
#include <QGuiApplication>
#include <QObject>
#include <QWidget>
#include <QWindow>

namespace qt {

namespace {

// "wayland", or a variant such as "wayland-egl".
bool onWayland() {
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

bool qtDrawsTheTitleBar(const QWidget& window) {
    const QWindow* handle = window.windowHandle();
    return handle != nullptr && !handle->frameMargins().isNull();
}

void letGrow(QWidget& window) {
    window.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

// Decides at the window's first paint; where the window keeps its fixed size it then goes.
class TitleBarWatch : public QObject {
public:
    explicit TitleBarWatch(QWidget& window) : QObject(&window) { window.installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto& window = static_cast<QWidget&>(*watched);
        if (event->type() == QEvent::Paint && !decided_) {
            decided_ = true;
            if (qtDrawsTheTitleBar(window)) {
                letGrow(window);
            } else {
                window.removeEventFilter(this);
                deleteLater();
            }
        } else if (event->type() == QEvent::LayoutRequest && decided_) {
            // A message box fixes its size again at each layout request: the request is handled here
            // first, and the window may grow again before the compositor can configure it.
            watched->event(event);
            letGrow(window);
            return true;
        }
        return false;
    }

private:
    bool decided_ = false;
};

} // namespace

void sizeWindow(QWidget& window, QSize size) {
    window.setFixedSize(size);
    growWhereQtDrawsTheTitleBar(window);
}

void growWhereQtDrawsTheTitleBar(QWidget& window) {
    if (onWayland())
        new TitleBarWatch(window);
}

} // namespace qt
