#include "TestAppFolder.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace {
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
}  // namespace

// The built program, copied with its application folder, opens its main window
// on a real display.
TEST(KordaneProgram, StartsAndShowsItsMainWindow) {
    TestAppFolder app;
    std::string exe = app / "kordane";
    std::filesystem::copy_file(KD_KORDANE_PATH, exe);

    pid_t pid = 0;
    char* argv[] = {exe.data(), nullptr};
    ASSERT_EQ(posix_spawn(&pid, exe.c_str(), nullptr, nullptr, argv, environ), 0);

    bool seen = false;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!seen && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        seen = CommandOutput("xwininfo -root -tree 2>/dev/null").find("\"Kordane\"") != std::string::npos;
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, WNOHANG), 0) << "kordane ended early";
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    EXPECT_TRUE(seen) << "no window titled Kordane appeared";
}
