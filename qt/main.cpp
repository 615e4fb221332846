/*
 * Rejects unusable scale factors before Qt starts, then opens the display, application and window
 * in that order and returns the event loop's result as the exit status.
 */
#include "qt/application_setup.h"
#include "qt/display_watch.h"
#include "qt/error_report.h"
#include "qt/frm_main.h"
#include "qt/held_standard_error.h"
#include "qt/scale_factors.h"

#include <QApplication>

#include <cstdio>
#include <exception>

int main(int argc, char* argv[]) {
    if (const QString why = qt::unusableScaleFactor(); !why.isEmpty())
        qt::endWithLine(why);
    try {
        // Declared before the application, so it exists while QApplication opens the platform and
        // is destroyed after it.
        qt::DisplayWatch display(argc, argv);
        QApplication application(argc, argv);
        display.opened();
        qt::describeApplication();
        qt::translateToolkitToKorean();
        qt::useProgramFont();
        qt::frmMain window(qt::reportError);
        window.show();
        display.shown();
        return QApplication::exec();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "hexconv: %s\n", e.what());
        return 1;
    }
}
