#include "qt/display_watch.h"

#include "qt/held_standard_error.h"

#include <QGuiApplication>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <algorithm>
#include <cstring>
#include <optional>
#include <utility>

namespace qt {

namespace {

struct Problem {
    QString what;
    QString remedy;
};

// What Qt said of a platform it tried, and what a library wrote itself just before (libxcb writes there
// the reason an X server gave for refusing the connection).
struct Complaint {
    QString message;
    QString saidBefore;
};

// Set up before Qt starts: the message handler that was installed before the watch's, the platforms asked
// for and by what (-platform or QT_QPA_PLATFORM, empty when neither names any), the Wayland socket given
// by WAYLAND_SOCKET (libwayland takes it out of the environment), the size held when Qt's last message
// went on, the complaints the watch knows that Qt made of the platforms it tried, and whether the
// platform has opened.
struct Watch {
    QtMessageHandler passOn = nullptr;
    QString asked;
    QString askedBy;
    QString waylandSocket;
    qint64 heldAfterLastMessage = 0;
    QList<Complaint> complaints;
    bool opened = false;
} watch;

// The Wayland display Qt connects to, as libwayland picks it.
QString waylandDisplay() {
    if (!watch.waylandSocket.isEmpty())
        return "on descriptor " + watch.waylandSocket + " of WAYLAND_SOCKET";
    return '"' + qEnvironmentVariable("WAYLAND_DISPLAY", QStringLiteral("wayland-0")) + '"';
}

Problem waylandProblem(const QString& what) {
    return {what,
            watch.waylandSocket.isEmpty()
                ? QStringLiteral("start the compositor, or correct WAYLAND_DISPLAY or XDG_RUNTIME_DIR")
                : QStringLiteral("unset WAYLAND_SOCKET, which only a compositor that starts hexconv sets")};
}

Problem xProblem(const QString& display, const QString& saidBefore) {
    if (display.isEmpty()) {
        const QString state = qEnvironmentVariableIsSet("DISPLAY") ? "empty" : "unset";
        return {"no X display is named (DISPLAY is " + state + ')',
                "start hexconv on a desktop or set DISPLAY"};
    }
    // Where nothing listens libxcb says nothing; an X server that answers gives its reason.
    if (!saidBefore.isEmpty())
        return {"the X display \"" + display + "\" refused the connection (" + saidBefore + ')',
                "set XAUTHORITY to the file of its cookie, or let this user in with xhost"};
    return {"cannot open the X display \"" + display + '"',
            "correct DISPLAY or -display, or start its X server"};
}

// What is wrong and what to do, when Qt's message says of a platform that it could not be opened; `plugins`
// lists those Qt has, as its fatal message names them.
std::optional<Problem> problemIn(const Complaint& complaint, const QStringList& plugins) {
    const QString& message = complaint.message;
    if (message.startsWith(u"could not connect to display"))
        return xProblem(message.section(u' ', 5), complaint.saidBefore);
    if (message.startsWith(u"Failed to create wl_display ("))
        return waylandProblem("cannot connect to the Wayland display " + waylandDisplay() + ' ' +
                              message.section(u' ', 4));
    // The connection ended while Qt waited for the compositor's first answers: Qt 6.4 says so, Qt 6.8 goes on
    // and finds that the compositor offered nothing.
    if (message.startsWith(u"The Wayland connection "))
        return waylandProblem("lost the connection to the Wayland display " + waylandDisplay() + " (" +
                              message + ')');
    if (message.startsWith(u"Loading shell integration failed"))
        return waylandProblem("the Wayland display " + waylandDisplay() +
                              " gave Qt no shell for its windows (" + message + ')');
    if (message.startsWith(u"Could not find the Qt platform plugin \"")) {
        const QString plugin = message.section(u'"', 1, 1);
        if (plugin.startsWith(u"wayland"))
            return Problem{"Qt's Wayland platform plugin is not installed", "install qt6-wayland"};
        return Problem{"Qt has no platform plugin \"" + plugin + '"',
                       "name one of " + plugins.join(u", ") + " in -platform or QT_QPA_PLATFORM"};
    }
    return std::nullopt;
}

// The platforms the command line or the environment asks Qt for, read before Qt takes its options out of
// the command line.
void notePlatformsAsked(int argc, char* argv[]) {
    watch.asked = qEnvironmentVariable("QT_QPA_PLATFORM");
    watch.askedBy = watch.asked.isEmpty() ? QString() : QStringLiteral("QT_QPA_PLATFORM");
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0) {
            watch.asked = QString::fromLocal8Bit(argv[++i]);
            watch.askedBy = QStringLiteral("-platform");
        }
    }
}

// The platforms named, without the empty entries Qt passes over.
QStringList platformsNamed() {
    return watch.asked.split(u';', Qt::SkipEmptyParts);
}

// One line from what Qt said of each platform it tried, or nothing when it said nothing the watch knows.
QString whyNoDisplay(const QString& fatalMessage) {
    const QStringList plugins = fatalMessage.section(QStringLiteral("Available platform plugins are: "), 1)
                                    .section(u'.', 0, 0)
                                    .split(QStringLiteral(", "));
    if (!watch.askedBy.isEmpty() && platformsNamed().isEmpty())
        return "no platform is named (" + watch.askedBy + " is \"" + watch.asked + "\"); name one of " +
               plugins.join(u", ") + " in -platform or QT_QPA_PLATFORM.";
    QStringList what;
    QStringList remedy;
    for (const Complaint& complaint : watch.complaints) {
        const std::optional<Problem> problem = problemIn(complaint, plugins);
        what << problem->what;
        remedy << problem->remedy;
    }
    // Two platforms Qt has no plugin for call for the same remedy.
    what.removeDuplicates();
    remedy.removeDuplicates();
    return what.isEmpty() ? QString() : what.join(u", and ") + "; " + remedy.join(u", or ") + '.';
}

// The platform Qt was starting: the one whose plugin it loaded (once there is an application), or, while
// that plugin is still being made, the first asked for that Qt did not say it has no plugin for.
QString platformStarting() {
    if (QGuiApplication::instance() && !QGuiApplication::platformName().isEmpty())
        return QGuiApplication::platformName();
    for (const QString& platform : platformsNamed()) {
        QString name = platform.section(u':', 0, 0).toLower();
        const QString missing = "Could not find the Qt platform plugin \"" + name + '"';
        if (std::none_of(watch.complaints.cbegin(), watch.complaints.cend(),
                         [&missing](const Complaint& c) { return c.message.startsWith(missing); }))
            return name;
    }
    return {};
}

// The line for a platform whose plugin loaded but gave up on its device or on the window.
QString whyPlatformFailed(const QString& failure, const QString& remedy) {
    const QString platform = platformStarting();
    return "Qt's platform " + (platform.isEmpty() ? QString() : '"' + platform + "\" ") + failure + "; " +
           remedy + "name another platform first in -platform or QT_QPA_PLATFORM.";
}
const QString giveDevice = QStringLiteral("give it the device it needs, or ");

// Qt opens its platform on the thread that makes the application, which alone says what it could not
// open. A fatal message meanwhile is Qt giving up on the platform: once it has tried all it was asked for,
// or when the one whose plugin loaded cannot start (later it is not the platform's, and Qt's words stand).
// A broken Wayland connection is as final: Qt 6.4 ends the process next, with _exit(), which nothing held
// would outlive.
void watchMessages(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    const Complaint complaint{
        message, QString::fromLocal8Bit(held(watch.heldAfterLastMessage, heldSize())).simplified()};
    if (type == QtFatalMsg && !watch.opened) {
        const QString why = message.contains(u"no Qt platform plugin could be initialized")
                                ? whyNoDisplay(message)
                                : QString();
        // The platform's own words, the first line of its message.
        endWithLine(why.isEmpty()
                        ? whyPlatformFailed(
                              "could not start (" + message.trimmed().section(u'\n', 0, 0) + ')', giveDevice)
                        : why);
    }
    if (message.contains(u"only supports QWindow with surfaceType"))
        endWithLine(whyPlatformFailed("cannot show a window of widgets (" + message + ')', QString()));
    if (const std::optional<Problem> problem = problemIn(complaint, {})) {
        if (message.startsWith(u"The Wayland connection "))
            endWithLine(problem->what + "; " + problem->remedy + '.');
        watch.complaints << complaint;
    }
    watch.passOn(type, context, message);
    watch.heldAfterLastMessage = heldSize();
}

} // namespace

DisplayWatch::DisplayWatch(int argc, char* argv[]) {
    notePlatformsAsked(argc, argv);
    watch.waylandSocket = qEnvironmentVariable("WAYLAND_SOCKET");
    watch.complaints.clear();
    watch.opened = false;
    holdStandardError();
    watch.heldAfterLastMessage = heldSize();
    // The handler to pass messages on to is known before the watch's is installed.
    watch.passOn = qInstallMessageHandler(nullptr);
    qInstallMessageHandler(watchMessages);
}

void DisplayWatch::opened() {
    // A platform that started without a screen (linuxfb without its framebuffer) opened no display: Qt
    // would abort once the window is made.
    if (QGuiApplication::instance() && !QGuiApplication::primaryScreen())
        endWithLine(whyPlatformFailed(QStringLiteral("found no screen"), giveDevice));
    watch.opened = true;
}

void DisplayWatch::shown() {
    if (!watch.passOn)
        return;
    qInstallMessageHandler(std::exchange(watch.passOn, nullptr));
    releaseStandardError();
}

} // namespace qt
