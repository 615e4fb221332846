// Starts a program and waits until the X server maps its top-level window (the MapNotify on the root
// window, matched by _NET_WM_PID); stops it there to read the CPU time all its threads have used, and reads
// its resident memory once the window has been shown for a while.
// Prints: <ms to map> <CPU ms to map> <resident KiB>
// Usage: map_watch <settle milliseconds> <program> [arguments...]
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;
// A start that takes longer is broken, not slow.
constexpr auto mapDeadline = std::chrono::seconds(20);

long windowPid(Display* display, Window window) {
    const Atom property = XInternAtom(display, "_NET_WM_PID", True);
    if (property == None)
        return -1;
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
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

bool waitForMap(Display* display, pid_t child) {
    const Window root = DefaultRootWindow(display);
    const auto deadline = Clock::now() + mapDeadline;
    while (Clock::now() < deadline) {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify && event.xmap.event == root && !event.xmap.override_redirect &&
                windowPid(display, event.xmap.window) == child)
                return true;
        }
        pollfd connection{ConnectionNumber(display), POLLIN, 0};
        poll(&connection, 1, 100);
    }
    return false;
}

// The process's CPU clock counts every thread it has had, those that have ended too.
double cpuMs(pid_t pid) {
    clockid_t clock = 0;
    timespec cpu{};
    if (clock_getcpuclockid(pid, &clock) != 0 || clock_gettime(clock, &cpu) != 0)
        return -1;
    return static_cast<double>(cpu.tv_sec) * 1e3 + static_cast<double>(cpu.tv_nsec) / 1e6;
}

long residentKib(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
}

void end(pid_t child) {
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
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
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);

    const auto start = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[2], argv + 2);
        _exit(127);
    }
    if (!waitForMap(display, child)) {
        std::fprintf(stderr, "map_watch: %s mapped no window\n", argv[2]);
        end(child);
        return 1;
    }
    const std::chrono::duration<double, std::milli> toMap = Clock::now() - start;
    // Stopped, so that what it does after the map (its first paint) is not counted in part.
    int status = 0;
    kill(child, SIGSTOP);
    waitpid(child, &status, WUNTRACED);
    const double cpuToMap = cpuMs(child);
    kill(child, SIGCONT);
    std::this_thread::sleep_for(std::chrono::milliseconds(settleMs));
    const long rss = residentKib(child);
    end(child);
    XCloseDisplay(display);
    std::printf("%.3f %.3f %ld\n", toMap.count(), cpuToMap, rss);
    return 0;
}
