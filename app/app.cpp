#include "app.h"

#include "conversion.h"
#include "frm_main.h"

#include <QApplication>
#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFont>
#include <QFontInfo>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLoggingCategory>
#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <QTranslator>
#include <QWidget>

#include <xcb/xcb.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string_view>
#include <vector>

namespace app {

namespace {

// QT_LOGGING_RULES=hexconv.font.debug=true names the family the window's font resolved to.
Q_LOGGING_CATEGORY(fontLog, "hexconv.font", QtWarningMsg)

// What the report of an error says, and whether the program must end after it.
struct ErrorReport {
    QString text;
    bool endsProgram;
};

ErrorReport describeError(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const conversion::ConversionError& e) {
        return {QStringLiteral("런타임 오류 '%1':\n\n%2").arg(e.number()).arg(QString::fromUtf8(e.what())),
                false};
    } catch (const std::exception& e) {
        return {QStringLiteral("프로그램 오류:\n\n%1").arg(QString::fromLocal8Bit(e.what())), true};
    } catch (...) {
        return {QStringLiteral("프로그램 오류:\n\n알 수 없는 오류"), true};
    }
}

} // namespace

void reportError(QWidget& window, const std::exception_ptr& error) {
    const ErrorReport report = describeError(error);
    QMessageBox box(QMessageBox::Critical, window.windowTitle(), report.text, QMessageBox::Ok, &window);
    box.exec();
    if (report.endsProgram)
        QCoreApplication::exit(EXIT_FAILURE);
}

void describeApplication() {
    QCoreApplication::setApplicationName(QStringLiteral(HEXCONV_EXECUTABLE));
    QCoreApplication::setApplicationVersion(QStringLiteral(HEXCONV_VERSION));
    QGuiApplication::setApplicationDisplayName(main_window::programTitle.toString());
    QGuiApplication::setDesktopFileName(QStringLiteral(HEXCONV_APP_ID));
}

void useProgramFont(const QFont& font) {
    // The tooltip and the report do not inherit the window's font but take the application's, so each
    // keeps the one it had. (A text box's context menu takes its box's font.) QGuiApplication's setter
    // leaves the desktop's per-class fonts in place.
    constexpr std::array popups{"QTipLabel", "QMessageBox"};
    std::array<QFont, popups.size()> desktopFonts;
    for (std::size_t k = 0; k < popups.size(); ++k)
        desktopFonts[k] = QApplication::font(popups[k]);
    QGuiApplication::setFont(font);
    for (std::size_t k = 0; k < popups.size(); ++k)
        QApplication::setFont(desktopFonts[k], popups[k]);
    qCDebug(fontLog).noquote() << "family" << QFontInfo(font).family();
}

void translateToolkitToKorean() {
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(QStringLiteral("qtbase_ko"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
}

namespace {

// One platform that cannot be opened: what is wrong, and what the user can do about it.
struct PlatformProblem {
    std::string what;
    std::string remedy;
};

std::string_view environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

bool isSet(const char* name) {
    return std::getenv(name) != nullptr;
}

// The platforms Qt 6.4 tries, in its order: QT_QPA_PLATFORM's ';'-separated list when it is set;
// otherwise Wayland first when WAYLAND_DISPLAY is set (even empty) or the session is a Wayland one, then
// X11. Arguments after a ':' are the plugin's own; Qt compares names in lower case.
std::vector<std::string> platformsToTry() {
    const std::string_view chosen = environment("QT_QPA_PLATFORM");
    if (chosen.empty()) {
        if (isSet("WAYLAND_DISPLAY") || environment("XDG_SESSION_TYPE") == "wayland")
            return {"wayland", "xcb"};
        return {"xcb"};
    }
    std::vector<std::string> names;
    for (const QString& entry : QString::fromLocal8Bit(chosen).split(u';', Qt::SkipEmptyParts))
        names.push_back(entry.section(u':', 0, 0).toLower().toStdString());
    return names;
}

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

// Leaves a working connection in kept: closing it at once could make a fresh X server reset just as
// Qt connects.
std::optional<PlatformProblem> x11Problem(X11Connection& kept) {
    const std::string_view display = environment("DISPLAY");
    if (display.empty())
        return PlatformProblem{"DISPLAY is unset", "set DISPLAY to a running X server"};
    X11Connection connection(xcb_connect(nullptr, nullptr));
    if (const int error = xcb_connection_has_error(connection.get()); error != 0)
        return PlatformProblem{"cannot open the X display \"" + std::string(display) +
                                   "\" named by DISPLAY (" + x11ErrorReason(error) + ")",
                               "start hexconv on that desktop, correct DISPLAY or unset it"};
    kept = std::move(connection);
    return std::nullopt;
}

// Where Qt looks for platform plugins: QT_QPA_PLATFORM_PLUGIN_PATH itself, then the platforms folder
// of every library path (QT_PLUGIN_PATH's entries and Qt's own plugin folder).
QStringList platformPluginFolders() {
    QStringList folders;
    if (const QString direct = qEnvironmentVariable("QT_QPA_PLATFORM_PLUGIN_PATH"); !direct.isEmpty())
        folders << direct << direct + QStringLiteral("/platforms");
    for (const QString& path :
         qEnvironmentVariable("QT_PLUGIN_PATH").split(QDir::listSeparator(), Qt::SkipEmptyParts))
        folders << path + QStringLiteral("/platforms");
    folders << QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platforms");
    return folders;
}

bool waylandPluginInstalled() {
    const QStringList pattern{QStringLiteral("libqwayland-*.so")};
    for (const QString& folder : platformPluginFolders())
        if (!QDir(folder).entryList(pattern, QDir::Files).isEmpty())
            return true;
    return false;
}

// 0 when something listens on the Unix socket at path, otherwise why not (an errno value).
int connectError(const std::string& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path)
        return ENAMETOOLONG;
    path.copy(address.sun_path, path.size());
    const int socketFd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // The compositor sees a client come and go at once, as after any short-lived client.
    const int error =
        connect(socketFd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 ? 0 : errno;
    close(socketFd);
    return error;
}

// The compositor's socket as the Wayland client library finds it: WAYLAND_DISPLAY (wayland-0 when unset)
// inside XDG_RUNTIME_DIR, or WAYLAND_DISPLAY itself when it is an absolute path.
std::optional<PlatformProblem> waylandSocketProblem() {
    const bool named = isSet("WAYLAND_DISPLAY");
    const std::string name = named ? std::string(environment("WAYLAND_DISPLAY")) : "wayland-0";
    const std::string_view runtimeFolder = environment("XDG_RUNTIME_DIR");
    if (!name.starts_with('/') && runtimeFolder.empty())
        return PlatformProblem{"XDG_RUNTIME_DIR is unset, so the Wayland display \"" + name +
                                   "\" cannot be found",
                               "set XDG_RUNTIME_DIR, or WAYLAND_DISPLAY to the socket's full path"};
    const std::string path = name.starts_with('/') ? name : std::string(runtimeFolder) + '/' + name;
    const int error = connectError(path);
    if (error == 0)
        return std::nullopt;
    return PlatformProblem{"cannot connect to the Wayland display \"" + path + "\" (" + std::strerror(error) +
                               ")",
                           named ? "start the compositor, correct WAYLAND_DISPLAY or unset it"
                                 : "start the compositor or set WAYLAND_DISPLAY to its socket"};
}

std::optional<PlatformProblem> waylandProblem() {
    if (!waylandPluginInstalled())
        return PlatformProblem{"Qt's Wayland platform plugin is not installed", "install qt6-wayland"};
    return waylandSocketProblem();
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

// What is wrong, as DisplayCheck::problem() says it. Before Qt has tried, X11 as Qt's first choice is left
// to Qt: the connection the check would open costs every start a round trip with the X server. A working
// X connection opened here, after another platform failed, is left in kept.
std::optional<std::string> displayProblem(bool qtHasFailed, X11Connection& kept) {
    if (environment("QT_QPA_PLATFORM").empty() && environment("DISPLAY").empty() &&
        environment("WAYLAND_DISPLAY").empty() && environment("XDG_SESSION_TYPE") != "wayland")
        return "no display found (DISPLAY and WAYLAND_DISPLAY are unset); start it on a desktop.";
    std::vector<PlatformProblem> problems;
    for (const std::string& platform : platformsToTry()) {
        std::optional<PlatformProblem> problem;
        if (platform == "xcb" && !qtHasFailed && problems.empty() && !environment("DISPLAY").empty())
            return std::nullopt;
        if (platform == "xcb")
            problem = x11Problem(kept);
        else if (platform.starts_with("wayland"))
            problem = waylandProblem();
        else
            return std::nullopt; // Another platform (offscreen, vnc, eglfs...): Qt's to judge.
        if (!problem)
            return std::nullopt;
        problems.push_back(std::move(*problem));
    }
    if (problems.empty())
        return std::nullopt; // QT_QPA_PLATFORM names no platform at all: Qt's to report.
    // Qt falls back on X11 after Wayland by itself; an unset DISPLAY only matters when X11 was the choice.
    if (problems.size() > 1 && environment("QT_QPA_PLATFORM").empty() && environment("DISPLAY").empty())
        problems.pop_back();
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
};

const char* orNull(const QByteArray& text) {
    return text.isNull() ? nullptr : text.constData();
}

// A message handler is the process's, so what it holds is too.
std::mutex heldMutex;
std::vector<HeldMessage> heldMessages;
bool holding = false;
QtMessageHandler passedOnTo = nullptr;

void passOn(const HeldMessage& message) {
    const QMessageLogContext context(orNull(message.file), message.line, orNull(message.function),
                                     orNull(message.category));
    passedOnTo(message.type, context, message.text);
}

void passOnHeldMessages() {
    std::vector<HeldMessage> messages;
    {
        const std::lock_guard lock(heldMutex);
        holding = false;
        messages.swap(heldMessages);
    }
    for (const HeldMessage& message : messages)
        passOn(message);
}

// Installed while Qt opens its platform. Its fatal message is the failure to, after which it aborts.
void holdOrReport(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    HeldMessage message{.type = type,
                        .file = QByteArray(context.file),
                        .line = context.line,
                        .function = QByteArray(context.function),
                        .category = QByteArray(context.category),
                        .text = text};
    if (type == QtFatalMsg) {
        X11Connection examined;
        if (const std::optional<std::string> problem = displayProblem(true, examined)) {
            std::fprintf(stderr, "hexconv: %s\n", problem->c_str());
            std::_Exit(2);
        }
        passOnHeldMessages();
    } else {
        const std::lock_guard lock(heldMutex);
        if (holding) {
            heldMessages.push_back(std::move(message));
            return;
        }
    }
    passOn(message);
}

} // namespace

void X11Disconnect::operator()(xcb_connection_t* connection) const {
    xcb_disconnect(connection);
}

DisplayCheck::DisplayCheck() : problem_(displayProblem(false, x11Connection_)) {
    if (problem_)
        return;
    const std::lock_guard lock(heldMutex);
    holding = true;
    passedOnTo = qInstallMessageHandler(holdOrReport);
}

void DisplayCheck::opened() {
    x11Connection_.reset();
    {
        const std::lock_guard lock(heldMutex);
        if (!holding)
            return;
    }
    qInstallMessageHandler(passedOnTo);
    passOnHeldMessages();
}

} // namespace app
