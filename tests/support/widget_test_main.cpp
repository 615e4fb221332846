#include "qt/application_setup.h"
#include "tests/support/widget_test.h"

#include <QApplication>
#include <QTest>

int main(int argc, char* argv[]) {
    // Qt's offscreen platform unless the caller picked one, so the tests run without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    std::unique_ptr<QObject> test = test_support::makeWidgetTest();
    QApplication application(argc, argv);
    qt::describeApplication();
    const int status = QTest::qExec(test.get(), argc, argv);
    test.reset(); // whatever widgets it still holds go before the application
    return status;
}
