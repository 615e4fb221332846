// The Win32 front end: frmMain as native controls, built from the shared layout at the window's DPI, two
// group boxes, each with a labelled input box, a labelled read-only output box, a show and a clear button.
// It is the shared window's toolkit part: its four edit boxes, their tooltips and what a screen reader
// learns of them (each box's name, an output box's description, each new result). The folder also gives
// the program's start, its error report, and its resources and installer.
#pragma once

#include "main_window/controls.h"
#include "main_window/window.h"
#include "windows/annotations.h"
#include "windows/owned_handles.h"

#include <windows.h>

#include <string>

namespace win32 {

class frmMain : public main_window::Window {
public:
    // Creates the window with its controls and shows it, the focus on the first control of the tab order.
    // Throws std::system_error when Windows refuses, and then leaves no window behind.
    frmMain(HINSTANCE instance, int showCommand);
    ~frmMain() override;
    frmMain(const frmMain&) = delete;
    frmMain& operator=(const frmMain&) = delete;

    HWND handle() const { return window_.get(); }

    std::u16string text(int slot) const override;

protected:
    void showText(int slot, const std::u16string& text) override;
    void showNotes(int slot, const main_window::BoxNotes& notes) override;
    void announce(int box) override;

private:
    static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT onMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void onButtonClicked(int Index);
    void onError();

    void createControls(HINSTANCE instance);
    void orderChildren();
    void createTooltips(HINSTANCE instance);
    void applyDpi(UINT dpi, const RECT* suggested);
    bool isOutputBox(HWND control) const;
    HWND Text1(int Index) const { return controls_.Text1(Index); }

    main_window::Controls<HWND, HWND, HWND, HWND> controls_;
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
