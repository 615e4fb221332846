// Starts a program and reports the time from its start until the X server maps its top-level window (the
// MapNotify on the root window, matched by _NET_WM_PID), the CPU time all its threads had used when it asked
// for the map and the minor page faults it had taken by then (from map_mark.so, preloaded into it), and its
// resident memory once the window is shown.
// Prints: <ms to map> <resident KiB> <CPU ms to map> <minor faults to map>
// Usage: map_watch <settle milliseconds> <program> [arguments...]
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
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

long residentKib(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
}

// map_mark.so, built next to this program.
std::string markLibrary() {
    std::string self(4096, '\0');
    const ssize_t length = readlink("/proc/self/exe", self.data(), self.size());
    self.resize(length > 0 ? static_cast<std::size_t>(length) : 0);
    return self.substr(0, self.rfind('/') + 1) + "map_mark.so";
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

    // The mark's report arrives before the map request leaves the program, so it is there by the MapNotify.
    int mark[2];
    if (pipe2(mark, O_CLOEXEC) != 0)
        return 2;
    const std::string preload = markLibrary();
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        const int fd = dup(mark[1]); // without close-on-exec
        setenv("MAP_MARK_FD", std::to_string(fd).c_str(), 1);
        setenv("LD_PRELOAD", preload.c_str(), 1);
        execvp(argv[2], argv + 2);
        _exit(127);
    }
    close(mark[1]);
    fcntl(mark[0], F_SETFL, O_NONBLOCK);
    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type != MapNotify || event.xmap.event != root || event.xmap.override_redirect)
            continue;
        if (windowPid(display, event.xmap.window) == child)
            break;
    }
    const std::chrono::duration<double, std::milli> toMap = std::chrono::steady_clock::now() - start;
    char report[64] = {};
    unsigned long long cpuNsToMap = 0;
    long faultsToMap = 0;
    if (read(mark[0], report, sizeof report - 1) <= 0 ||
        std::sscanf(report, "%llu %ld", &cpuNsToMap, &faultsToMap) != 2) {
        std::fprintf(stderr, "map_watch: no report from %s\n", preload.c_str());
        kill(child, SIGTERM);
        waitpid(child, nullptr, 0);
        return 1;
    }
    const double cpuToMap = static_cast<double>(cpuNsToMap) / 1e6;
    std::this_thread::sleep_for(std::chrono::milliseconds(settleMs));
    const long rss = residentKib(child);
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
    std::printf("%.3f %ld %.3f %ld\n", toMap.count(), rss, cpuToMap, faultsToMap);
    XCloseDisplay(display);
    return 0;
}
