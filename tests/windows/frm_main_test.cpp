// A window that Windows refuses half-way through its making: a CBT hook on the test's thread refuses the
// creation of one of frmMain's windows, as Windows may refuse any (out of handles, a full desktop heap).
// Nothing of it may stay behind: no window whose messages would reach the dead object, no WM_QUIT that
// would close the error report at once, no font or brush. The program then shows the report and ends with
// a failure status.
#include "windows/control_ids.h"
#include "windows/frm_main.h"
#include "windows/program.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <oleacc.h>

#include <cstdlib>
#include <set>
#include <string>
#include <system_error>
#include <vector>

namespace {

std::wstring classOf(HWND window) {
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    return name;
}

std::wstring textOf(HWND window) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

// The top-level windows of the test's thread (Wine makes some of its own, for the input method).
std::set<HWND> threadWindows() {
    std::set<HWND> windows;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM found) {
            reinterpret_cast<std::set<HWND>*>(found)->insert(window);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&windows));
    return windows;
}

bool quitPosted() {
    MSG message{};
    return PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE) != FALSE;
}

// The brush the window paints its output boxes with, as it answers the box's WM_CTLCOLORSTATIC.
HGDIOBJ outputBrushOf(HWND window) {
    HWND box = GetDlgItem(window, win32::control_id::text(1));
    HDC dc = GetDC(box);
    const LRESULT brush =
        SendMessageW(window, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(box));
    ReleaseDC(box, dc);
    return reinterpret_cast<HGDIOBJ>(brush);
}

// Counts the creations of frmMain's windows on this thread (the window first, then its children and the
// windows it owns), refuses the one numbered refused (none for 0), and notes the brush of the window at
// that moment, once its output box is there. A hook procedure has no context of its own: one at a time.
class CreationRefusal {
public:
    explicit CreationRefusal(int refused) {
        refused_ = refused;
        seen_ = 0;
        brush_ = nullptr;
        hook_ = SetWindowsHookExW(WH_CBT, onCbt, nullptr, GetCurrentThreadId());
    }
    ~CreationRefusal() { UnhookWindowsHookEx(hook_); }
    CreationRefusal(const CreationRefusal&) = delete;
    CreationRefusal& operator=(const CreationRefusal&) = delete;

    bool hooked() const { return hook_ != nullptr; }
    static int seen() { return seen_; }
    static HGDIOBJ brush() { return brush_; }

private:
    static LRESULT CALLBACK onCbt(int code, WPARAM wParam, LPARAM lParam) {
        if (code == HCBT_CREATEWND) {
            auto* window = reinterpret_cast<HWND>(wParam);
            HWND parent = reinterpret_cast<CBT_CREATEWNDW*>(lParam)->lpcs->hwndParent;
            if (classOf(window) == L"frmMain" || (parent && classOf(parent) == L"frmMain")) {
                if (++seen_ == refused_) {
                    if (parent && GetDlgItem(parent, win32::control_id::text(1)))
                        brush_ = outputBrushOf(parent);
                    return 1;
                }
            }
        }
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }

    static inline int refused_ = 0;
    static inline int seen_ = 0;
    static inline HGDIOBJ brush_ = nullptr;
    HHOOK hook_;
};

// What a screen reader reads of a control through oleacc: its name, value, role and whether it is read-only.
struct Accessible {
    std::wstring name;
    std::wstring value;
    LONG role = 0;
    bool readOnly = false;
};

std::wstring taken(BSTR text) {
    std::wstring kept = text ? std::wstring(text, SysStringLen(text)) : L"(none)";
    SysFreeString(text);
    return kept;
}

Accessible accessibleOf(HWND control) {
    IAccessible* object = nullptr;
    if (FAILED(AccessibleObjectFromWindow(control, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                          reinterpret_cast<void**>(&object))))
        return {L"(no object)", {}, 0, false};
    VARIANT self{};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    Accessible read;
    BSTR text = nullptr;
    object->get_accName(self, &text);
    read.name = taken(text);
    text = nullptr;
    object->get_accValue(self, &text);
    read.value = taken(text);
    VARIANT role{};
    if (SUCCEEDED(object->get_accRole(self, &role)) && role.vt == VT_I4)
        read.role = role.lVal;
    VARIANT state{};
    read.readOnly = SUCCEEDED(object->get_accState(self, &state)) && state.vt == VT_I4 &&
                    (state.lVal & STATE_SYSTEM_READONLY) != 0;
    object->Release();
    return read;
}

// Each box is named as its label reads, without the colon, also where oleacc would name it after the
// label itself ("Hex :"); everything else a screen reader reads of the box is oleacc's own, and the labels
// keep their captions.
TEST(FrmMainTest, BoxesNamedWithoutTheColonTheRestAsOleaccHasIt) {
    win32::frmMain window(GetModuleHandleW(nullptr), SW_HIDE);
    window.setText(0, u"4142");
    window.setText(1, u"BA");
    struct Case {
        int box;
        const wchar_t* name;
        const wchar_t* value;
        bool readOnly;
        const wchar_t* label;
    };
    const Case cases[] = {
        {0, L"Hex", L"4142", false, L"Hex :"},
        {1, L"Ascii", L"BA", true, L"Ascii :"},
        {2, L"Hex", L"", false, L"Hex :"},
        {3, L"Binary", L"", true, L"Binary :"},
    };
    const int labelOfText[] = {0, 1, 3, 2};
    for (const Case& c : cases) {
        SCOPED_TRACE("Text1(" + std::to_string(c.box) + ")");
        const Accessible box = accessibleOf(GetDlgItem(window.handle(), win32::control_id::text(c.box)));
        EXPECT_EQ(box.name, c.name);
        EXPECT_EQ(box.value, c.value);
        EXPECT_EQ(box.role, ROLE_SYSTEM_TEXT);
        EXPECT_EQ(box.readOnly, c.readOnly);
        const Accessible label =
            accessibleOf(GetDlgItem(window.handle(), win32::control_id::label(labelOfText[c.box])));
        EXPECT_EQ(label.name, c.label);
    }
}

// How many windows frmMain makes, counted as the hook sees them.
int windowsMade() {
    const CreationRefusal none(0);
    const win32::frmMain window(GetModuleHandleW(nullptr), SW_HIDE);
    return CreationRefusal::seen();
}

TEST(FrmMainTest, DestroyedWithItsFontAndBrushAndNoQuit) {
    HGDIOBJ font = nullptr;
    HGDIOBJ brush = nullptr;
    {
        const win32::frmMain window(GetModuleHandleW(nullptr), SW_HIDE);
        font = reinterpret_cast<HGDIOBJ>(
            SendMessageW(GetDlgItem(window.handle(), win32::control_id::text(0)), WM_GETFONT, 0, 0));
        brush = outputBrushOf(window.handle());
        ASSERT_EQ(GetObjectType(font), static_cast<DWORD>(OBJ_FONT));
        ASSERT_EQ(GetObjectType(brush), static_cast<DWORD>(OBJ_BRUSH));
    }
    EXPECT_EQ(FindWindowW(L"frmMain", nullptr), nullptr);
    EXPECT_EQ(GetObjectType(font), 0U);
    EXPECT_EQ(GetObjectType(brush), 0U);
    // Its owner ended it, not the user: the thread goes on.
    EXPECT_FALSE(quitPosted());
}

TEST(FrmMainTest, EachRefusedWindowThrowsAndLeavesNothingBehind) {
    const int made = windowsMade();
    ASSERT_GT(made, 2); // the window, its children, its tooltip
    const std::set<HWND> before = threadWindows();
    for (int refused = 1; refused <= made; ++refused) {
        SCOPED_TRACE("window " + std::to_string(refused) + " of " + std::to_string(made) + " refused");
        const CreationRefusal refusal(refused);
        ASSERT_TRUE(refusal.hooked());
        EXPECT_THROW(win32::frmMain(GetModuleHandleW(nullptr), SW_HIDE), std::system_error);
        EXPECT_EQ(threadWindows(), before);
        EXPECT_EQ(FindWindowW(L"frmMain", nullptr), nullptr);
        EXPECT_FALSE(quitPosted());
        if (HGDIOBJ brush = CreationRefusal::brush()) {
            EXPECT_EQ(GetObjectType(brush), 0U) << "the brush outlived the window";
        }
    }
}

// What the program showed while it ran: each report's text, once the test pressed its OK button, or that
// its window opened, which the test then closed. A thread timer looks every 10 ms and gives up after
// 10 s, ending the program's loops with WM_QUIT.
class ProgramWatch {
public:
    ProgramWatch() {
        reports_.clear();
        windowOpened_ = false;
        gaveUp_ = false;
        deadline_ = GetTickCount64() + 10000;
        timer_ = SetTimer(nullptr, 0, 10, look);
    }
    ~ProgramWatch() { KillTimer(nullptr, timer_); }
    ProgramWatch(const ProgramWatch&) = delete;
    ProgramWatch& operator=(const ProgramWatch&) = delete;

    static const std::vector<std::wstring>& reports() { return reports_; }
    static bool windowOpened() { return windowOpened_; }
    static bool gaveUp() { return gaveUp_; }

private:
    static void CALLBACK look(HWND /*window*/, UINT /*message*/, UINT_PTR /*timer*/, DWORD /*time*/) {
        for (HWND window : threadWindows()) {
            if (!IsWindowVisible(window))
                continue;
            if (classOf(window) == L"#32770") { // a message box
                reports_.push_back(textOf(GetDlgItem(window, 0xFFFF)));
                PostMessageW(window, WM_COMMAND, IDOK, 0);
            } else if (classOf(window) == L"frmMain") {
                windowOpened_ = true;
                PostMessageW(window, WM_CLOSE, 0, 0);
            }
        }
        if (GetTickCount64() > deadline_ && !gaveUp_) {
            gaveUp_ = true;
            PostQuitMessage(EXIT_FAILURE);
        }
    }

    static inline std::vector<std::wstring> reports_;
    static inline bool windowOpened_ = false;
    static inline bool gaveUp_ = false;
    static inline ULONGLONG deadline_ = 0;
    UINT_PTR timer_;
};

TEST(ProgramTest, AWindowThatCannotBeMadeIsReportedAndTheProgramFails) {
    const int made = windowsMade();
    // The window itself, before there is anything to undo; a child, once the window is there; the tooltip,
    // the last of them.
    for (int refused : {1, 2, made}) {
        SCOPED_TRACE("window " + std::to_string(refused) + " of " + std::to_string(made) + " refused");
        const CreationRefusal refusal(refused);
        const ProgramWatch watch;
        EXPECT_EQ(win32::runProgram(GetModuleHandleW(nullptr), SW_SHOWNORMAL), EXIT_FAILURE);
        EXPECT_FALSE(ProgramWatch::gaveUp());
        EXPECT_FALSE(ProgramWatch::windowOpened());
        ASSERT_EQ(ProgramWatch::reports().size(), 1U);
        const std::wstring expected = L"프로그램 오류:\n\nCreateWindowExW: ";
        EXPECT_EQ(ProgramWatch::reports().front().substr(0, expected.size()), expected);
        EXPECT_EQ(FindWindowW(L"frmMain", nullptr), nullptr);
        EXPECT_FALSE(quitPosted());
    }
}

TEST(ProgramTest, ClosingTheWindowEndsTheProgramWithSuccess) {
    const ProgramWatch watch;
    EXPECT_EQ(win32::runProgram(GetModuleHandleW(nullptr), SW_SHOWNORMAL), EXIT_SUCCESS);
    EXPECT_FALSE(ProgramWatch::gaveUp());
    EXPECT_TRUE(ProgramWatch::windowOpened());
    EXPECT_TRUE(ProgramWatch::reports().empty());
}

} // namespace
