// The program's one window, frmMain: two panels of a labelled input box, a labelled output box, a show and a
// clear button. It offers its four text boxes to the button handler as TextSlots.
#pragma once

#include "cmd_click.h"

#include <QFont>
#include <QStringList>
#include <QStringView>
#include <QWidget>

#include <array>
#include <exception>
#include <functional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace main_window {

// The window's title and the application's display name. They must be the same text: on X11 Qt appends the
// display name to every window title that differs from it ("title — name").
inline constexpr QStringView programTitle = u"Hex를 Ascii로 변환하기";

struct ControlPlacement; // where a panel's control sits, and its caption

// Receives whatever a button's action raised, so that no exception unwinds through Qt's event loop.
using ErrorReporter = std::function<void(QWidget& window, std::exception_ptr error)>;

// The preferred Korean families that are installed, in their order, with the built-in font among them where
// 굴림체 is not installed, then the generic monospace; found under any of their names.
QStringList installedFontFamilies();

// The one font of the window and all its controls: the first of installedFontFamilies().
QFont programFont();

class frmMain : public QWidget, public TextSlots {
    Q_OBJECT

public:
    static constexpr int buttonCount = 4;
    static constexpr int labelCount = 4;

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
    void createControl(const ControlPlacement& control, QGroupBox& frame);
    void setUpBoxes();
    void setUpFocus();
    void connectButtons();
    void onButtonClicked(int Index);
    void describeCharacters();
    void describeBits();

    ErrorReporter reportError_;
    std::array<QGroupBox*, 2> Frame_{}; // Frame1 and Frame2
    std::array<QLabel*, labelCount> Label1_{};
    std::array<QLineEdit*, TextSlots::count> Text1_{};
    std::array<QPushButton*, buttonCount> cmd_{};
};

} // namespace main_window
