/*
 * Makes file-system entries that are not plain files and runs code against them without letting it
 * hang or eat up the test process. NotPlainFiles pairs each kind with the function that makes it,
 * and EntriesAndKinds describes a folder as text, to be compared before and after. ToldBy turns a
 * call's result, exception and message boxes into one report. RunGuarded runs such a call in a
 * forked child, bounded in memory and time, and gets its report through a pipe. Deadline instead
 * watches over the whole process and ends it when the time is up.
 */
#include "NotPlainFiles.h"

#include "ScriptedPlatform.h"

#include <cctype>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Has to be called straight after the failing call, before anything else can change errno. The
// makers below return this text on failure and an empty string on success.
std::string Failed(const char* call) { return std::string(call) + ": " + std::strerror(errno); }

std::string MakeZeroDevice(const std::string& path) {
    // Character device 1, 5 is the zero device on Linux. Making a device node takes root's rights,
    // hence the rootOnly mark in the table below.
    return ::mknod(path.c_str(), S_IFCHR | 0666, ::makedev(1, 5)) == 0 ? "" : Failed("mknod");
}

std::string MakeSocket(const std::string& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The closing null must fit as well, so a path exactly as long as the field is already too
    // long.
    if (path.size() >= sizeof address.sun_path) return "the path is too long for a socket";
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0) return Failed("socket");
    const bool bound = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    // Put into words before the close, which could change errno.
    const std::string failure = bound ? "" : Failed("bind");
    ::close(fd);   // the socket's file stays
    return failure;
}

std::string MakeLinkToZeroDevice(const std::string& path) {
    std::string device = "/dev/zero";
    // Root gets a device node of its own in a "devices" folder beside the link, so whatever is
    // done through the link does not reach the system's /dev/zero. Other users cannot make a node
    // and link to the system's. For a link named a.css the node is devices/a.css.zero.
    if (::geteuid() == 0) {
        const fs::path devices = fs::path(path).parent_path() / "devices";
        std::error_code ec;
        // An error here is not looked at, because the mknod that follows then fails and reports
        // it.
        fs::create_directories(devices, ec);
        device = (devices / (fs::path(path).filename().string() + ".zero")).string();
        if (const std::string failure = MakeZeroDevice(device); !failure.empty()) return failure;
    }
    return ::symlink(device.c_str(), path.c_str()) == 0 ? "" : Failed("symlink");
}

}  // namespace

const std::vector<NotPlainFile>& NotPlainFiles() {
    // The second text is the kind seen when links are followed, so the link to a zero device
    // counts as a character device. The list is static, so the returned reference stays valid.
    static const std::vector<NotPlainFile> files = {
        {"a fifo", "a fifo", false,
         [](const std::string& path) { return ::mkfifo(path.c_str(), 0644) == 0 ? "" : Failed("mkfifo"); }},
        {"a socket", "a socket", false, MakeSocket},
        {"a link to a zero device", "a character device", false, MakeLinkToZeroDevice},
        {"a zero device's node", "a character device", true, MakeZeroDevice},
    };
    return files;
}

std::string WhyNotMadeByThisUser(const NotPlainFile& file) {
    return file.rootOnly && ::geteuid() != 0 ? std::string("only root may make ") + file.what : "";
}

void PrintTo(const NotPlainFile& file, std::ostream* out) { *out << file.what; }

std::string TestNameOf(const NotPlainFile& file) {
    std::string name;
    // Keeps letters and digits only, as test names need: "a fifo" becomes "afifo". The cast
    // matters because isalnum is undefined for negative values.
    for (const char* c = file.what; *c; ++c)
        if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
    return name;
}

std::map<std::string, std::string> EntriesAndKinds(const std::string& folder) {
    std::map<std::string, std::string> entries;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        std::string& seen = entries[entry.path().lexically_relative(folder).string()];
        struct stat st {};
        // lstat describes a link itself, not its target. An entry that vanishes between listing
        // and looking is noted as "gone" instead of ending the walk.
        if (::lstat(entry.path().c_str(), &st) != 0) {
            seen = "gone";
            continue;
        }
        // The inode gives away a file that was replaced by another with the same bytes and bits.
        seen = "mode " + std::to_string(st.st_mode) + ", inode " + std::to_string(st.st_ino) + ", device " +
               std::to_string(st.st_rdev);
        // Contents are read from regular files alone: opening a fifo would wait for a writer, and
        // a zero device never comes to an end.
        if (S_ISLNK(st.st_mode)) {
            seen += ", to " + fs::read_symlink(entry.path()).string();
        } else if (S_ISREG(st.st_mode)) {
            std::ifstream in(entry.path(), std::ios::binary);
            seen += ", bytes " + std::string(std::istreambuf_iterator<char>(in), {});
        }
    }
    return entries;
}

namespace {

// The child's memory: what it holds now and 256 MiB more.
void LimitMemory() {
    std::ifstream statm("/proc/self/statm");
    unsigned long long pages = 0;
    statm >> pages;
    // The first number in statm is the total size in pages. With 10000 pages of 4096 bytes the
    // limit is 40960000 + 268435456 = 309395456 bytes, so reading an endless device soon fails to
    // get memory.
    const rlim_t limit = rlim_t(pages) * rlim_t(::sysconf(_SC_PAGESIZE)) + (rlim_t(256) << 20);
    const rlimit bounds{limit, limit};
    ::setrlimit(RLIMIT_AS, &bounds);
}

void WriteAll(int fd, const std::string& text) {
    for (size_t done = 0; done < text.size();) {
        // A pipe may take part of the text at a time, so writing goes on from what was accepted.
        // An interrupted call is repeated; any other failure ends the report early.
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        done += size_t(n);
    }
}

}  // namespace

struct Deadline::Watch {
    std::mutex lock;
    std::condition_variable ended;
    bool done = false;
    std::thread watcher;
};

Deadline::Deadline(std::string what, int seconds) : watch_(std::make_unique<Watch>()) {
    // The thread holds a plain pointer to the Watch, which stays valid because the destructor
    // joins the thread before the Watch goes.
    watch_->watcher = std::thread([watch = watch_.get(), what = std::move(what), seconds] {
        std::unique_lock<std::mutex> held(watch->lock);
        // The condition is checked under the lock before and after waiting, so an end signalled
        // before the wait began is not missed and a chance wake-up does not count.
        if (watch->ended.wait_for(held, std::chrono::seconds(seconds), [watch] { return watch->done; })) return;
        std::fprintf(stderr, "FAILED: %s took longer than %d s\n", what.c_str(), seconds);
        // Ends the process at once without running destructors, since the stuck thread cannot be
        // unwound from here.
        std::_Exit(1);
    });
}

Deadline::~Deadline() {
    {
        // done is set under the lock and the thread woken before the join; otherwise the join
        // would last until the time ran out.
        const std::lock_guard<std::mutex> held(watch_->lock);
        watch_->done = true;
    }
    watch_->ended.notify_one();
    watch_->watcher.join();
}

std::string ToldBy(ScriptedPlatform& p, const std::function<std::string()>& road) {
    const size_t before = p.boxes.size();
    // Answers for up to three boxes are laid ready, since how many the call will show is not known
    // beforehand.
    for (int i = 0; i < 3; ++i) p.ExpectBox(MsgResult::OK);
    std::string report;
    try {
        report = road();
    } catch (const std::exception& e) {
        report = "thrown: " + std::string(e.what());
    }
    // A call that returns nothing and shows one box gives "boxes 1; " followed by that box's title
    // and text. Boxes from before the call are left out.
    report = "boxes " + std::to_string(p.boxes.size() - before) + (report.empty() ? "" : "; " + report);
    for (size_t i = before; i < p.boxes.size(); ++i) report += "; " + p.boxes[i].title + ": " + p.boxes[i].text;
    return report;
}

GuardedOutcome RunGuarded(const std::function<std::string()>& road, int seconds) {
    int ends[2];
    if (::pipe(ends) != 0) return {false, Failed("pipe")};
    const pid_t child = ::fork();
    if (child < 0) return {false, Failed("fork")};
    if (child == 0) {
        ::setpgid(0, 0);
        ::close(ends[0]);
        // Applied after the fork, so the limit binds the child and what it starts, not the test
        // process.
        LimitMemory();
        std::string report;
        try {
            report = road();
        } catch (const std::exception& e) {
            report = std::string("thrown: ") + e.what();
        }
        WriteAll(ends[1], report);
        ::_exit(0);   // nothing of the test's own is ended twice
    }
    ::setpgid(child, child);   // as the child does, whichever comes first
    ::close(ends[1]);
    GuardedOutcome outcome;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    bool ended = false;
    // The pipe ends once no process holds its writing end, which is why the parent closed its own
    // copy above. The time left is worked out anew each round, so neither interruptions nor a
    // trickle of output can stretch the deadline.
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline -
                                                                                 std::chrono::steady_clock::now());
        if (left.count() <= 0) break;
        pollfd waited{ends[0], POLLIN, 0};
        const int ready = ::poll(&waited, 1, int(left.count()));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) break;
        char block[4096];
        const ssize_t n = ::read(ends[0], block, sizeof block);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ended = true;
            break;
        }
        outcome.report.append(block, size_t(n));
    }
    ::close(ends[0]);
    if (!ended) ::kill(child, SIGKILL);
    // What the road started (a converter waiting on a fifo) ends with it, and
    // so holds neither the test's output nor its files.
    ::kill(-child, SIGKILL);
    // Collects the child in either case, so no zombie is left, and yields the status for the
    // verdict below.
    int status = 0;
    ::waitpid(child, &status, 0);
    // An ended pipe is not enough: a child that crashes closes it too, but has no normal exit with
    // code 0. After a timeout, whatever had arrived is kept behind the notice.
    outcome.finished = ended && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (!ended) outcome.report = "no answer within " + std::to_string(seconds) + " s; " + outcome.report;
    return outcome;
}
