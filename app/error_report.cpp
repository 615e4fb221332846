/*
 * Shows a caught exception in a modal box; one that is not a ConversionError then ends the event
 * loop with a failure status.
 */
#include "app.h"

#include "conversion.h"

#include <QCoreApplication>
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

ErrorReport describeError(const std::exception_ptr& error) {
    try {
        // Rethrowing lets the handlers below pick by type; error must not be null.
        std::rethrow_exception(error);
    } catch (const conversion::ConversionError& e) {
        // The message is filled in last, so a "%1" inside it stays as it is.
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
    // exit() only tells the event loop to return; control still goes back to the caller.
    if (report.endsProgram)
        QCoreApplication::exit(EXIT_FAILURE);
}

} // namespace app
