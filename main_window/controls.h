// The window's controls as a front end holds them, in the arrays the program names them by: the panels
// Frame1 and Frame2 and the control arrays Label1, Text1 and cmd, each addressed by its index. Frame, Label,
// Text and Button are the toolkit's handles to them.
#pragma once

#include "main_window/layout.h"

#include <array>
#include <cstddef>

namespace main_window {

template <typename Frame, typename Label, typename Text, typename Button> class Controls {
public:
    // Makes each panel and then the controls inside it, in the layout's order, and files each control in the
    // array of its kind under its index. The maker makes them in its toolkit:
    //   Frame frame(const layout::Panel&, int panel)
    //   Label label(const layout::Control&, Frame panel), and so text() and button()
    template <typename Maker> void make(Maker&& maker) {
        for (std::size_t panel = 0; panel < layout::panels.size(); ++panel) {
            const layout::Panel& frame = layout::panels.at(panel);
            Frame_.at(panel) = maker.frame(frame, static_cast<int>(panel));
            for (const layout::Control& control : frame.controls) {
                const auto index = static_cast<std::size_t>(control.index);
                switch (control.kind) {
                case layout::ControlKind::Label:
                    Label1_.at(index) = maker.label(control, Frame_.at(panel));
                    break;
                case layout::ControlKind::Text:
                    Text1_.at(index) = maker.text(control, Frame_.at(panel));
                    break;
                case layout::ControlKind::Button:
                    cmd_.at(index) = maker.button(control, Frame_.at(panel));
                    break;
                }
            }
        }
    }

    Frame frame(int panel) const { return Frame_.at(at(panel)); }
    Label Label1(int Index) const { return Label1_.at(at(Index)); }
    Text Text1(int Index) const { return Text1_.at(at(Index)); }
    Button cmd(int Index) const { return cmd_.at(at(Index)); }
    // The label beside Text1(box).
    Label labelOf(int box) const { return Label1(layout::labelOfText.at(at(box))); }

    // The control of a kind and index, as a layout entry or a focus stop names it, as Widget: a handle the
    // toolkit's handles of every kind convert to.
    template <typename Widget> Widget at(layout::ControlKind kind, int index) const {
        switch (kind) {
        case layout::ControlKind::Label:
            return Label1(index);
        case layout::ControlKind::Text:
            return Text1(index);
        case layout::ControlKind::Button:
            break;
        }
        return cmd(index);
    }

    const std::array<Frame, layout::panels.size()>& frames() const { return Frame_; }

private:
    static std::size_t at(int index) { return static_cast<std::size_t>(index); }

    std::array<Frame, layout::panels.size()> Frame_{};
    std::array<Label, layout::labelCount> Label1_{};
    std::array<Text, layout::textCount> Text1_{};
    std::array<Button, layout::buttonCount> cmd_{};
};

} // namespace main_window
