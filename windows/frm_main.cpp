#include "windows/frm_main.h"

#include "conversion/conversion.h"
#include "main_window/layout.h"
#include "windows/control_ids.h"
#include "windows/error_report.h"
#include "windows/input_box.h"
#include "windows/wide.h"

#include <commctrl.h>
#include <imm.h>

#include <algorithm>
#include <cstdlib>
#include <string_view>
#include <system_error>
#include <utility>

namespace win32 {

namespace layout = main_window::layout;
using layout::ControlKind;

namespace {

using main_window::product::windowClass;
// A fixed size, no minimise or maximise box. Not WS_CLIPCHILDREN: the window paints the inside of the
// group boxes, which paint only their frames.
constexpr DWORD windowStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU;
constexpr DWORD windowExStyle = WS_EX_CONTROLPARENT;
constexpr int iconId = 1; // the program's icon among its resources

[[noreturn]] void throwLastError(const char* what) {
    throw std::system_error(static_cast<int>(GetLastError()), std::system_category(), what);
}

COLORREF colour(std::uint32_t rgb) {
    return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

int scaled(int twips, UINT dpi) {
    return layout::pixels(twips, static_cast<int>(dpi));
}

// A control sits in its panel, and the panel in the window; both places are in twips.
RECT controlRect(const layout::Twips& panel, const layout::Twips& control, UINT dpi) {
    const int left = scaled(panel.left, dpi) + scaled(control.left, dpi);
    const int top = scaled(panel.top, dpi) + scaled(control.top, dpi);
    return {left, top, left + scaled(control.width, dpi), top + scaled(control.height, dpi)};
}

// Every control is a child of the window: a group box only frames the controls that lie over it. Labels
// and group boxes never take the focus; edit boxes and buttons are tab stops. Every control clips its
// siblings, since the group boxes lie under the controls they frame.
struct Maker {
    static constexpr DWORD child = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;

    HWND window;
    HINSTANCE instance;

    HWND frame(const layout::Panel& panel, int index) const {
        return make(WC_BUTTONW, child | BS_GROUPBOX, 0, panel.caption, control_id::frame(index));
    }
    HWND label(const layout::Control& control, HWND /*frame*/) const {
        return make(WC_STATICW, child | SS_LEFT | SS_NOPREFIX, 0, control.caption,
                    control_id::label(control.index));
    }
    HWND text(const layout::Control& control, HWND /*frame*/) const {
        const DWORD readOnly = layout::isInputBox(control.index) ? 0 : ES_READONLY;
        return make(WC_EDITW, child | WS_TABSTOP | ES_AUTOHSCROLL | readOnly, WS_EX_CLIENTEDGE,
                    control.caption, control_id::text(control.index));
    }
    HWND button(const layout::Control& control, HWND /*frame*/) const {
        return make(WC_BUTTONW, child | WS_TABSTOP | BS_PUSHBUTTON, 0, control.caption,
                    control_id::button(control.index));
    }

    HWND make(const wchar_t* className, DWORD style, DWORD exStyle, std::u16string_view caption,
              int id) const {
        const std::wstring text = wide(caption);
        HWND made = CreateWindowExW(exStyle, className, text.c_str(), style, 0, 0, 0, 0, window,
                                    reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, nullptr);
        if (!made)
            throwLastError("CreateWindowExW");
        return made;
    }
};

// A box lies over the end of its label, as the layout places them, and the label comes just before it
// among the children, above it: the label is cut where the box lies, or it would paint over the box.
void cutUnder(HWND label, HWND box) {
    RECT labelPlace{};
    RECT boxPlace{};
    GetWindowRect(label, &labelPlace);
    GetWindowRect(box, &boxPlace);
    HRGN visible =
        CreateRectRgn(0, 0, labelPlace.right - labelPlace.left, labelPlace.bottom - labelPlace.top);
    HRGN covered = CreateRectRgn(boxPlace.left - labelPlace.left, boxPlace.top - labelPlace.top,
                                 boxPlace.right - labelPlace.left, boxPlace.bottom - labelPlace.top);
    CombineRgn(visible, visible, covered, RGN_DIFF);
    DeleteObject(covered);
    SetWindowRgn(label, visible, TRUE); // the window owns the region from here on
}

// 굴림체 9 pt, normal weight, Hangul character set; where it is not installed GDI substitutes the closest
// font for that character set and pitch.
HFONT createProgramFont(UINT dpi) {
    LOGFONTW font{};
    font.lfHeight = -MulDiv(layout::fontPoints, static_cast<int>(dpi), 72);
    font.lfWeight = layout::fontWeight;
    font.lfCharSet = static_cast<BYTE>(layout::fontCharacterSet);
    font.lfPitchAndFamily = FIXED_PITCH | FF_MODERN;
    std::ranges::copy(wide(layout::fontFamily), std::begin(font.lfFaceName));
    HFONT handle = CreateFontIndirectW(&font);
    if (!handle)
        throw std::system_error(ERROR_INVALID_HANDLE, std::system_category(), "CreateFontIndirectW");
    return handle;
}

// Once a process: a later window (the tests make several) takes the class the first one registered. A class
// of that name with another window procedure is refused.
void registerWindowClass(HINSTANCE instance, WNDPROC windowProc) {
    WNDCLASSEXW registered{};
    registered.cbSize = sizeof registered;
    if (GetClassInfoExW(instance, windowClass, &registered) && registered.lpfnWndProc == windowProc)
        return;
    WNDCLASSEXW windowClassInfo{};
    windowClassInfo.cbSize = sizeof windowClassInfo;
    windowClassInfo.lpfnWndProc = windowProc;
    windowClassInfo.hInstance = instance;
    windowClassInfo.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClassInfo.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClassInfo.lpszClassName = windowClass;
    LoadIconMetric(instance, MAKEINTRESOURCEW(iconId), LIM_LARGE, &windowClassInfo.hIcon);
    LoadIconMetric(instance, MAKEINTRESOURCEW(iconId), LIM_SMALL, &windowClassInfo.hIconSm);
    if (!RegisterClassExW(&windowClassInfo))
        throwLastError("RegisterClassExW");
}

} // namespace

frmMain::frmMain(HINSTANCE instance, int showCommand) {
    const INITCOMMONCONTROLSEX classes{sizeof(INITCOMMONCONTROLSEX), ICC_STANDARD_CLASSES | ICC_BAR_CLASSES};
    InitCommonControlsEx(&classes);
    registerWindowClass(instance, windowProc);
    const std::wstring title = wide(layout::title);
    // Created at its default place with no size; applyDpi() sizes it once its DPI is known. window_ holds
    // it from WM_NCCREATE on, so that a step below that throws destroys it.
    if (!CreateWindowExW(windowExStyle, windowClass, title.c_str(), windowStyle, CW_USEDEFAULT, CW_USEDEFAULT,
                         0, 0, nullptr, nullptr, instance, this))
        throwLastError("CreateWindowExW");
    outputBrush_.reset(CreateSolidBrush(colour(layout::outputBackground)));
    createControls(instance);
    orderChildren();
    createTooltips(instance);
    applyDpi(GetDpiForWindow(window_.get()), nullptr);
    for (int box = 0; box < layout::textCount; ++box)
        setText(box, {});
    const layout::FocusStop& first = layout::tabOrder.front();
    focus_ = controls_.at<HWND>(first.kind, first.index);
    ShowWindow(window_.get(), showCommand);
    UpdateWindow(window_.get());
    SetFocus(focus_);
    endsProgram_ = true;
}

frmMain::~frmMain() {
    endsProgram_ = false;
}

void frmMain::createControls(HINSTANCE instance) {
    controls_.make(Maker{window_.get(), instance});
    // Hex digits are typed as the keys' Latin letters whatever the input method's mode: the input boxes
    // have no input context, so a Korean IME in Hangul mode composes nothing there. A paste still takes any
    // text.
    for (int box : layout::inputBoxes) {
        SendMessageW(Text1(box), EM_SETLIMITTEXT, conversion::overflowingLength, 0);
        pasteFirstLineOnly(Text1(box));
        ImmAssociateContextEx(Text1(box), nullptr, 0);
    }
    for (int box : layout::outputBoxes)
        annotations_.makeLiveRegion(Text1(box));
    for (int box = 0; box < layout::textCount; ++box)
        BoxAnnotations::setName(Text1(box), layout::nameOfText.at(static_cast<std::size_t>(box)));
}

// Tab and Shift+Tab follow the order of the window's children, so the tab stops go first, in the layout's
// order, each text box just after its label, so that a screen reader walking the window meets the label
// first (labels take no focus, so the tab order is the layout's); the group boxes go last, under the
// controls they frame.
void frmMain::orderChildren() {
    HWND previous = HWND_TOP;
    const auto placeNext = [&previous](HWND control) {
        SetWindowPos(control, previous, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        previous = control;
    };
    for (const layout::FocusStop& stop : layout::tabOrder) {
        if (stop.kind == ControlKind::Text)
            placeNext(controls_.labelOf(stop.index));
        placeNext(controls_.at<HWND>(stop.kind, stop.index));
    }
    for (HWND frame : controls_.frames())
        SetWindowPos(frame, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

// One tooltip window, owned by the window, for every box that has a tip, with the desktop's own font.
void frmMain::createTooltips(HINSTANCE instance) {
    tooltip_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                               WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT, CW_USEDEFAULT,
                               CW_USEDEFAULT, CW_USEDEFAULT, window_.get(), nullptr, instance, nullptr);
    if (!tooltip_)
        throwLastError("CreateWindowExW");
    for (int box = 0; box < layout::textCount; ++box) {
        if (layout::tipOfText.at(static_cast<std::size_t>(box)) == layout::Tip::None)
            continue;
        TTTOOLINFOW tool{};
        tool.cbSize = sizeof tool;
        tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
        tool.hwnd = window_.get();
        tool.uId = reinterpret_cast<UINT_PTR>(Text1(box));
        tool.lpszText = const_cast<wchar_t*>(L"");
        SendMessageW(tooltip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    }
}

// The client area and every control in pixels at this DPI, and the font at its size for it. The window
// keeps its place: the one Windows suggests when the DPI changes, otherwise its own.
void frmMain::applyDpi(UINT dpi, const RECT* suggested) {
    OwnedGdiObject<HFONT> font(createProgramFont(dpi));
    for (const layout::Panel& panel : layout::panels) {
        for (const layout::Control& control : panel.controls) {
            HWND child = controls_.at<HWND>(control.kind, control.index);
            const RECT place = controlRect(panel.place, control.place, dpi);
            MoveWindow(child, place.left, place.top, place.right - place.left, place.bottom - place.top,
                       FALSE);
        }
    }
    for (int box = 0; box < layout::textCount; ++box)
        cutUnder(controls_.labelOf(box), Text1(box));
    for (std::size_t panel = 0; panel < layout::panels.size(); ++panel) {
        const RECT place = controlRect({0, 0, 0, 0}, layout::panels.at(panel).place, dpi);
        MoveWindow(controls_.frames().at(panel), place.left, place.top, place.right - place.left,
                   place.bottom - place.top, FALSE);
    }
    for (HWND child = GetWindow(window_.get(), GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font.get()), FALSE);
    font_ = std::move(font); // the one the controls had is no one's now

    RECT frame{0, 0, scaled(layout::clientWidth, dpi), scaled(layout::clientHeight, dpi)};
    AdjustWindowRectExForDpi(&frame, windowStyle, FALSE, windowExStyle, dpi);
    RECT current{};
    GetWindowRect(window_.get(), &current);
    const POINT at = suggested ? POINT{suggested->left, suggested->top} : POINT{current.left, current.top};
    SetWindowPos(window_.get(), nullptr, at.x, at.y, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    InvalidateRect(window_.get(), nullptr, TRUE);
}

std::u16string frmMain::text(int slot) const {
    HWND box = Text1(slot);
    std::wstring units(static_cast<std::size_t>(GetWindowTextLengthW(box)) + 1, L'\0');
    units.resize(static_cast<std::size_t>(GetWindowTextW(box, units.data(), static_cast<int>(units.size()))));
    return utf16(units);
}

// An edit box shows the beginning of a text the program sets, so a binary number wider than the box
// keeps its leading digits in view.
void frmMain::showText(int slot, const std::u16string& text) {
    SetWindowTextW(Text1(slot), wide(text).c_str());
}

void frmMain::showNotes(int slot, const main_window::BoxNotes& notes) {
    std::wstring tip = wide(notes.tooltip);
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.hwnd = window_.get();
    tool.uId = reinterpret_cast<UINT_PTR>(Text1(slot));
    tool.lpszText = tip.data();
    SendMessageW(tooltip_, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
    annotations_.describe(Text1(slot), wide(notes.description));
}

bool frmMain::isOutputBox(HWND control) const {
    return std::ranges::any_of(layout::outputBoxes, [&](int box) { return Text1(box) == control; });
}

// The one place where a click enters the program's code; an error goes on to windowProc, which reports it.
void frmMain::onButtonClicked(int Index) {
    click(static_cast<std::int16_t>(Index));
}

// While the focus stays on the button.
void frmMain::announce(int box) {
    BoxAnnotations::announce(Text1(box));
}

// Whatever a message's handling raised: reported over the window, after which the program goes on unless
// it was something other than a conversion error.
void frmMain::onError() {
    if (reportError(window_.get(), std::current_exception())) {
        failed_ = true;
        DestroyWindow(window_.get());
    }
}

LRESULT CALLBACK frmMain::windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* self = static_cast<frmMain*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        self->window_.reset(window);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<frmMain*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!self)
        return DefWindowProcW(window, message, wParam, lParam);
    // No exception may unwind through Windows' own frames.
    try {
        return self->onMessage(window, message, wParam, lParam);
    } catch (...) {
        self->onError();
        return 0;
    }
}

// Through window, not window_: while window_ destroys the window, it may hold none.
LRESULT frmMain::onMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_COMMAND:
        // The four buttons' clicks only: IDOK and IDCANCEL, which Enter and Escape would send, are no
        // control's.
        if (HIWORD(wParam) == BN_CLICKED)
            for (int Index = 0; Index < layout::buttonCount; ++Index)
                if (LOWORD(wParam) == control_id::button(Index))
                    onButtonClicked(Index);
        return 0;
    case WM_CTLCOLORSTATIC: // a read-only edit box asks as a static control does
    case WM_CTLCOLOREDIT:
        if (isOutputBox(reinterpret_cast<HWND>(lParam))) {
            auto* dc = reinterpret_cast<HDC>(wParam);
            SetTextColor(dc, colour(layout::outputText));
            SetBkColor(dc, colour(layout::outputBackground));
            return reinterpret_cast<LRESULT>(outputBrush_.get());
        }
        break;
    case WM_ACTIVATE:
        if (LOWORD(wParam) == WA_INACTIVE) {
            if (HWND focus = GetFocus(); focus && IsChild(window, focus))
                focus_ = focus;
        } else if (focus_) {
            SetFocus(focus_);
        }
        return 0;
    case WM_DPICHANGED:
        applyDpi(HIWORD(wParam), reinterpret_cast<const RECT*>(lParam));
        return 0;
    case WM_DESTROY:
        for (int box : layout::outputBoxes)
            annotations_.clear(Text1(box));
        if (endsProgram_)
            PostQuitMessage(failed_ ? EXIT_FAILURE : EXIT_SUCCESS);
        return 0;
    case WM_NCDESTROY:
        // The window is gone, whoever destroyed it: its messages from here on find no object.
        static_cast<void>(window_.release());
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        break;
    default:
        break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

} // namespace win32
