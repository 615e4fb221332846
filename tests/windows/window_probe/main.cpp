// The end-to-end tests' eyes inside Wine: `window_probe <command> [<argument>]` reads, through the Win32
// API, either a running program (running.h: hexconv's window, an installer's dialogs) or a program's file
// (program_file.h). Prints UTF-8, one fact a line; exits 1 when what it looks for is not there, 2 on a wrong
// call.
#include "tests/windows/window_probe/program_file.h"
#include "tests/windows/window_probe/running.h"

#include <windows.h>

#include <cstdio>
#include <string>
#include <string_view>

namespace {

// Each command by its name, its arguments' names (none for a command without one) and what it runs.
struct Command {
    std::wstring_view name;
    int argumentCount;
    const wchar_t* arguments;
    int (*run)(wchar_t** arguments);
};

constexpr Command commands[] = {
    {L"window", 0, nullptr, [](wchar_t**) { return probe::window(); }},
    {L"text", 1, L"<id>", [](wchar_t** arguments) { return probe::text(arguments[0]); }},
    {L"focus", 0, nullptr, [](wchar_t**) { return probe::focus(); }},
    {L"report", 0, nullptr, [](wchar_t**) { return probe::report(); }},
    {L"tip", 0, nullptr, [](wchar_t**) { return probe::tip(); }},
    {L"close", 0, nullptr, [](wchar_t**) { return probe::close(); }},
    {L"accessible", 0, nullptr, [](wchar_t**) { return probe::accessible(); }},
    {L"annotations", 0, nullptr, [](wchar_t**) { return probe::annotations(); }},
    {L"liveregion", 0, nullptr, [](wchar_t**) { return probe::liveRegion(); }},
    {L"ime", 0, nullptr, [](wchar_t**) { return probe::inputContexts(); }},
    {L"dialog", 0, nullptr, [](wchar_t**) { return probe::dialog(); }},
    {L"dialog-controls", 0, nullptr, [](wchar_t**) { return probe::dialogControls(); }},
    {L"message", 0, nullptr, [](wchar_t**) { return probe::message(); }},
    {L"retry", 0, nullptr, [](wchar_t**) { return probe::retry(); }},
    {L"press", 1, L"<id>", [](wchar_t** arguments) { return probe::press(arguments[0]); }},
    {L"checked", 1, L"<id>", [](wchar_t** arguments) { return probe::checked(arguments[0]); }},
    {L"set-text", 2, L"<id> <text>",
     [](wchar_t** arguments) { return probe::setText(arguments[0], arguments[1]); }},
    {L"hold", 1, L"<file>", [](wchar_t** arguments) { return probe::hold(arguments[0]); }},
    {L"version", 1, L"<file>", [](wchar_t** arguments) { return probe::version(arguments[0]); }},
    {L"icon-images", 1, L"<file>", [](wchar_t** arguments) { return probe::iconImages(arguments[0]); }},
    {L"icon-metrics", 1, L"<file>", [](wchar_t** arguments) { return probe::iconMetrics(arguments[0]); }},
    {L"manifest", 1, L"<file>", [](wchar_t** arguments) { return probe::manifest(arguments[0]); }},
};

int usage() {
    std::wstring line = L"usage: window_probe";
    const wchar_t* separator = L" ";
    for (const Command& command : commands) {
        line += separator + std::wstring(command.name);
        if (command.arguments)
            line += L" " + std::wstring(command.arguments);
        separator = L"|";
    }
    std::fputws((line + L"\n").c_str(), stderr);
    return 2;
}

} // namespace

int wmain(int argc, wchar_t* argv[]) {
    // The window's own pixels: a process unaware of DPI would see another window's places scaled to 96 DPI
    // (as Windows does, and Wine from version 10 on); and the icon images that this DPI picks.
    SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
    for (const Command& command : commands)
        if (argc == command.argumentCount + 2 && argv[1] == command.name)
            return command.run(argv + 2);
    return usage();
}
