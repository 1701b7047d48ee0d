#include "core/Files.h"

#include "NotPlainFiles.h"
#include "ScriptedPlatform.h"
#include "TestAppFolder.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

std::string Result(SaveResult result) {
    return result == SaveResult::Written ? "written" : result == SaveResult::Declined ? "declined" : "";
}

class NotPlainFileTest : public ::testing::TestWithParam<NotPlainFile> {};

// A fifo, a socket, a link to a zero device or a device node where a road
// reads or replaces a file of the user's: each road answers within seconds
// with one box, or one message thrown, that names the file and its kind; it
// neither waits on the file nor reads it without end, and nothing in the
// folder changes, the file and the device behind the link included.
TEST_P(NotPlainFileTest, EveryReadAndWriteRoadTellsItAndLeavesItAlone) {
    const NotPlainFile& file = GetParam();
    if (const std::string why = WhyNotMadeByThisUser(file); !why.empty()) GTEST_SKIP() << why;
    ScriptedPlatform p;
    using Road = std::function<std::string(const std::string& special, const std::string& plain)>;
    const struct {
        const char* what;
        bool throws;   // the road throws its message rather than show a box
        Road road;
    } roads[] = {
        {"ReadWholeFile", true, [](auto& special, auto&) { return ReadWholeFile(special); }},
        {"LoadTextFile", false,
         [](auto& special, auto&) {
             std::string text = "kept";
             return LoadTextFile(special, text) ? "read" : text;
         }},
        {"CopyFile from it", false, [](auto& special, auto& plain) { return Result(CopyFile(special, plain)); }},
        {"CopyFilesWhole from it", true,
         [](auto& special, auto& plain) {
             CopyFilesWhole({{special, plain}});
             return "";
         }},
        {"SaveFile that would ask", false,
         [](auto& special, auto&) { return Result(SaveFile(special, "new", false, false)); }},
        {"SaveFile told not to ask", false,
         [](auto& special, auto&) { return Result(SaveFile(special, "new", false, true)); }},
        {"SaveFile of a read-only file of the program's", false,
         [](auto& special, auto&) { return Result(SaveFile(special, "new", true, true)); }},
        {"SaveFileBytes", false, [](auto& special, auto&) { return Result(SaveFileBytes(special, "new")); }},
        {"SaveProgramFileBytes", false,
         [](auto& special, auto&) { return Result(SaveProgramFileBytes(special, "new")); }},
        {"CopyFile over it", false, [](auto& special, auto& plain) { return Result(CopyFile(plain, special)); }},
        {"CopyProgramFile over it", false,
         [](auto& special, auto& plain) { return Result(CopyProgramFile(plain, special)); }},
        {"CopyFileWhole over it", true,
         [](auto& special, auto& plain) {
             CopyFileWhole(plain, special);
             return "";
         }},
        {"CopyProgramFileWhole over it", true,
         [](auto& special, auto& plain) {
             CopyProgramFileWhole(plain, special);
             return "";
         }},
        {"CopyFilesWhole over it, after a plain file", true,
         [](auto& special, auto& plain) {
             CopyFilesWhole({{plain, plain + ".copy"}, {plain, special}});
             return "";
         }},
        {"SaveRefused", false, [](auto& special, auto&) { return SaveRefused(special) ? "" : "not refused"; }},
        {"CopyRefused", false, [](auto& special, auto&) { return CopyRefused(special) ? "" : "not refused"; }},
    };
    TempDir dir;
    const std::string special = dir / "games.pgn", plain = dir / "club.pgn";
    ASSERT_EQ(file.make(special), "");
    WriteBytes(plain, "old");
    WriteBytes(plain + ".copy", "old copy");
    const auto before = EntriesAndKinds(dir.Path());
    for (const auto& road : roads) {
        SCOPED_TRACE(road.what);
        const GuardedOutcome outcome = RunGuarded([&] { return ToldBy(p, [&] { return road.road(special, plain); }); });
        ASSERT_TRUE(outcome.finished) << outcome.report;
        EXPECT_NE(outcome.report.find(special), std::string::npos) << outcome.report;
        EXPECT_NE(outcome.report.find(std::string(file.kind) + ", not a plain file"), std::string::npos)
            << outcome.report;
        EXPECT_EQ(outcome.report.rfind(road.throws ? "boxes 0; thrown: " : "boxes 1; ", 0), 0u) << outcome.report;
        // Every road's box is the same one, whatever routine met the file.
        if (!road.throws) EXPECT_NE(outcome.report.find("; Not A Plain File: "), std::string::npos) << outcome.report;
        EXPECT_EQ(EntriesAndKinds(dir.Path()), before);
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, NotPlainFileTest, ::testing::ValuesIn(NotPlainFiles()),
                         [](const auto& info) { return TestNameOf(info.param); });

}  // namespace
