#include "BuiltProgram.h"
#include "DisplayUser.h"
#include "Standin.h"
#include "TestAppFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

using namespace DisplayUser;

namespace {

// The stand-in converter titles a page by its file name.
const char* const kPageTitle = "club\\.htm";

// One new user's first preview: a fresh application folder and home, the
// first start's questions answered with the stand-in converter, File > New
// Webpage with the club's games and F2, the converter taking converterMs.
// Gives "" when the preview's title became the page's title.
std::string FirstPreview(int converterMs) {
    TestAppFolder app;
    TempDir home, work;
    std::filesystem::create_directories(home / ".config");
    std::filesystem::create_directories(work / "bin");
    std::filesystem::create_directories(work / "pgn");
    std::filesystem::create_directories(work / "html/css");
    const std::string pgn = work / "pgn/club.pgn";
    std::filesystem::copy_file(FixturesDir() + "/pgn/players-cp1252.pgn", pgn);
    const std::string converter = CopyStandinTo(work / "bin");
    WriteBytes(work / "bin/standin.ctl", "delay " + std::to_string(converterMs) + "\n");

    auto preview = [&]() -> std::string {
        const std::vector<std::pair<const char*, std::function<void()>>> newWebpage = {
            {"Select Style", [] { Keys("Return"); }},
            {"Pgn Source File Options", [] { Keys("Return"); }},
            {"Select Pgn File", [&] { Type(pgn); Keys("Return"); }},
            {"WebPage [0-9]+", [&] { Type(work / "html"); Keys("Tab"); Type(work / "html/css"); Keys("Return"); }},
            {"Copy Pgn Files\\?", [] { Keys("n"); }},
            {"Missing Information", [] { Keys("Return"); }},
        };
        auto answer = [](const auto& answers) -> std::string {
            for (const auto& [title, act] : answers) {
                if (!WaitActive(title)) return std::string("no dialog ") + title + "; shown: " + ShownTitles();
                act();
            }
            return "";
        };
        if (std::string problem = AnswerFirstStart(converter); !problem.empty()) return problem;
        std::optional<WId> main = WaitShown("Kordane");
        if (!main) return "the main window was not shown";
        Activate(*main);
        Keys("alt+f n");
        if (std::string problem = answer(newWebpage); !problem.empty()) return problem;
        if (!WaitActive("Kordane")) return "the main window was not active again; shown: " + ShownTitles();
        Keys("F2");
        if (WaitShown(kPageTitle, 30)) return "";
        return "the preview's title is not the page's; shown: " + ShownTitles();
    };
    const ProgramStart start{home / ".config", {"HOME=" + home.Path(), "QT_QPA_PLATFORM=xcb", "QT_FONT_DPI=96"}};
    return BuiltProgramShowsWindow(app, "Kordane", 60, preview, start);
}

// The converter's times of the first previews, each a test of its own.
std::vector<int> ConverterMs() {
    std::vector<int> converterMs;
    for (int ms = 120; ms < 280; ms += 4) converterMs.push_back(ms);
    converterMs.insert(converterMs.end(), {0, 400, 800, 1200});
    return converterMs;
}

}  // namespace

// However the browser engine, loaded for the preview, orders its reports of
// the empty page shown during the run and of the first page after it, the
// preview's title becomes the page's title. The converter's time shifts
// where the engine's reports fall. A fresh engine reports the empty page's
// start some 150 to 200 ms into the run, and a page asked for a few ms before
// that report now and then gets no load reports of its own, only its address
// and title, right after the empty page's end. The fine steps sweep that span
// and more, for a slower machine; the others ask for the page before the
// engine starts the empty page, while it loads and after its end.
class FirstPreviews : public ::testing::TestWithParam<int> {};

TEST_P(FirstPreviews, TitleFollowsThePage) { EXPECT_EQ("", FirstPreview(GetParam())); }

INSTANTIATE_TEST_SUITE_P(ConverterTimes, FirstPreviews, ::testing::ValuesIn(ConverterMs()),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "ConverterTaking" + std::to_string(info.param) + "ms";
                         });
