#include "core/Files.h"

#include "HeldToPermissions.h"
#include "ScriptedPlatform.h"
#include "TestAppFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::vector<std::string> Names(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

struct Kept {
    mode_t mode;
    uid_t owner;
};

Kept KeptOf(const std::string& path) {
    struct stat st {};
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
    return {st.st_mode & 07777, st.st_uid};
}

// A whole-file writer as its callers see it: "" when it wrote the file,
// otherwise what its failure said (the box's text, or the message thrown by
// the routine that shows no box).
struct Routine {
    const char* what;
    std::function<std::string(const std::string& path, const std::string& source)> write;
};

std::string Boxed(ScriptedPlatform& p, const char* title, const std::function<SaveResult()>& write) {
    p.ExpectBox(MsgResult::OK, title);
    const size_t boxes = p.boxes.size();
    if (write() == SaveResult::Written) {
        p.ClearQueues();
        return "";
    }
    return p.boxes.size() == boxes + 1 ? p.boxes.back().text : "boxes: " + std::to_string(p.boxes.size() - boxes);
}

std::string Thrown(const std::function<void()>& write) {
    try {
        write();
        return "";
    } catch (const std::exception& e) {
        return e.what();
    }
}

// What a write over a file of another user's came to in a child process.
struct LentFileRun {
    std::string trouble;    // why the child could not set the file up; empty when it could
    std::string failure;    // what the write's failure said
    bool untouched = false; // the file still held its owner's bytes
};

// For an ordinary user, who cannot give a file away: in a child process with
// a user and mount namespace of its own, a file of root's that every user
// may read and only root may write (the system's account list) is bound over
// the file at real, and write runs there, held to the permission bits. The
// binding ends with the child; nothing is written to root's file whatever
// write does, as a save replaces a file by a rename, which a file bound in
// place does not take.
LentFileRun WriteOverALentFile(const std::string& real, const std::function<std::string()>& write) {
    std::string theirs;
    for (const char* candidate : {"/etc/passwd", "/etc/group"}) {
        struct stat st {};
        if (::stat(candidate, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid != ::geteuid() &&
            (st.st_mode & S_IWUSR) != 0 && ::access(candidate, W_OK) != 0) {
            theirs = candidate;
            break;
        }
    }
    if (theirs.empty()) return {"no file of another user's that this user may read"};
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) return {std::string("pipe: ") + std::strerror(errno)};
    const std::string uidMap = std::to_string(::getuid()) + " " + std::to_string(::getuid()) + " 1";
    const std::string gidMap = std::to_string(::getgid()) + " " + std::to_string(::getgid()) + " 1";
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeEnds[0]);
        const auto put = [](const char* file, const std::string& text) {
            const int fd = ::open(file, O_WRONLY | O_CLOEXEC);
            const bool done = fd >= 0 && ::write(fd, text.data(), text.size()) == ssize_t(text.size());
            if (fd >= 0) ::close(fd);
            return done;
        };
        std::string report;
        if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) {
            report = std::string("T") + "no user namespace: " + std::strerror(errno);
        } else if (!put("/proc/self/setgroups", "deny") || !put("/proc/self/uid_map", uidMap) ||
                   !put("/proc/self/gid_map", gidMap)) {
            report = std::string("T") + "no ids in the namespace: " + std::strerror(errno);
        } else if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
                   ::mount(theirs.c_str(), real.c_str(), nullptr, MS_BIND, nullptr) != 0) {
            report = std::string("T") + "no binding: " + std::strerror(errno);
        } else {
            std::string failure;
            {
                HeldToPermissions asAnyUser;
                failure = write();
            }
            report = (ReadBytes(real) == ReadBytes(theirs) ? "1" : "0") + failure;
        }
        for (size_t done = 0; done < report.size();) {
            const ssize_t n = ::write(pipeEnds[1], report.data() + done, report.size() - done);
            if (n <= 0) break;
            done += size_t(n);
        }
        ::_exit(0);
    }
    ::close(pipeEnds[1]);
    std::string report;
    char block[4096];
    for (ssize_t n; (n = ::read(pipeEnds[0], block, sizeof block)) > 0;) report.append(block, size_t(n));
    ::close(pipeEnds[0]);
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) || report.empty())
        return {"the child process ended without a report"};
    if (report[0] == 'T') return {report.substr(1)};
    return {"", report.substr(1), report[0] == '1'};
}

}  // namespace

// Held to the permission bits as an ordinary user is, a file of the user's
// that the user may not write (read-only, reached through a link or not, or
// another user's) is left as it is by every routine that writes a whole
// file, before any question, and the failure names the file and says why.
// Another user's file is given away when the tests run as root, and lent
// from root in a namespace of a child process when they do not.
// The files the program keeps read-only itself are replaced.
TEST(ProtectedFileSave, AFileTheUserMayNotWriteIsLeftAsItIsAndTheFailureSaysWhy) {
    ScriptedPlatform p;
    const bool root = ::geteuid() == 0;
    const std::string saveSentence = "\r\nUnexpected error in procedure SaveFile";
    const struct {
        Routine routine;
        std::string sentence;
    } users[] = {
        {{"SaveFile that would ask",
          [&](auto& path, auto&) { return Boxed(p, "Error", [&] { return SaveFile(path, "new", false, false); }); }},
         saveSentence},
        {{"SaveFile told not to ask",
          [&](auto& path, auto&) { return Boxed(p, "Error", [&] { return SaveFile(path, "new", false, true); }); }},
         saveSentence},
        {{"SaveFileBytes", [&](auto& path, auto&) { return Boxed(p, "Error", [&] { return SaveFileBytes(path, "new"); }); }},
         saveSentence},
        {{"CopyFile",
          [&](auto& path, auto& source) {
              return Boxed(p, "Error Copying File", [&] { return CopyFile(source, path); });
          }},
         "\r\nError in procedure CopyFile."},
        {{"CopyFileWhole", [](auto& path, auto& source) { return Thrown([&] { CopyFileWhole(source, path); }); }}, ""},
        {{"CopyFilesWhole",
          [](auto& path, auto& source) { return Thrown([&] { CopyFilesWhole({{source, path}}); }); }},
         ""},
    };
    const struct {
        const char* what;
        mode_t mode;
        bool link, othersFile;
    } files[] = {
        {"read-only 444", 0444, false, false},
        {"read-only 400 through a link", 0400, true, false},
        {"read-only 464, which its group may write", 0464, false, false},
        {"another user's 644", 0644, false, true},
    };
    for (const auto& file : files) {
        for (const auto& user : users) {
            SCOPED_TRACE(std::string(file.what) + ", " + user.routine.what);
            TempDir dir;
            fs::create_directory(dir / "games");
            const std::string real = dir / "games/club.pgn";
            WriteBytes(real, "old");
            WriteBytes(dir / "source.pgn", "new");
            if (file.othersFile && !root) {   // only root can give the file away
                const LentFileRun run =
                    WriteOverALentFile(real, [&] { return user.routine.write(real, dir / "source.pgn"); });
                ASSERT_EQ(run.trouble, "");
                EXPECT_EQ(run.failure, "Cannot write " + real + ": " + std::strerror(EACCES) + user.sentence);
                EXPECT_TRUE(run.untouched);
                EXPECT_EQ(Names(dir / "games"), std::vector<std::string>{"club.pgn"});
                continue;
            }
            if (file.othersFile) {
                ASSERT_EQ(::chown(real.c_str(), 4321, 4321), 0);
            }
            ::chmod(real.c_str(), file.mode);
            std::string path = real, shown = real;
            if (file.link) {
                path = dir / "link.pgn";
                fs::create_symlink("games/club.pgn", path);
                shown = path + " (a link to " + dir.Path() + "/games/club.pgn)";
            }
            std::string failure;
            {
                HeldToPermissions asAnyUser;
                failure = user.routine.write(path, dir / "source.pgn");
            }
            EXPECT_EQ(failure, "Cannot write " + shown + ": " + std::strerror(EACCES) + user.sentence);
            EXPECT_EQ(ReadBytes(real), "old");
            const Kept kept = KeptOf(real);
            EXPECT_EQ(kept.mode, file.mode);
            EXPECT_EQ(kept.owner, file.othersFile ? uid_t(4321) : ::geteuid());
            EXPECT_EQ(Names(dir / "games"), std::vector<std::string>{"club.pgn"});
        }
    }

    const Routine program[] = {
        {"SaveFile read-only",
         [](auto& path, auto&) { return SaveFile(path, "new", true, true) == SaveResult::Written ? "" : "failed"; }},
        {"SaveProgramFileBytes",
         [](auto& path, auto&) { return SaveProgramFileBytes(path, "new\r\n") == SaveResult::Written ? "" : "failed"; }},
        {"CopyProgramFileWhole",
         [](auto& path, auto& source) { return Thrown([&] { CopyProgramFileWhole(source, path); }); }},
        {"CopyProgramFile",
         [](auto& path, auto& source) { return CopyProgramFile(source, path) == SaveResult::Written ? "" : "failed"; }},
    };
    for (const Routine& routine : program) {
        SCOPED_TRACE(routine.what);
        TempDir dir;
        const std::string path = dir / "style.ini";
        WriteBytes(path, "old");
        WriteBytes(dir / "source.ini", "new\r\n");
        ::chmod(path.c_str(), 0444);
        std::string failure;
        {
            HeldToPermissions asAnyUser;
            failure = routine.write(path, dir / "source.ini");
        }
        EXPECT_EQ(failure, "");
        EXPECT_EQ(ReadBytes(path), "new\r\n");
    }
}
