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

// Watches the window until its first paint, then goes.
class TitleBarWatch : public QObject {
public:
    explicit TitleBarWatch(QWidget& window) : QObject(&window) { window.installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            auto& window = static_cast<QWidget&>(*watched);
            const QWindow* handle = window.windowHandle();
            if (handle != nullptr && !handle->frameMargins().isNull())
                window.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
            window.removeEventFilter(this);
            deleteLater();
        }
        return false;
    }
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
