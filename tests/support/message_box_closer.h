// Closes the next modal message box for a widget test and notes what it said.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QDeadlineTimer>
#include <QMessageBox>
#include <QString>
#include <QTimer>

namespace test_support {

// What a message box said before the test closed it.
struct SeenBox {
    bool seen = false;
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    QString okText; // the caption of its OK button
};

// Waits for the next modal message box, notes what it says and presses its OK button. It gives up after a
// few seconds, so that a test in which no box appears fails instead of waiting for ever.
class MessageBoxCloser {
public:
    MessageBoxCloser() {
        QObject::connect(&poll_, &QTimer::timeout, &poll_, [this] { look(); });
        poll_.start(10);
    }
    const SeenBox& seen() const { return seen_; }

private:
    void look() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box) {
            QAbstractButton* ok = box->button(QMessageBox::Ok);
            seen_ = {true, box->windowTitle(), box->text(), box->icon(), box->standardButtons(), ok->text()};
            ok->click();
        }
        if (box || deadline_.hasExpired())
            poll_.stop();
    }

    QTimer poll_;
    QDeadlineTimer deadline_{5000};
    SeenBox seen_;
};

} // namespace test_support
