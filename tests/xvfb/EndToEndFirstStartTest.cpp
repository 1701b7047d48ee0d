#include "TestAppFolder.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <vector>

extern char** environ;

namespace {

std::string WindowTree() {
    std::string out;
    if (FILE* pipe = popen("xwininfo -root -tree 2>/dev/null", "r")) {
        std::array<char, 4096> buf{};
        size_t n;
        while ((n = fread(buf.data(), 1, buf.size(), pipe)) > 0) out.append(buf.data(), n);
        pclose(pipe);
    }
    return out;
}

}  // namespace

// The built program in a fresh application folder (no configuration file yet)
// starts into the first-run road: its welcome box comes up on the display.
TEST(KordaneFirstStart, BuiltProgramGreetsANewUser) {
    TestAppFolder app;
    TempDir settings;
    ASSERT_FALSE(std::filesystem::exists(app / "Resource/kordane.cfg"));
    std::string exe = app / "kordane";
    std::filesystem::copy_file(KD_KORDANE_PATH, exe);

    // The program's own per-user settings go to a folder of the test's.
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (std::string(*e).rfind("XDG_CONFIG_HOME=", 0) != 0) env.push_back(*e);
    env.push_back("XDG_CONFIG_HOME=" + settings.Path());
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);

    pid_t pid = 0;
    char* argv[] = {exe.data(), nullptr};
    ASSERT_EQ(0, posix_spawn(&pid, exe.c_str(), nullptr, nullptr, argv, envp.data()));
    bool welcomed = false;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(40);
    while (!welcomed && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        welcomed = WindowTree().find("\"Welcome to Kordane\"") != std::string::npos;
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) != 0) {
            ADD_FAILURE() << "kordane ended before greeting";
            return;
        }
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    EXPECT_TRUE(welcomed) << "no window titled \"Welcome to Kordane\" appeared";
}
