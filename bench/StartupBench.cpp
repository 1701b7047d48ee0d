// Times the built program from its start until it is ready for the user's
// first command, side by side with an empty QMainWindow program that has a
// File menu, on the X display in DISPLAY. Ready means: its main window is
// mapped and Alt+F, pressed through the X server (xdotool) the moment it is,
// has opened the File menu. A program that maps its window and then goes on
// with start-up work handles the key only after that work, so the work is
// timed too. Run it on a display without a window manager (bench/startup.sh
// makes one), so the map events reach the root window as the program maps
// its windows, and the key goes where the benchmark puts the focus.
//
// Usage: startup_bench [runs] [program]. Prints every run, the best of each
// program and their ratio; exits 1 when the program (by default the one built
// beside this benchmark; another build's, to compare) takes more than 1.5 times
// the empty one.

#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kLimit = 1.5;
constexpr auto kTimeout = std::chrono::seconds(30);

struct Program {
    const char* name;
    std::string path;
    std::string title;
};

std::string WindowName(xcb_connection_t* x, xcb_window_t window) {
    xcb_get_property_cookie_t cookie =
        xcb_get_property(x, 0, window, XCB_ATOM_WM_NAME, XCB_GET_PROPERTY_TYPE_ANY, 0, 256);
    std::unique_ptr<xcb_get_property_reply_t, decltype(&free)> reply(xcb_get_property_reply(x, cookie, nullptr),
                                                                     &free);
    if (!reply) return std::string();
    return std::string(static_cast<const char*>(xcb_get_property_value(reply.get())),
                       xcb_get_property_value_length(reply.get()));
}

void DropPendingEvents(xcb_connection_t* x) {
    while (xcb_generic_event_t* e = xcb_poll_for_event(x)) free(e);
}

// Waits for the map of a top-level window that found accepts; the window, or
// XCB_WINDOW_NONE on time-out.
template <typename Found>
xcb_window_t WaitForMappedWindow(xcb_connection_t* x, Found found, Clock::time_point deadline) {
    pollfd fd{xcb_get_file_descriptor(x), POLLIN, 0};
    while (Clock::now() < deadline) {
        while (xcb_generic_event_t* e = xcb_poll_for_event(x)) {
            xcb_window_t window = XCB_WINDOW_NONE;
            if ((e->response_type & 0x7f) == XCB_MAP_NOTIFY) {
                auto* map = reinterpret_cast<xcb_map_notify_event_t*>(e);
                if (found(*map)) window = map->window;
            }
            free(e);
            if (window != XCB_WINDOW_NONE) return window;
        }
        if (xcb_connection_has_error(x)) return XCB_WINDOW_NONE;
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        poll(&fd, 1, int(std::max<long long>(left, 1)));
    }
    return XCB_WINDOW_NONE;
}

// Starts argv[0] with its output to /dev/null; its pid, or 0.
pid_t SpawnQuietly(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, argv[0], &quiet, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&quiet);
    return spawned == 0 ? pid : 0;
}

// Milliseconds from the spawn of the program until its File menu is open, or -1.
double TimeToFirstCommand(xcb_connection_t* x, const Program& program) {
    DropPendingEvents(x);
    const Clock::time_point start = Clock::now();
    const Clock::time_point deadline = start + kTimeout;
    // The programs' own chatter would only hide the table.
    const pid_t pid = SpawnQuietly({program.path});
    if (pid == 0) return -1;
    const xcb_window_t main = WaitForMappedWindow(
        x, [&](const xcb_map_notify_event_t& map) { return !map.override_redirect && WindowName(x, map.window) == program.title; },
        deadline);
    xcb_window_t menu = XCB_WINDOW_NONE;
    if (main != XCB_WINDOW_NONE) {
        // No window manager gives it the focus: the key goes where the focus is.
        xcb_set_input_focus(x, XCB_INPUT_FOCUS_POINTER_ROOT, main, XCB_CURRENT_TIME);
        xcb_flush(x);
        const pid_t key = SpawnQuietly({"xdotool", "key", "alt+f"});
        // The menu is the first window mapped on its own (a pop-up) after the key.
        menu = WaitForMappedWindow(x, [](const xcb_map_notify_event_t& map) { return map.override_redirect != 0; },
                                   deadline);
        if (key != 0) waitpid(key, nullptr, 0);
    }
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return menu != XCB_WINDOW_NONE ? ms : -1;
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
    std::vector<Program> programs = {{"kordane", argc > 2 ? argv[2] : KD_KORDANE_PATH, "Kordane"},
                                     {"empty", KD_EMPTY_PATH, "Empty main window"}};

    int screenNumber = 0;
    xcb_connection_t* x = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(x)) {
        std::fprintf(stderr, "startup_bench: cannot open the X display in DISPLAY\n");
        return 2;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(x));
    for (int i = 0; i < screenNumber; ++i) xcb_screen_next(&screens);
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(x, screens.data->root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(x);

    // Both programs get the same fresh per-user settings folder.
    const std::filesystem::path settings =
        std::filesystem::temp_directory_path() / ("startup-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(settings);
    setenv("XDG_CONFIG_HOME", settings.c_str(), 1);

    std::vector<double> best(programs.size(), 1e300);
    std::printf("%-4s %12s %12s   (ms from start to an open File menu)\n", "run", programs[0].name,
                programs[1].name);
    int failures = 0;
    for (int run = 1; run <= runs; ++run) {
        std::vector<double> ms(programs.size());
        // Alternate which program starts first, so neither always finds the caches warmer.
        for (size_t k = 0; k < programs.size(); ++k) {
            const size_t i = (run % 2 == 0) ? k : programs.size() - 1 - k;
            ms[i] = TimeToFirstCommand(x, programs[i]);
            if (ms[i] < 0) {
                std::fprintf(stderr, "startup_bench: %s showed no window titled \"%s\" with a File menu for Alt+F\n",
                             programs[i].path.c_str(), programs[i].title.c_str());
                ++failures;
            } else {
                best[i] = std::min(best[i], ms[i]);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(150));
        }
        std::printf("%-4d %12.1f %12.1f\n", run, ms[0], ms[1]);
    }
    std::filesystem::remove_all(settings);
    xcb_disconnect(x);
    if (failures > 0) return 2;

    const double ratio = best[0] / best[1];
    std::printf("best of %d: %s %.1f ms, %s %.1f ms, ratio %.2f (limit %.1f): %s\n", runs, programs[0].name,
                best[0], programs[1].name, best[1], ratio, kLimit, ratio <= kLimit ? "PASS" : "FAIL");
    return ratio <= kLimit ? 0 : 1;
}
