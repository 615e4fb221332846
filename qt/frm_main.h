// The Qt front end, for Linux (X11 and Wayland). Its window frmMain, here, built with Qt from the shared
// layout: two panels of a labelled input box, a labelled output box, a show and a clear button; it offers
// its four text boxes to the shared button handler as TextSlots, and tells a screen reader each result. The
// rest of the folder: the input box (input_box.h), the program's font (program_font.h), the window's size
// (window_size.h) and the program's start (app.h: the watch over Qt opening its display, the application's
// set-up, the error report).
#pragma once

#include "main_window/cmd_click.h"
#include "main_window/layout.h"

#include <QWidget>

#include <array>
#include <exception>
#include <functional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace qt {

// Receives whatever a button's action raised, so that no exception unwinds through Qt's event loop.
using ErrorReporter = std::function<void(QWidget& window, std::exception_ptr error)>;

class frmMain : public QWidget, public main_window::TextSlots {
    Q_OBJECT

public:
    explicit frmMain(ErrorReporter reportError, QWidget* parent = nullptr);

    QGroupBox* Frame1() const { return Frame_[0]; }
    QGroupBox* Frame2() const { return Frame_[1]; }
    QLabel* Label1(int Index) const { return Label1_.at(static_cast<std::size_t>(Index)); }
    QLineEdit* Text1(int Index) const { return Text1_.at(static_cast<std::size_t>(Index)); }
    QPushButton* cmd(int Index) const { return cmd_.at(static_cast<std::size_t>(Index)); }

    std::u16string text(int slot) const override;
    void setText(int slot, const std::u16string& text) override;

private:
    void createControls();
    void createControl(const main_window::layout::Control& control, QGroupBox& frame);
    void setUpBoxes();
    void setUpFocus();
    void connectButtons();
    void onButtonClicked(int Index);
    void createAnnouncer();
    void announceResult(QLineEdit& box);
    void setTip(int slot);

    ErrorReporter reportError_;
    std::array<QGroupBox*, 2> Frame_{}; // Frame1 and Frame2
    std::array<QLabel*, main_window::layout::labelCount> Label1_{};
    std::array<QLineEdit*, TextSlots::count> Text1_{};
    std::array<QPushButton*, main_window::layout::buttonCount> cmd_{};
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    QWidget* announcer_ = nullptr; // Qt has no announcement of its own
#endif
};

} // namespace qt
