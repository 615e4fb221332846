// A window with one plain QLineEdit, which takes the input method as Qt leaves it: the input method test
// types into it first, to show that its input method composes on the test's display at all.
#include <QApplication>
#include <QLineEdit>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QLineEdit box;
    box.setAccessibleName(QStringLiteral("plain"));
    box.show();
    return QApplication::exec();
}
