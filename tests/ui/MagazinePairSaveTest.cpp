#include "../project/ProjectFixture.h"

#include "core/SharedState.h"
#include "css/StyleSheet.h"
#include "project/ProjectWindows.h"
#include "project/WebPages.h"
#include "styleeditor/rules/ProjectWindowClose.h"
#include "styles/Layouts.h"
#include "styles/Styles.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>

namespace fs = std::filesystem;

namespace {

// The stylesheet window of an open project as the partner closing finds it:
// its close runs the project's close, which ends the pair's other half
// through the partner closing.
class ProjectWindow : public AppWindow {
public:
    ProjectWindow(ScriptedPlatform& platform, std::string caption)
        : platform_(platform), caption_(std::move(caption)) {}
    std::string Caption() const override { return caption_; }
    void CloseWindow() override {
        ProjectWindowClose closing;
        closing.unloadMagPartner = UnloadMagPartner;
        if (!closing.Run(caption_)) return;
        auto& windows = platform_.windows;
        windows.erase(std::remove(windows.begin(), windows.end(), this), windows.end());
    }

private:
    ScriptedPlatform& platform_;
    std::string caption_;
};

class MagazinePairSaveTest : public ProjectTest {
protected:
    std::string Resource(const std::string& name) const { return app / ("Resource/" + name); }
};

// Yes at both of the pair's questions at close processes and saves both
// halves, whichever window the user closes, and each style's backups end with
// its project: a run killed later starts again with both styles as saved,
// not as opened.
TEST_F(MagazinePairSaveTest, YesAtThePairsQuestionsSavesBothStylesAndEndsTheirBackups) {
    const struct Order {
        int closed;   // the window the user closes: 1 the magazine's, 2 the viewer's
        const char* partnerQuestion;
    } orders[] = {{1, "Process And Save the Game Viewer?"}, {2, "Process And Save Webpage games.htm?"}};
    WritePgn("games.pgn", 2);
    for (const Order& order : orders) {
        SCOPED_TRACE(order.closed);
        for (const std::string& file : HtmlFiles()) fs::remove_all(Html(file));
        cStyles = std::make_shared<Styles>();
        AddStyle("mag", {"htmltype = magazine"});
        AddStyle("viewer", {"htmltype = magviewer", "viewername = \"viewer.htm\""});
        CreateMagazinePair("mag", "viewer", "games.pgn");
        ASSERT_EQ(cWebPages->Count(), 2);
        std::vector<std::unique_ptr<ProjectWindow>> windows;
        for (int i = 1; i <= 2; ++i) {
            Layout& style = StyleAt(i);
            style.SetCaptionName(style.Key() + " (" + PageAt(i).Key() + ")");   // as its window opens
            style.Ini2().SetTitleType("event");
            style.StyleSheet()->Item(1).SetColor("red");
            style.StyleSheet()->SetChanged(true);
            PageAt(i).SetChanged(true);
            windows.push_back(std::make_unique<ProjectWindow>(p, style.CaptionName()));
            p.windows.push_back(windows.back().get());
        }
        lActivePage = lal = order.closed;

        // The CSS folder holds no sheet of theirs yet: nothing to ask about.
        const std::string questions[] = {"Process And Save " + StyleAt(order.closed).CaptionName() + "?",
                                         order.partnerQuestion};
        for (const std::string& title : questions) p.ExpectBox(MsgResult::Yes, title);
        windows[order.closed - 1]->CloseWindow();
        EXPECT_EQ(p.boxes.size(), std::size(questions));
        p.boxes.clear();
        EXPECT_EQ(cWebPages->Count(), 0);
        EXPECT_EQ(cLayouts->Count(), 0);
        EXPECT_TRUE(p.windows.empty());
        EXPECT_TRUE(fs::exists(Html("viewer.htm")));
        EXPECT_TRUE(fs::exists(Html("games.htm")));

        for (const std::string style : {"mag", "viewer"}) {
            SCOPED_TRACE(style);
            const std::string ini = ReadBytes(Resource(style + ".ini")), css = ReadBytes(Resource(style + ".css"));
            EXPECT_NE(ini.find("titletype = event"), std::string::npos) << "the style was not saved";
            EXPECT_NE(css.find("red"), std::string::npos) << "the stylesheet was not saved";
            for (const char* backup : {".bni", ".bcs"})
                EXPECT_FALSE(fs::exists(Resource(style + backup))) << style + backup;
        }
    }
}

// A Yes at the magazine's close whose run fails keeps the pair open; the No
// that follows asks about each style as if no save had been tried, and No
// to both leaves each style's files byte for byte as they were.
TEST_F(MagazinePairSaveTest, NoAfterAFailedYesPutsBothStylesBack) {
    WritePgn("games.pgn", 2);
    AddStyle("mag", {"htmltype = magazine"});
    AddStyle("viewer", {"htmltype = magviewer", "viewername = \"viewer.htm\""});
    std::map<std::string, std::string> before;
    for (const char* file : {"mag.ini", "mag.css", "viewer.ini", "viewer.css"})
        before[file] = ReadBytes(Resource(file));
    CreateMagazinePair("mag", "viewer", "games.pgn");
    ASSERT_EQ(cWebPages->Count(), 2);
    std::vector<std::unique_ptr<ProjectWindow>> windows;
    for (int i = 1; i <= 2; ++i) {
        lActivePage = lal = i;   // the edits go to the active style
        Layout& style = StyleAt(i);
        style.SetCaptionName(style.Key() + " (" + PageAt(i).Key() + ")");   // as its window opens
        style.StyleSheet()->Item(1).SetColor("red");
        style.StyleSheet()->SetChanged(true);
        PageAt(i).SetChanged(true);
        windows.push_back(std::make_unique<ProjectWindow>(p, style.CaptionName()));
        p.windows.push_back(windows.back().get());
    }
    lActivePage = lal = 1;
    WriteBytes(conv + "/standin.ctl", "fail\n");

    const std::string question = "Process And Save " + StyleAt(1).CaptionName() + "?";
    p.ExpectBox(MsgResult::Yes, question);
    p.ExpectBox(MsgResult::OK, "Conversion Error");
    windows[0]->CloseWindow();
    ASSERT_EQ(p.boxes.size(), 2u);
    ASSERT_EQ(cWebPages->Count(), 2) << "the pair was closed";

    for (const char* title : {question.c_str(), "Save Style?", "Process And Save the Game Viewer?", "Save Style?"})
        p.ExpectBox(MsgResult::No, title);
    windows[0]->CloseWindow();
    EXPECT_EQ(p.boxes.size(), 6u);
    EXPECT_EQ(cWebPages->Count(), 0);
    for (const auto& [file, bytes] : before)
        EXPECT_TRUE(bytes == ReadBytes(Resource(file))) << file << " kept a change";
    for (const char* backup : {"mag.bni", "mag.bcs", "viewer.bni", "viewer.bcs"})
        EXPECT_FALSE(fs::exists(Resource(backup))) << backup;
}


}  // namespace
