#include "ProjectFixture.h"
#include "NotPlainFiles.h"

#include "core/SharedState.h"
#include "css/StyleSheet.h"
#include "project/PgnFiles.h"
#include "project/PgnFilesDialogLogic.h"
#include "project/PreviewSave.h"
#include "project/WebPage.h"
#include "styles/Layouts.h"
#include "styles/Magazine.h"

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

class NotPlainFileRoadsTest : public ProjectTest, public ::testing::WithParamInterface<NotPlainFile> {};

// A published frames project (games.htm, gamesb.htm, gamesg.htm) and a file
// that is not a plain file where a road of the project reads or writes one of
// the user's: a run's page (also before a folder in a later page's place),
// the PGN file at New Webpage (alone or among several), the project's PGN
// file indexed anew, a magazine's template, a style's settings file or
// stylesheet as the style list takes their backups. Each road answers within
// seconds with one box (or, where its caller shows the box, one message) that
// names the file and its kind, and the HTML, PGN, Resource and Backup folders
// are left as they were, the device behind a link included.
TEST_P(NotPlainFileRoadsTest, EachRoadTellsItInOneBoxAndChangesNothing) {
    const NotPlainFile& file = GetParam();
    if (const std::string why = WhyNotMadeByThisUser(file); !why.empty()) GTEST_SKIP() << why;
    AddStyle("frames", {"htmltype = frames", "jsfile = off"});
    WritePgn("games.pgn", 2);
    Create("frames", {"games.pgn"});
    ShowInBrowser();
    ASSERT_FALSE(bAbort);
    ASSERT_TRUE(fs::is_regular_file(Html("gamesg.htm")));
    WritePgn("games.pgn", 3);   // the next run has a page more to write
    AddStyle("other", {"htmltype = normal"});
    const auto takeOthersBackups = []() -> std::string { return cLayouts->Add("other", "other").BackUpStyleFiles() ? "taken" : ""; };
    TempDir aside;
    const struct {
        const char* what;
        std::string special;         // where the file stands
        std::function<void()> more;  // anything else in the way
        std::function<std::string()> road;
        bool throws = false;   // the road's caller shows the box
    } roads[] = {
        {"a run's first page", Html("games.htm"), nullptr,
         [] {
             ShowInBrowser();
             return "";
         }},
        {"a run's first page, a folder in the last page's place", Html("games.htm"),
         [&] {
             fs::rename(Html("gamesg.htm"), aside / "gamesg.htm");
             fs::create_directory(Html("gamesg.htm"));
         },
         [] {
             ShowInBrowser();
             return "";
         }},
        {"the PGN file at New Webpage", Pgn("new.pgn"), nullptr,
         [&] {
             PgnFilesDialogLogic logic;
             p.QueueOpenFile(Pgn("new.pgn"));
             return logic.HandlePgn(PgnFilesDialogLogic::kAllGames) ==
                            PgnFilesDialogLogic::Outcome::Taken
                        ? "taken"
                        : "";
         }},
        {"a PGN file among several at New Webpage", Pgn("new.pgn"), nullptr,
         [&] {
             PgnFilesDialogLogic logic;
             p.QueueOpenFile({true, {Pgn("games.pgn"), Pgn("new.pgn")}, 1});
             return logic.HandlePgn(PgnFilesDialogLogic::kSeveralFiles) ==
                            PgnFilesDialogLogic::Outcome::Taken
                        ? "taken"
                        : "";
         }},
        {"the project's PGN file indexed anew", Pgn("games.pgn"), nullptr,
         [&] { return PageAt(1).PgnFiles()->Item(1).MakeGameList() ? "indexed" : ""; }},
        {"a magazine's template", Pgn("template.htm"), nullptr,
         [&] {
             Magazine magazine;
             p.QueueOpenFile(Pgn("template.htm"));
             magazine.MakeNewMag();
             return magazine.HtmlTemplate();
         }},
        {"a style's settings file", app / "Resource/other.ini", nullptr, takeOthersBackups, true},
        {"a style's stylesheet", app / "Resource/other.css", nullptr, takeOthersBackups, true},
    };
    const std::vector<std::string> folders = {html, pgnDir, app / "Resource", app / "Backup"};
    for (const auto& road : roads) {
        SCOPED_TRACE(road.what);
        if (road.more) road.more();
        std::error_code none;
        if (fs::exists(fs::symlink_status(road.special, none)))
            fs::rename(road.special, aside / fs::path(road.special).filename().string());
        ASSERT_EQ(file.make(road.special), "");
        std::vector<std::map<std::string, std::string>> before;
        for (const std::string& folder : folders) before.push_back(EntriesAndKinds(folder));

        const GuardedOutcome outcome = RunGuarded([&] { return ToldBy(p, road.road); });

        ASSERT_TRUE(outcome.finished) << outcome.report;
        EXPECT_EQ(outcome.report.rfind(road.throws ? "boxes 0; thrown: " : "boxes 1; ", 0), 0u) << outcome.report;
        EXPECT_NE(outcome.report.find(road.special), std::string::npos) << outcome.report;
        EXPECT_NE(outcome.report.find(std::string(file.kind) + ", not a plain file"), std::string::npos)
            << outcome.report;
        for (size_t i = 0; i < folders.size(); ++i) EXPECT_EQ(EntriesAndKinds(folders[i]), before[i]) << folders[i];

        // The project as it was published, for the next road.
        for (const std::string& folder : folders) fs::remove_all(folder + "/devices");
        fs::remove_all(road.special);
        const std::string name = fs::path(road.special).filename().string();
        if (fs::exists(aside / name)) fs::rename(aside / name, road.special);
        if (fs::exists(aside / "gamesg.htm")) {
            fs::remove_all(Html("gamesg.htm"));
            fs::rename(aside / "gamesg.htm", Html("gamesg.htm"));
        }
    }
}

// A published magazine pair (pages 1 and 2) and normal project (page 3),
// and a file that is not a plain file where a run would hand one to the
// converter or copy it: the PGN file (and the header beside it), the
// settings file, the magazine's template, the stylesheet in the CSS folder (the game viewer's too, for
// the pair's preview, which runs both halves), and the converter itself.
// Preview (F2 and Refresh come down to the same routines), Save (a project's
// close processes and saves the same way) and the processing at exit each
// answer within seconds in one box naming the file and its kind, before
// anything is written or run: no converter starts, and the HTML, PGN and
// Resource folders are left as they were, to the inode.
TEST_P(NotPlainFileRoadsTest, EachRunRoadRefusesAFileTheConverterWouldGetInOneBox) {
    const NotPlainFile& file = GetParam();
    if (const std::string why = WhyNotMadeByThisUser(file); !why.empty()) GTEST_SKIP() << why;
    AddStyle("mag", {"htmltype = magazine", "jsfile = on"});
    AddStyle("viewer", {"htmltype = magviewer", "jsfile = on", "viewername = \"viewer.htm\""});
    AddStyle("normal", {"htmltype = normal", "jsfile = on", "headerfile = \"head.txt\""});
    WriteBytes(Pgn("head.txt"), "<p>The club's header</p>\n");
    WritePgn("games.pgn", 2);
    WritePgn("club.pgn", 2);
    CreateMagazinePair("mag", "viewer", "games.pgn");
    ProcessInSequence("magazine");
    ASSERT_FALSE(bAbort);
    Create("normal", {"club.pgn"});
    ShowInBrowser();
    ASSERT_FALSE(bAbort);
    ASSERT_TRUE(fs::is_regular_file(Html("club.htm")) && fs::is_regular_file(Html("games.htm")));
    for (int i = 1; i <= 3; ++i) StyleAt(i).SetCaptionName(StyleAt(i).Key() + " (" + PageAt(i).Key() + ")");
    WritePgn("games.pgn", 3);   // what the next runs would publish differs
    WritePgn("club.pgn", 3);

    const auto resource = [&](const char* name) { return app / ("Resource/" + std::string(name)); };
    const std::vector<std::string> normal = {Pgn("club.pgn"), Pgn("head.txt"), resource("normal.ini"),
                                             Html("normal.css")};
    const std::vector<std::string> magazine = {Pgn("games.pgn"), Pgn("template.htm"), resource("mag.ini"),
                                               Html("mag.css")};
    std::vector<std::string> pair = magazine;
    pair.insert(pair.end(), {resource("viewer.ini"), Html("viewer.css")});
    const auto active = [](int page) { lActivePage = lal = page; };
    const auto changed = [&](int page) {
        PageAt(page).SetChanged(true);
        StyleAt(page).Ini1().SetChanged(true);
        StyleAt(page).StyleSheet()->SetChanged(true);
    };
    const struct {
        const char* what;
        std::vector<std::string> files;   // those of its runs
        std::function<void()> road;
        bool exit = false;   // asks whether to process (Yes) first; puts the other styles back
    } roads[] = {
        {"preview of the normal project", normal, [&] { active(3); ShowInBrowser(); }},
        {"preview of the changed normal project, which writes first", normal,
         [&] { active(3); changed(3); ShowInBrowser(); }},
        {"preview of the magazine", pair, [&] { active(1); ProcessInSequence("magazine"); }},
        {"preview of the changed magazine from the game viewer", pair,
         [&] { active(2); changed(1); changed(2); ProcessInSequence("magviewer"); }},
        {"Save of the normal project", normal, [&] { active(3); PageAt(3).SavePage(); }},
        {"Save of the magazine", magazine, [&] { active(1); PageAt(1).SavePage(); }},
        {"exit with the normal project changed", normal,
         [&] { changed(3); SaveOnExit(); }, true},
        {"exit with the magazine changed", magazine,
         [&] { changed(1); SaveOnExit(); }, true},
    };
    TempDir aside;
    for (const auto& road : roads) {
        std::vector<std::string> files = road.files;
        files.push_back(sPathVantrel);
        for (const std::string& special : files) {
            SCOPED_TRACE(std::string(road.what) + ", " + special);
            const std::string kept = aside / fs::path(special).filename().string();
            fs::rename(special, kept);
            ASSERT_EQ(file.make(special), "");
            std::vector<std::string> folders = {html, pgnDir};
            if (!road.exit) folders.push_back(app / "Resource");
            std::vector<std::map<std::string, std::string>> before;
            for (const std::string& folder : folders) before.push_back(EntriesAndKinds(folder));

            const GuardedOutcome outcome = RunGuarded(
                [&] {
                    if (road.exit) p.ExpectBox(MsgResult::Yes);
                    return ToldBy(p, [&] {
                        const size_t runs = p.runs.size();
                        road.road();
                        return "runs " + std::to_string(p.runs.size() - runs);
                    });
                },
                10);

            ASSERT_TRUE(outcome.finished) << outcome.report;
            EXPECT_EQ(outcome.report.rfind(std::string(road.exit ? "boxes 2" : "boxes 1") + "; runs 0; ", 0), 0u)
                << outcome.report;
            const std::string box = "Not A Plain File: " + special + " is " + file.kind + ", not a plain file";
            EXPECT_NE(outcome.report.find(box), std::string::npos) << outcome.report;
            for (size_t i = 0; i < folders.size(); ++i)
                EXPECT_EQ(EntriesAndKinds(folders[i]), before[i]) << folders[i];

            fs::remove_all(fs::path(special).parent_path() / "devices");
            fs::remove(special);
            fs::rename(kept, special);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, NotPlainFileRoadsTest, ::testing::ValuesIn(NotPlainFiles()),
                         [](const auto& info) { return TestNameOf(info.param); });

}  // namespace
