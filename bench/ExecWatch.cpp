// Starts a program and prints the milliseconds from its exec to the first drawing of any of its
// windows on the X server's screen, seen from outside through the X damage extension; then
// ends the program. The same watcher times the board and the yardstick alike.
// Usage: gh_exec_watch PROGRAM [ARG ...]   (under an X server without a window manager)
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <sys/select.h>
#include <sys/wait.h>
#include <unistd.h>

int main(int argc, char **argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: gh_exec_watch PROGRAM [ARG ...]\n");
        return 2;
    }
    Display *display = XOpenDisplay(nullptr);
    int damageEvent = 0, damageError = 0;
    if (!display || !XDamageQueryExtension(display, &damageEvent, &damageError)) {
        std::fprintf(stderr, "gh_exec_watch: no X server with the damage extension\n");
        return 2;
    }
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);

    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        close(ConnectionNumber(display));
        execvp(argv[1], argv + 1);
        _exit(127);
    }
    const int fd = ConnectionNumber(display);
    int status = 1;
    for (;;) {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == CreateNotify && event.xcreatewindow.parent == root) {
                // Each new top-level window is watched for the first pixels drawn into it.
                XDamageCreate(display, event.xcreatewindow.window, XDamageReportNonEmpty);
                XFlush(display);
            } else if (event.type == damageEvent + XDamageNotify) {
                const double ms =
                    std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
                std::printf("%.1f\n", ms);
                std::fflush(stdout);
                kill(child, SIGTERM);
                waitpid(child, nullptr, 0);
                return 0;
            }
        }
        fd_set read;
        FD_ZERO(&read);
        FD_SET(fd, &read);
        timeval timeout{20, 0};
        if (select(fd + 1, &read, nullptr, nullptr, &timeout) <= 0)
            break;
        if (waitpid(child, &status, WNOHANG) == child) {
            std::fprintf(stderr, "gh_exec_watch: the program ended before it drew anything\n");
            return 1;
        }
    }
    std::fprintf(stderr, "gh_exec_watch: nothing drawn within 20 s\n");
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
    return 1;
}
