#include "app.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <wayland-client-core.h>
#include <xcb/xcb.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace app {

namespace {

// The display the user chose on the command line, as QApplication reads it: "-platform NAME" (or
// QT_QPA_PLATFORM) and X11's "-display NAME", with one dash or two.
struct DisplayChoice {
    std::string platforms;
    std::string x11Display;
};

// Both written before Qt starts any thread, and only read afterwards.
DisplayChoice chosen;
QtMessageHandler passedOnTo = nullptr;
std::atomic<bool> watching{false};

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

bool isSet(const char* name) {
    return std::getenv(name) != nullptr;
}

DisplayChoice readChoice(int argc, char* argv[]) {
    DisplayChoice choice{environment("QT_QPA_PLATFORM"), {}};
    for (int k = 1; k + 1 < argc; ++k) {
        std::string_view argument = argv[k];
        if (argument.starts_with("--"))
            argument.remove_prefix(1);
        if (argument == "-platform")
            choice.platforms = argv[++k];
        else if (argument == "-display")
            choice.x11Display = argv[++k];
    }
    return choice;
}

// One platform that cannot be opened: what is wrong, and what the user can do about it.
struct PlatformProblem {
    std::string what;
    std::string remedy;
};

const char* x11ErrorReason(int error) {
    switch (error) {
    case XCB_CONN_CLOSED_PARSE_ERR:
        return "not a display name";
    case XCB_CONN_CLOSED_INVALID_SCREEN:
        return "no such screen";
    default:
        return "no X server answers there, or it refused the connection";
    }
}

std::optional<PlatformProblem> x11Problem() {
    const bool fromArgument = !chosen.x11Display.empty();
    const std::string display = fromArgument ? chosen.x11Display : environment("DISPLAY");
    if (display.empty())
        return PlatformProblem{"DISPLAY is unset", "set DISPLAY to a running X server"};
    xcb_connection_t* connection = xcb_connect(display.c_str(), nullptr);
    const int error = xcb_connection_has_error(connection);
    xcb_disconnect(connection);
    if (error == 0)
        return std::nullopt;
    if (fromArgument)
        return PlatformProblem{"cannot open the X display \"" + display + "\" named by -display (" +
                                   x11ErrorReason(error) + ")",
                               "correct -display or leave it out"};
    return PlatformProblem{"cannot open the X display \"" + display + "\" named by DISPLAY (" +
                               x11ErrorReason(error) + ")",
                           "start hexconv on that desktop, correct DISPLAY or unset it"};
}

// Where Qt looks for its platform plugins.
bool waylandPluginInstalled() {
    QStringList folders;
    if (const QString direct = qEnvironmentVariable("QT_QPA_PLATFORM_PLUGIN_PATH"); !direct.isEmpty())
        folders << direct;
    for (const QString& path : QCoreApplication::libraryPaths())
        folders << path + QStringLiteral("/platforms");
    const QStringList pattern{QStringLiteral("libqwayland-*.so")};
    for (const QString& folder : folders)
        if (!QDir(folder).entryList(pattern, QDir::Files).isEmpty())
            return true;
    return false;
}

// What libwayland-client said about its last failure to connect, in its own words.
std::string waylandSaid;

std::optional<PlatformProblem> waylandProblem() {
    if (!waylandPluginInstalled())
        return PlatformProblem{"Qt's Wayland platform plugin is not installed", "install qt6-wayland"};
    // The compositor's socket found as every Wayland client finds it (WAYLAND_SOCKET, WAYLAND_DISPLAY,
    // XDG_RUNTIME_DIR).
    waylandSaid.clear();
    wl_display* display = wl_display_connect(nullptr);
    const int error = errno;
    if (display) {
        wl_display_disconnect(display);
        return std::nullopt;
    }
    const bool named = isSet("WAYLAND_DISPLAY");
    const std::string name = named ? environment("WAYLAND_DISPLAY") : "wayland-0";
    const std::string reason = waylandSaid.empty() ? std::strerror(error) : waylandSaid;
    return PlatformProblem{"cannot connect to the Wayland display \"" + name + "\" (" + reason + ")",
                           named ? "start the compositor, correct WAYLAND_DISPLAY or unset it"
                                 : "start the compositor or set WAYLAND_DISPLAY to its socket"};
}

// The platforms to examine: those the user named, or else the ones the environment names, which are the
// ones Qt can have tried.
std::vector<std::string> platformsToExamine() {
    std::vector<std::string> names;
    if (!chosen.platforms.empty()) {
        for (const QString& entry : QString::fromStdString(chosen.platforms).split(u';', Qt::SkipEmptyParts))
            names.push_back(entry.section(u':', 0, 0).toLower().toStdString());
        return names;
    }
    if (isSet("WAYLAND_DISPLAY") || isSet("WAYLAND_SOCKET") || environment("XDG_SESSION_TYPE") == "wayland")
        names.emplace_back("wayland");
    if (!environment("DISPLAY").empty() || !chosen.x11Display.empty())
        names.emplace_back("xcb");
    return names;
}

std::string describe(const std::vector<PlatformProblem>& problems) {
    std::string what;
    std::string remedy;
    for (const PlatformProblem& problem : problems) {
        what += (what.empty() ? "" : ", and ") + problem.what;
        remedy += (remedy.empty() ? "" : ", or ") + problem.remedy;
    }
    return what + "; " + remedy + ".";
}

// Why no display could be opened, or nothing when no cause is found or the platform is one this program
// does not know (offscreen, vnc, eglfs...): then Qt's own message says what it can.
std::optional<std::string> displayProblem() {
    const std::vector<std::string> platforms = platformsToExamine();
    if (platforms.empty())
        return "no display found (DISPLAY and WAYLAND_DISPLAY are unset); start it on a desktop.";
    std::vector<PlatformProblem> problems;
    for (const std::string& platform : platforms) {
        std::optional<PlatformProblem> problem;
        if (platform == "xcb")
            problem = x11Problem();
        else if (platform.starts_with("wayland"))
            problem = waylandProblem();
        if (!problem)
            return std::nullopt;
        problems.push_back(std::move(*problem));
    }
    return describe(problems);
}

// A message as Qt gave it, with copies of its context's texts.
struct HeldMessage {
    QtMsgType type;
    QByteArray file;
    int line;
    QByteArray function;
    QByteArray category;
    QString text;

    void passOn() const {
        const QMessageLogContext context(orNull(file), line, orNull(function), orNull(category));
        passedOnTo(type, context, text);
    }
    static const char* orNull(const QByteArray& text) { return text.isNull() ? nullptr : text.constData(); }
};

// The messages of the thread that opens the platform, held until it has opened one; only that thread
// touches them. Other threads' messages are not about it and go their way at once.
std::thread::id watchedThread;
std::vector<HeldMessage> held;

void passOnHeld() {
    for (const HeldMessage& message : held)
        message.passOn();
    held.clear();
}

// Qt's fatal message while it opens its platform is its failure to open any, after which it aborts.
void watchMessages(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (!watching.load() || std::this_thread::get_id() != watchedThread)
        return passedOnTo(type, context, text);
    if (type == QtFatalMsg) {
        if (const std::optional<std::string> problem = displayProblem()) {
            std::fprintf(stderr, "hexconv: %s\n", problem->c_str());
            std::_Exit(2);
        }
        passOnHeld();
        return passedOnTo(type, context, text);
    }
    held.push_back({type, context.file, context.line, context.function, context.category, text});
}

// libwayland-client prints its own reason for a failed connection; while the platform is opened it is
// kept for the one line, otherwise printed as libwayland does.
void keepWaylandMessage(const char* format, va_list arguments) {
    if (!watching.load() || std::this_thread::get_id() != watchedThread) {
        std::vfprintf(stderr, format, arguments);
        return;
    }
    std::array<char, 512> message{};
    std::vsnprintf(message.data(), message.size(), format, arguments);
    std::string_view said = message.data();
    if (said.starts_with("error: "))
        said.remove_prefix(7);
    while (!said.empty() && (said.back() == '\n' || said.back() == '.'))
        said.remove_suffix(1);
    waylandSaid = said;
}

} // namespace

DisplayWatch::DisplayWatch(int argc, char* argv[]) {
    chosen = readChoice(argc, argv);
    watchedThread = std::this_thread::get_id();
    // The handler to pass messages on to is known before the watch is installed.
    passedOnTo = qInstallMessageHandler(nullptr);
    watching.store(true);
    qInstallMessageHandler(watchMessages);
    wl_log_set_handler_client(keepWaylandMessage);
}

void DisplayWatch::opened() {
    if (!watching.exchange(false))
        return;
    passOnHeld();
    qInstallMessageHandler(passedOnTo);
}

} // namespace app
