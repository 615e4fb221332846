#include "app.h"

#include "conversion.h"
#include "frm_main.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFont>
#include <QFontInfo>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLoggingCategory>
#include <QMessageBox>
#include <QString>
#include <QTranslator>
#include <QWidget>

#include <array>
#include <cstddef>

#include <cstdlib>

namespace app {

namespace {

// QT_LOGGING_RULES=hexconv.font.debug=true names the family the window's font resolved to.
Q_LOGGING_CATEGORY(fontLog, "hexconv.font", QtWarningMsg)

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

bool displayAvailable() {
    for (const char* variable : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(variable);
        if (value && *value)
            return true;
    }
    return false;
}

} // namespace app
