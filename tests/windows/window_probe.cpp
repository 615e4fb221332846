// Reads the running hexconv window from outside, as another Win32 program under the same Wine: its place
// and controls, a box's text, the focus, the error report, a tooltip; and the resources of an executable.
// Prints UTF-8, one fact a line; exits 1 when what it looks for is not there, 2 on a wrong call.
//   window_probe window            title, DPI, client size, client origin and frame on the screen, style,
//                                  then each child in z (tab) order: id class left top width height flags
//                                  text
//   window_probe text <id>         the text of the control with that id
//   window_probe focus             the id of the control with the focus ("window", "elsewhere")
//   window_probe report            the message box over the window: owner state, title, text, buttons
//   window_probe tip               the text of the window's tooltip while it is shown
//   window_probe close             asks the window to close, as its close box does
//   window_probe resources <file>  the version resource, the icon's images and the manifest of a program
//                                  (what it holds, and its own assembly's version), and the images
//                                  LoadIconMetric picks from that icon at the probe's DPI
//   window_probe icon-images <file>  each image of a program's icon, as it is stored: "<width>x<height>
//                                  <bits>bpp <bytes> <FNV-1a hash>", to compare two programs' icons
//   window_probe accessible        what a screen reader reads through oleacc of each child in z order:
//                                  "<id> name|description|readonly <value>"
//   window_probe annotations       whether this Wine keeps the annotations of IAccPropServices, tried on a
//                                  window of the probe's own: each call's HRESULT ("<call> 0x...") and the
//                                  description that oleacc then reads ("read-back annotated" if kept)
//   window_probe liveregion        once it prints "listening", the first live-region change that the
//                                  window announces (EVENT_OBJECT_LIVEREGIONCHANGED, by SetWinEventHook):
//                                  "liveregion <id> <the control's text>"; exits 1 after 30 s without
//   window_probe ime               the input context of each edit box ("<id> context|none") of hexconv's
//                                  window made, hidden, in the probe's own process: ImmGetContext answers
//                                  for the windows of its caller's process only
//   window_probe dialog            the title of the visible dialog window of another program (an
//                                  installer's, which no window owns), in brackets
//   window_probe dialog-controls   that dialog window's controls, the page's among them: "<id> <text>"
//   window_probe close-dialog      asks that dialog window to close
//   window_probe message           the message box of another program: title, text, buttons
//   window_probe retry             presses that message box's Retry button, whichever window has the keyboard
//   window_probe run <command>     runs the command line as it stands (Wine would quote each argument
//                                  it was given with a space), waits up to 120 s: "status <exit code>"
// An installer's pages, driven through their controls:
//   window_probe press <id>        presses the button of that id, on the message box shown, else on the
//                                  dialog window (its page's among them); exits 1 when it is disabled
//   window_probe checked <id>      whether that dialog window's check box or radio button is ticked: 1 or 0
//   window_probe set-text <id> <text>  sets the text of that dialog window's control (the folder box)
//   window_probe hold <file>       opens the file as a program reading it would, sharing its reading and
//                                  writing but not its deletion, prints "holding", and keeps it open until
//                                  it is ended, for at most 120 s
#include "windows/frm_main.h"

#include <windows.h>

#include <commctrl.h>
#include <imm.h>
#include <oleacc.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

void print(const std::wstring& line) {
    const std::wstring text = line + L"\n";
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0,
                                          nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(bytes), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), utf8.data(), bytes, nullptr,
                        nullptr);
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), utf8.data(), static_cast<DWORD>(utf8.size()), &written,
              nullptr);
}

[[noreturn]] void missing(const wchar_t* what) {
    std::fwprintf(stderr, L"window_probe: no %ls\n", what);
    std::exit(1);
}

// Once shown: hexconv sizes and fills its window before it shows it.
HWND mainWindow() {
    HWND window = FindWindowW(L"frmMain", nullptr);
    if (!window || !IsWindowVisible(window))
        missing(L"hexconv window");
    return window;
}

// WM_GETTEXT, which Windows carries across processes; with a deadline, should the window hang.
std::wstring textOf(HWND window) {
    DWORD_PTR length = 0;
    if (!SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 5000, &length))
        missing(L"answer to WM_GETTEXTLENGTH");
    std::wstring text(length + 1, L'\0');
    DWORD_PTR copied = 0;
    if (!SendMessageTimeoutW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()),
                             SMTO_ABORTIFHUNG, 5000, &copied))
        missing(L"answer to WM_GETTEXT");
    text.resize(copied);
    return text;
}

std::wstring className(HWND window) {
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    return name;
}

std::wstring number(long long value) {
    return std::to_wstring(value);
}

std::wstring hresult(HRESULT result) {
    wchar_t text[11] = {};
    std::swprintf(text, 11, L"0x%08lX", static_cast<unsigned long>(result));
    return text;
}

int probeWindow() {
    HWND window = mainWindow();
    RECT client{};
    GetClientRect(window, &client);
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
    print(L"style caption=" + number((style & WS_CAPTION) == WS_CAPTION) + L" sysmenu=" +
          number((style & WS_SYSMENU) != 0) + L" minimize=" + number((style & WS_MINIMIZEBOX) != 0) +
          L" maximize=" + number((style & WS_MAXIMIZEBOX) != 0) + L" sizable=" +
          number((style & WS_THICKFRAME) != 0));
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        RECT place{};
        GetWindowRect(child, &place);
        MapWindowPoints(HWND_DESKTOP, window, reinterpret_cast<POINT*>(&place), 2);
        const auto childStyle = static_cast<DWORD>(GetWindowLongPtrW(child, GWL_STYLE));
        const std::wstring kind = className(child);
        std::wstring flags;
        if (childStyle & WS_TABSTOP)
            flags += L"tabstop,";
        if (_wcsicmp(kind.c_str(), L"Edit") == 0 && (childStyle & ES_READONLY))
            flags += L"readonly,";
        flags = flags.empty() ? L"-" : flags.substr(0, flags.size() - 1);
        std::wstring line = number(GetDlgCtrlID(child));
        for (const std::wstring& part :
             {kind, number(place.left), number(place.top), number(place.right - place.left),
              number(place.bottom - place.top), flags, textOf(child)})
            line += L" " + part;
        print(line);
    }
    return 0;
}

int probeText(const wchar_t* id) {
    HWND control = GetDlgItem(mainWindow(), _wtoi(id));
    if (!control)
        missing(L"control with that id");
    print(textOf(control));
    return 0;
}

int probeFocus() {
    HWND window = mainWindow();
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

// The first visible top-level window that matches.
template <typename Matches> HWND findVisibleWindow(Matches matches) {
    struct Search {
        Matches* matches;
        HWND found;
    } search{&matches, nullptr};
    EnumWindows(
        [](HWND candidate, LPARAM lParam) -> BOOL {
            auto* s = reinterpret_cast<Search*>(lParam);
            if (!IsWindowVisible(candidate) || !(*s->matches)(candidate))
                return TRUE;
            s->found = candidate;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// The dialog-class window that the window owns: the message box.
HWND reportBox(HWND window) {
    return findVisibleWindow([window](HWND candidate) {
        return GetWindow(candidate, GW_OWNER) == window && className(candidate) == L"#32770";
    });
}

void printMessageBox(HWND box) {
    print(L"title " + textOf(box));
    // A message box's text is its static control of id 0xFFFF.
    if (HWND text = GetDlgItem(box, 0xFFFF))
        print(L"text " + textOf(text));
    for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        if (_wcsicmp(className(child).c_str(), L"Button") == 0)
            print(L"button " + textOf(child));
}

int probeReport() {
    HWND window = mainWindow();
    HWND box = reportBox(window);
    if (!box)
        missing(L"message box");
    print(L"owner-enabled " + number(IsWindowEnabled(window) != FALSE));
    printMessageBox(box);
    return 0;
}

int probeTip() {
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

int probeIme() {
    const win32::frmMain window(GetModuleHandleW(nullptr), SW_HIDE);
    for (HWND child = GetWindow(window.handle(), GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (_wcsicmp(className(child).c_str(), L"Edit") != 0)
            continue;
        HIMC context = ImmGetContext(child);
        print(number(GetDlgCtrlID(child)) + L" " + (context ? L"context" : L"none"));
        if (context)
            ImmReleaseContext(child, context);
    }
    return 0;
}

// Another program's visible dialog-class window: its own (unowned) one, or a message box over it.
HWND otherDialog(bool owned) {
    const DWORD self = GetCurrentProcessId();
    return findVisibleWindow([self, owned](HWND candidate) {
        DWORD process = 0;
        GetWindowThreadProcessId(candidate, &process);
        return process != self && className(candidate) == L"#32770" &&
               (GetWindow(candidate, GW_OWNER) != nullptr) == owned;
    });
}

enum class DialogAction { title, controls, close };

int probeDialog(DialogAction action) {
    HWND dialog = otherDialog(false);
    if (!dialog)
        missing(L"dialog window");
    switch (action) {
    case DialogAction::title:
        print(L"title [" + textOf(dialog) + L"]");
        break;
    case DialogAction::controls:
        // Every descendant: the page shown is a dialog of its own inside the window.
        EnumChildWindows(
            dialog,
            [](HWND child, LPARAM) -> BOOL {
                print(number(GetDlgCtrlID(child)) + L" " + textOf(child));
                return TRUE;
            },
            0);
        break;
    case DialogAction::close:
        PostMessageW(dialog, WM_CLOSE, 0, 0);
        break;
    }
    return 0;
}

int probeMessage() {
    HWND box = otherDialog(true);
    if (!box)
        missing(L"message box");
    printMessageBox(box);
    return 0;
}

int probeRetry() {
    HWND box = otherDialog(true);
    HWND retry = box ? GetDlgItem(box, IDRETRY) : nullptr;
    if (!retry)
        missing(L"message box with a Retry button");
    PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDRETRY, BN_CLICKED), reinterpret_cast<LPARAM>(retry));
    return 0;
}

int probeRun(const wchar_t* commandLine) {
    std::wstring line = commandLine; // CreateProcessW may write to it
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process))
        missing(L"program to start");
    CloseHandle(process.hThread);
    const bool ended = WaitForSingleObject(process.hProcess, 120000) == WAIT_OBJECT_0;
    DWORD status = 0;
    GetExitCodeProcess(process.hProcess, &status);
    CloseHandle(process.hProcess);
    if (!ended)
        missing(L"end of the program within 120 s");
    print(L"status " + number(status));
    return 0;
}

// An installer's pages, driven through their controls.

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

HWND installerDialog() {
    HWND dialog = otherDialog(false);
    if (!dialog)
        missing(L"dialog window");
    return dialog;
}

// Posted, not sent: a press that opens a message box returns at once.
int probePress(const wchar_t* id) {
    HWND box = otherDialog(true);
    HWND button = pageControl(box ? box : installerDialog(), id);
    if (!IsWindowEnabled(button))
        missing(L"enabled button with that id");
    PostMessageW(button, BM_CLICK, 0, 0);
    return 0;
}

int probeChecked(const wchar_t* id) {
    DWORD_PTR state = 0;
    if (!SendMessageTimeoutW(pageControl(installerDialog(), id), BM_GETCHECK, 0, 0, SMTO_ABORTIFHUNG, 5000,
                             &state))
        missing(L"answer to BM_GETCHECK");
    print(number(state == BST_CHECKED));
    return 0;
}

int probeSetText(const wchar_t* id, const wchar_t* text) {
    DWORD_PTR result = 0;
    if (!SendMessageTimeoutW(pageControl(installerDialog(), id), WM_SETTEXT, 0,
                             reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 5000, &result))
        missing(L"answer to WM_SETTEXT");
    return 0;
}

int probeHold(const wchar_t* file) {
    HANDLE handle = CreateFileW(file, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                OPEN_EXISTING, 0, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        missing(L"file to open");
    print(L"holding");
    Sleep(120000);
    CloseHandle(handle);
    return 0;
}

int probeClose() {
    PostMessageW(mainWindow(), WM_CLOSE, 0, 0);
    return 0;
}

std::wstring versionString(const std::vector<BYTE>& data, const std::wstring& block, const wchar_t* name) {
    void* value = nullptr;
    UINT length = 0;
    const std::wstring path = L"\\StringFileInfo\\" + block + L"\\" + name;
    if (!VerQueryValueW(data.data(), path.c_str(), &value, &length) || length == 0)
        return L"(none)";
    return static_cast<const wchar_t*>(value);
}

std::wstring fourPart(DWORD high, DWORD low) {
    return number(HIWORD(high)) + L"." + number(LOWORD(high)) + L"." + number(HIWORD(low)) + L"." +
           number(LOWORD(low));
}

void printVersion(const wchar_t* file) {
    const DWORD size = GetFileVersionInfoSizeW(file, nullptr);
    std::vector<BYTE> data(size);
    if (size == 0 || !GetFileVersionInfoW(file, 0, size, data.data()))
        missing(L"version resource");
    void* value = nullptr;
    UINT length = 0;
    if (VerQueryValueW(data.data(), L"\\", &value, &length) && length >= sizeof(VS_FIXEDFILEINFO)) {
        const auto* fixed = static_cast<const VS_FIXEDFILEINFO*>(value);
        print(L"fixed-file-version " + fourPart(fixed->dwFileVersionMS, fixed->dwFileVersionLS));
        print(L"fixed-product-version " + fourPart(fixed->dwProductVersionMS, fixed->dwProductVersionLS));
    }
    if (!VerQueryValueW(data.data(), L"\\VarFileInfo\\Translation", &value, &length) || length < 4)
        missing(L"translation");
    const auto* translation = static_cast<const WORD*>(value);
    wchar_t block[9] = {};
    std::swprintf(block, 9, L"%04X%04X", translation[0], translation[1]);
    print(L"translation " + std::wstring(block));
    for (const wchar_t* name :
         {L"FileVersion", L"ProductVersion", L"ProductName", L"FileDescription", L"OriginalFilename"})
        print(std::wstring(name) + L" " + versionString(data, block, name));
}

// An icon group's directory: its images' sizes and bits a pixel.
#pragma pack(push, 2)
struct IconDirectoryEntry {
    BYTE width, height, colours, reserved;
    WORD planes, bitCount;
    DWORD bytes;
    WORD id;
};
struct IconDirectory {
    WORD reserved, type, count;
    IconDirectoryEntry entries[1];
};
#pragma pack(pop)

// A program file's resources, read as data: nothing of it runs.
HMODULE loadProgram(const wchar_t* file) {
    HMODULE program =
        LoadLibraryExW(file, nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    if (!program)
        missing(L"program to load");
    return program;
}

// The directory of the program's icon, its first icon group; null when it has none.
const IconDirectory* programIcon(HMODULE program) {
    const IconDirectory* directory = nullptr;
    EnumResourceNamesW(
        program, RT_GROUP_ICON,
        [](HMODULE module, LPCWSTR, LPWSTR name, LONG_PTR found) -> BOOL {
            *reinterpret_cast<const IconDirectory**>(found) = static_cast<const IconDirectory*>(
                LockResource(LoadResource(module, FindResourceW(module, name, RT_GROUP_ICON))));
            return FALSE; // the first group is the program's icon
        },
        reinterpret_cast<LONG_PTR>(&directory));
    return directory;
}

void printIcons(HMODULE program) {
    const IconDirectory* directory = programIcon(program);
    for (WORD k = 0; directory && k < directory->count; ++k) {
        const IconDirectoryEntry& image = directory->entries[k];
        print(L"icon " + number(image.width) + L"x" + number(image.height) + L" " + number(image.bitCount) +
              L"bpp");
    }
}

// The distinct colours of an icon's image: at most 16 in the window's own images, many more in the
// renderings of the SVG.
std::size_t colourCount(HBITMAP image, int width, int height) {
    BITMAPINFO format{};
    format.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    std::vector<DWORD> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    HDC screen = GetDC(nullptr);
    GetDIBits(screen, image, 0, static_cast<UINT>(height), pixels.data(), &format, DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    std::set<DWORD> colours;
    for (const DWORD pixel : pixels)
        colours.insert(pixel & 0xFFFFFFU);
    return colours.size();
}

// The program's icon as its window class loads it (windows/frm_main.cpp), at this DPI: each image's size,
// and whether it is one of the 16-colour images or a full-colour one. Icons are not shared between
// processes under Wine, so the probe loads them from the program's file rather than from its window.
void printIconMetrics(HMODULE program) {
    const std::pair<const wchar_t*, int> metrics[] = {{L"small", LIM_SMALL}, {L"large", LIM_LARGE}};
    for (const auto& [name, metric] : metrics) {
        HICON icon = nullptr;
        if (FAILED(LoadIconMetric(program, MAKEINTRESOURCEW(1), metric, &icon)))
            missing(L"icon to load");
        ICONINFO info{};
        GetIconInfo(icon, &info);
        BITMAP image{};
        GetObjectW(info.hbmColor, sizeof image, &image);
        const bool fewColours = colourCount(info.hbmColor, image.bmWidth, image.bmHeight) <= 16;
        print(L"icon-metric " + std::wstring(name) + L" " + number(image.bmWidth) + L"x" +
              number(image.bmHeight) + (fewColours ? L" 16-colour" : L" full-colour"));
        DeleteObject(info.hbmColor);
        DeleteObject(info.hbmMask);
        DestroyIcon(icon);
    }
}

// A 64-bit FNV-1a hash, which tells two images apart.
std::wstring fnv1a(const BYTE* data, DWORD size) {
    unsigned long long hash = 14695981039346656037ULL;
    for (DWORD k = 0; k < size; ++k)
        hash = (hash ^ data[k]) * 1099511628211ULL;
    wchar_t text[17] = {};
    std::swprintf(text, 17, L"%016llX", hash);
    return text;
}

int probeIconImages(const wchar_t* file) {
    HMODULE program = loadProgram(file);
    const IconDirectory* directory = programIcon(program);
    if (!directory)
        missing(L"icon");
    for (WORD k = 0; k < directory->count; ++k) {
        const IconDirectoryEntry& entry = directory->entries[k];
        HRSRC image = FindResourceW(program, MAKEINTRESOURCEW(entry.id), RT_ICON);
        const DWORD size = SizeofResource(program, image);
        const auto* bytes = static_cast<const BYTE*>(LockResource(LoadResource(program, image)));
        print(number(entry.width) + L"x" + number(entry.height) + L" " + number(entry.bitCount) + L"bpp " +
              number(size) + L" " + (bytes ? fnv1a(bytes, size) : L"(none)"));
    }
    return 0;
}

// The languages the version resource is filed under, as hex numbers.
void printVersionLanguages(HMODULE program) {
    EnumResourceLanguagesW(
        program, RT_VERSION, MAKEINTRESOURCEW(VS_VERSION_INFO),
        [](HMODULE, LPCWSTR, LPCWSTR, WORD language, LONG_PTR) -> BOOL {
            wchar_t text[5] = {};
            std::swprintf(text, 5, L"%04X", language);
            print(L"version-language " + std::wstring(text));
            return TRUE;
        },
        0);
}

// The version of the program's own assembly identity, "(none)" when the manifest names none.
std::wstring assemblyVersion(const std::string& manifest) {
    const std::string_view identity = R"(name="hexconv" version=")";
    const std::size_t start = manifest.find(identity);
    if (start == std::string::npos)
        return L"(none)";
    const std::size_t from = start + identity.size();
    const std::string version = manifest.substr(from, manifest.find('"', from) - from);
    return {version.begin(), version.end()};
}

void printManifest(HMODULE program) {
    HRSRC found = FindResourceW(program, MAKEINTRESOURCEW(1), RT_MANIFEST);
    if (!found)
        missing(L"manifest");
    const auto* text = static_cast<const char*>(LockResource(LoadResource(program, found)));
    const std::string manifest(text, SizeofResource(program, found));
    for (const char* wanted : {"Microsoft.Windows.Common-Controls", "true/pm", "PerMonitorV2"})
        print(L"manifest " + std::wstring(wanted, wanted + std::strlen(wanted)) + L" " +
              number(manifest.find(wanted) != std::string::npos));
    print(L"manifest-version " + assemblyVersion(manifest));
}

int probeResources(const wchar_t* file) {
    printVersion(file);
    HMODULE program = loadProgram(file);
    printVersionLanguages(program);
    printIcons(program);
    printIconMetrics(program);
    printManifest(program);
    return 0;
}

// A client object's text property through oleacc, as a screen reader reads it: "(none)" when it has none.
using TextProperty = HRESULT (STDMETHODCALLTYPE IAccessible::*)(VARIANT, BSTR*);

std::wstring accessibleText(HWND control, TextProperty property) {
    IAccessible* object = nullptr;
    if (FAILED(AccessibleObjectFromWindow(control, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                          reinterpret_cast<void**>(&object))))
        return L"(no object)";
    VARIANT self{};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR text = nullptr;
    const HRESULT result = (object->*property)(self, &text);
    std::wstring value = result == S_OK && text ? std::wstring(text, SysStringLen(text)) : L"(none)";
    SysFreeString(text);
    object->Release();
    return value;
}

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

int probeAccessible() {
    HWND window = mainWindow();
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        const std::wstring id = number(GetDlgCtrlID(child));
        print(id + L" name " + accessibleText(child, &IAccessible::get_accName));
        print(id + L" description " + accessibleText(child, &IAccessible::get_accDescription));
        if (_wcsicmp(className(child).c_str(), L"Edit") != 0)
            continue;
        print(id + L" readonly " + number(accessibleReadOnly(child)));
    }
    return 0;
}

// The probe annotates an edit box of its own as hexconv annotates its output boxes, and reads the
// description back as a screen reader would.
int probeAnnotations() {
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    HWND edit = CreateWindowExW(0, L"Edit", L"", WS_POPUP, 0, 0, 100, 20, nullptr, nullptr, nullptr, nullptr);
    if (!edit)
        missing(L"window of the probe's own");
    IAccPropServices* services = nullptr;
    const HRESULT created = CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER,
                                             IID_IAccPropServices, reinterpret_cast<void**>(&services));
    print(L"CoCreateInstance " + hresult(created));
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
    print(L"read-back " + accessibleText(edit, &IAccessible::get_accDescription));
    services->Release();
    DestroyWindow(edit);
    return 0;
}

HWND liveRegion = nullptr;

void CALLBACK onWinEvent(HWINEVENTHOOK /*hook*/, DWORD /*event*/, HWND control, LONG object, LONG child,
                         DWORD /*thread*/, DWORD /*time*/) {
    if (object == OBJID_CLIENT && child == CHILDID_SELF && !liveRegion)
        liveRegion = control;
}

int probeLiveRegion() {
    DWORD process = 0;
    GetWindowThreadProcessId(mainWindow(), &process);
    HWINEVENTHOOK hook = SetWinEventHook(EVENT_OBJECT_LIVEREGIONCHANGED, EVENT_OBJECT_LIVEREGIONCHANGED,
                                         nullptr, onWinEvent, process, 0, WINEVENT_OUTOFCONTEXT);
    if (!hook)
        missing(L"event hook");
    print(L"listening");
    // Out-of-context events arrive as messages to this thread.
    const ULONGLONG deadline = GetTickCount64() + 30000;
    for (ULONGLONG now = GetTickCount64(); !liveRegion && now < deadline; now = GetTickCount64()) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(deadline - now), QS_ALLINPUT);
        MSG message{};
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageW(&message);
    }
    UnhookWinEvent(hook);
    if (!liveRegion)
        missing(L"live-region change");
    print(L"liveregion " + number(GetDlgCtrlID(liveRegion)) + L" " + textOf(liveRegion));
    return 0;
}

} // namespace

int wmain(int argc, wchar_t* argv[]) {
    // The window's own pixels: a process unaware of DPI would see another window's places scaled to 96 DPI
    // (as Windows does, and Wine from version 10 on).
    SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
    // Each command by its name, the number of its arguments and what it runs on them.
    struct Command {
        std::wstring_view name;
        int argumentCount;
        int (*run)(wchar_t* arguments[]);
    };
    static constexpr Command commands[] = {
        {L"window", 0, [](wchar_t**) { return probeWindow(); }},
        {L"text", 1, [](wchar_t** arguments) { return probeText(arguments[0]); }},
        {L"focus", 0, [](wchar_t**) { return probeFocus(); }},
        {L"report", 0, [](wchar_t**) { return probeReport(); }},
        {L"tip", 0, [](wchar_t**) { return probeTip(); }},
        {L"close", 0, [](wchar_t**) { return probeClose(); }},
        {L"resources", 1, [](wchar_t** arguments) { return probeResources(arguments[0]); }},
        {L"icon-images", 1, [](wchar_t** arguments) { return probeIconImages(arguments[0]); }},
        {L"accessible", 0, [](wchar_t**) { return probeAccessible(); }},
        {L"annotations", 0, [](wchar_t**) { return probeAnnotations(); }},
        {L"liveregion", 0, [](wchar_t**) { return probeLiveRegion(); }},
        {L"ime", 0, [](wchar_t**) { return probeIme(); }},
        {L"dialog", 0, [](wchar_t**) { return probeDialog(DialogAction::title); }},
        {L"dialog-controls", 0, [](wchar_t**) { return probeDialog(DialogAction::controls); }},
        {L"close-dialog", 0, [](wchar_t**) { return probeDialog(DialogAction::close); }},
        {L"message", 0, [](wchar_t**) { return probeMessage(); }},
        {L"retry", 0, [](wchar_t**) { return probeRetry(); }},
        {L"run", 1, [](wchar_t** arguments) { return probeRun(arguments[0]); }},
        {L"press", 1, [](wchar_t** arguments) { return probePress(arguments[0]); }},
        {L"checked", 1, [](wchar_t** arguments) { return probeChecked(arguments[0]); }},
        {L"set-text", 2, [](wchar_t** arguments) { return probeSetText(arguments[0], arguments[1]); }},
        {L"hold", 1, [](wchar_t** arguments) { return probeHold(arguments[0]); }},
    };
    for (const Command& command : commands)
        if (argc == command.argumentCount + 2 && argv[1] == command.name)
            return command.run(argv + 2);
    std::fputws(L"usage: window_probe window|text <id>|focus|report|tip|close|resources <file>|"
                L"icon-images <file>|accessible|annotations|liveregion|ime|dialog|dialog-controls|"
                L"close-dialog|message|retry|run <command>|press <id>|checked <id>|set-text <id> <text>|"
                L"hold <file>\n",
                stderr);
    return 2;
}
