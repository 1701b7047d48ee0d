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

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Published projects, each reached by the roads that run the converter:
// Preview (F2 and Refresh come down to the same routines), Save (a project's
// close processes and saves the same way) and the processing at exit.
class RunRoadsTest : public ProjectTest {
protected:
    // What stands in a file's place, and the box (title and text) that a
    // road must show for the file at path.
    struct InTheWay {
        std::function<std::string(const std::string& path)> make;
        std::function<std::string(const std::string& path)> box;
    };

    // A magazine pair (pages 1 and 2) with its stylesheets in a CSS folder of
    // its own, the game viewer with an I-frame sheet and a footer; a normal
    // project on two PGN files with a header, footer and ECO file beside them
    // (page 3); a crosstable (page 4) and an I-frame page (page 5). Each is
    // published once; then every PGN file grows, so that a run would differ.
    void PublishProjects();
    // Each road with what is in the way at each file it hands to the
    // converter or writes, one at a time (only the converter when
    // converterOnly): every road answers within seconds in its one box,
    // before anything is written or run: no converter starts, and the HTML,
    // PGN, CSS and style folders are left as they were, to the inode.
    void ExpectEveryRoadRefuses(const InTheWay& thing, bool converterOnly);

    std::string Css(const std::string& name) const { return css + "/" + name; }
    std::string css;
};

class NotPlainFileRoadsTest : public RunRoadsTest, public ::testing::WithParamInterface<NotPlainFile> {};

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
        // The same box as every other road that meets such a file.
        if (!road.throws)
            EXPECT_NE(outcome.report.find("; Not A Plain File: " + road.special), std::string::npos)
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

void RunRoadsTest::PublishProjects() {
    css = work / "css";
    fs::create_directories(css);
    AddStyle("mag", {"htmltype = magazine", "jsfile = on"});
    AddStyle("viewer", {"htmltype = magviewer", "jsfile = on", "viewername = \"viewer.htm\"",
                        "footerfile = \"vfoot.txt\""});
    AddStyle("normal", {"htmltype = normal", "jsfile = on", "headerfile = \"head.txt\"", "footerfile = \"foot.txt\"",
                        "ecofilename = \"openings.eco\""});
    AddStyle("table", {"htmltype = batch", "crosslink = off"});
    AddStyle("framed", {"htmltype = iframe"});
    WriteBytes(app / "Resource/vfoot.txt", "<p>The viewer's footer</p>\n");
    WriteBytes(Pgn("head.txt"), "<p>The club's header</p>\n");
    WriteBytes(Pgn("foot.txt"), "<p>The club's footer</p>\n");
    WriteBytes(Pgn("openings.eco"), "[ECO \"C20\"]\r\n1. e4 e5\r\n");
    WriteBytes(fs::path(sPathVantrel).parent_path() / "openings.eco", "[ECO \"C20\"]\r\n1. e4 e5\r\n");
    WriteBytes(app / "CrossCss/cross.css", "TABLE { color: red; }\r\n");
    WriteBytes(app / "IframCss/frame.css", "BODY { color: blue; }\r\n");
    WriteBytes(app / "IframCss/vframe.css", "BODY { color: green; }\r\n");
    const std::vector<std::string> pgns = {"games.pgn", "club.pgn", "second.pgn", "table.pgn", "framed.pgn"};
    for (const std::string& pgn : pgns) WritePgn(pgn, 2);
    const auto giveIframeSheet = [&](Layout& style, const std::string& name) {
        style.SetIframeCssName(name);
        style.SetPathIframeCssSource(app / ("IframCss/" + name));
        style.SetIframe(std::make_unique<Iframe>());
        style.Iframe()->HandleCss(style.PathIframeCssSource());
    };

    CreateMagazinePair("mag", "viewer", "games.pgn");
    giveIframeSheet(StyleAt(2), "vframe.css");
    for (int i : {1, 2}) {
        StyleAt(i).SetPathWebCss(css);
        PageAt(i).SetPathWebCss(css);
    }
    StyleAt(2).SetPathWebIframeCss(css);
    // The magazine's settings name the viewer's sheets, as the paths dialog
    // and the opening of the viewer's style leave them.
    StyleAt(1).Ini3().SetsStyleSheet(StyleAt(2).Ini3().sStyleSheet());
    StyleAt(1).Ini3().SetIframeCss(StyleAt(2).Ini3().IframeCss());
    ASSERT_EQ(StyleAt(1).Ini3().sStyleSheet(), "../css/viewer.css");
    ProcessInSequence("magazine");
    ASSERT_FALSE(bAbort);
    Create("normal", {"club.pgn", "second.pgn"});
    ShowInBrowser();
    ASSERT_FALSE(bAbort);
    Create("table", {"table.pgn"}, {ChooseCrossSheet("cross.css")});
    ShowInBrowser();
    ASSERT_FALSE(bAbort);
    Create("framed", {"framed.pgn"});
    giveIframeSheet(StyleAt(5), "frame.css");
    ShowInBrowser();
    ASSERT_FALSE(bAbort);
    for (const std::string& published : {Html("games.htm"), Html("second.htm"), Html("table.htm"), Html("framed.htm"),
                                         Css("viewer.css"), Css("vframe.css"), Html("cross.css"), Html("frame.css")})
        ASSERT_TRUE(fs::is_regular_file(published)) << published;
    for (int i = 1; i <= 5; ++i) StyleAt(i).SetCaptionName(StyleAt(i).Key() + " (" + PageAt(i).Key() + ")");
    for (const std::string& pgn : pgns) WritePgn(pgn, 3);
}

void RunRoadsTest::ExpectEveryRoadRefuses(const InTheWay& thing, bool converterOnly) {
    const auto resource = [&](const std::string& name) { return app / ("Resource/" + name); };
    const auto with = [](std::vector<std::string> files, const std::vector<std::string>& more) {
        files.insert(files.end(), more.begin(), more.end());
        return files;
    };
    // The converter finds an ECO file beside the PGN file or in its own folder.
    const std::string ownEco = fs::path(sPathVantrel).parent_path() / "openings.eco";
    // A preview runs the active source, the second; Save runs every source.
    const std::vector<std::string> normal = {Pgn("second.pgn"), Pgn("head.txt"), Pgn("foot.txt"),
                                             Pgn("openings.eco"), ownEco, resource("normal.ini"),
                                             Html("normal.css")};
    const std::vector<std::string> normalSave = with(normal, {Pgn("club.pgn"), resource("normal.css")});
    // The magazine's settings name the viewer's stylesheet and I-frame sheet.
    const std::vector<std::string> magazine = {Pgn("games.pgn"), Pgn("template.htm"), resource("mag.ini"),
                                               Css("mag.css"), Css("viewer.css"), Css("vframe.css")};
    const std::vector<std::string> viewer = {resource("viewer.ini"), Css("viewer.css"), Css("vframe.css"),
                                             resource("vfoot.txt")};
    const std::vector<std::string> table = {Pgn("table.pgn"), resource("table.ini"), Html("table.css"),
                                            Html("cross.css")};
    const std::vector<std::string> framed = {Pgn("framed.pgn"), resource("framed.ini"), Html("framed.css"),
                                             Html("frame.css")};
    const auto active = [&](int page) {
        lActivePage = lal = page;
        lActivePgn = std::max(1, PageAt(page).PgnFiles() ? PageAt(page).PgnFiles()->Count() : 0);
    };
    const auto changed = [&](int page) {
        PageAt(page).SetChanged(true);
        StyleAt(page).Ini1().SetChanged(true);
        StyleAt(page).StyleSheet()->SetChanged(true);
    };
    const struct {
        const char* what;
        std::vector<std::string> files;   // those of its runs and of its save
        std::function<void()> road;
        bool exit = false;   // asks whether to process (Yes) first; puts the other styles back
    } roads[] = {
        {"preview of the normal project", normal, [&] { active(3); ShowInBrowser(); }},
        {"preview of the changed normal project, which writes first", normal,
         [&] { active(3); changed(3); ShowInBrowser(); }},
        {"preview of the magazine", with(magazine, viewer), [&] { active(1); ProcessInSequence("magazine"); }},
        {"preview of the changed magazine from the game viewer", with(magazine, viewer),
         [&] { active(2); changed(1); changed(2); ProcessInSequence("magviewer"); }},
        {"preview of the crosstable", table, [&] { active(4); ShowInBrowser(); }},
        {"preview of the I-frame page", framed, [&] { active(5); ShowInBrowser(); }},
        {"Save of the normal project", normalSave, [&] { active(3); PageAt(3).SavePage(); }},
        {"Save of the magazine", with(magazine, {resource("mag.css")}), [&] { active(1); PageAt(1).SavePage(); }},
        {"Save of the game viewer", with(viewer, {resource("viewer.css"), app / "IframCss/vframe.css"}),
         [&] { active(2); PageAt(2).SavePage(); }},
        {"Save of the crosstable", with(table, {resource("table.css"), app / "CrossCss/cross.css"}),
         [&] { active(4); PageAt(4).SavePage(); }},
        {"Save of the I-frame page", with(framed, {resource("framed.css"), app / "IframCss/frame.css"}),
         [&] { active(5); PageAt(5).SavePage(); }},
        {"exit with the normal project changed", normalSave,
         [&] { active(3); changed(3); SaveOnExit(); }, true},
        {"exit with the magazine changed", with(magazine, {resource("mag.css")}),
         [&] { active(1); changed(1); SaveOnExit(); }, true},
    };
    TempDir aside;
    for (const auto& road : roads) {
        std::vector<std::string> files = converterOnly ? std::vector<std::string>() : road.files;
        files.push_back(sPathVantrel);
        for (const std::string& special : files) {
            SCOPED_TRACE(std::string(road.what) + ", " + special);
            const std::string kept = aside / fs::path(special).filename().string();
            fs::rename(special, kept);
            ASSERT_EQ(thing.make(special), "");
            std::vector<std::string> folders = {html, pgnDir, css};
            if (!road.exit) folders.insert(folders.end(), {app / "Resource", app / "CrossCss", app / "IframCss"});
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
            EXPECT_NE(outcome.report.find(thing.box(special)), std::string::npos) << outcome.report;
            for (size_t i = 0; i < folders.size(); ++i)
                EXPECT_EQ(EntriesAndKinds(folders[i]), before[i]) << folders[i];

            fs::remove_all(fs::path(special).parent_path() / "devices");
            fs::remove_all(special);
            fs::rename(kept, special);
        }
    }
}

// A fifo, socket or device where a road would hand a file to the converter
// or write one of the style's: the box names the file and its kind.
TEST_P(NotPlainFileRoadsTest, EachRunRoadRefusesAFileTheConverterWouldGetInOneBox) {
    const NotPlainFile& file = GetParam();
    if (const std::string why = WhyNotMadeByThisUser(file); !why.empty()) GTEST_SKIP() << why;
    PublishProjects();
    ExpectEveryRoadRefuses({file.make,
                            [&](const std::string& path) {
                                return "Not A Plain File: " + path + " is " + file.kind + ", not a plain file";
                            }},
                           false);
}

// A converter path that leads to a folder, or to a file the user may not
// run (no execute bit: not even root may run that): the box names the path
// and what is wrong with it.
TEST_F(RunRoadsTest, EachRunRoadNamesAConverterThatCannotBeRun) {
    PublishProjects();
    const struct {
        const char* what;
        InTheWay thing;
    } cases[] = {
        {"a folder",
         {[](const std::string& path) { return fs::create_directory(path) ? "" : "not made"; },
          [](const std::string& path) { return "Cannot Run Vantrel: " + path + " cannot be run: it is a folder."; }}},
        {"a file without execute permission",
         {[](const std::string& path) {
              WriteBytes(path, "#!/bin/sh\nexit 0\n");
              return ::chmod(path.c_str(), 0644) == 0 ? "" : "not made";
          },
          [](const std::string& path) {
              return "Cannot Run Vantrel: " + path + " may not be run (" + std::strerror(EACCES) + ").";
          }}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectEveryRoadRefuses(c.thing, true);
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, NotPlainFileRoadsTest, ::testing::ValuesIn(NotPlainFiles()),
                         [](const auto& info) { return TestNameOf(info.param); });


}  // namespace
