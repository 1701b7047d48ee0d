#include "BuiltProgram.h"

#include <array>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <vector>

extern char** environ;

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
    return CommandOutput("xwininfo -name '" + title + "' 2>/dev/null");
}

std::string ScreenInfo() { return CommandOutput("xwininfo -root 2>/dev/null"); }

std::string BuiltProgramShowsWindow(const TestAppFolder& app, const std::string& title, int seconds,
                                    std::function<std::string()> whileShown) {
    TempDir settings;
    std::string exe = app / "kordane";
    std::filesystem::copy_file(KD_KORDANE_PATH, exe, std::filesystem::copy_options::overwrite_existing);
    std::filesystem::copy_file(KD_BROWSER_PATH, app / std::filesystem::path(KD_BROWSER_PATH).filename().string(),
                               std::filesystem::copy_options::overwrite_existing);

    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (std::string(*e).rfind("XDG_CONFIG_HOME=", 0) != 0) env.push_back(*e);
    env.push_back("XDG_CONFIG_HOME=" + settings.Path());
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);

    pid_t pid = 0;
    char* argv[] = {exe.data(), nullptr};
    if (posix_spawn(&pid, exe.c_str(), nullptr, nullptr, argv, envp.data()) != 0)
        return "kordane could not be started";

    std::string problem = "no window titled \"" + title + "\" appeared";
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        if (WindowTree().find("\"" + title + "\"") != std::string::npos) {
            problem = whileShown ? whileShown() : std::string();
            break;
        }
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) != 0) return "kordane ended before showing \"" + title + "\"";
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return problem;
}
