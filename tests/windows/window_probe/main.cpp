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

// Each command by its name, its argument's name (none for a command without one) and what it runs.
struct Command {
    std::wstring_view name;
    const wchar_t* argument;
    int (*run)(const wchar_t* argument);
};

constexpr Command commands[] = {
    {L"window", nullptr, [](const wchar_t*) { return probe::window(); }},
    {L"text", L"<id>", [](const wchar_t* id) { return probe::text(id); }},
    {L"focus", nullptr, [](const wchar_t*) { return probe::focus(); }},
    {L"report", nullptr, [](const wchar_t*) { return probe::report(); }},
    {L"tip", nullptr, [](const wchar_t*) { return probe::tip(); }},
    {L"close", nullptr, [](const wchar_t*) { return probe::close(); }},
    {L"accessible", nullptr, [](const wchar_t*) { return probe::accessible(); }},
    {L"annotations", nullptr, [](const wchar_t*) { return probe::annotations(); }},
    {L"liveregion", nullptr, [](const wchar_t*) { return probe::liveRegion(); }},
    {L"ime", nullptr, [](const wchar_t*) { return probe::inputContexts(); }},
    {L"dialog", nullptr, [](const wchar_t*) { return probe::dialog(); }},
    {L"dialog-controls", nullptr, [](const wchar_t*) { return probe::dialogControls(); }},
    {L"message", nullptr, [](const wchar_t*) { return probe::message(); }},
    {L"retry", nullptr, [](const wchar_t*) { return probe::retry(); }},
    {L"run", L"<command>", [](const wchar_t* commandLine) { return probe::run(commandLine); }},
    {L"version", L"<file>", [](const wchar_t* file) { return probe::version(file); }},
    {L"icon-images", L"<file>", [](const wchar_t* file) { return probe::iconImages(file); }},
    {L"icon-metrics", L"<file>", [](const wchar_t* file) { return probe::iconMetrics(file); }},
    {L"manifest", L"<file>", [](const wchar_t* file) { return probe::manifest(file); }},
};

int usage() {
    std::wstring line = L"usage: window_probe";
    const wchar_t* separator = L" ";
    for (const Command& command : commands) {
        line += separator + std::wstring(command.name);
        if (command.argument)
            line += L" " + std::wstring(command.argument);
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
        if (argc == (command.argument ? 3 : 2) && argv[1] == command.name)
            return command.run(command.argument ? argv[2] : nullptr);
    return usage();
}
