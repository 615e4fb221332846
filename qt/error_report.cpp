/*
 * Has the shared code describe the error, lending it Qt's text decoding, and shows the description
 * in a box that blocks until it is closed.
 */
#include "qt/error_report.h"

#include "main_window/error_description.h"
#include "qt/window_size.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QString>
#include <QWidget>

#include <cstdlib>

namespace qt {

namespace {

// Bytes not marked Utf8 are read in the locale's encoding.
std::u16string decode(const char* text, main_window::TextEncoding encoding) {
    const QString decoded =
        encoding == main_window::TextEncoding::Utf8 ? QString::fromUtf8(text) : QString::fromLocal8Bit(text);
    return decoded.toStdU16String();
}

} // namespace

void reportError(QWidget& window, const std::exception_ptr& error) {
    const main_window::ErrorDescription report = main_window::describeError(error, decode);
    QMessageBox box(QMessageBox::Critical, window.windowTitle(), QString::fromStdU16String(report.text),
                    QMessageBox::Ok, &window);
    growWhereQtDrawsTheTitleBar(box);
    box.exec();
    // exit() only tells the event loop to return this status, so the function still returns
    // normally.
    if (report.endsProgram)
        QCoreApplication::exit(EXIT_FAILURE);
}

} // namespace qt
