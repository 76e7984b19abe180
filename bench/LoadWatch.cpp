// Times a command from outside: the milliseconds from just before it starts to its end, or,
// with --until-autosave, to the moment the board's autosave in FOLDER names NAME (the board
// names a newly chosen map only once its picture is whole, so that is the real window's whole
// load). The same process start is in both kinds of timing.
// Usage: gh_load_watch [--until-autosave FOLDER NAME] -- COMMAND [ARG ...]
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <poll.h>
#include <string>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

bool names(const std::string &path, const std::string &name)
{
    std::ifstream file(path, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    return text.find(name) != std::string::npos;
}

} // namespace

int main(int argc, char **argv)
{
    std::string folder, name;
    int first = 1;
    if (argc > 3 && std::strcmp(argv[1], "--until-autosave") == 0) {
        folder = argv[2];
        name = argv[3];
        first = 4;
    }
    if (first >= argc || std::strcmp(argv[first], "--") != 0 || first + 1 >= argc) {
        std::fprintf(stderr, "usage: gh_load_watch [--until-autosave FOLDER NAME] -- COMMAND [ARG ...]\n");
        return 2;
    }
    char **command = argv + first + 1;
    const std::string autosave = folder + "/autosave.log";
    int watch = -1;
    if (!folder.empty()) {
        watch = inotify_init1(IN_CLOEXEC);
        // The autosave is written beside and moved into place, linked into place when there is
        // none yet, or written in place.
        if (watch < 0 || inotify_add_watch(watch, folder.c_str(), IN_MOVED_TO | IN_CREATE | IN_CLOSE_WRITE) < 0) {
            std::perror("gh_load_watch: inotify");
            return 2;
        }
        if (names(autosave, name)) {
            std::fprintf(stderr, "gh_load_watch: the autosave names %s already\n", name.c_str());
            return 2;
        }
    }
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        execvp(command[0], command);
        _exit(127);
    }
    int status = 0;
    if (watch < 0) {
        waitpid(child, &status, 0);
    } else {
        const auto deadline = start + std::chrono::seconds(60);
        bool done = false;
        while (!done) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            pollfd p{watch, POLLIN, 0};
            if (left.count() <= 0 || poll(&p, 1, int(left.count())) <= 0) {
                std::fprintf(stderr, "gh_load_watch: the autosave did not name %s within 60 s\n", name.c_str());
                return 1;
            }
            alignas(inotify_event) char buffer[4096];
            const ssize_t n = read(watch, buffer, sizeof buffer);
            for (ssize_t at = 0; at < n;) {
                const auto *event = reinterpret_cast<const inotify_event *>(buffer + at);
                if (event->len && std::strcmp(event->name, "autosave.log") == 0 && names(autosave, name))
                    done = true;
                at += ssize_t(sizeof(inotify_event) + event->len);
            }
        }
        waitpid(child, &status, 0);
    }
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "gh_load_watch: %s failed\n", command[0]);
        return 1;
    }
    std::printf("%.1f\n", ms);
    return 0;
}
