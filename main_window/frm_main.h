// The program's one window, frmMain: two panels of a labelled input box, a labelled output box, a show and a
// clear button. It offers its four text boxes to the button handler as TextSlots.
#pragma once

#include "cmd_click.h"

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

// The one font of the window and all its controls: the first installed of the preferred Korean families.
QFont programFont();

class frmMain : public QWidget, public TextSlots {
    Q_OBJECT

public:
    static constexpr int buttonCount = 4;
    static constexpr int labelCount = 4;

    explicit frmMain(ErrorReporter reportError, QWidget* parent = nullptr);

    QGroupBox* Frame1() const { return Frame1_; }
    QGroupBox* Frame2() const { return Frame2_; }
    QLabel* Label1(int Index) const { return Label1_.at(static_cast<std::size_t>(Index)); }
    QLineEdit* Text1(int Index) const { return Text1_.at(static_cast<std::size_t>(Index)); }
    QPushButton* cmd(int Index) const { return cmd_.at(static_cast<std::size_t>(Index)); }

    std::u16string text(int slot) const override;
    void setText(int slot, const std::u16string& text) override;

private:
    void createControls();
    void setUpBoxes();
    void setUpFocus();
    void connectButtons();
    void onButtonClicked(int Index);
    void describeCharacters();

    ErrorReporter reportError_;
    QGroupBox* Frame1_ = nullptr;
    QGroupBox* Frame2_ = nullptr;
    std::array<QLabel*, labelCount> Label1_{};
    std::array<QLineEdit*, TextSlots::count> Text1_{};
    std::array<QPushButton*, buttonCount> cmd_{};
};

} // namespace main_window
