// Starts a program and reports the time from its start until the X server maps its top-level window (the
// MapNotify on the root window, matched by _NET_WM_PID), the CPU time all its threads had used by then, and
// its resident memory once the window is shown, and the minor page faults it had taken by the map.
// Prints: <ms to map> <resident KiB> <CPU ms to map> <minor faults to map>
// Usage: map_watch <settle milliseconds> <program> [arguments...]
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

long windowPid(Display* display, Window window) {
    const Atom property = XInternAtom(display, "_NET_WM_PID", True);
    if (property == None)
        return -1;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    long pid = -1;
    if (XGetWindowProperty(display, window, property, 0, 1, False, XA_CARDINAL, &type, &format, &count,
                           &after, &data) == Success &&
        data && count == 1 && format == 32)
        pid = static_cast<long>(*reinterpret_cast<unsigned long*>(data));
    if (data)
        XFree(data);
    return pid;
}

long residentKib(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
}

// The time on a CPU of every thread of the process, from the scheduler's own account in nanoseconds.
double cpuMs(pid_t pid) {
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    DIR* directory = opendir(tasks.c_str());
    if (!directory)
        return -1;
    unsigned long long ns = 0;
    while (const dirent* entry = readdir(directory)) {
        if (entry->d_name[0] == '.')
            continue;
        std::ifstream schedstat(tasks + "/" + entry->d_name + "/schedstat");
        unsigned long long onCpu = 0;
        if (schedstat >> onCpu)
            ns += onCpu;
    }
    closedir(directory);
    return static_cast<double>(ns) / 1e6;
}

// Field 10 of /proc/PID/stat, after the command name in parentheses (which may hold spaces).
long minorFaults(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(stat, line);
    std::istringstream fields(line.substr(line.rfind(')') + 2));
    std::string field;
    for (int k = 3; k < 10; ++k)
        fields >> field;
    long faults = -1;
    fields >> faults;
    return faults;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc < 3) {
        std::fputs("usage: map_watch <settle ms> <program> [arguments...]\n", stderr);
        return 2;
    }
    const int settleMs = std::atoi(argv[1]);
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fputs("map_watch: cannot open the display\n", stderr);
        return 2;
    }
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);

    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[2], argv + 2);
        _exit(127);
    }
    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type != MapNotify || event.xmap.event != root || event.xmap.override_redirect)
            continue;
        if (windowPid(display, event.xmap.window) == child)
            break;
    }
    const std::chrono::duration<double, std::milli> toMap = std::chrono::steady_clock::now() - start;
    const double cpuToMap = cpuMs(child);
    const long faultsToMap = minorFaults(child);
    std::this_thread::sleep_for(std::chrono::milliseconds(settleMs));
    const long rss = residentKib(child);
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
    std::printf("%.3f %ld %.3f %ld\n", toMap.count(), rss, cpuToMap, faultsToMap);
    XCloseDisplay(display);
    return 0;
}
