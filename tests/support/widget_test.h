// The widget tests' one main (widget_test_main.cpp): it runs the Qt Test object a test binary makes here.
#pragma once

#include <QObject>

#include <memory>

namespace test_support {

// Defined by each widget test binary. Called before the application starts, so that a test can set up
// what Qt reads as it starts, such as fontconfig's configuration.
std::unique_ptr<QObject> makeWidgetTest();

} // namespace test_support
