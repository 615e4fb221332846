/*
 * Looks up windows of running programs by class, owner, process and visibility, then prints what
 * it reads from them or drives their controls. Commands on hexconv start from mainWindow, those on
 * another program's dialogs from otherDialog or otherDialogWindow, and text is read through
 * textOf. Whatever cannot be found or gets no answer goes to missing, which ends the probe with
 * status 1, so the code after such a check uses its handles without testing them again. Messages
 * that need an answer are sent with a five-second limit; those that may open or close a window are
 * posted. Two commands, annotations and inputContexts, work on windows made in the probe's own
 * process instead.
 */
#include "tests/windows/window_probe/running.h"

#include "tests/windows/window_probe/output.h"
#include "windows/frm_main.h"

#include <windows.h>

#include <imm.h>
#include <oleacc.h>

#include <cstdio>
#include <cwchar>
#include <string>

namespace probe {

namespace {

// Once shown: hexconv sizes and fills its window before it shows it.
HWND mainWindow() {
    // The class name alone decides. A window that exists but is still hidden counts as missing, so
    // a caller that starts the probe early has to try again.
    HWND window = FindWindowW(L"frmMain", nullptr);
    if (!window || !IsWindowVisible(window))
        missing(L"hexconv window");
    return window;
}

// WM_GETTEXT, which Windows carries across processes; with a deadline, should the window hang.
std::wstring textOf(HWND window) {
    DWORD_PTR length = 0;
    // The return value tells only whether an answer came in time; the length itself arrives
    // through the last argument. An empty text is therefore length 0 with a successful call, not a
    // failure.
    if (!SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 5000, &length))
        missing(L"answer to WM_GETTEXTLENGTH");
    // WM_GETTEXT counts the closing null in the buffer size: a text of 5 characters needs 6, and
    // text.size() passes that 6 on.
    std::wstring text(length + 1, L'\0');
    DWORD_PTR copied = 0;
    if (!SendMessageTimeoutW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()),
                             SMTO_ABORTIFHUNG, 5000, &copied))
        missing(L"answer to WM_GETTEXT");
    // The answer leaves out the closing null, so this cuts it off, along with any slack if the
    // text became shorter between the two messages.
    text.resize(copied);
    return text;
}

// The buffer starts zeroed, so a failed call gives an empty string, which equals none of the
// classes compared here. A name over 63 characters would be cut.
std::wstring className(HWND window) {
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    return name;
}

// Window class names ignore case in Windows, so "EDIT" and "Edit" both count.
bool isEdit(HWND control) {
    return _wcsicmp(className(control).c_str(), L"Edit") == 0;
}

// Two characters for "0x", eight digits and the closing null make 11. S_OK, for example, prints as
// 0x00000000.
std::wstring hresult(HRESULT result) {
    wchar_t text[11] = {};
    std::swprintf(text, 11, L"0x%08lX", static_cast<unsigned long>(result));
    return text;
}

// The first visible top-level window that matches.
template <typename Matches> HWND findVisibleWindow(Matches matches) {
    // A Windows callback cannot capture, so the matcher and the result travel through lParam. The
    // struct may live on the stack because EnumWindows returns only after its last callback.
    struct Search {
        Matches* matches;
        HWND found;
    } search{&matches, nullptr};
    EnumWindows(
        [](HWND candidate, LPARAM lParam) -> BOOL {
            auto* s = reinterpret_cast<Search*>(lParam);
            if (!IsWindowVisible(candidate) || !(*s->matches)(candidate))
                return TRUE;
            // Returning FALSE ends the enumeration and makes EnumWindows itself return FALSE, so
            // the result is taken from found and not from that return value.
            s->found = candidate;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// The dialog-class window that the window owns: the message box.
HWND reportBox(HWND window) {
    // A message box is a top-level window tied to its program's window by ownership, not a child
    // of it. The class test is needed as well, since a window can own others that are not dialogs.
    return findVisibleWindow([window](HWND candidate) {
        return GetWindow(candidate, GW_OWNER) == window && className(candidate) == L"#32770";
    });
}

void printMessageBox(HWND box) {
    print(L"title " + textOf(box));
    // A message box's text is its static control of id 0xFFFF.
    if (HWND text = GetDlgItem(box, 0xFFFF))
        print(L"text " + textOf(text));
    // Walks the direct children in z order. Captions are printed as stored, so the ampersand of a
    // keyboard mnemonic stays in.
    for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        if (_wcsicmp(className(child).c_str(), L"Button") == 0)
            print(L"button " + textOf(child));
}

// Another program's visible dialog-class window: its own (unowned) one, or a message box over it.
HWND otherDialog(bool owned) {
    const DWORD self = GetCurrentProcessId();
    return findVisibleWindow([self, owned](HWND candidate) {
        DWORD process = 0;
        GetWindowThreadProcessId(candidate, &process);
        // The last test compares two truths: with owned false a window passes only if it has no
        // owner, with owned true only if it has one. This keeps an installer's main window apart
        // from a message box above it.
        return process != self && className(candidate) == L"#32770" &&
               (GetWindow(candidate, GW_OWNER) != nullptr) == owned;
    });
}

HWND otherDialogWindow() {
    HWND dialog = otherDialog(false);
    if (!dialog)
        missing(L"dialog window");
    return dialog;
}

// A client object's text property through oleacc, as a screen reader reads it: "(none)" when it has none.
using TextProperty = HRESULT (STDMETHODCALLTYPE IAccessible::*)(VARIANT, BSTR*);

// Takes the property as a pointer to member, so that name and description share the same lookup,
// reading and clean-up.
std::wstring accessibleText(HWND control, TextProperty property) {
    IAccessible* object = nullptr;
    if (FAILED(AccessibleObjectFromWindow(control, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                          reinterpret_cast<void**>(&object))))
        return L"(no object)";
    // CHILDID_SELF in a VT_I4 asks the object about itself rather than about an element inside it.
    VARIANT self{};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR text = nullptr;
    const HRESULT result = (object->*property)(self, &text);
    // The test is for S_OK and not SUCCEEDED, because S_FALSE is a success code that here means
    // the object has no such text.
    std::wstring value = result == S_OK && text ? std::wstring(text, SysStringLen(text)) : L"(none)";
    // SysFreeString accepts null, so this also covers the case where no text came back.
    SysFreeString(text);
    object->Release();
    return value;
}

// Reads the state a screen reader is given, not the window style. An object that cannot be had, or
// a state that is not a VT_I4, gives false too.
bool accessibleReadOnly(HWND control) {
    IAccessible* object = nullptr;
    if (FAILED(AccessibleObjectFromWindow(control, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                          reinterpret_cast<void**>(&object))))
        return false;
    VARIANT self{};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    VARIANT state{};
    const bool readOnly = SUCCEEDED(object->get_accState(self, &state)) && state.vt == VT_I4 &&
                          (state.lVal & STATE_SYSTEM_READONLY) != 0;
    object->Release();
    return readOnly;
}

// Written by onWinEvent and read by liveRegion. Both run on the same thread, the callback while
// liveRegion fetches messages, so no lock is needed.
HWND liveRegionChanged = nullptr;

// Keeps the first control that announces a change on its own client object; later events leave it
// alone.
void CALLBACK onWinEvent(HWINEVENTHOOK /*hook*/, DWORD /*event*/, HWND control, LONG object, LONG child,
                         DWORD /*thread*/, DWORD /*time*/) {
    if (object == OBJID_CLIENT && child == CHILDID_SELF && !liveRegionChanged)
        liveRegionChanged = control;
}

} // namespace

int window() {
    HWND window = mainWindow();
    RECT client{};
    GetClientRect(window, &client);
    // The client area's top left corner is 0,0 in its own coordinates, so converting that point
    // gives its place on the screen. For the same reason right and bottom of the client rectangle
    // are its width and height.
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    const auto style = static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE));
    print(L"title " + textOf(window));
    print(L"dpi " + number(GetDpiForWindow(window)));
    print(L"client " + number(client.right) + L" " + number(client.bottom));
    print(L"origin " + number(origin.x) + L" " + number(origin.y));
    RECT frame{};
    GetWindowRect(window, &frame);
    print(L"frame " + number(frame.left) + L" " + number(frame.top) + L" " +
          number(frame.right - frame.left) + L" " + number(frame.bottom - frame.top));
    // WS_CAPTION is made of two bits, one of which is WS_BORDER, so it is compared as a whole; a
    // test for non-zero would report a caption on a window that only has a border.
    print(L"style caption=" + number((style & WS_CAPTION) == WS_CAPTION) + L" sysmenu=" +
          number((style & WS_SYSMENU) != 0) + L" minimize=" + number((style & WS_MINIMIZEBOX) != 0) +
          L" maximize=" + number((style & WS_MAXIMIZEBOX) != 0) + L" sizable=" +
          number((style & WS_THICKFRAME) != 0));
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        RECT place{};
        GetWindowRect(child, &place);
        // Treats the rectangle as two points and turns screen into client coordinates. With the
        // client origin at 100,130, a child at 112,150 on the screen is printed at 12,20.
        MapWindowPoints(HWND_DESKTOP, window, reinterpret_cast<POINT*>(&place), 2);
        const auto childStyle = static_cast<DWORD>(GetWindowLongPtrW(child, GWL_STYLE));
        std::wstring flags;
        if (childStyle & WS_TABSTOP)
            flags += L"tabstop,";
        // The low style bits mean different things in different classes, so ES_READONLY is tested
        // only on an edit box.
        if (isEdit(child) && (childStyle & ES_READONLY))
            flags += L"readonly,";
        // Drops the last comma, so "tabstop,readonly," becomes "tabstop,readonly". The dash keeps
        // the column filled when there are no flags.
        flags = flags.empty() ? L"-" : flags.substr(0, flags.size() - 1);
        std::wstring line = number(GetDlgCtrlID(child));
        // The text comes last because it may hold spaces or be empty, and so cannot shift the
        // fields before it.
        for (const std::wstring& part :
             {className(child), number(place.left), number(place.top), number(place.right - place.left),
              number(place.bottom - place.top), flags, textOf(child)})
            line += L" " + part;
        print(line);
    }
    return 0;
}

// GetDlgItem looks at direct children only. An argument that does not start with a number is read
// as id 0.
int text(const wchar_t* id) {
    HWND control = GetDlgItem(mainWindow(), _wtoi(id));
    if (!control)
        missing(L"control with that id");
    print(textOf(control));
    return 0;
}

int focus() {
    HWND window = mainWindow();
    // GetFocus would answer only for the probe's own thread, so the focus is read from the state
    // of the thread that made the window. The size must be filled in before the call.
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    if (!GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info))
        missing(L"thread information");
    if (info.hwndFocus == window)
        print(L"window");
    else if (info.hwndFocus && IsChild(window, info.hwndFocus))
        print(number(GetDlgCtrlID(info.hwndFocus)));
    else
        print(L"elsewhere");
    return 0;
}

// Accepts only a box owned by hexconv's window, whereas message takes one from any other process.
int report() {
    HWND window = mainWindow();
    HWND box = reportBox(window);
    if (!box)
        missing(L"message box");
    print(L"owner-enabled " + number(IsWindowEnabled(window) != FALSE));
    printMessageBox(box);
    return 0;
}

// A tooltip is a top-level window and not among the window's children, so it is looked for by
// process and class. One that exists but is hidden counts as missing.
int tip() {
    DWORD process = 0;
    GetWindowThreadProcessId(mainWindow(), &process);
    HWND tip = findVisibleWindow([process](HWND candidate) {
        DWORD owner = 0;
        GetWindowThreadProcessId(candidate, &owner);
        return owner == process && _wcsicmp(className(candidate).c_str(), L"tooltips_class32") == 0;
    });
    if (!tip)
        missing(L"tooltip shown");
    print(textOf(tip));
    return 0;
}

// Posted, so the probe ends without waiting: status 0 does not mean that the window has closed.
int close() {
    PostMessageW(mainWindow(), WM_CLOSE, 0, 0);
    return 0;
}

// In an apartment, as a screen reader is: a control's own accessible object comes through COM.
int accessible() {
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    HWND window = mainWindow();
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        const std::wstring id = number(GetDlgCtrlID(child));
        print(id + L" name " + accessibleText(child, &IAccessible::get_accName));
        print(id + L" description " + accessibleText(child, &IAccessible::get_accDescription));
        if (isEdit(child))
            print(id + L" readonly " + number(accessibleReadOnly(child)));
    }
    return 0;
}

// The probe annotates an edit box of its own as hexconv annotates its output boxes, and reads the
// description back as a screen reader would.
int annotations() {
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    // A popup without WS_VISIBLE needs no parent and never appears on the screen.
    HWND edit = CreateWindowExW(0, L"Edit", L"", WS_POPUP, 0, 0, 100, 20, nullptr, nullptr, nullptr, nullptr);
    if (!edit)
        missing(L"window of the probe's own");
    IAccPropServices* services = nullptr;
    const HRESULT created = CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER,
                                             IID_IAccPropServices, reinterpret_cast<void**>(&services));
    print(L"CoCreateInstance " + hresult(created));
    // A system without the service is a valid answer here, so the HRESULT already printed is the
    // result and the status stays 0.
    if (FAILED(created))
        return 0;
    // UI Automation's LiveSetting, Polite.
    constexpr GUID liveSetting{0xc12bcd8e, 0x2a8e, 0x4950, {0x8a, 0xe7, 0x36, 0x25, 0x11, 0x1d, 0x58, 0xeb}};
    VARIANT polite{};
    polite.vt = VT_I4;
    polite.lVal = 1;
    print(L"SetHwndProp " + hresult(services->SetHwndProp(edit, static_cast<DWORD>(OBJID_CLIENT),
                                                          CHILDID_SELF, liveSetting, polite)));
    print(L"SetHwndPropStr " +
          hresult(services->SetHwndPropStr(edit, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF,
                                           PROPID_ACC_DESCRIPTION, L"annotated")));
    // A call may report success without the value being kept; this line shows whether it was, with
    // "(none)" when the description is lost.
    print(L"read-back " + accessibleText(edit, &IAccessible::get_accDescription));
    services->Release();
    DestroyWindow(edit);
    return 0;
}

int liveRegion() {
    DWORD process = 0;
    GetWindowThreadProcessId(mainWindow(), &process);
    HWINEVENTHOOK hook = SetWinEventHook(EVENT_OBJECT_LIVEREGIONCHANGED, EVENT_OBJECT_LIVEREGIONCHANGED,
                                         nullptr, onWinEvent, process, 0, WINEVENT_OUTOFCONTEXT);
    if (!hook)
        missing(L"event hook");
    // Printed only once the hook is in place, so a caller that waits for this line before causing
    // a change cannot be too early.
    print(L"listening");
    // Out-of-context events arrive as messages to this thread.
    const ULONGLONG deadline = GetTickCount64() + 30000;
    // Each wait lasts for what is left of the 30 s: after 10 s of other messages, 20000 ms.
    // Testing now against the deadline first keeps the unsigned subtraction from wrapping round.
    for (ULONGLONG now = GetTickCount64(); !liveRegionChanged && now < deadline; now = GetTickCount64()) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(deadline - now), QS_ALLINPUT);
        MSG message{};
        // Empties the whole queue, since the wait wakes for new input and not for messages already
        // seen. The hook's callback runs during these calls.
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageW(&message);
    }
    UnhookWinEvent(hook);
    if (!liveRegionChanged)
        missing(L"live-region change");
    print(L"liveregion " + number(GetDlgCtrlID(liveRegionChanged)) + L" " + textOf(liveRegionChanged));
    return 0;
}

int inputContexts() {
    const win32::frmMain window(GetModuleHandleW(nullptr), SW_HIDE);
    for (HWND child = GetWindow(window.handle(), GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (!isEdit(child))
            continue;
        // A null context means that no input method is attached to the box. One that was obtained
        // has to be released again.
        HIMC context = ImmGetContext(child);
        print(number(GetDlgCtrlID(child)) + L" " + (context ? L"context" : L"none"));
        if (context)
            ImmReleaseContext(child, context);
    }
    return 0;
}

int dialog() {
    // The brackets make an empty title or spaces at its ends visible.
    print(L"title [" + textOf(otherDialogWindow()) + L"]");
    return 0;
}

// Hidden controls are listed too, unlike in pageControl.
int dialogControls() {
    // Every descendant: the page shown is a dialog of its own inside the window.
    EnumChildWindows(
        otherDialogWindow(),
        [](HWND child, LPARAM) -> BOOL {
            print(number(GetDlgCtrlID(child)) + L" " + textOf(child));
            return TRUE;
        },
        0);
    return 0;
}

int message() {
    HWND box = otherDialog(true);
    if (!box)
        missing(L"message box");
    printMessageBox(box);
    return 0;
}

int retry() {
    HWND box = otherDialog(true);
    HWND retry = box ? GetDlgItem(box, IDRETRY) : nullptr;
    if (!retry)
        missing(L"message box with a Retry button");
    // The box receives what a clicked button sends its parent: the id in the low word, BN_CLICKED
    // in the high word and the button's handle in lParam.
    PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDRETRY, BN_CLICKED), reinterpret_cast<LPARAM>(retry));
    return 0;
}

namespace {

// The dialog window's visible control of that id, its page's among them; exits 1 without one.
HWND pageControl(HWND dialog, const wchar_t* id) {
    struct Search {
        int id;
        HWND found;
    } search{_wtoi(id), nullptr};
    EnumChildWindows(
        dialog,
        [](HWND child, LPARAM lParam) -> BOOL {
            auto* s = reinterpret_cast<Search*>(lParam);
            // Pages that are not shown can hold a control of the same id. IsWindowVisible is also
            // false when a parent is hidden, so those are passed over.
            if (GetDlgCtrlID(child) != s->id || !IsWindowVisible(child))
                return TRUE;
            s->found = child;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    if (!search.found)
        missing(L"control with that id");
    return search.found;
}

} // namespace

// Posted, not sent: a press that opens a message box returns at once.
int press(const wchar_t* id) {
    // The message box comes first because, while it is shown, the dialog behind it is normally
    // disabled.
    HWND box = otherDialog(true);
    HWND button = pageControl(box ? box : otherDialogWindow(), id);
    if (!IsWindowEnabled(button))
        missing(L"enabled button with that id");
    PostMessageW(button, BM_CLICK, 0, 0);
    return 0;
}

int checked(const wchar_t* id) {
    DWORD_PTR state = 0;
    if (!SendMessageTimeoutW(pageControl(otherDialogWindow(), id), BM_GETCHECK, 0, 0, SMTO_ABORTIFHUNG, 5000,
                             &state))
        missing(L"answer to BM_GETCHECK");
    // A third, undetermined state of a check box is printed as 0.
    print(number(state == BST_CHECKED));
    return 0;
}

int setText(const wchar_t* id, const wchar_t* text) {
    DWORD_PTR result = 0;
    // Windows copies the string of WM_SETTEXT into the other process, so a pointer into the
    // probe's own memory will do.
    if (!SendMessageTimeoutW(pageControl(otherDialogWindow(), id), WM_SETTEXT, 0,
                             reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 5000, &result))
        missing(L"answer to WM_SETTEXT");
    return 0;
}

int hold(const wchar_t* file) {
    HANDLE handle = CreateFileW(file, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                OPEN_EXISTING, 0, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        missing(L"file to open");
    print(L"holding");
    // The limit lets go of the file even if nobody ends the probe.
    Sleep(120000);
    CloseHandle(handle);
    return 0;
}

} // namespace probe
