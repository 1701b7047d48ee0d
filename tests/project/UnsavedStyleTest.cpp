#include "ProjectFixture.h"

#include "core/SharedState.h"
#include "css/StyleSheet.h"
#include "project/PreviewSave.h"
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
         {{"Process and save games.htm?", MsgResult::Yes},
          {"Replace Page Stylesheet?", MsgResult::Yes},
          {"Save club style?", MsgResult::No}},
         false},
        {"previewed, changed, saved at exit, the style declined",
         [](Layout& style) {
             ShowInBrowser();
             ChangeStyle(style);
         },
         {{"Process and save games.htm?", MsgResult::Yes}, {"Save club style?", MsgResult::No}},
         false},
        {"changed, saved at exit, the style kept", ChangeStyle,
         {{"Process and save games.htm?", MsgResult::Yes},
          {"Replace Page Stylesheet?", MsgResult::Yes},
          {"Save club style?", MsgResult::Yes}},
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

}  // namespace
