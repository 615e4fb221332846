/*
 * Reads a program's version resource, icon images and manifest from its file, without running it,
 * and prints what it finds. The version strings come through the version API from a buffer; the
 * rest comes from a module that loadProgram maps and nobody frees, so pointers to its resources
 * hold until the process ends. When a resource that a command depends on is absent, missing()
 * exits at once, so the code after such a check can use the value.
 */
#include "tests/windows/window_probe/program_file.h"

#include "tests/windows/window_probe/output.h"

#include <windows.h>

#include <commctrl.h>

#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace probe {

namespace {

// The block is the translation as eight hex digits: 040904B0 and FileVersion give the path
// \StringFileInfo\040904B0\FileVersion. The value found points into data, and returning it as a
// string copies it up to its null.
std::wstring versionString(const std::vector<BYTE>& data, const std::wstring& block, const wchar_t* name) {
    void* value = nullptr;
    UINT length = 0;
    const std::wstring path = L"\\StringFileInfo\\" + block + L"\\" + name;
    if (!VerQueryValueW(data.data(), path.c_str(), &value, &length) || length == 0)
        return L"(none)";
    return static_cast<const wchar_t*>(value);
}

// Each DWORD packs two 16-bit parts, the high word first: 0x00010002 and 0x00030004 give 1.2.3.4.
std::wstring fourPart(DWORD high, DWORD low) {
    return number(HIWORD(high)) + L"." + number(LOWORD(high)) + L"." + number(HIWORD(low)) + L"." +
           number(LOWORD(low));
}

// An icon group's directory: its images' sizes and bits a pixel.
#pragma pack(push, 2)
struct IconDirectoryEntry {
    // The packing keeps an entry at 14 bytes, as in the resource; default alignment would pad it
    // to 16 and misplace each entry after the first. In the icon format a width or height of 0
    // means 256, and iconImages prints that 0 as it stands.
    BYTE width, height, colours, reserved;
    WORD planes, bitCount;
    DWORD bytes;
    WORD id;
};
struct IconDirectory {
    WORD reserved, type, count;
    // Declared with one element, but count entries follow one another in the resource.
    IconDirectoryEntry entries[1];
};
#pragma pack(pop)

HMODULE loadProgram(const wchar_t* file) {
    // Mapped for its resources alone: no code of the program runs and its imports are not loaded.
    HMODULE program =
        LoadLibraryExW(file, nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    if (!program)
        missing(L"program to load");
    return program;
}

// The directory of the program's icon, its first icon group; null when it has none.
const IconDirectory* programIcon(HMODULE program) {
    const IconDirectory* directory = nullptr;
    // A callback that stops the enumeration makes this call return FALSE, just as a failure does,
    // so the pointer, not the result, tells whether a group was found.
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

// The distinct colours of an icon's image: at most 16 in the window's own images, many more in the
// renderings of the SVG.
std::size_t colourCount(HBITMAP image, int width, int height) {
    BITMAPINFO format{};
    // The negative height asks for rows from the top down. At 32 bits a pixel rows need no
    // padding, so width times height DWORDs hold the image.
    format.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    std::vector<DWORD> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    HDC screen = GetDC(nullptr);
    GetDIBits(screen, image, 0, static_cast<UINT>(height), pixels.data(), &format, DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    std::set<DWORD> colours;
    // The mask drops the top byte, so pixels that differ only in alpha count as one colour.
    for (const DWORD pixel : pixels)
        colours.insert(pixel & 0xFFFFFFU);
    return colours.size();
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

// The version of the program's own assembly identity, "(none)" when the manifest names none.
std::wstring assemblyVersion(const std::string& manifest) {
    const std::string_view identity = R"(name="hexconv" version=")";
    const std::size_t start = manifest.find(identity);
    if (start == std::string::npos)
        return L"(none)";
    const std::size_t from = start + identity.size();
    const std::string assembly = manifest.substr(from, manifest.find('"', from) - from);
    return {assembly.begin(), assembly.end()};
}

} // namespace

int version(const wchar_t* file) {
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
    // Four bytes are one pair of WORDs, language and code page; only the first pair is used.
    if (!VerQueryValueW(data.data(), L"\\VarFileInfo\\Translation", &value, &length) || length < 4)
        missing(L"translation");
    const auto* translation = static_cast<const WORD*>(value);
    wchar_t block[9] = {};
    // The language comes first: 0x0409 and 0x04B0 give 040904B0, the name of the block that holds
    // the strings.
    std::swprintf(block, 9, L"%04X%04X", translation[0], translation[1]);
    print(L"translation " + std::wstring(block));
    for (const wchar_t* name :
         {L"FileVersion", L"ProductVersion", L"ProductName", L"FileDescription", L"OriginalFilename"})
        print(std::wstring(name) + L" " + versionString(data, block, name));
    // Lists the languages the resource itself is filed under, which are stored apart from the
    // translation value printed above.
    EnumResourceLanguagesW(
        loadProgram(file), RT_VERSION, MAKEINTRESOURCEW(VS_VERSION_INFO),
        [](HMODULE, LPCWSTR, LPCWSTR, WORD language, LONG_PTR) -> BOOL {
            wchar_t text[5] = {};
            std::swprintf(text, 5, L"%04X", language);
            print(L"version-language " + std::wstring(text));
            return TRUE;
        },
        0);
    return 0;
}

int iconImages(const wchar_t* file) {
    HMODULE program = loadProgram(file);
    const IconDirectory* directory = programIcon(program);
    if (!directory)
        missing(L"icon");
    for (WORD k = 0; k < directory->count; ++k) {
        const IconDirectoryEntry& entry = directory->entries[k];
        // The directory only describes the images; each one is a resource of its own, found by the
        // entry's id.
        HRSRC image = FindResourceW(program, MAKEINTRESOURCEW(entry.id), RT_ICON);
        const DWORD size = SizeofResource(program, image);
        const auto* bytes = static_cast<const BYTE*>(LockResource(LoadResource(program, image)));
        print(number(entry.width) + L"x" + number(entry.height) + L" " + number(entry.bitCount) + L"bpp " +
              number(size) + L" " + (bytes ? fnv1a(bytes, size) : L"(none)"));
    }
    return 0;
}

// The icon as hexconv's window class loads it (windows/frm_main.cpp): each image's size, and whether it is
// one of the 16-colour images or a full-colour one. Icons are not shared between processes under Wine, so
// the probe loads them from the program's file rather than from its window.
int iconMetrics(const wchar_t* file) {
    HMODULE program = loadProgram(file);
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
        // GetIconInfo creates both bitmaps for the caller, so they are deleted separately from the
        // icon.
        DeleteObject(info.hbmColor);
        DeleteObject(info.hbmMask);
        DestroyIcon(icon);
    }
    return 0;
}

int manifest(const wchar_t* file) {
    HMODULE program = loadProgram(file);
    HRSRC found = FindResourceW(program, MAKEINTRESOURCEW(1), RT_MANIFEST);
    if (!found)
        missing(L"manifest");
    const auto* text = static_cast<const char*>(LockResource(LoadResource(program, found)));
    // A resource need not end in a null, so its size sets the length.
    const std::string contents(text, SizeofResource(program, found));
    // Prints 1 or 0 for each text, by a plain search that does not parse the XML.
    for (const char* wanted : {"Microsoft.Windows.Common-Controls", "true/pm", "PerMonitorV2"})
        print(L"manifest " + std::wstring(wanted, wanted + std::strlen(wanted)) + L" " +
              number(contents.find(wanted) != std::string::npos));
    print(L"manifest-version " + assemblyVersion(contents));
    return 0;
}

} // namespace probe
