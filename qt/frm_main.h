// The program's one window, frmMain, built with Qt from the layout data: two panels of a labelled input box,
// a labelled output box, a show and a clear button. It offers its four text boxes to the button handler as
// TextSlots. Also the program's font, which the application takes before the window is built.
#pragma once

#include "main_window/cmd_click.h"
#include "main_window/layout.h"

#include <QFont>
#include <QWidget>

#include <array>
#include <exception>
#include <functional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace main_window {

// Receives whatever a button's action raised, so that no exception unwinds through Qt's event loop.
using ErrorReporter = std::function<void(QWidget& window, std::exception_ptr error)>;

// The one font of the window and all its controls: 굴림체 where it is installed, otherwise the font built
// into the program, 9 point, normal weight.
QFont programFont();

// The given font with the built-in one behind it, for the texts outside the window (the error report, the
// tooltips) that keep the desktop's font: their Hangul then never shows as boxes, Korean fonts or none.
QFont withBuiltInFontBehind(QFont font);

class frmMain : public QWidget, public TextSlots {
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
    void createControl(const layout::Control& control, QGroupBox& frame);
    void setUpBoxes();
    void setUpFocus();
    void connectButtons();
    void onButtonClicked(int Index);
    void createAnnouncer();
    void announceResult(QLineEdit& box);
    void setCharactersTip();
    void setBitsTip();
    static void setTip(QLineEdit& box, const std::u16string& tip);

    ErrorReporter reportError_;
    std::array<QGroupBox*, 2> Frame_{}; // Frame1 and Frame2
    std::array<QLabel*, layout::labelCount> Label1_{};
    std::array<QLineEdit*, TextSlots::count> Text1_{};
    std::array<QPushButton*, layout::buttonCount> cmd_{};
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    QWidget* announcer_ = nullptr; // Qt has no announcement of its own
#endif
};

} // namespace main_window
