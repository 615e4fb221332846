// Times a paste as the user meets it: from the Ctrl+V key event sent to hexconv's window until the window
// answers again. The answer is its reply to _NET_WM_PING, asked twice, so that the repaint the paste posted
// has run as well: a window that is busy answers nothing.
// Usage: paste_probe paste <window id>   prints the milliseconds from the key to the second answer
//        paste_probe ping <window id>    prints the milliseconds of one question and answer
#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <poll.h>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int answerTimeoutMs = 30000;

struct Connection {
    Display* display;
    Window root;
    Window window;
    Atom protocols;
    Atom ping;
};

// A key and the modifiers held with it.
struct Stroke {
    unsigned keycode;
    unsigned modifiers;
};

// Qt takes a key event sent by another client as it is, with the modifiers its state field names.
void sendKey(const Connection& x, int type, Stroke stroke) {
    XKeyEvent key{};
    key.type = type;
    key.display = x.display;
    key.window = x.window;
    key.root = x.root;
    key.time = CurrentTime;
    key.x = key.y = key.x_root = key.y_root = 1;
    key.same_screen = True;
    key.state = stroke.modifiers;
    key.keycode = stroke.keycode;
    XEvent event{};
    event.xkey = key;
    XSendEvent(x.display, x.window, True, type == KeyPress ? KeyPressMask : KeyReleaseMask, &event);
}

void sendCtrlV(const Connection& x) {
    const Stroke ctrlV{XKeysymToKeycode(x.display, XK_v), ControlMask};
    sendKey(x, KeyPress, ctrlV);
    sendKey(x, KeyRelease, ctrlV);
}

// Sends _NET_WM_PING and waits for the window to send it back to the root window.
bool pingAndWait(const Connection& x) {
    XEvent question{};
    question.xclient.type = ClientMessage;
    question.xclient.window = x.window;
    question.xclient.message_type = x.protocols;
    question.xclient.format = 32;
    question.xclient.data.l[0] = static_cast<long>(x.ping);
    question.xclient.data.l[1] = CurrentTime;
    question.xclient.data.l[2] = static_cast<long>(x.window);
    XSendEvent(x.display, x.window, False, NoEventMask, &question);
    XFlush(x.display);

    const auto deadline = Clock::now() + std::chrono::milliseconds(answerTimeoutMs);
    while (Clock::now() < deadline) {
        while (XPending(x.display)) {
            XEvent event;
            XNextEvent(x.display, &event);
            if (event.type == ClientMessage && event.xclient.message_type == x.protocols &&
                static_cast<Atom>(event.xclient.data.l[0]) == x.ping &&
                static_cast<Window>(event.xclient.data.l[2]) == x.window)
                return true;
        }
        pollfd connection{ConnectionNumber(x.display), POLLIN, 0};
        poll(&connection, 1, 100);
    }
    return false;
}

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc != 3 || (std::strcmp(argv[1], "paste") != 0 && std::strcmp(argv[1], "ping") != 0)) {
        std::fputs("usage: paste_probe paste|ping <window id>\n", stderr);
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fputs("paste_probe: cannot open the display\n", stderr);
        return 2;
    }
    const Window root = DefaultRootWindow(display);
    const Connection x{display, root, static_cast<Window>(std::strtoul(argv[2], nullptr, 0)),
                       XInternAtom(display, "WM_PROTOCOLS", False),
                       XInternAtom(display, "_NET_WM_PING", False)};
    // Qt sends its answer to the root window, for the clients that listen to its structure events.
    XSelectInput(display, root, StructureNotifyMask);
    XSync(display, False);

    const bool paste = std::strcmp(argv[1], "paste") == 0;
    const Clock::time_point start = Clock::now();
    if (paste)
        sendCtrlV(x);
    const bool answered = pingAndWait(x) && (!paste || pingAndWait(x));
    const double elapsed = millisecondsSince(start);
    XCloseDisplay(display);
    if (!answered) {
        std::fputs("paste_probe: the window did not answer\n", stderr);
        return 1;
    }
    std::printf("%.1f\n", elapsed);
    return 0;
}
