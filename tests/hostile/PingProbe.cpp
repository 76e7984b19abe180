// Measures how long a window goes without answering: sends its top-level window the window
// manager's ping (_NET_WM_PING) every few milliseconds and times each answer, which the client
// sends back to the root window from the thread that handles its window's events. Prints the
// longest unanswered time when told to stop (SIGINT, SIGTERM) or when the window goes.
//
//   pingprobe --window ID [--every MS] [--out FILE]   pings that window
//   pingprobe --pid PID [--every MS] [--out FILE]     waits for the first shown window of that
//                                                     process, then pings it; also says how
//                                                     long after the probe's start the first
//                                                     answer came
//   pingprobe --limits                                prints the file limits, for a shell
#include "core/common/FileLimits.h"

#include <xcb/xcb.h>

#include <poll.h>
#include <signal.h>
#include <time.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

namespace {

volatile sig_atomic_t g_stop = 0;

void onSignal(int)
{
    g_stop = 1;
}

double nowMs()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) * 1000.0 + double(t.tv_nsec) / 1e6;
}

xcb_atom_t atom(xcb_connection_t *c, const char *name)
{
    xcb_intern_atom_reply_t *r =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t a = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(r);
    return a;
}

// The window's _NET_WM_PID, or 0.
uint32_t windowPid(xcb_connection_t *c, xcb_window_t w, xcb_atom_t pidAtom)
{
    xcb_get_property_reply_t *r =
        xcb_get_property_reply(c, xcb_get_property(c, 0, w, pidAtom, XCB_ATOM_CARDINAL, 0, 1), nullptr);
    uint32_t pid = 0;
    if (r && xcb_get_property_value_length(r) >= 4)
        std::memcpy(&pid, xcb_get_property_value(r), 4);
    std::free(r);
    return pid;
}

bool viewable(xcb_connection_t *c, xcb_window_t w)
{
    xcb_get_window_attributes_reply_t *r = xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, w), nullptr);
    const bool shown = r && r->map_state == XCB_MAP_STATE_VIEWABLE;
    std::free(r);
    return shown;
}

// The first shown window of the process, looked for below the root and inside the window
// manager's frames.
xcb_window_t findWindow(xcb_connection_t *c, xcb_window_t under, uint32_t pid, xcb_atom_t pidAtom, int depth)
{
    xcb_query_tree_reply_t *tree = xcb_query_tree_reply(c, xcb_query_tree(c, under), nullptr);
    if (!tree)
        return XCB_WINDOW_NONE;
    const xcb_window_t *children = xcb_query_tree_children(tree);
    const int n = xcb_query_tree_children_length(tree);
    xcb_window_t found = XCB_WINDOW_NONE;
    for (int i = 0; i < n && found == XCB_WINDOW_NONE; ++i) {
        if (windowPid(c, children[i], pidAtom) == pid && viewable(c, children[i]))
            found = children[i];
        else if (depth > 0)
            found = findWindow(c, children[i], pid, pidAtom, depth - 1);
    }
    std::free(tree);
    return found;
}

// Each limit as a shell assignment, the sizes also as the program's messages write them.
int printLimits()
{
    const auto size = [](const char *name, qint64 bytes) {
        std::printf("%s_bytes=%lld\n%s_text='%s'\n", name, static_cast<long long>(bytes), name,
                    FileLimits::SizeText(bytes).toUtf8().constData());
    };
    size("board_log", FileLimits::kBoardLogBytes);
    size("catalog", FileLimits::kCatalogBytes);
    size("settings_line", FileLimits::kSettingsLineBytes);
    size("jpeg_header", FileLimits::kJpegHeaderBytes);
    std::printf("answer_ms=%lld\n", static_cast<long long>(FileLimits::kWindowAnswerMs));
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    xcb_window_t target = XCB_WINDOW_NONE;
    uint32_t pid = 0;
    double everyMs = 5;
    const char *outPath = nullptr;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool more = i + 1 < argc;
        if (arg == "--limits")
            return printLimits();
        if (arg == "--window" && more)
            target = xcb_window_t(std::strtoul(argv[++i], nullptr, 0));
        else if (arg == "--pid" && more)
            pid = uint32_t(std::strtoul(argv[++i], nullptr, 10));
        else if (arg == "--every" && more)
            everyMs = std::max(1.0, std::strtod(argv[++i], nullptr));
        else if (arg == "--out" && more)
            outPath = argv[++i];
        else {
            std::fprintf(stderr, "usage: pingprobe --window ID | --pid PID [--every MS] [--out FILE]\n"
                                 "       pingprobe --limits\n");
            return 2;
        }
    }
    int screenNumber = 0;
    xcb_connection_t *c = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(c)) {
        std::fprintf(stderr, "pingprobe: no X display\n");
        return 2;
    }
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c));
    for (int i = 0; i < screenNumber; ++i)
        xcb_screen_next(&it);
    xcb_screen_t *screen = it.data;
    if (target == XCB_WINDOW_NONE && pid == 0) {
        std::fprintf(stderr, "pingprobe: give --window or --pid\n");
        return 2;
    }

    struct sigaction action {};
    action.sa_handler = onSignal;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);

    const double start = nowMs();
    const xcb_atom_t protocols = atom(c, "WM_PROTOCOLS");
    const xcb_atom_t ping = atom(c, "_NET_WM_PING");
    const xcb_atom_t pidAtom = atom(c, "_NET_WM_PID");
    while (target == XCB_WINDOW_NONE && !g_stop) {
        target = findWindow(c, screen->root, pid, pidAtom, 2);
        if (target == XCB_WINDOW_NONE) {
            if (kill(pid_t(pid), 0) != 0) {
                std::fprintf(stderr, "pingprobe: process %u ended without a window\n", pid);
                return 1;
            }
            timespec pause{0, 2'000'000};
            nanosleep(&pause, nullptr);
        }
    }

    // The answers are sent to the root window for those who listen to its own structure or
    // its children's (clients differ); the window's end comes to the window itself.
    const uint32_t rootMask = XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(c, screen->root, XCB_CW_EVENT_MASK, &rootMask);
    const uint32_t windowMask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    xcb_change_window_attributes(c, target, XCB_CW_EVENT_MASK, &windowMask);
    xcb_flush(c);

    // Our pings carry timestamps of our own, far from the server times the window manager's
    // pings carry, so only our answers are counted.
    constexpr uint32_t kMark = 0x7E000000u;
    struct Sent {
        uint32_t seq;
        double at;
    };
    std::deque<Sent> waiting;
    uint32_t seq = 0;
    long answered = 0;
    double longest = 0;
    double firstAnswer = -1;
    double nextPing = nowMs();
    bool gone = false;
    const auto answer = [&](uint32_t got, double at) {
        if (waiting.empty() || got < waiting.front().seq)
            return;
        longest = std::max(longest, at - waiting.front().at);
        if (firstAnswer < 0)
            firstAnswer = at - start;
        while (!waiting.empty() && waiting.front().seq <= got) {
            waiting.pop_front();
            ++answered;
        }
    };
    while (!g_stop && !gone) {
        const double now = nowMs();
        if (now >= nextPing) {
            xcb_client_message_event_t message{};
            message.response_type = XCB_CLIENT_MESSAGE;
            message.format = 32;
            message.window = target;
            message.type = protocols;
            message.data.data32[0] = ping;
            message.data.data32[1] = kMark | (++seq & 0xFFFFFFu);
            message.data.data32[2] = target;
            xcb_send_event(c, 0, target, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char *>(&message));
            xcb_flush(c);
            waiting.push_back({seq & 0xFFFFFFu, now});
            nextPing = now + everyMs;
        }
        pollfd p{xcb_get_file_descriptor(c), POLLIN, 0};
        poll(&p, 1, std::max(0, int(nextPing - nowMs())));
        while (xcb_generic_event_t *e = xcb_poll_for_event(c)) {
            const uint8_t type = e->response_type & 0x7F;
            if (type == 0) { // an error: the window is no more
                if (reinterpret_cast<xcb_generic_error_t *>(e)->error_code == XCB_WINDOW)
                    gone = true;
            } else if (type == XCB_CLIENT_MESSAGE) {
                const auto *m = reinterpret_cast<xcb_client_message_event_t *>(e);
                if (m->window == screen->root && m->type == protocols && m->data.data32[0] == ping &&
                    m->data.data32[2] == target && (m->data.data32[1] & 0xFF000000u) == kMark)
                    answer(m->data.data32[1] & 0xFFFFFFu, nowMs());
            } else if (type == XCB_DESTROY_NOTIFY) {
                gone = gone || reinterpret_cast<xcb_destroy_notify_event_t *>(e)->window == target;
            }
            std::free(e);
        }
        if (xcb_connection_has_error(c))
            break;
    }
    // A ping still waiting counts up to now, unless the window went: then nobody could answer.
    if (!gone && !waiting.empty())
        longest = std::max(longest, nowMs() - waiting.front().at);

    FILE *out = outPath ? std::fopen(outPath, "w") : stdout;
    if (!out)
        out = stdout;
    std::fprintf(out, "longest unanswered %.0f ms, pings %u, answered %ld, first answer after %.0f ms\n", longest, seq,
                 answered, firstAnswer);
    if (out != stdout)
        std::fclose(out);
    xcb_disconnect(c);
    return 0;
}
