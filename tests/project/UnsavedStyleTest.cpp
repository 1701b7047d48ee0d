#include "ProjectFixture.h"

#include "core/SharedState.h"
#include "css/StyleSheet.h"
#include "project/ConverterRun.h"
#include "project/PreviewSave.h"
#include "project/Startup.h"
#include "project/WebPages.h"
#include "styles/Layouts.h"
#include "styles/Styles.h"

#include <filesystem>
#include <functional>
#include <utility>

namespace fs = std::filesystem;

namespace {

class UnsavedStyleTest : public ProjectTest {
protected:
    std::string Resource(const std::string& name) const { return app / ("Resource/" + name); }

    // A change of the project's settings and of its page stylesheet, as the
    // Page menu and the stylesheet window make them.
    static void ChangeStyle(Layout& style) {
        style.Ini2().SetTitleType("event");
        StyleSheet& sheet = *style.StyleSheet();
        sheet.Item(1).SetColor("red");
        sheet.SetChanged(true);
    }

    // The application folder as a kill right now would leave it.
    void KeepAsKilled() {
        fs::remove_all(killed.Path());
        fs::copy(app.Path(), killed.Path(), fs::copy_options::recursive);
    }

    // Starts the program again on what the kill left; the test's own
    // settings come back afterwards.
    void RestartKilled() {
        const std::string vantrel = sPathVantrel;
        cWebPages.reset();
        cLayouts.reset();
        ResetSharedState();
        p.appPath = killed.Path();
        WriteBytes(killed / "Resource/kordane.cfg", "%\r\nsPathVantrel=" + vantrel + "\r\n");
        EXPECT_TRUE(Main());
        p.appPath = app.Path();
        ResetSharedState();
        sPathVantrel = vantrel;
        sPathPgn = pgnDir;
        dConverterTimeScale = 0.2;
        cStyles = std::make_shared<Styles>();
    }

    TempDir killed;
};

using Answers = std::vector<std::pair<std::string, MsgResult>>;

// Whatever a project's previews and saves wrote into its style's own files,
// at exit a style the user did not keep is byte for byte as it was before
// the project opened it, and one the user kept holds what was saved.
TEST_F(UnsavedStyleTest, AtExitAStyleIsAsOpenedUnlessTheUserKeptIt) {
    const struct Road {
        const char* name;
        std::function<void(Layout&)> steps;
        Answers atExit;
        bool kept;
    } roads[] = {
        {"previewed, never changed", [](Layout&) { ShowInBrowser(); }, {}, false},
        {"changed, then previewed",
         [](Layout& style) {
             ChangeStyle(style);
             ShowInBrowser();
         },
         {},
         false},
        {"changed, saved at exit, the style declined", ChangeStyle,
         {{"Process and save games.htm?", MsgResult::Yes}, {"Save club style?", MsgResult::No}},
         false},
        {"previewed, changed, saved at exit, the style declined",
         [](Layout& style) {
             ShowInBrowser();
             ChangeStyle(style);
         },
         {{"Process and save games.htm?", MsgResult::Yes}, {"Save club style?", MsgResult::No}},
         false},
        {"changed, saved at exit, the style kept", ChangeStyle,
         {{"Process and save games.htm?", MsgResult::Yes}, {"Save club style?", MsgResult::Yes}},
         true},
    };
    WritePgn("games.pgn", 2);
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        for (const char* file : {"club.ini", "club.css"}) fs::remove(Resource(file));
        for (const char* file : {"games.htm", "club.css"}) fs::remove(Html(file));
        AddStyle("club", {"htmltype = normal", "jsfile = on"});
        const std::string ini = ReadBytes(Resource("club.ini")), css = ReadBytes(Resource("club.css"));
        Create("club", {"games.pgn"});
        Layout& style = StyleAt(1);
        style.SetChanged(false);
        PageAt(1).SetChanged(false);

        road.steps(style);
        ASSERT_FALSE(bAbort);
        for (const auto& [title, answer] : road.atExit) p.ExpectBox(answer, title);
        SaveOnExit();
        EXPECT_EQ(p.boxes.size(), road.atExit.size());
        p.boxes.clear();

        if (road.kept) {
            EXPECT_NE(ReadBytes(Resource("club.ini")).find("titletype = event"), std::string::npos);
            EXPECT_NE(ReadBytes(Resource("club.css")).find("red"), std::string::npos);
        } else {
            EXPECT_EQ(ReadBytes(Resource("club.ini")), ini);
            EXPECT_EQ(ReadBytes(Resource("club.css")), css);
        }
        for (const char* backup : {"club.bni", "club.bcs"}) EXPECT_FALSE(fs::exists(Resource(backup))) << backup;

        cWebPages.reset();
        cLayouts.reset();
        cStyles = std::make_shared<Styles>();
    }
}

// Every road that saves a style leaves backups that hold what was saved, so
// that a run killed afterwards, even in the middle of its exit, starts again
// with the style byte for byte as saved, and without a backup.
TEST_F(UnsavedStyleTest, ARunKilledAfterASaveStartsAgainWithTheStyleAsSaved) {
    const struct Road {
        const char* name;
        std::function<void(Layout&, WebPage&)> save;
        Answers boxes;
        const char* killAt;   // the box at which the run is killed; none: right after the save
    } roads[] = {
        {"Save Style",
         [](Layout& style, WebPage&) {
             ChangeStyle(style);
             cLayouts->SaveLayout();
         },
         {},
         nullptr},
        {"File > Save, Yes",
         [](Layout& style, WebPage& page) {
             ChangeStyle(style);
             page.SavePage();
             style.KeepProjectSave(true);
         },
         {},
         nullptr},
        {"processed and saved, the project closed without the style's question",
         [](Layout& style, WebPage& page) {
             ChangeStyle(style);
             page.SavePage();
             style.RestoreIfUnsaved();
         },
         {},
         nullptr},
        {"previewed, processed and saved at exit, Yes",
         [](Layout& style, WebPage&) {
             ShowInBrowser();   // after which the save asks nothing before the style's question
             ChangeStyle(style);
             SaveOnExit();
         },
         {{"Process and save games.htm?", MsgResult::Yes},
          {"Save club style?", MsgResult::Yes},
          {"Process and save more.htm?", MsgResult::No},
          {"Save other style?", MsgResult::No}},
         "Save other style?"},
        {"exit's Yes without processing",
         [](Layout& style, WebPage&) {
             ChangeStyle(style);
             SaveOnExit();
         },
         {{"Process and save games.htm?", MsgResult::No},
          {"Save club style?", MsgResult::Yes},
          {"Process and save more.htm?", MsgResult::No},
          {"Save other style?", MsgResult::No}},
         "Save other style?"},
    };
    WritePgn("games.pgn", 2);
    WritePgn("more.pgn", 1);
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        for (const char* file : {"club.ini", "club.css", "other.ini", "other.css"}) fs::remove(Resource(file));
        for (const std::string& file : HtmlFiles()) fs::remove_all(Html(file));
        AddStyle("club", {"htmltype = normal"});
        AddStyle("other", {"htmltype = normal"});
        // A second project, asked about after club's at exit.
        Create("club", {"games.pgn"});
        Create("other", {"more.pgn"});
        lal = lActivePage = 1;
        Layout& style = StyleAt(1);
        WebPage& page = PageAt(1);
        page.SetChanged(true);
        PageAt(2).SetChanged(true);

        for (const auto& [title, answer] : road.boxes) p.ExpectBox(answer, title);
        p.whileBoxShows = [&](const std::string& title) {
            if (road.killAt && title == road.killAt) KeepAsKilled();
        };
        road.save(style, page);
        p.whileBoxShows = nullptr;
        EXPECT_EQ(p.boxes.size(), road.boxes.size());
        p.boxes.clear();
        if (!road.killAt) KeepAsKilled();

        const std::string savedIni = ReadBytes(killed / "Resource/club.ini");
        const std::string savedCss = ReadBytes(killed / "Resource/club.css");
        ASSERT_NE(savedIni.find("titletype = event"), std::string::npos) << "the style was not saved";
        ASSERT_NE(savedCss.find("red"), std::string::npos) << "the stylesheet was not saved";
        RestartKilled();
        EXPECT_EQ(ReadBytes(killed / "Resource/club.ini"), savedIni);
        EXPECT_EQ(ReadBytes(killed / "Resource/club.css"), savedCss);
        for (const char* backup : {"club.bni", "club.bcs"})
            EXPECT_FALSE(fs::exists(killed / ("Resource/" + std::string(backup)))) << backup;
    }
}

}  // namespace
