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

using Answers = std::vector<std::pair<std::string, MsgResult>>;

class SavedStyleTest : public ProjectTest {
protected:
    std::string Resource(const std::string& name) const { return app / ("Resource/" + name); }

    // A change of the project's settings and of its page stylesheet, as the
    // Page menu and the stylesheet window make them.
    static void ChangeStyle(Layout& style) {
        style.Ini2().SetTitleType("event");
        StyleSheet& sheet = *style.StyleSheet();
        sheet.Item(1).SetColor("red");
        sheet.SetChanged(true);
        style.SetChanged(true);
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

// Every road that saves a style leaves backups that hold what was saved, so
// that a run killed afterwards, even in the middle of its exit, starts again
// with the style byte for byte as saved, and without a backup.
TEST_F(SavedStyleTest, ARunKilledAfterASaveStartsAgainWithTheStyleAsSaved) {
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
         {{"Replace Page Stylesheet?", MsgResult::Yes}},
         nullptr},
        {"processed and saved, the project closed without the style's question",
         [](Layout& style, WebPage& page) {
             ChangeStyle(style);
             page.SavePage();
             style.RestoreIfUnsaved();
         },
         {{"Replace Page Stylesheet?", MsgResult::Yes}},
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
