#include "windows/frm_main.h"

#include "conversion/conversion.h"
#include "main_window/layout.h"
#include "main_window/tooltips.h"
#include "windows/control_ids.h"
#include "windows/error_report.h"
#include "windows/input_box.h"
#include "windows/wide.h"

#include <commctrl.h>
#include <imm.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <system_error>
#include <utility>

namespace win32 {

namespace layout = main_window::layout;
using layout::ControlKind;

namespace {

constexpr wchar_t windowClass[] = L"frmMain";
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

int controlId(ControlKind kind, int index) {
    switch (kind) {
    case ControlKind::Label:
        return control_id::label(index);
    case ControlKind::Text:
        return control_id::text(index);
    case ControlKind::Button:
        break;
    }
    return control_id::button(index);
}

// Labels and group boxes never take the focus; edit boxes and buttons are tab stops. Every control clips
// its siblings, since the group boxes lie under the controls they frame.
struct WindowKind {
    const wchar_t* className;
    DWORD style;
    DWORD exStyle;
};

WindowKind windowKind(ControlKind kind, int index) {
    constexpr DWORD child = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;
    switch (kind) {
    case ControlKind::Label:
        return {WC_STATICW, child | SS_LEFT | SS_NOPREFIX, 0};
    case ControlKind::Text:
        return {WC_EDITW, child | WS_TABSTOP | ES_AUTOHSCROLL | (layout::isInputBox(index) ? 0 : ES_READONLY),
                WS_EX_CLIENTEDGE};
    case ControlKind::Button:
        break;
    }
    return {WC_BUTTONW, child | WS_TABSTOP | BS_PUSHBUTTON, 0};
}

HWND createChild(HWND parent, HINSTANCE instance, const WindowKind& kind, std::u16string_view caption,
                 int id) {
    const std::wstring text = wide(caption);
    HWND child = CreateWindowExW(kind.exStyle, kind.className, text.c_str(), kind.style, 0, 0, 0, 0, parent,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, nullptr);
    if (!child)
        throwLastError("CreateWindowExW");
    return child;
}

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
    for (int box = 0; box < TextSlots::count; ++box)
        setTip(box, {});
    focus_ = cmd_.at(static_cast<std::size_t>(layout::tabOrder.front().index));
    ShowWindow(window_.get(), showCommand);
    UpdateWindow(window_.get());
    SetFocus(focus_);
    endsProgram_ = true;
}

frmMain::~frmMain() {
    endsProgram_ = false;
}

void frmMain::createControls(HINSTANCE instance) {
    for (std::size_t panel = 0; panel < layout::panels.size(); ++panel) {
        const layout::Panel& frame = layout::panels[panel];
        Frame_.at(panel) = createChild(window_.get(), instance,
                                       {WC_BUTTONW, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | BS_GROUPBOX, 0},
                                       frame.caption, control_id::frame(static_cast<int>(panel)));
        for (const layout::Control& control : frame.controls) {
            HWND child = createChild(window_.get(), instance, windowKind(control.kind, control.index),
                                     control.caption, controlId(control.kind, control.index));
            const auto index = static_cast<std::size_t>(control.index);
            switch (control.kind) {
            case ControlKind::Label:
                Label1_.at(index) = child;
                break;
            case ControlKind::Text:
                Text1_.at(index) = child;
                break;
            case ControlKind::Button:
                cmd_.at(index) = child;
                break;
            }
        }
    }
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
}

// Tab and Shift+Tab follow the order of the window's children, so the tab stops go first, in the layout's
// order, each text box just after its label, since Windows names an edit box after the static text before
// it (labels take no focus, so the tab order is the layout's); the group boxes go last, under the controls
// they frame.
void frmMain::orderChildren() {
    HWND previous = HWND_TOP;
    const auto placeNext = [&previous](HWND control) {
        SetWindowPos(control, previous, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        previous = control;
    };
    for (const layout::FocusStop& stop : layout::tabOrder) {
        const auto index = static_cast<std::size_t>(stop.index);
        if (stop.kind == ControlKind::Button) {
            placeNext(cmd_.at(index));
        } else {
            placeNext(Label1_.at(static_cast<std::size_t>(layout::labelOfText.at(index))));
            placeNext(Text1_.at(index));
        }
    }
    for (HWND frame : Frame_)
        SetWindowPos(frame, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

// One tooltip window, owned by the window, for every box that has a tip, with the desktop's own font.
void frmMain::createTooltips(HINSTANCE instance) {
    tooltip_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                               WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT, CW_USEDEFAULT,
                               CW_USEDEFAULT, CW_USEDEFAULT, window_.get(), nullptr, instance, nullptr);
    if (!tooltip_)
        throwLastError("CreateWindowExW");
    for (int box = 0; box < TextSlots::count; ++box) {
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
            HWND child = GetDlgItem(window_.get(), controlId(control.kind, control.index));
            const RECT place = controlRect(panel.place, control.place, dpi);
            MoveWindow(child, place.left, place.top, place.right - place.left, place.bottom - place.top,
                       FALSE);
        }
    }
    for (std::size_t box = 0; box < Text1_.size(); ++box)
        cutUnder(Label1_.at(static_cast<std::size_t>(layout::labelOfText.at(box))), Text1_.at(box));
    for (std::size_t panel = 0; panel < Frame_.size(); ++panel) {
        const RECT place = controlRect({0, 0, 0, 0}, layout::panels[panel].place, dpi);
        MoveWindow(Frame_[panel], place.left, place.top, place.right - place.left, place.bottom - place.top,
                   FALSE);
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
void frmMain::setText(int slot, const std::u16string& text) {
    SetWindowTextW(Text1(slot), wide(text).c_str());
    setTip(slot, text);
}

// The shared tip of a box holding text (main_window/tooltips.h); a screen reader hears its spoken form as the
// box's description.
void frmMain::setTip(int slot, std::u16string_view text) {
    const std::optional<std::u16string> tip = main_window::tipOf(slot, text);
    if (!tip)
        return;
    std::wstring tipText = wide(*tip);
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.hwnd = window_.get();
    tool.uId = reinterpret_cast<UINT_PTR>(Text1(slot));
    tool.lpszText = tipText.data();
    SendMessageW(tooltip_, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
    annotations_.describe(Text1(slot), wide(*main_window::descriptionOf(slot, text)));
}

bool frmMain::isOutputBox(HWND control) const {
    return std::ranges::any_of(layout::outputBoxes, [&](int box) { return Text1(box) == control; });
}

// The one place where a click enters the program's code. A screen reader is told the new result of a show
// click that succeeded, while the focus stays on the button; a clear click or a failed one tells nothing.
void frmMain::onButtonClicked(int Index) {
    main_window::cmd_Click(static_cast<std::int16_t>(Index), *this);
    if (const std::optional<int> box = layout::resultBoxOf(Index))
        BoxAnnotations::announce(Text1(*box));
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
