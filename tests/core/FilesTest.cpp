#include "core/Files.h"

#include "core/FileStamp.h"
#include "core/LeftoverTemporaries.h"
#include "core/SharedState.h"

#include "FileSizeLimit.h"
#include "ScriptedPlatform.h"
#include "TestAppFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

bool OwnerMayWrite(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && (st.st_mode & S_IWUSR) != 0;
}

void MakeReadOnly(const std::string& path) {
    fs::permissions(path, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
}

// Only the files the test made: no temporary file may be left behind.
std::vector<std::string> Names(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

TEST(SaveFile, WritesTheTextAndOneLineEndWithoutAskingForANewFile) {
    ScriptedPlatform p;
    TempDir dir;
    EXPECT_EQ(SaveFile(dir / "a.txt", "abc", false, false), SaveResult::Written);
    EXPECT_EQ(ReadBytes(dir / "a.txt"), "abc\r\n");
    EXPECT_EQ(SaveFile(dir / "b.txt", "x\r\n", true, false), SaveResult::Written);
    EXPECT_EQ(ReadBytes(dir / "b.txt"), "x\r\n\r\n");
    EXPECT_FALSE(OwnerMayWrite(dir / "b.txt"));
    EXPECT_TRUE(OwnerMayWrite(dir / "a.txt"));
    EXPECT_TRUE(p.boxes.empty());
}

// A file of the user's is replaced after the question unless told not to ask;
// a file the program keeps read-only is replaced whatever its bits.
TEST(SaveFile, AsksBeforeReplacingAndReplacesTheFilesItKeepsReadOnly) {
    ScriptedPlatform p;
    TempDir dir;
    std::string path = dir / "style.ini";
    WriteBytes(path, "old");

    p.ExpectBox(MsgResult::No, "Replace?");
    EXPECT_EQ(SaveFile(path, "new", false, false), SaveResult::Declined);
    EXPECT_EQ(ReadBytes(path), "old");
    ASSERT_EQ(p.boxes.size(), 1u);
    EXPECT_EQ(p.boxes[0].text, "Replace existing " + path + "?");
    EXPECT_EQ(p.boxes[0].icon, MsgIcon::None);
    EXPECT_EQ(p.boxes[0].buttons, MsgButtons::YesNo);

    p.ExpectBox(MsgResult::Yes, "Replace?");
    EXPECT_EQ(SaveFile(path, "new", false, false), SaveResult::Written);
    EXPECT_EQ(ReadBytes(path), "new\r\n");
    EXPECT_TRUE(OwnerMayWrite(path));

    MakeReadOnly(path);
    EXPECT_EQ(SaveFile(path, "newer", true, true), SaveResult::Written);
    EXPECT_EQ(ReadBytes(path), "newer\r\n");
    EXPECT_FALSE(OwnerMayWrite(path));
    p.ExpectBox(MsgResult::Yes, "Replace?");
    EXPECT_EQ(SaveFile(path, "newest", true, false), SaveResult::Written);
    EXPECT_EQ(ReadBytes(path), "newest\r\n");
    EXPECT_FALSE(OwnerMayWrite(path));
    EXPECT_EQ(p.boxes.size(), 3u);
    EXPECT_EQ(Names(dir.Path()), std::vector<std::string>{"style.ini"});
}

TEST(SaveFile, AFailedWriteIsReportedAndLeavesNothingBehind) {
    ScriptedPlatform p;
    TempDir dir;
    fs::create_directory(dir / "taken");
    WriteBytes(dir / "taken/keep.txt", "keep");
    struct Case {
        std::string path;
    } cases[] = {{dir / "missing/a.txt"}, {dir / "taken"}};
    for (const Case& c : cases) {
        p.ExpectBox(MsgResult::OK, "Error");
        EXPECT_EQ(SaveFile(c.path, "abc", false, true), SaveResult::Failed) << c.path;
        ASSERT_FALSE(p.boxes.empty());
        EXPECT_EQ(p.boxes.back().icon, MsgIcon::Critical);
        EXPECT_NE(p.boxes.back().text.find("\r\nUnexpected error in procedure SaveFile"), std::string::npos);
    }
    EXPECT_EQ(ReadBytes(dir / "taken/keep.txt"), "keep");
    EXPECT_EQ(Names(dir.Path()), std::vector<std::string>{"taken"});
}

// A write cut short (a disk that fills up) leaves the earlier file whole and
// the box names the file and the reason the write gave, whichever road wrote.
TEST(SaveFile, AWriteCutShortKeepsTheEarlierFileAndSaysWhy) {
    ScriptedPlatform p;
    TempDir dir;
    const std::string page = dir / "tourn.htm", longer = std::string(9137, 'n');
    const std::string earlier = "<html>earlier page</html>\r\n";
    WriteBytes(dir / "source.htm", longer);
    struct Case {
        const char* road;
        std::function<SaveResult()> write;
        std::string title, sentence;
    } cases[] = {
        {"SaveFile", [&] { return SaveFile(page, longer, false, true); }, "Error", "Unexpected error in procedure SaveFile"},
        {"SaveFileBytes", [&] { return SaveFileBytes(page, longer); }, "Error", "Unexpected error in procedure SaveFile"},
        {"CopyFile", [&] { return CopyFile(dir / "source.htm", page); }, "Error Copying File", "Error in procedure CopyFile."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.road);
        WriteBytes(page, earlier);
        p.ExpectBox(MsgResult::OK, c.title);
        SaveResult result;
        {
            FileSizeLimit fullDisk(4096);
            result = c.write();
        }
        EXPECT_EQ(result, SaveResult::Failed);
        EXPECT_EQ(ReadBytes(page), earlier);
        EXPECT_EQ(p.boxes.back().text,
                  "Cannot write " + page + ": " + std::strerror(EFBIG) + "\r\n" + c.sentence);
        EXPECT_EQ(Names(dir.Path()), (std::vector<std::string>{"source.htm", "tourn.htm"}));
    }
}

// A save cut short by a crash leaves its hidden temporary file beside the
// target; the next save of that file removes the leftovers of its own
// temporary name, whichever of the writers saves it, and touches nothing else.
TEST(SaveFile, NextSaveRemovesTheLeftoversOfItsOwnTemporaryName) {
    ScriptedPlatform p;
    TempDir elsewhere;
    const std::vector<std::string> leftovers = {".normal.css.kordane-tmp-RpnhKw", ".normal.css.kordane-tmp-a1B2c3"};
    const std::vector<std::string> kept = {
        ".normal.css.RpnhKw",                // the user's: six letters, but not our mark
        ".normal.css.before",                // the user's
        ".normal.css.kordane-tmp-notes",     // not six letters or digits
        ".normal.css.kordane-tmp-RpnhKw7",   // seven
        ".normal.css.kordane-tmp-Rpn-Kw",    // not a letter or digit
        ".normal.css.kordane-tmpRpnhKw",     // the mark cut short
        ".layouts.lst.kordane-tmp-GkpCjb",   // another file's leftover
        "normal.css.kordane-tmp-RpnhKw",     // not hidden
        ".normal.css.kordane-tmp-DirDir",    // a folder
        ".normal.css.kordane-tmp-LinkLk",    // a link, whose target stays too
    };
    std::function<SaveResult(const TempDir&)> writers[] = {
        [](const TempDir& dir) { return SaveFile(dir / "normal.css", "P { }", true, true); },
        [](const TempDir& dir) { return SaveFileBytes(dir / "normal.css", "P { }\r\n"); },
        [&](const TempDir& dir) { return CopyFile(elsewhere / "source.css", dir / "normal.css"); },
    };
    WriteBytes(elsewhere / "source.css", "P { }\r\n");
    WriteBytes(elsewhere / "target.css", "linked");
    for (auto& write : writers) {
        TempDir dir;
        for (const std::string& name : leftovers) WriteBytes(dir / name, "half a sheet");
        for (const std::string& name : kept) WriteBytes(dir / name, "other");
        fs::remove(dir / ".normal.css.kordane-tmp-DirDir");
        fs::create_directory(dir / ".normal.css.kordane-tmp-DirDir");
        fs::remove(dir / ".normal.css.kordane-tmp-LinkLk");
        fs::create_symlink(elsewhere / "target.css", dir / ".normal.css.kordane-tmp-LinkLk");

        EXPECT_EQ(write(dir), SaveResult::Written);
        std::vector<std::string> expected = kept;
        expected.push_back("normal.css");
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(Names(dir.Path()), expected);
        EXPECT_EQ(ReadBytes(dir / "normal.css"), "P { }\r\n");
        EXPECT_EQ(ReadBytes(elsewhere / "target.css"), "linked");
    }
    EXPECT_TRUE(p.boxes.empty());
}

// Saving many files into one folder reads the folder once, as it stood before
// the first of them: the leftovers of every file are noted in that one read,
// and each goes at the first save of its own file.
TEST(SaveFile, ManySavesIntoOneFolderReadItOnceAndEachRemovesOnlyItsOwnLeftovers) {
    ScriptedPlatform p;
    TempDir dir;
    const int held = 20;
    const int saves = 40;
    for (int i = 0; i < held; ++i) WriteBytes(dir / ("held" + std::to_string(i) + ".htm"), "old");
    const std::vector<std::string> leftovers = {".page30.htm.kordane-tmp-Ab3dEf", ".held5.htm.kordane-tmp-Zz9yX1",
                                                ".page35.htm.kordane-tmp-Qq1Qq1"};
    for (const std::string& name : leftovers) WriteBytes(dir / name, "half a page");
    WriteBytes(dir / ".page30.htm.notes", "other");
    const size_t readBefore = LeftoverEntriesRead();

    for (int i = 0; i < saves; ++i) {
        ASSERT_EQ(SaveFileBytes(dir / ("page" + std::to_string(i) + ".htm"), "new"), SaveResult::Written);
        // Made a folder after the folder was read: its save must leave it.
        if (i == 0) {
            fs::remove(dir / ".page35.htm.kordane-tmp-Qq1Qq1");
            fs::create_directory(dir / ".page35.htm.kordane-tmp-Qq1Qq1");
        }
    }
    EXPECT_FALSE(fs::exists(dir / ".page30.htm.kordane-tmp-Ab3dEf"));
    EXPECT_TRUE(fs::is_directory(dir / ".page35.htm.kordane-tmp-Qq1Qq1"));
    EXPECT_TRUE(fs::exists(dir / ".page30.htm.notes"));
    EXPECT_TRUE(fs::exists(dir / ".held5.htm.kordane-tmp-Zz9yX1"));  // its file was not saved yet
    EXPECT_EQ(SaveFileBytes(dir / "held5.htm", "new"), SaveResult::Written);
    EXPECT_FALSE(fs::exists(dir / ".held5.htm.kordane-tmp-Zz9yX1"));
    EXPECT_EQ(Names(dir.Path()).size(), size_t(held + saves + 2));

    EXPECT_EQ(LeftoverEntriesRead() - readBefore, size_t(held + leftovers.size() + 1));
    EXPECT_TRUE(p.boxes.empty());
}

namespace {

// The folder's names once the background removal of a large file's old
// bytes is done; a few seconds at most.
std::vector<std::string> NamesOnceRemoved(const std::string& folder, size_t expected) {
    std::vector<std::string> names = Names(folder);
    for (int i = 0; names.size() > expected && i < 500; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        names = Names(folder);
    }
    return names;
}

}  // namespace

// A large file goes whole too: the old bytes stay for whoever still reads
// them, and nothing of them is left in the folder, also when the program
// ends right after the save.
TEST(SaveFile, ALargeFileIsReplacedWholeAndItsOldBytesGo) {
    ScriptedPlatform p;
    TempDir dir;
    const std::string path = dir / "games.pgn";
    const std::string older(size_t(9) << 20, 'o'), newer = std::string(size_t(10) << 20, 'n') + "\r\n";
    WriteBytes(path, older);
    {
        std::ifstream reader(path, std::ios::binary);
        ASSERT_EQ(SaveFileBytes(path, newer), SaveResult::Written);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(reader), {}), older);
    }
    EXPECT_EQ(ReadBytes(path), newer);
    EXPECT_EQ(NamesOnceRemoved(dir.Path(), 1), std::vector<std::string>{"games.pgn"});

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) std::exit(SaveFileBytes(path, older) == SaveResult::Written ? 0 : 1);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(Names(dir.Path()), std::vector<std::string>{"games.pgn"});
    EXPECT_EQ(ReadBytes(path), older);

    // Through a link the file it leads to is swapped, and the link stays.
    WriteBytes(dir / "target.pgn", older);
    fs::remove(path);
    fs::create_symlink(dir / "target.pgn", path);
    ASSERT_EQ(SaveFileBytes(path, newer), SaveResult::Written);
    EXPECT_TRUE(fs::is_symlink(path));
    EXPECT_TRUE(ReadBytes(dir / "target.pgn") == newer);
    EXPECT_EQ(NamesOnceRemoved(dir.Path(), 2), (std::vector<std::string>{"games.pgn", "target.pgn"}));
    EXPECT_TRUE(p.boxes.empty());
}

namespace {

// The user's file mode mask for one scope.
class Umask {
public:
    explicit Umask(mode_t mask) : old_(::umask(mask)) {}
    ~Umask() { ::umask(old_); }
    Umask(const Umask&) = delete;
    Umask& operator=(const Umask&) = delete;

private:
    mode_t old_;
};

struct Stat {
    std::string mode;   // permission bits, in octal
    uid_t owner;
    gid_t group;
};

Stat StatOf(const std::string& path) {
    struct stat st {};
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
    char octal[8];
    std::snprintf(octal, sizeof octal, "%o", unsigned(st.st_mode & 07777));
    return {octal, st.st_uid, st.st_gid};
}

}  // namespace

// Each routine that writes a file whole keeps what the file was: its
// permission bits (a private file stays private), owner and group, small or
// large; only the write bits follow the read-only flag. A new file gets what
// the umask allows. A file reached through a link is written where it lies,
// and the link stays a link.
TEST(SaveFile, KeepsTheBitsAndOwnerOfTheFileItReplacesAndWritesThroughLinks) {
    ScriptedPlatform p;
    enum class Routine { Save, SaveReadOnly, Bytes, ProgramBytes, Copy };
    enum class Link { None, Relative, Absolute, Chain, Dangling };
    const size_t small = 300, large = size_t(9) << 20;
    const struct {
        const char* what;
        Routine routine;
        size_t size;
        int before;   // the file's mode, -1 for no file
        mode_t umask;
        Link link;
        const char* after;
    } cases[] = {
        {"small 600 saved", Routine::Bytes, small, 0600, 022, Link::None, "600"},
        {"small 640 saved", Routine::Save, small, 0640, 022, Link::None, "640"},
        {"small 755 saved", Routine::Bytes, small, 0755, 022, Link::None, "755"},
        {"small 644 copied over under umask 077", Routine::Copy, small, 0644, 077, Link::None, "644"},
        {"large 600 saved", Routine::Bytes, large, 0600, 022, Link::None, "600"},
        {"large 640 saved", Routine::Save, large, 0640, 022, Link::None, "640"},
        {"large 755 copied over", Routine::Copy, large, 0755, 022, Link::None, "755"},
        {"large 644 saved under umask 077", Routine::Bytes, large, 0644, 077, Link::None, "644"},
        {"small new under umask 077", Routine::Save, small, -1, 077, Link::None, "600"},
        {"large new under umask 077", Routine::Bytes, large, -1, 077, Link::None, "600"},
        {"small new under umask 022", Routine::Bytes, small, -1, 022, Link::None, "644"},
        {"small new read-only under umask 027", Routine::SaveReadOnly, small, -1, 027, Link::None, "440"},
        {"small 640 made read-only", Routine::SaveReadOnly, small, 0640, 022, Link::None, "440"},
        {"large 600 made read-only", Routine::SaveReadOnly, large, 0600, 022, Link::None, "400"},
        {"small read-only 440 made writable", Routine::ProgramBytes, small, 0440, 077, Link::None, "640"},
        {"small 600 through a relative link", Routine::Bytes, small, 0600, 022, Link::Relative, "600"},
        {"large 640 through an absolute link", Routine::Bytes, large, 0640, 022, Link::Absolute, "640"},
        {"small 755 through two links", Routine::Save, small, 0755, 022, Link::Chain, "755"},
        {"large 600 through a relative link made read-only", Routine::SaveReadOnly, large, 0600, 022,
         Link::Relative, "400"},
        {"small 600 copied over through an absolute link", Routine::Copy, small, 0600, 022, Link::Absolute, "600"},
        {"small new through a dangling link under umask 077", Routine::Bytes, small, -1, 077, Link::Dangling, "600"},
    };
    const bool root = ::geteuid() == 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        fs::create_directories(dir / "games");
        fs::create_directories(dir / "project");
        fs::create_directories(dir / "hops");
        const std::string real = dir / "games/real.pgn";
        const std::string older(c.size, 'o');
        if (c.before >= 0) {
            WriteBytes(real, older);
            ::chmod(real.c_str(), mode_t(c.before));
            // Only root may give a file away; the save, as root, gives it back.
            if (root) {
                ASSERT_EQ(::chown(real.c_str(), 4321, 8765), 0);
            }
        }
        // Left by a save cut short: the next save of the file removes it,
        // wherever the file is reached from.
        WriteBytes(dir / "games/.real.pgn.kordane-tmp-Ab12Cd", "half a file");
        std::string path = real, linkText;
        if (c.link != Link::None) {
            path = dir / "project/link.pgn";
            linkText = c.link == Link::Absolute ? real
                       : c.link == Link::Chain  ? "../hops/hop.pgn"
                                                : "../games/real.pgn";
            fs::create_symlink(linkText, path);
            if (c.link == Link::Chain) fs::create_symlink(real, dir / "hops/hop.pgn");
        }
        WriteBytes(dir / "source.pgn", std::string(c.size, 'n') + "\r\n");
        const FileStamp before = StampOf(path);

        SaveResult result = SaveResult::Failed;
        {
            Umask mask(c.umask);
            const std::string text(c.size, 'n');
            switch (c.routine) {
            case Routine::Save: result = SaveFile(path, text, false, true); break;
            case Routine::SaveReadOnly: result = SaveFile(path, text, true, true); break;
            case Routine::Bytes: result = SaveFileBytes(path, text + "\r\n"); break;
            case Routine::ProgramBytes: result = SaveProgramFileBytes(path, text + "\r\n"); break;
            case Routine::Copy: result = CopyFile(dir / "source.pgn", path); break;
            }
        }
        ASSERT_EQ(result, SaveResult::Written);
        EXPECT_TRUE(ReadBytes(real) == std::string(c.size, 'n') + "\r\n");
        const Stat after = StatOf(real);
        EXPECT_EQ(after.mode, c.after);
        if (root && c.before >= 0) {
            EXPECT_EQ(after.owner, uid_t(4321));
            EXPECT_EQ(after.group, gid_t(8765));
        }
        if (c.link != Link::None) {
            EXPECT_TRUE(fs::is_symlink(path));
            std::error_code ec;
            EXPECT_EQ(fs::read_symlink(path, ec).string(), linkText);
            EXPECT_EQ(Names(dir / "project"), std::vector<std::string>{"link.pgn"});
        }
        // The change is seen through the link as in the file itself.
        EXPECT_TRUE(SameVersion(StampOf(path), StampOf(real)));
        EXPECT_TRUE(WrittenSince(before, path));
        EXPECT_EQ(NamesOnceRemoved(dir / "games", 1), std::vector<std::string>{"real.pgn"});
    }
    EXPECT_TRUE(p.boxes.empty());
}

// A link whose target's folder is missing, or a loop of links, writes
// nothing and names the link and, where there is one, where it leads.
TEST(SaveFile, ALinkThatLeadsNowhereWritableIsReportedAndLeftAsItIs) {
    ScriptedPlatform p;
    TempDir dir;
    fs::create_symlink("missing/real.pgn", dir / "link.pgn");
    fs::create_symlink("loop2.pgn", dir / "loop1.pgn");
    fs::create_symlink("loop1.pgn", dir / "loop2.pgn");
    const struct {
        std::string path, names;
    } cases[] = {
        {dir / "link.pgn", dir / "link.pgn (a link to " + dir.Path() + "/missing/real.pgn): No such file"},
        {dir / "loop1.pgn", dir / "loop1.pgn: Too many levels of symbolic links"},
    };
    for (const auto& c : cases) {
        p.ExpectBox(MsgResult::OK, "Error");
        ASSERT_EQ(SaveFileBytes(c.path, "new"), SaveResult::Failed);
        EXPECT_NE(p.boxes.back().text.find("Cannot write " + c.names), std::string::npos) << p.boxes.back().text;
    }
    EXPECT_EQ(Names(dir.Path()), (std::vector<std::string>{"link.pgn", "loop1.pgn", "loop2.pgn"}));
    EXPECT_EQ(fs::read_symlink(dir / "link.pgn"), "missing/real.pgn");
}

// A copy to a new file takes the source's bits less the umask, as cp does,
// and is writable: a private file's copy stays private, a read-only
// library stylesheet's copy can be edited.
TEST(CopyFile, ANewCopyTakesTheSourcesBitsLessTheUmaskAndIsWritable) {
    ScriptedPlatform p;
    const struct {
        mode_t source, umask;
        const char* copy;
    } cases[] = {{0600, 022, "600"}, {0444, 022, "644"}, {0755, 027, "750"}, {0666, 077, "600"}};
    for (const auto& c : cases) {
        TempDir dir;
        WriteBytes(dir / "a.pgn", "[Event \"A\"]\r\n");
        ::chmod((dir / "a.pgn").c_str(), c.source);
        {
            Umask mask(c.umask);
            ASSERT_EQ(CopyFile(dir / "a.pgn", dir / "b.pgn"), SaveResult::Written);
        }
        EXPECT_EQ(ReadBytes(dir / "b.pgn"), "[Event \"A\"]\r\n");
        EXPECT_EQ(StatOf(dir / "b.pgn").mode, c.copy);
    }
    EXPECT_TRUE(p.boxes.empty());
}

TEST(LoadTextFile, ReadsEveryByteOrTellsItCouldNot) {
    ScriptedPlatform p;
    TempDir dir;
    WriteBytes(dir / "mixed.txt", "a\r\nb\nc\xE9");
    WriteBytes(dir / "empty.txt", "");
    std::string text = "before";
    EXPECT_TRUE(LoadTextFile(dir / "mixed.txt", text));
    EXPECT_EQ(text, "a\r\nb\nc\xE9");
    EXPECT_TRUE(LoadTextFile(dir / "empty.txt", text));
    EXPECT_EQ(text, "");
    // Large enough for whole huge pages inside its buffer.
    std::string large(5 << 20, 'x');
    large[150000] = '\0';
    large.back() = 'y';
    WriteBytes(dir / "large.txt", large);
    EXPECT_TRUE(LoadTextFile(dir / "large.txt", text));
    EXPECT_EQ(text, large);
    // A file that reports no size still gives all it holds.
    EXPECT_TRUE(LoadTextFile("/proc/self/status", text));
    EXPECT_NE(text.find("Name:"), std::string::npos);

    text = "before";
    for (const std::string& bad : {dir / "missing.txt", dir.Path()}) {
        p.ExpectBox(MsgResult::OK, "Error");
        EXPECT_FALSE(LoadTextFile(bad, text)) << bad;
        EXPECT_EQ(text, "before");
        EXPECT_EQ(p.boxes.back().icon, MsgIcon::Critical);
        EXPECT_NE(p.boxes.back().text.find("\r\nError in Procedure LoadTextFile."), std::string::npos);
    }
}

TEST(CopyFile, GivesAWritableCopyAndKeepsTheDestinationWhenTheSourceIsMissing) {
    ScriptedPlatform p;
    TempDir dir;
    std::string source = dir / "lib.css", destination = dir / "page.css";
    WriteBytes(source, "BODY {}\r\n");
    MakeReadOnly(source);
    WriteBytes(destination, "old");

    EXPECT_EQ(CopyFile(source, destination), SaveResult::Written);
    EXPECT_EQ(ReadBytes(destination), "BODY {}\r\n");
    EXPECT_TRUE(OwnerMayWrite(destination));
    EXPECT_FALSE(OwnerMayWrite(source));

    p.ExpectBox(MsgResult::OK, "Error Copying File");
    EXPECT_EQ(CopyFile(dir / "none.css", destination), SaveResult::Failed);
    EXPECT_EQ(ReadBytes(destination), "BODY {}\r\n");
    EXPECT_EQ(p.boxes.back().icon, MsgIcon::Critical);
    EXPECT_NE(p.boxes.back().text.find("\r\nError in procedure CopyFile."), std::string::npos);
    EXPECT_EQ(Names(dir.Path()), (std::vector<std::string>{"lib.css", "page.css"}));
}

TEST(Files, ExistenceTestsAskTheFileSystem) {
    TempDir dir;
    WriteBytes(dir / "games.pgn", "");
    WriteBytes(dir / "vantrel", "#!/bin/sh\n");
    fs::permissions(dir / "vantrel", fs::perms::owner_exec, fs::perm_options::add);
    fs::create_directory(dir / "pgn.old");
    struct Case {
        std::string path;
        bool file, dir, path_, executable;
    } cases[] = {
        {dir / "games.pgn", true, true, true, false},
        {dir / "vantrel", true, true, true, true},   // a program has no extension
        {dir / "pgn.old", false, true, true, false},
        {dir / "none.pgn", false, false, false, false},
        {"/", false, false, false, false},
        {"", false, false, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FileCheck(c.path), c.file) << c.path;
        EXPECT_EQ(DirExists(c.path), c.dir) << c.path;
        EXPECT_EQ(PathExists(c.path), c.path_) << c.path;
        EXPECT_EQ(IsExecutableFile(c.path), c.executable) << c.path;
    }
}

TEST(Files, ReturnDirWorksOnWholePathNames) {
    TempDir dir;
    fs::create_directory(dir / "pgn.old");
    WriteBytes(dir / "vantrel", "");
    struct Case {
        std::string path, expected;
    } cases[] = {
        {"/pgn/games.pgn", "/pgn"},
        {"/pgn", "/pgn"},
        {"/games.pgn", "/"},
        {"games.pgn", ""},
        {"", ""},
        {"/pgn.old/sub/", "/pgn.old/sub"},
        {dir / "pgn.old", dir / "pgn.old"},
        {dir / "pgn.old/", dir / "pgn.old"},
        {dir / "vantrel", dir.Path()},
        {dir / "pgn.old/new.pgn", dir / "pgn.old"},
    };
    for (const Case& c : cases) EXPECT_EQ(ReturnDir(c.path), c.expected) << c.path;
}
