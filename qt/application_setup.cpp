#include "qt/application_setup.h"

#include "main_window/layout.h"
#include "qt/program_font.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFont>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QString>
#include <QToolTip>
#include <QTranslator>

namespace qt {

void describeApplication() {
    QCoreApplication::setApplicationName(QStringLiteral(HEXCONV_EXECUTABLE));
    QCoreApplication::setApplicationVersion(QStringLiteral(HEXCONV_VERSION));
    // The window's title: on X11 Qt appends the display name to every window title that differs from it.
    QGuiApplication::setApplicationDisplayName(QStringView(main_window::layout::title).toString());
    QGuiApplication::setDesktopFileName(QStringLiteral(HEXCONV_APP_ID));
}

void translateToolkitToKorean() {
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(QStringLiteral("qtbase_ko"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
}

void useProgramFont() {
    // The tooltip and the report do not inherit the window's font but take the application's, so each
    // keeps the one it had. (A text box's context menu takes its box's font.) QGuiApplication's setter
    // leaves the desktop's per-class fonts in place.
    const QFont desktopTipFont = QToolTip::font();
    const QFont desktopReportFont = QApplication::font("QMessageBox");
    QGuiApplication::setFont(programFont());
    QToolTip::setFont(withBuiltInFontBehind(desktopTipFont));
    QApplication::setFont(withBuiltInFontBehind(desktopReportFont), "QMessageBox");
}

} // namespace qt
