// The floor for start-up time and memory: a Qt window of hexconv's size that shows one label.
#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QWidget window;
    window.setFixedSize(426, 156);
    QLabel label(QStringLiteral("Hex->Ascii"), &window);
    label.move(12, 10);
    window.show();
    return QApplication::exec();
}
