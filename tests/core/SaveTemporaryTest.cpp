#include "core/Files.h"

#include "core/LeftoverTemporaries.h"

#include "ScriptedPlatform.h"
#include "TestAppFolder.h"
#include "WatchedTemporaries.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

std::vector<std::string> Names(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::string NameOf(const std::string& path) { return fs::path(path).filename().string(); }

const std::string kMark = ".kordane-tmp-";

// Each routine that writes a whole file, from source's bytes where it copies.
struct Routine {
    const char* what;
    std::function<bool(const std::string& path, const std::string& source)> write;
};

bool Copied(const std::function<void()>& copy) {
    copy();
    return true;
}

const Routine kRoutines[] = {
    {"SaveFile", [](auto& path, auto&) { return SaveFile(path, "new", false, true) == SaveResult::Written; }},
    {"SaveFile read-only", [](auto& path, auto&) { return SaveFile(path, "new", true, true) == SaveResult::Written; }},
    {"SaveFileBytes", [](auto& path, auto&) { return SaveFileBytes(path, "new\r\n") == SaveResult::Written; }},
    {"SaveProgramFileBytes",
     [](auto& path, auto&) { return SaveProgramFileBytes(path, "new\r\n") == SaveResult::Written; }},
    {"CopyFile", [](auto& path, auto& source) { return CopyFile(source, path) == SaveResult::Written; }},
    {"CopyFileWhole", [](auto& path, auto& source) { return Copied([&] { CopyFileWhole(source, path); }); }},
    {"CopyProgramFileWhole",
     [](auto& path, auto& source) { return Copied([&] { CopyProgramFileWhole(source, path); }); }},
};

// A name of size bytes: the letter or character repeated, then ".htm".
std::string LongName(const std::string& character, size_t size) {
    std::string name;
    while (name.size() + character.size() + 4 <= size) name += character;
    name += std::string(size - 4 - name.size(), 'x') + ".htm";
    return name;
}

}  // namespace

// Every routine that writes a whole file writes a file whose name is as long
// as the file system allows, new or replaced: the temporary's name is then cut
// to fit, between two characters of the name, and the folder keeps nothing
// but the file. A name that leaves room for the temporary's 20 more
// characters is taken whole into it.
TEST(SaveTemporary, EveryWholeFileWriteTakesANameAsLongAsTheFileSystemAllows) {
    ScriptedPlatform p;
    const struct {
        const char* what;
        std::string name;
        bool whole;   // the temporary holds the whole name
    } names[] = {
        {"255 letters", LongName("L", 255), false},
        {"236 letters", LongName("L", 236), false},
        {"235 letters", LongName("L", 235), true},
        {"255 bytes: a letter, then two-byte characters", "a" + LongName("\xC3\xA9", 254), false},
        {"253 bytes of three-byte characters", LongName("\xE2\x82\xAC", 253), false},
    };
    for (const auto& n : names) {
        for (const Routine& routine : kRoutines) {
            SCOPED_TRACE(std::string(n.what) + ", " + routine.what);
            TempDir dir, elsewhere;
            const std::string path = dir / n.name, source = elsewhere / "source.htm";
            WriteBytes(source, "new\r\n");
            for (const char* time : {"new", "replaced"}) {
                SCOPED_TRACE(time);
                WatchedTemporaries watched;
                ASSERT_TRUE(routine.write(path, source));
                EXPECT_EQ(ReadBytes(path), "new\r\n");
                EXPECT_EQ(Names(dir.Path()), std::vector<std::string>{n.name});
                ASSERT_EQ(watched.seen.size(), 1u);
                const std::string temporary = NameOf(watched.seen[0].path);
                EXPECT_LE(temporary.size(), 255u);
                const size_t mark = temporary.rfind(kMark);
                ASSERT_NE(mark, std::string::npos);
                const std::string stem = temporary.substr(1, mark - 1);
                if (n.whole) {
                    EXPECT_EQ(stem, n.name);
                } else {
                    const size_t cut = stem.rfind('~');
                    ASSERT_NE(cut, std::string::npos);
                    EXPECT_EQ(stem.substr(0, cut), n.name.substr(0, cut));
                    // Cut between characters: the name goes on with a character's first byte.
                    EXPECT_NE(static_cast<unsigned char>(n.name[cut]) & 0xC0, 0x80);
                    // As much of the name as fits beside "~", the hash and the 20 characters.
                    EXPECT_GE(cut, 255u - 20 - 17 - 2);
                }
            }
        }
    }
    EXPECT_TRUE(p.boxes.empty());
}

// A save of a long name cut short leaves its temporary under the shortened
// name; the next save of that file removes it, however long ago it was left,
// and leaves the leftover of another long name that begins alike.
TEST(SaveTemporary, TheLeftoverOfALongNamesShortenedTemporaryIsRemovedByItsNextSave) {
    ScriptedPlatform p;
    const std::string first = LongName("L", 250), second = first.substr(0, 245) + "M.htm";
    ASSERT_EQ(first.size(), second.size());
    std::vector<std::string> temporaries;
    {
        TempDir earlier;
        WatchedTemporaries watched;
        ASSERT_EQ(SaveFileBytes(earlier / first, "cut short"), SaveResult::Written);
        ASSERT_EQ(SaveFileBytes(earlier / second, "cut short"), SaveResult::Written);
        ASSERT_EQ(watched.seen.size(), 2u);
        for (const auto& seen : watched.seen) temporaries.push_back(NameOf(seen.path));
    }
    ASSERT_NE(temporaries[0], temporaries[1]);
    // A folder no save of this run has read yet, as after a crash.
    TempDir dir;
    for (const std::string& leftover : temporaries) WriteBytes(dir / leftover, "half a page");
    ASSERT_EQ(SaveFileBytes(dir / first, "page"), SaveResult::Written);
    EXPECT_EQ(Names(dir.Path()), (std::vector<std::string>{temporaries[1], first}));   // "." sorts first
    ASSERT_EQ(SaveFileBytes(dir / second, "page"), SaveResult::Written);
    EXPECT_EQ(Names(dir.Path()), (std::vector<std::string>{first, second}));
    EXPECT_TRUE(p.boxes.empty());
}

// The temporary of a save that replaces a file may be read by its owner
// alone while its bytes are written, whatever the bits the file had and
// gets back, small or large (swapped in place).
TEST(SaveTemporary, ATemporaryThatReplacesAFileIsReadableByItsOwnerAloneWhileWritten) {
    ScriptedPlatform p;
    const struct {
        mode_t before;
        size_t size;
        const char* after;
    } cases[] = {{0644, 300, "644"}, {0666, 300, "666"}, {0755, 300, "755"}, {0644, size_t(9) << 20, "644"}};
    for (const auto& c : cases) {
        for (const Routine& routine : kRoutines) {
            if (std::string(routine.what) == "SaveFile read-only") continue;   // ends read-only
            SCOPED_TRACE(std::string(routine.what) + " " + c.after + " " + std::to_string(c.size));
            TempDir dir;
            const std::string path = dir / "page.htm", source = dir / "source.htm";
            WriteBytes(path, std::string(c.size, 'o'));
            WriteBytes(source, "new\r\n");
            ::chmod(path.c_str(), c.before);
            const mode_t mask = ::umask(0);
            bool written;
            std::vector<WatchedTemporaries::Seen> seen;
            {
                WatchedTemporaries watched;
                written = routine.write(path, source);
                seen = watched.seen;
            }
            ::umask(mask);
            ASSERT_TRUE(written);
            ASSERT_EQ(seen.size(), 1u);
            EXPECT_EQ(seen[0].mode, mode_t(0600));
            char mode[8];
            std::snprintf(mode, sizeof mode, "%o", unsigned(fs::status(path).permissions()));
            EXPECT_STREQ(mode, c.after);
        }
    }
    EXPECT_TRUE(p.boxes.empty());
}
