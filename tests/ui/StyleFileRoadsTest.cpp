#include "../project/ProjectFixture.h"

#include "core/SharedState.h"
#include "css/StyleSheet.h"
#include "main/frmMain.h"
#include "project/ProjectRoad.h"
#include "project/WebPages.h"
#include "styleeditor/rules/ProjectWindowClose.h"
#include "stylelibrary/NewStyle.h"
#include "styles/Layouts.h"
#include "styles/Styles.h"

#include <QAction>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <sys/stat.h>
#include <utility>

namespace fs = std::filesystem;

namespace {

using Answers = std::vector<std::pair<std::string, MsgResult>>;

// A project's stylesheet window as the main window finds it: by its caption.
// Its close runs the project's close, as the window's own close does.
class ProjectWindow : public AppWindow {
public:
    ProjectWindow(ScriptedPlatform& platform, std::string caption)
        : platform_(platform), caption(std::move(caption)) {}
    std::string Caption() const override { return caption; }
    void CloseWindow() override {
        if (!ProjectWindowClose().Run(caption)) return;
        auto& windows = platform_.windows;
        windows.erase(std::remove(windows.begin(), windows.end(), this), windows.end());
    }

private:
    ScriptedPlatform& platform_;

public:
    std::string caption;
};

// The commands that write a style's files, clicked in the main window's
// menu, on projects of the shipped styles that the project road made.
class StyleFileRoadsTest : public ProjectTest {
protected:
    void SetUp() override {
        ProjectTest::SetUp();
        cStyles->InitStyles();
        window.endProgram = [] {};
        WritePgn("games.pgn", 2);
    }

    // Clicks the menu item; the boxes it shows are exactly these, answered so.
    void Click(const char* item, const Answers& boxes = {}) {
        for (const auto& [title, answer] : boxes) p.ExpectBox(answer, title);
        const size_t before = p.boxes.size();
        window.Item(item)->trigger();
        EXPECT_EQ(p.boxes.size(), before + boxes.size()) << item;
    }

    // A change of the style's settings and of its page stylesheet, as the
    // Page menu and Css Format > Text make them.
    static void ChangeStyle(Layout& style) {
        style.Ini2().SetTitleType("event");
        style.StyleSheet()->Item(1).SetColor("red");
        style.StyleSheet()->SetChanged(true);
    }
    static bool Changed(const std::string& ini, const std::string& css) {
        return ini.find("titletype = event") != std::string::npos && css.find("red") != std::string::npos;
    }
    static bool ReadOnly(const std::string& path) {
        struct stat st {};
        return ::stat(path.c_str(), &st) == 0 && (st.st_mode & 0222) == 0;
    }

    std::string Resource(const std::string& name) const { return app / ("Resource/" + name); }

    frmMain window;
};

// A project whose CSS folder is one of the application's style folders holds
// there the style's own stylesheet (Resource/) or the library sheet it chose
// (CrossCss/, IframCss/), which the program keeps read-only. File > Save and
// Save Style write them as Preview does, with no box beyond the save's own
// questions: each copy in the CSS folder is the saved sheet, read-only.
TEST_F(StyleFileRoadsTest, ACssFolderThatIsAStyleFolderTakesTheSavedSheets) {
    const struct Case {
        const char* folder;
        const char* style;
        const char* librarySheet;   // in the CSS folder: its own library file
        std::vector<std::function<void()>> more;   // the project road's library sheet choice
        std::function<void(Layout&)> chooseLater;   // one chosen once the project is made
        Answers questions;   // File > Save's, before "Save <style>?"
    } cases[] = {
        {"Resource", "normal", nullptr, {}, nullptr, {{"Replace Page Stylesheet?", MsgResult::Yes}}},
        {"CrossCss", "crosstable", "classic.css", {ChooseCrossSheet("classic.css")}, nullptr,
         {{"Replace Crosstable Stylesheet?", MsgResult::Yes}}},
        {"IframCss", "iframe", "light.css", {},
         [this](Layout& style) {
             style.SetIframeCssName("light.css");
             style.SetPathIframeCssSource(app / "IframCss/light.css");
             style.SetIframe(std::make_unique<Iframe>());
             style.Iframe()->HandleCss(style.PathIframeCssSource());
         },
         {{"Replace I-frame Stylesheet?", MsgResult::Yes}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        for (const std::string& file : HtmlFiles()) fs::remove_all(Html(file));
        const std::string key = c.style, folder = app / c.folder;
        Create(key, {"games.pgn"}, c.more);
        Layout& style = StyleAt(1);
        if (c.chooseLater) c.chooseLater(style);
        style.SetPathWebCss(folder);
        ChangeStyle(style);

        Answers fileSave = c.questions;
        fileSave.push_back({"Save " + key + "?", MsgResult::Yes});
        Click("mnuFileSave", fileSave);
        EXPECT_FALSE(bAbort);
        // The save leaves the pointer as it found it: the next run's busy cursor shows.
        const int busyBefore = p.busyCount;
        ShowBusy();
        EXPECT_EQ(p.busyCount, busyBefore + 1) << "File > Save left the pointer marked busy";
        RestorePointer();
        EXPECT_TRUE(fs::exists(Html("games.htm"))) << "the page was not published";
        Click("mnuStyleSave");

        const std::string css = Resource(key + ".css");
        EXPECT_TRUE(Changed(ReadBytes(Resource(key + ".ini")), ReadBytes(css))) << "the style was not saved";
        EXPECT_TRUE(ReadOnly(css));
        std::vector<std::pair<std::string, std::string>> copies = {{folder + "/" + key + ".css", css}};
        if (c.librarySheet) copies.push_back({folder + "/" + c.librarySheet, folder + "/" + c.librarySheet});
        for (const auto& [copy, saved] : copies) {
            SCOPED_TRACE(copy);
            EXPECT_EQ(ReadBytes(copy), ReadBytes(saved));
            EXPECT_TRUE(ReadOnly(copy));
        }

        cWebPages->Remove(1);
        cLayouts->Remove(1);
        lActivePage = lal = 0;
    }
}

// The backups of a style end with the project that uses it, whatever road
// made the style: a shipped one, or one saved under a new name, whose project
// closes by its window or by File > Close leaves no backup in Resource/, and
// the style's files as the answers at the close left them.
TEST_F(StyleFileRoadsTest, TheBackupsOfAStyleEndWithItsProject) {
    const struct Road {
        const char* name;
        const char* newStyle;   // the project's style saved under this name first; null: none
        bool fileClose;         // File > Close, else the window's own close
        MsgResult processAndSave;
        Answers styleQuestions;   // after "Process And Save ...?"
        bool kept;                // the style's files hold the change
    } roads[] = {
        {"shipped, No, the style declined", nullptr, false, MsgResult::No, {{"Save Style?", MsgResult::No}}, false},
        {"shipped, File > Close, No, the style saved", nullptr, true, MsgResult::No,
         {{"Save Style?", MsgResult::Yes}}, true},
        {"shipped, Yes", nullptr, false, MsgResult::Yes, {}, true},
        {"new style, No", "abc", false, MsgResult::No, {}, true},
        {"new style, File > Close, No", "abd", true, MsgResult::No, {}, true},
        {"new style, Yes", "abe", false, MsgResult::Yes, {{"Replace Page Stylesheet?", MsgResult::Yes}}, true},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        for (const std::string& file : HtmlFiles()) fs::remove_all(Html(file));
        for (const char* file : {"normal.ini", "normal.css"}) {
            fs::remove(Resource(file));
            fs::copy_file(DataDir() + "/Resource/" + file, Resource(file));
        }
        const std::string shippedIni = ReadBytes(Resource("normal.ini"));
        const std::string shippedCss = ReadBytes(Resource("normal.css"));
        WebPage& page = Create("normal", {"games.pgn"});
        Layout& opened = StyleAt(1);
        opened.SetCaptionName("normal (" + page.Key() + ")");   // as its window opens
        ProjectWindow projectWindow(p, opened.CaptionName());
        p.windows = {&projectWindow};
        ChangeStyle(opened);
        std::string key = "normal";
        if (road.newStyle) {
            sDialogMode = "Save As New Style";
            NewStyle dialog;
            dialog.retitle = [](AppWindow& w, const std::string& caption) {
                static_cast<ProjectWindow&>(w).caption = caption;
            };
            EXPECT_TRUE(dialog.Ok(road.newStyle, ""));
            sDialogMode.clear();
            key = road.newStyle;
        }
        ASSERT_EQ(projectWindow.caption, key + " (" + page.Key() + ")");

        Answers atClose = {{"Process And Save " + projectWindow.caption + "?", road.processAndSave}};
        atClose.insert(atClose.end(), road.styleQuestions.begin(), road.styleQuestions.end());
        if (road.fileClose) {
            Click("mnuFileClose", atClose);
        } else {
            for (const auto& [title, answer] : atClose) p.ExpectBox(answer, title);
            projectWindow.CloseWindow();
            EXPECT_EQ(p.boxes.size(), atClose.size());
        }
        p.boxes.clear();
        EXPECT_EQ(cWebPages->Count(), 0);
        EXPECT_EQ(cLayouts->Count(), 0);

        for (const std::string& style : {std::string("normal"), key})
            for (const char* extension : {".bni", ".bcs"})
                EXPECT_FALSE(fs::exists(Resource(style + extension))) << style + extension;
        const std::string ini = ReadBytes(Resource(key + ".ini")), css = ReadBytes(Resource(key + ".css"));
        EXPECT_EQ(Changed(ini, css), road.kept);
        if (!road.kept) {
            EXPECT_EQ(ini, shippedIni);
            EXPECT_EQ(css, shippedCss);
        }
        if (road.newStyle) {
            EXPECT_EQ(ReadBytes(Resource("normal.ini")), shippedIni);
            EXPECT_EQ(ReadBytes(Resource("normal.css")), shippedCss);
        }
    }
}

}  // namespace
