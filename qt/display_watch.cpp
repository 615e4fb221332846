#include "qt/display_watch.h"

#include <QFile>
#include <QGuiApplication>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <utility>

namespace qt {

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
// while a file in memory stands in for it (-1 once it is back), the platforms asked for by -platform or
// QT_QPA_PLATFORM, and the complaints the watch knows that Qt made of the platforms it tried.
struct Watch {
    QtMessageHandler passOn = nullptr;
    int standardError = -1;
    QString asked;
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

// The platforms the command line or the environment asks Qt for, read before Qt takes its options out of
// the command line; empty when neither names one.
QString platformsAsked(int argc, char* argv[]) {
    QString asked = qEnvironmentVariable("QT_QPA_PLATFORM");
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0)
            asked = QString::fromLocal8Bit(argv[++i]);
    }
    return asked;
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

[[noreturn]] void giveUp(const QString& why) {
    dprintf(watch.standardError, "hexconv: %s\n",
            qUtf8Printable(why)); // NOLINT(cppcoreguidelines-pro-type-vararg)
    std::_Exit(2);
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
    // Two platforms Qt has no plugin for call for the same remedy.
    what.removeDuplicates();
    remedy.removeDuplicates();
    return what.isEmpty() ? QString() : what.join(u", and ") + "; " + remedy.join(u", or ") + '.';
}

// The platform whose plugin Qt loaded, if it has (without an application Qt would give its default one).
QString platformLoaded() {
    return QGuiApplication::instance() ? QGuiApplication::platformName() : QString();
}

// The platform Qt was starting: the one whose plugin it loaded, or, while that plugin is still being made,
// the first asked for that Qt did not say it has no plugin for.
QString platformStarting() {
    if (QString loaded = platformLoaded(); !loaded.isEmpty())
        return loaded;
    for (const QString& platform : watch.asked.split(u';', Qt::SkipEmptyParts)) {
        QString name = platform.section(u':', 0, 0).toLower();
        const QString missing = "Could not find the Qt platform plugin \"" + name + '"';
        if (std::none_of(watch.complaints.cbegin(), watch.complaints.cend(),
                         [&missing](const QString& complaint) { return complaint.startsWith(missing); }))
            return name;
    }
    return {};
}

// The line for a platform whose plugin loaded but gave up on its device.
QString whyPlatformFailed(const QString& failure) {
    const QString platform = platformStarting();
    return "Qt's platform " + (platform.isEmpty() ? QString() : '"' + platform + "\" ") + failure +
           "; give it the device it needs, or name another platform first in -platform or QT_QPA_PLATFORM.";
}

// Qt opens its platform on the thread that makes the application, which alone says what it could not
// open. A fatal message meanwhile is Qt giving up on the platform: once it has tried all it was asked for,
// or when the one whose plugin loaded cannot start.
void watchMessages(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtFatalMsg) {
        const QString why = message.contains(u"no Qt platform plugin could be initialized")
                                ? whyNoDisplay(message)
                                : QString();
        // The platform's own words, the first line of its message.
        giveUp(why.isEmpty()
                   ? whyPlatformFailed("could not start (" + message.trimmed().section(u'\n', 0, 0) + ')')
                   : why);
    }
    if (problemIn(message, {}))
        watch.complaints << message;
    watch.passOn(type, context, message);
}

} // namespace

DisplayWatch::DisplayWatch(int argc, char* argv[]) {
    openStandardDescriptors();
    watch.asked = platformsAsked(argc, argv);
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
    // A platform that started without a screen (linuxfb without its framebuffer) opened no display: Qt
    // would abort once the window is made.
    if (QGuiApplication::instance() && !QGuiApplication::primaryScreen())
        giveUp(whyPlatformFailed(QStringLiteral("found no screen")));
    qInstallMessageHandler(watch.passOn);
    restoreStandardError();
}

} // namespace qt
