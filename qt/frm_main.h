// The Qt front end, for Linux (X11 and Wayland): the window frmMain, built with Qt from the shared layout,
// two panels of a labelled input box, a labelled output box, a show and a clear button. It is the shared
// window's toolkit part: its four text boxes, their tooltips and descriptions, and what a screen reader is
// told after a click. The folder also gives the program's start, its font and the window's size rule.
#pragma once

#include "main_window/controls.h"
#include "main_window/window.h"

#include <QWidget>

#include <exception>
#include <functional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace qt {

// Receives whatever a button's action raised, so that no exception unwinds through Qt's event loop.
using ErrorReporter = std::function<void(QWidget& window, std::exception_ptr error)>;

class frmMain : public QWidget, public main_window::Window {
    Q_OBJECT

public:
    explicit frmMain(ErrorReporter reportError, QWidget* parent = nullptr);

    QGroupBox* Frame1() const { return controls_.frame(0); }
    QGroupBox* Frame2() const { return controls_.frame(1); }
    QLabel* Label1(int Index) const { return controls_.Label1(Index); }
    QLineEdit* Text1(int Index) const { return controls_.Text1(Index); }
    QPushButton* cmd(int Index) const { return controls_.cmd(Index); }

    std::u16string text(int slot) const override;

protected:
    void showText(int slot, const std::u16string& text) override;
    void showNotes(int slot, const main_window::BoxNotes& notes) override;
    void announce(int box) override;

private:
    void setUpBoxes();
    void setUpFocus();
    void connectButtons();
    void onButtonClicked(int Index);
    void createAnnouncer();

    ErrorReporter reportError_;
    main_window::Controls<QGroupBox*, QLabel*, QLineEdit*, QPushButton*> controls_;
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    QWidget* announcer_ = nullptr; // Qt has no announcement of its own
#endif
};

} // namespace qt
