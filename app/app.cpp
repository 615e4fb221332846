#include "app.h"

#include "conversion.h"
#include "frm_main.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QString>
#include <QWidget>

#include <cstdlib>

namespace app {

namespace {

// What the report of an error says, and whether the program must end after it.
struct ErrorReport {
    QString text;
    bool endsProgram;
};

ErrorReport describeError(std::exception_ptr error) {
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

void reportError(QWidget& window, std::exception_ptr error) {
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

bool displayAvailable() {
    for (const char* variable : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(variable);
        if (value && *value)
            return true;
    }
    return false;
}

} // namespace app
