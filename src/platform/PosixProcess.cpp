/*
 * Spawns a program and polls it with non-blocking waits, so that the caller's callback can run
 * between looks. A child that outlasts its time-out is left running, and its pid goes into a
 * process-wide set that the next call sweeps before it spawns.
 */
#include "platform/PosixProcess.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <mutex>
#include <set>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace {
// Processes that outlived their wait; reaped at the next run so none stays a zombie.
std::set<pid_t>& Stragglers() {
    static std::set<pid_t> pids;
    return pids;
}

void ReapStragglers() {
    auto& pids = Stragglers();
    for (auto it = pids.begin(); it != pids.end();) {
        int status = 0;
        pid_t r = waitpid(*it, &status, WNOHANG);
        // A result of 0 means still running, so the pid stays for a later sweep; ECHILD means no
        // such child is left to wait for.
        if (r == *it || (r < 0 && errno == ECHILD)) it = pids.erase(it);
        else ++it;
    }
}
}  // namespace

ProcessResult RunProcessAndWait(const std::string& program, const std::vector<std::string>& args,
                                int timeoutMs, const std::function<void()>& whileWaiting) {
    ReapStragglers();
    ProcessResult result;
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    pid_t pid = 0;
    int rc = posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
    // The error number is the return value itself, not errno.
    if (rc != 0) {
        result.error = std::strerror(rc);
        return result;
    }
    result.started = true;

    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        int status = 0;
        pid_t r = waitpid(pid, &status, WNOHANG);
        if (r == pid) {
            result.finished = true;
            // Exit status 3 gives exitCode 3 and signal 0; death by signal 9 gives -1 and 9.
            result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            result.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
            return result;
        }
        if (r < 0) {
            result.error = std::strerror(errno);
            return result;
        }
        // Tested after waitpid, so even a timeoutMs of 0 looks at the child once.
        if (std::chrono::steady_clock::now() >= deadline) {
            Stragglers().insert(pid);
            return result;
        }
        if (whileWaiting) whileWaiting();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}
