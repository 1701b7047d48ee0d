/*
 * Starts the built program from a test's folder and polls the X display until a window with the
 * wanted title appears. What the display shows is read from the output of xwininfo. The outcome is
 * a string: empty for success, otherwise the problem in words. The program is ended and reaped
 * before the function returns.
 */
#include "BuiltProgram.h"

#include <array>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <utility>
#include <vector>

extern char** environ;

// Returns what the command wrote to standard output. The exit status is dropped, so a command that
// fails silently and a pipe that cannot be opened both give an empty string.
std::string CommandOutput(const std::string& command) {
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        std::array<char, 4096> buf{};
        size_t n;
        while ((n = fread(buf.data(), 1, buf.size(), pipe)) > 0) out.append(buf.data(), n);
        pclose(pipe);
    }
    return out;
}

namespace {

std::string WindowTree() { return CommandOutput("xwininfo -root -tree 2>/dev/null"); }

}  // namespace

std::string WindowInfo(const std::string& title) {
    // The title stands in single quotes for the shell, so it must not contain one itself.
    return CommandOutput("xwininfo -name '" + title + "' 2>/dev/null");
}

std::string ScreenInfo() { return CommandOutput("xwininfo -root 2>/dev/null"); }

void CopyBuiltProgramTo(const TestAppFolder& app) {
    std::filesystem::copy_file(KD_KORDANE_PATH, app / "kordane", std::filesystem::copy_options::overwrite_existing);
    std::filesystem::copy_file(KD_BROWSER_PATH, app / std::filesystem::path(KD_BROWSER_PATH).filename().string(),
                               std::filesystem::copy_options::overwrite_existing);
}

std::string BuiltProgramShowsWindow(const TestAppFolder& app, const std::string& title, int seconds,
                                    std::function<std::string()> whileShown) {
    return BuiltProgramShowsWindow(app, title, seconds, std::move(whileShown), ProgramStart{});
}

std::string BuiltProgramShowsWindow(const TestAppFolder& app, const std::string& title, int seconds,
                                    std::function<std::string()> whileShown, const ProgramStart& start) {
    TempDir freshSettings;
    const std::string settings = start.settings.empty() ? freshSettings.Path() : start.settings;
    std::string exe = app / "kordane";
    CopyBuiltProgramTo(app);

    std::vector<std::string> env;
    std::vector<std::string> own = start.environment;
    own.push_back("XDG_CONFIG_HOME=" + settings);
    auto overridden = [&own](const std::string& variable) {
        // Compares up to and including the equals sign, so an own "HOME=/x" replaces HOME but not
        // a variable such as HOMEPAGE.
        for (const std::string& o : own)
            if (variable.rfind(o.substr(0, o.find('=') + 1), 0) == 0) return true;
        return false;
    };
    for (char** e = environ; *e; ++e)
        if (!overridden(*e)) env.push_back(*e);
    env.insert(env.end(), own.begin(), own.end());
    // These pointers lead into the strings of env, which must not change until the program is
    // started.
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);

    // A runner's words come first and the program last, so argv[0] is the runner when there is
    // one.
    std::vector<std::string> command = start.runner;
    command.push_back(exe);
    std::vector<char*> argv;
    for (std::string& word : command) argv.push_back(word.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), envp.data()) != 0)
        return "kordane could not be started";

    std::string problem = "no window titled \"" + title + "\" appeared";
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        // The quotes that xwininfo prints around a title are part of the search, so a longer title
        // containing this one does not match.
        if (WindowTree().find("\"" + title + "\"") != std::string::npos) {
            problem = whileShown ? whileShown() : std::string();
            if (start.endedByTest) {
                // The program gets the full number of seconds again to end by itself; after that
                // it is killed below.
                auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
                while (std::chrono::steady_clock::now() < end) {
                    if (waitpid(pid, nullptr, WNOHANG) == pid) return problem;
                    std::this_thread::sleep_for(std::chrono::milliseconds(100));
                }
                if (problem.empty()) problem = "kordane did not end";
            }
            break;
        }
        int status = 0;
        // Zero means still running. Otherwise the child is already reaped, so the kill below must
        // be skipped.
        if (waitpid(pid, &status, WNOHANG) != 0) return "kordane ended before showing \"" + title + "\"";
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return problem;
}
