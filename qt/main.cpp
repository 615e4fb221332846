/*
 * Opens the display under a watch, sets up the application and its font before the one window is
 * built, and turns a standard exception thrown meanwhile into exit status 1.
 */
#include "qt/app.h"
#include "qt/frm_main.h"

#include <QApplication>

#include <cstdio>
#include <exception>

int main(int argc, char* argv[]) {
    try {
        app::DisplayWatch display(argc, argv);
        QApplication application(argc, argv);
        display.opened();
        app::describeApplication();
        app::translateToolkitToKorean();
        app::useProgramFont();
        qt::frmMain window(app::reportError);
        window.show();
        return QApplication::exec();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "hexconv: %s\n", e.what());
        return 1;
    }
}
