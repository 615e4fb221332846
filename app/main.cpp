#include "app.h"
#include "frm_main.h"

#include <QApplication>

#include <cstdio>
#include <exception>

int main(int argc, char* argv[]) {
    if (!app::displayAvailable()) {
        std::fputs(
            "hexconv: no display found (DISPLAY and WAYLAND_DISPLAY are unset); start it on a desktop.\n",
            stderr);
        return 2;
    }
    try {
        QApplication application(argc, argv);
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
