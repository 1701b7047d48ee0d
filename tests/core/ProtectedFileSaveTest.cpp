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
#include <sys/stat.h>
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

}  // namespace

// Held to the permission bits as an ordinary user is, a file of the user's
// that the user may not write (read-only, reached through a link or not, or
// another user's) is left as it is by every routine that writes a whole
// file, before any question, and the failure names the file and says why.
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
        if (file.othersFile && !root) continue;   // only root can make one
        for (const auto& user : users) {
            SCOPED_TRACE(std::string(file.what) + ", " + user.routine.what);
            TempDir dir;
            fs::create_directory(dir / "games");
            const std::string real = dir / "games/club.pgn";
            WriteBytes(real, "old");
            WriteBytes(dir / "source.pgn", "new");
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
