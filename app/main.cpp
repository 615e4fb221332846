/*
 * Checks the display, sets up the application and runs the window's event loop; returns 2 on a
 * display problem and 1 on a standard exception caught here.
 */
#include "app.h"
#include "frm_main.h"

#include <QApplication>

#include <cstdio>
#include <exception>

int main(int argc, char* argv[]) {
    // Must come before QApplication, whose constructor opens the platform.
    app::DisplayCheck display;
    if (const auto& problem = display.problem()) {
        std::fprintf(stderr, "hexconv: %s\n", problem->c_str());
        return 2;
    }
    try {
        QApplication application(argc, argv);
        display.opened();
        app::describeApplication();
        app::translateToolkitToKorean();
        app::useProgramFont(main_window::programFont());
        main_window::frmMain window(app::reportError);
        window.show();
        return QApplication::exec();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "hexconv: %s\n", e.what());
        return 1;
    }
}
