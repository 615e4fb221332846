// Preloaded into a program by map_watch: on the program's first xcb_map_window, the request that maps its
// window, writes the CPU time all its threads have used and the minor page faults it has taken, then makes
// the request. Read at the request itself, these leave out whatever the program does after it (its first
// paint), which the watcher, woken by the X server's MapNotify, would otherwise count in part.
// Writes "<CPU ns> <minor faults>\n" to the file descriptor named by MAP_MARK_FD.
#include <xcb/xcb.h>

#include <dlfcn.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

// The time on a CPU of every thread of this process, those that have ended included, from the scheduler's
// own account (the sum /proc/self/task/*/schedstat gives, without the threads that are gone).
unsigned long long cpuNs() {
    timespec cpu{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
    return static_cast<unsigned long long>(cpu.tv_sec) * 1000000000ULL +
           static_cast<unsigned long long>(cpu.tv_nsec);
}

void report() {
    const char* fdName = std::getenv("MAP_MARK_FD");
    if (!fdName)
        return;
    const unsigned long long cpu = cpuNs();
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage); // all threads
    char line[64];
    const int length = std::snprintf(line, sizeof line, "%llu %ld\n", cpu, usage.ru_minflt);
    const int fd = std::atoi(fdName);
    if (length > 0 && write(fd, line, static_cast<size_t>(length)) == length)
        close(fd);
}

} // namespace

extern "C" xcb_void_cookie_t xcb_map_window(xcb_connection_t* connection, xcb_window_t window) {
    using MapWindow = xcb_void_cookie_t (*)(xcb_connection_t*, xcb_window_t);
    static const auto next = reinterpret_cast<MapWindow>(dlsym(RTLD_NEXT, "xcb_map_window"));
    static bool reported = false;
    if (!reported) {
        reported = true;
        report();
    }
    return next(connection, window);
}
