#include "qt/app.h"

#include <QFile>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <utility>

namespace app {

namespace {

struct Problem {
    QString what;
    QString remedy;
};

// What is wrong and what to do, when Qt's message says of a platform that it could not be opened; `plugins`
// lists those Qt has, as its fatal message names them.
std::optional<Problem> problemIn(const QString& message, const QStringList& plugins) {
    if (message.startsWith(u"could not connect to display")) {
        const QString display = message.section(u' ', 5);
        if (display.isEmpty())
            return Problem{"no X display is named (DISPLAY is unset)",
                           "start hexconv on a desktop or set DISPLAY"};
        return Problem{"cannot open the X display \"" + display + '"',
                       "correct DISPLAY or -display, or start its X server"};
    }
    if (message.startsWith(u"Failed to create wl_display (")) {
        const QString display = qEnvironmentVariable("WAYLAND_DISPLAY", QStringLiteral("wayland-0"));
        return Problem{"cannot connect to the Wayland display \"" + display + "\" " +
                           message.section(u' ', 4),
                       "start the compositor, or correct WAYLAND_DISPLAY or XDG_RUNTIME_DIR"};
    }
    if (message.startsWith(u"Could not find the Qt platform plugin \"")) {
        const QString plugin = message.section(u'"', 1, 1);
        if (plugin.startsWith(u"wayland"))
            return Problem{"Qt's Wayland platform plugin is not installed", "install qt6-wayland"};
        return Problem{"Qt has no platform plugin \"" + plugin + '"',
                       "name one of " + plugins.join(u", ") + " in -platform or QT_QPA_PLATFORM"};
    }
    return std::nullopt;
}

// Set up before Qt starts: the message handler that was installed before the watch's, the standard error
// while a file in memory stands in for it (-1 once it is back), and what Qt said of the platforms it tried.
struct Watch {
    QtMessageHandler passOn = nullptr;
    int standardError = -1;
    QStringList complaints;
} watch;

// A closed standard descriptor would be taken by the next file opened, the memory file or the display's
// socket, which the program would then write its messages to or close; /dev/null stands in for it.
void openStandardDescriptors() {
    for (int descriptor = STDIN_FILENO; descriptor <= STDERR_FILENO; ++descriptor) {
        if (fcntl(descriptor, F_GETFD) < 0 && errno == EBADF &&
            open("/dev/null", O_RDWR) != descriptor) // NOLINT(cppcoreguidelines-pro-type-vararg)
            std::_Exit(2);
    }
}

// Puts the standard error back, and what was written to it meanwhile.
void restoreStandardError() {
    if (watch.standardError < 0)
        return;
    QFile held;
    const bool opened = held.open(dup(STDERR_FILENO), QIODevice::ReadOnly, QFileDevice::AutoCloseHandle);
    dup2(watch.standardError, STDERR_FILENO);
    close(std::exchange(watch.standardError, -1));
    if (opened && held.seek(0))
        std::fputs(held.readAll().constData(), stderr);
}

// One line from what Qt said of each platform it tried, or nothing when it said nothing the watch knows.
QString whyNoDisplay(const QString& fatalMessage) {
    const QStringList plugins = fatalMessage.section(QStringLiteral("Available platform plugins are: "), 1)
                                    .section(u'.', 0, 0)
                                    .split(QStringLiteral(", "));
    QStringList what;
    QStringList remedy;
    for (const QString& complaint : watch.complaints) {
        const std::optional<Problem> problem = problemIn(complaint, plugins);
        what << problem->what;
        remedy << problem->remedy;
    }
    return what.isEmpty() ? QString() : what.join(u", and ") + "; " + remedy.join(u", or ") + '.';
}

// Qt opens its platform on the thread that makes the application, which alone says what it could not
// open; when it can open none, its fatal message follows.
void watchMessages(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtFatalMsg && message.contains(u"no Qt platform plugin could be initialized")) {
        if (const QString why = whyNoDisplay(message); !why.isEmpty()) {
            dprintf(watch.standardError, "hexconv: %s\n", qUtf8Printable(why));
            std::_Exit(2);
        }
    }
    if (type == QtFatalMsg)
        restoreStandardError();
    else if (problemIn(message, {}))
        watch.complaints << message;
    watch.passOn(type, context, message);
}

} // namespace

DisplayWatch::DisplayWatch() {
    openStandardDescriptors();
    const int held = memfd_create("hexconv standard error", MFD_CLOEXEC);
    if (held < 0)
        return;
    watch.standardError = dup(STDERR_FILENO);
    dup2(held, STDERR_FILENO);
    close(held);
    // The handler to pass messages on to is known before the watch's is installed.
    watch.passOn = qInstallMessageHandler(nullptr);
    qInstallMessageHandler(watchMessages);
}

void DisplayWatch::opened() {
    if (watch.standardError < 0)
        return;
    qInstallMessageHandler(watch.passOn);
    restoreStandardError();
}

} // namespace app
