// The Win32 front end: frmMain as native controls, built from the shared layout (main_window/layout.h) at
// the window's DPI: two group boxes, each with a labelled input box, a labelled read-only output box, a
// show and a clear button. It offers its four edit boxes to the shared button handler as TextSlots. A
// screen reader names each box after its label, and hears an output box's tooltip and each new result.
// The rest of the folder: the program's start (program.h), the error report (error_report.h), the input
// box's paste rule (input_box.h), the screen reader's annotations (annotations.h), the owning handles
// (owned_handles.h), the controls' ids (control_ids.h), UTF-16 to wide text (wide.h), and the program's
// resources and installer (hexconv.rc.in, hexconv.manifest.in, installer.nsi.in).
#pragma once

#include "main_window/cmd_click.h"
#include "main_window/layout.h"
#include "windows/annotations.h"
#include "windows/owned_handles.h"

#include <windows.h>

#include <array>
#include <string>
#include <string_view>

namespace win32 {

class frmMain : public main_window::TextSlots {
public:
    // Creates the window with its controls and shows it, the focus on the first control of the tab order.
    // Throws std::system_error when Windows refuses, and then leaves no window behind.
    frmMain(HINSTANCE instance, int showCommand);
    ~frmMain() override;
    frmMain(const frmMain&) = delete;
    frmMain& operator=(const frmMain&) = delete;

    HWND handle() const { return window_.get(); }

    std::u16string text(int slot) const override;
    void setText(int slot, const std::u16string& text) override;

private:
    static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT onMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void onButtonClicked(int Index);
    void onError();

    void createControls(HINSTANCE instance);
    void orderChildren();
    void createTooltips(HINSTANCE instance);
    void applyDpi(UINT dpi, const RECT* suggested);
    void setTip(int slot, std::u16string_view text);
    bool isOutputBox(HWND control) const;
    HWND Text1(int Index) const { return Text1_.at(static_cast<std::size_t>(Index)); }

    std::array<HWND, 2> Frame_{}; // Frame1 and Frame2
    std::array<HWND, main_window::layout::labelCount> Label1_{};
    std::array<HWND, TextSlots::count> Text1_{};
    std::array<HWND, main_window::layout::buttonCount> cmd_{};
    HWND tooltip_ = nullptr;
    BoxAnnotations annotations_;
    OwnedGdiObject<HFONT> font_;
    OwnedGdiObject<HBRUSH> outputBrush_;
    HWND focus_ = nullptr; // the control to give the focus back to when the window is active again
    bool failed_ = false;  // an unexpected error ended the program
    // Whether the window's end ends the program: once it is made, and until its owner destroys it. A window
    // that its constructor gives up on, or its destructor destroys, posts no WM_QUIT, which would close the
    // error report that follows at once.
    bool endsProgram_ = false;
    // Last, so that it goes first: the window's messages while it is destroyed still find the members above.
    OwnedWindow window_;
};

} // namespace win32
