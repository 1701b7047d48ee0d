#include "KeyboardInput.h"
#include "StyleLibraryFixture.h"
#include "css/StyleSheet.h"
#include "stylelibrary/NewStyle.h"
#include "stylelibrary/frmNewStyle.h"
#include "stylelibrary/StyleSelector.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace {
// A project window as other windows find it: by its caption.
class FakeWindow : public AppWindow {
public:
    explicit FakeWindow(std::string caption) : caption(std::move(caption)) {}
    std::string Caption() const override { return caption; }
    void CloseWindow() override {}
    std::string caption;
};
}  // namespace

// Saving the active project's style under a new name, and editing its description.
class NewStyleTest : public StyleLibraryTest {
protected:
    void SetUp() override {
        StyleLibraryTest::SetUp();
        fs::create_directories(app / "web/css");
        WriteBytes(Resource("layouts.lst"), "%\r\n" + Record("old", "old description"));
    }

    // Opens a style for a new project the way the project road does.
    Layout& OpenProject(const std::string& style) {
        if (!cWebPages) cWebPages = std::make_shared<WebPages>();
        const std::string key = "WebPage " + std::to_string(cWebPages->Count() + 1);
        WebPage& page = cWebPages->Add(key, key);
        lActivePage = cWebPages->Count();
        bool import = false;
        EXPECT_TRUE(StyleSelector().SelectStyle(style, "", import));
        Layout& layout = cLayouts->Item(lal);
        page.SetLayout(&layout);
        layout.SetStyleSheet(std::make_unique<StyleSheet>());
        EXPECT_TRUE(layout.BuildLayout());
        layout.SetCaptionName(style + " (" + key + ")");
        layout.SetChanged(false);
        return layout;
    }

    Style& AddOld(const std::string& htmlType = "normal") {
        Style& old = AddStyle("old", htmlType, "old description");
        old.SetPathHtml(app / "web");
        old.SetPathCss(app / "web/css");
        old.SetPathRedirect(app / "stored/redirect.htm");
        return old;
    }

    void Ok(const std::string& name, const std::string& description) {
        NewStyle dialog;
        dialog.retitle = [](AppWindow& w, const std::string& caption) {
            static_cast<FakeWindow&>(w).caption = caption;
        };
        closed = dialog.Ok(name, description);
    }

    bool closed = false;
};

TEST_F(NewStyleTest, SavesTheProjectsStyleUnderTheNewNameAndFreesTheOldOne) {
    AddOld();
    Layout& old = OpenProject("old");
    old.Ini3().SetStyleSheetPermanent("old.css");
    StyleSheet* sheet = old.StyleSheet();
    const std::string oldIni = ReadBytes(Resource("old.ini"));
    const std::string oldCss = ReadBytes(Resource("old.css"));
    FakeWindow window("OLD (WebPage 1)");
    p.windows.push_back(&window);
    sDialogMode = "Save As New Style";

    // Typed in capitals; it ends with the old name, which is replaced once.
    Ok("XOld", "two\r\nlines");
    EXPECT_TRUE(closed);
    EXPECT_FALSE(bAbort);

    ASSERT_EQ(cLayouts->Count(), 1);
    EXPECT_EQ(lal, 1);
    Layout& fresh = cLayouts->Item(1);
    EXPECT_EQ(fresh.Key(), "xold");
    EXPECT_EQ(fresh.StyleSheet(), sheet);
    EXPECT_EQ(cWebPages->Item(1).Layout(), &fresh);
    EXPECT_EQ(fresh.CssToRead(), Resource("xold.css"));
    EXPECT_EQ(fresh.StyleSheetName(), "xold.css");
    EXPECT_EQ(fresh.Ini3().StyleSheetPermanent(), "xold.css");
    EXPECT_EQ(fresh.Ini3().sStyleSheet(), "css/xold.css");
    EXPECT_EQ(fresh.CaptionName(), "xold (WebPage 1)");
    EXPECT_EQ(window.caption, "xold (WebPage 1)");
    EXPECT_EQ(fresh.Description(), "two lines");
    EXPECT_FALSE(fresh.Changed());

    const Style& record = cStyles->Item("xold");
    EXPECT_EQ(record.Description(), "two lines");
    EXPECT_EQ(record.HtmlType(), "normal");
    EXPECT_EQ(record.PathRedirect(), app / "stored/redirect.htm");
    EXPECT_TRUE(record.InUse());
    EXPECT_FALSE(cStyles->Item("old").InUse());

    for (const char* file : {"xold.ini", "xold.bni", "xold.css"}) EXPECT_TRUE(fs::exists(Resource(file))) << file;
    EXPECT_TRUE(fs::exists(app / "web/css/xold.css"));
    EXPECT_EQ(ReadBytes(Resource("old.ini")), oldIni);
    EXPECT_EQ(ReadBytes(Resource("old.css")), oldCss);
    const std::string catalogue = ReadBytes(Resource("layouts.lst"));
    EXPECT_EQ(catalogue.find("%\r\n" + Record("old", "old description")), 0u);
    EXPECT_NE(catalogue.find("LayoutName=xold\r\nDescription=two lines\r\n"), std::string::npos);
}

// A preview writes the style's settings file for the converter; once the
// project's settings go to a new style, the old style gets its own file back
// from the backup made when it was opened, and no backup of it is left.
TEST_F(NewStyleTest, OldStyleGetsBackTheSettingsAPreviewWrote) {
    AddOld();
    OpenProject("old");
    const std::string stored = ReadBytes(Resource("old.ini"));
    ASSERT_TRUE(fs::exists(Resource("old.bni")));
    fs::permissions(Resource("old.ini"), fs::perms::owner_write, fs::perm_options::add);
    WriteBytes(Resource("old.ini"), "[Settings]\r\nhtmltype=normal\r\nlanguageselection=on\r\n");
    sDialogMode = "Save As New Style";
    Ok("newer", "");
    EXPECT_TRUE(closed);
    EXPECT_EQ(ReadBytes(Resource("old.ini")), stored);
    EXPECT_FALSE(fs::exists(Resource("old.bni")));
    EXPECT_TRUE(fs::exists(Resource("newer.ini")));
    EXPECT_TRUE(p.boxes.empty());
}

// A file of the new style that cannot be written stops the save: its one
// message names the file and the reason, the files this save made are gone,
// and the project keeps its style, title, settings and backup, so that the
// same name saves once the way is clear. The writes fail by what no
// permission lets through, root's neither: a folder where a file is to go, a
// file where a folder is.
TEST_F(NewStyleTest, NewStyleThatCannotBeWrittenLeavesNothingAndTheProjectKeepsItsStyle) {
    AddOld();
    Layout& old = OpenProject("old");
    old.Ini3().SetStyleSheetPermanent("old.css");
    old.SetChanged(false);
    cWebPages->Item(1).SetSaved(true);
    StyleSheet* sheet = old.StyleSheet();
    const std::string catalogue = ReadBytes(Resource("layouts.lst"));
    const std::string oldIni = ReadBytes(Resource("old.ini"));
    const std::string oldBackup = ReadBytes(Resource("old.bni"));
    WriteBytes(app / "web/notes.txt", "not a folder");
    FakeWindow window("old (WebPage 1)");
    p.windows.push_back(&window);
    sDialogMode = "Save As New Style";

    const struct Case {
        const char* blocked;   // what stands in the way
        std::string failing, reason, title;
    } cases[] = {
        {"the library stylesheet", Resource("full.css"), "Is a directory", "Error"},
        {"the settings file, after both stylesheets", Resource("full.ini"), "Is a directory", "Error"},
        {"the project's stylesheet folder", app / "web/notes.txt/full.css", "Not a directory", "Error Copying File"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.blocked);
        const bool fileAsFolder = c.failing.find("notes.txt") != std::string::npos;
        if (fileAsFolder) old.SetPathWebCss(app / "web/notes.txt");
        else fs::create_directory(c.failing);
        old.SetChanged(false);
        cWebPages->Item(1).SetSaved(true);
        const std::string url = old.Ini3().sStyleSheet();
        p.boxes.clear();
        p.ExpectBox(MsgResult::OK, c.title);

        Ok("Full", "full disk");
        EXPECT_TRUE(closed);
        EXPECT_FALSE(bAbort);
        ASSERT_EQ(p.boxes.size(), 1u);
        EXPECT_NE(p.boxes[0].text.find(c.failing + ": " + c.reason), std::string::npos) << p.boxes[0].text;

        ASSERT_EQ(cLayouts->Count(), 1);
        EXPECT_EQ(lal, 1);
        EXPECT_EQ(&cLayouts->Item(1), &old);
        EXPECT_EQ(cWebPages->Item(1).Layout(), &old);
        EXPECT_EQ(old.StyleSheet(), sheet);
        EXPECT_EQ(old.CaptionName(), "old (WebPage 1)");
        EXPECT_EQ(window.caption, "old (WebPage 1)");
        EXPECT_EQ(old.StyleSheetName(), "old.css");
        EXPECT_EQ(old.Ini3().StyleSheetPermanent(), "old.css");
        EXPECT_EQ(old.Ini3().sStyleSheet(), url);
        EXPECT_FALSE(old.Changed());
        EXPECT_TRUE(cWebPages->Item(1).Saved());
        EXPECT_FALSE(cStyles->Contains("full"));
        EXPECT_TRUE(cStyles->Item("old").InUse());
        for (const std::string& file :
             {Resource("full.css"), Resource("full.ini"), Resource("full.bni"), app / "web/css/full.css"})
            EXPECT_FALSE(fs::is_regular_file(file)) << file;
        EXPECT_EQ(ReadBytes(Resource("layouts.lst")), catalogue);
        EXPECT_EQ(ReadBytes(Resource("old.ini")), oldIni);
        EXPECT_EQ(ReadBytes(Resource("old.bni")), oldBackup);

        if (fileAsFolder) old.SetPathWebCss(app / "web/css");
        else fs::remove(c.failing);
    }

    // The way clear, the same name saves, and the old style gets its own
    // settings back from the backup it kept.
    p.boxes.clear();
    Ok("Full", "full disk");
    EXPECT_TRUE(closed);
    EXPECT_TRUE(p.boxes.empty());
    EXPECT_EQ(cLayouts->Item(1).Key(), "full");
    EXPECT_EQ(window.caption, "full (WebPage 1)");
    for (const char* file : {"full.css", "full.ini", "full.bni"}) EXPECT_TRUE(fs::is_regular_file(Resource(file))) << file;
    EXPECT_EQ(ReadBytes(Resource("old.ini")), oldIni);
}

// Files in the way of the new style that the user let the save replace get
// back what they held when the save fails: the user's own stylesheet in the
// page's CSS folder and a stylesheet of a style the catalogue lost.
TEST_F(NewStyleTest, FailedNewStyleGivesTheFilesItReplacedBackTheirBytes) {
    AddOld();
    OpenProject("old");
    const std::string usersSheet = "/* mine */\r\nbody { color: navy; }\nh1 { margin: 0 }\r\n";
    const std::string lostSheet = "P {\r\n  color: red;\r\n}\r\n";
    WriteBytes(app / "web/css/full.css", usersSheet);
    WriteBytes(Resource("full.css"), lostSheet);
    fs::create_directory(Resource("full.ini"));   // the settings file cannot be written
    sDialogMode = "Save As New Style";
    p.ExpectBox(MsgResult::Yes, "Replace Style Files?");
    p.ExpectBox(MsgResult::OK, "Error");

    Ok("Full", "");
    ASSERT_EQ(p.boxes.size(), 2u);
    EXPECT_NE(p.boxes[1].text.find(Resource("full.ini") + ": Is a directory"), std::string::npos) << p.boxes[1].text;
    EXPECT_EQ(ReadBytes(app / "web/css/full.css"), usersSheet);
    EXPECT_EQ(ReadBytes(Resource("full.css")), lostSheet);
    for (const char* file : {"full.bni", "full.bcs"}) EXPECT_FALSE(fs::exists(Resource(file))) << file;
    EXPECT_EQ(cLayouts->Item(lal).Key(), "old");
    EXPECT_FALSE(cStyles->Contains("full"));
}

// An empty folder where one of the new style's files is to go stops the
// save ("Is a directory"); the save removes what it wrote and leaves the
// folder, which it did not make, where it was. Typed as the user types.
TEST_F(NewStyleTest, FailedNewStyleLeavesAFolderInItsWay) {
    AddOld();
    OpenProject("old");
    sDialogMode = "Save As New Style";
    const struct Case {
        std::string folder;
        const char* title;
    } cases[] = {
        {Resource("mynew.ini"), "Error"},
        {Resource("mynew.css"), "Error"},
        {app / "web/css/mynew.css", "Error Copying File"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        fs::create_directory(c.folder);
        p.boxes.clear();
        p.ExpectBox(MsgResult::OK, c.title);
        frmNewStyle dialog;
        ShowActive(dialog);
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        PressKey(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget()->objectName(), "txtStyleName");
        TypeKeys(QApplication::focusWidget(), "mynew");
        PressKey(QApplication::focusWidget(), Qt::Key_Return);

        ASSERT_EQ(p.boxes.size(), 1u);
        EXPECT_NE(p.boxes[0].text.find(c.folder + ": Is a directory"), std::string::npos) << p.boxes[0].text;
        EXPECT_TRUE(fs::is_directory(c.folder));
        EXPECT_TRUE(fs::is_empty(c.folder));
        for (const std::string& file : {Resource("mynew.ini"), Resource("mynew.css"), Resource("mynew.bni"),
                                        Resource("mynew.bcs"), app / "web/css/mynew.css"})
            EXPECT_FALSE(fs::is_regular_file(file)) << file;
        EXPECT_EQ(cLayouts->Item(lal).Key(), "old");
        EXPECT_FALSE(cStyles->Contains("mynew"));
        fs::remove(c.folder);
    }
}

TEST_F(NewStyleTest, NameTakenOrNotAWordKeepsTheDialogOpenAndChangesNothing) {
    AddOld();
    AddStyle("other");
    OpenProject("old");
    sDialogMode = "Save As New Style";
    struct Case {
        const char* name;
        const char* text;
    } cases[] = {
        {"OTHER", "Style name is already in use. Names must be unique."},
        {"Old", "Style name is already in use. Names must be unique."},
        {"", "A style name must be a single word of 1 to 8 letters or digits."},
        {"ninechars", "A style name must be a single word of 1 to 8 letters or digits."},
        {"../evil", "A style name must be a single word of 1 to 8 letters or digits."},
    };
    for (const Case& c : cases) {
        p.ExpectBox(MsgResult::OK, "Invalid Style Name");
        Ok(c.name, "d");
        EXPECT_FALSE(closed) << c.name;
        EXPECT_FALSE(bAbort) << c.name;
        EXPECT_EQ(p.boxes.back().text, c.text) << c.name;
    }
    EXPECT_EQ(cStyles->Count(), 2);
    EXPECT_EQ(cLayouts->Item(1).Key(), "old");
}

// Files of a style that the catalogue lost (it was cut short earlier) are in
// the way of a new style of that name: the user is asked, No keeps them and
// the dialog open, Yes replaces them. Typed as the user types: into the
// control that has the focus.
TEST_F(NewStyleTest, FilesOfAStyleMissingFromTheCatalogueAreReplacedOnlyWhenTheUserSaysSo) {
    AddOld();
    OpenProject("old");
    const std::string ghostCss = "P {\r\n  color: red;\r\n}\r\n";
    const std::string ghostIni = "% ghost.ini\r\n[vantrel]\r\n\r\nhtmltype = frames\r\n";
    WriteBytes(Resource("ghost.css"), ghostCss);
    WriteBytes(Resource("ghost.ini"), ghostIni);
    const std::string catalogue = ReadBytes(Resource("layouts.lst"));
    sDialogMode = "Save As New Style";
    frmNewStyle dialog;
    ShowActive(dialog);
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    PressKey(QApplication::focusWidget(), Qt::Key_Tab);   // from the description to the name
    ASSERT_EQ(QApplication::focusWidget()->objectName(), "txtStyleName");
    TypeKeys(QApplication::focusWidget(), "Ghost");

    p.ExpectBox(MsgResult::No, "Replace Style Files?");
    PressKey(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_EQ(p.boxes.size(), 1u);
    EXPECT_EQ(p.boxes[0].text, "Files named like the new style ghost are already there:\r\n" + Resource("ghost.css") +
                                   "\r\n" + Resource("ghost.ini") +
                                   "\r\nSaving the style replaces them. Do you want to replace them?");
    EXPECT_EQ(p.boxes[0].icon, MsgIcon::Question);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_FALSE(bAbort);
    EXPECT_EQ(ReadBytes(Resource("ghost.css")), ghostCss);
    EXPECT_EQ(ReadBytes(Resource("ghost.ini")), ghostIni);
    EXPECT_EQ(ReadBytes(Resource("layouts.lst")), catalogue);
    EXPECT_FALSE(cStyles->Contains("ghost"));
    EXPECT_EQ(cLayouts->Item(lal).Key(), "old");

    p.ExpectBox(MsgResult::Yes, "Replace Style Files?");
    PressKey(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(p.boxes.size(), 2u);
    EXPECT_EQ(cLayouts->Item(lal).Key(), "ghost");
    EXPECT_NE(ReadBytes(Resource("ghost.css")), ghostCss);
    EXPECT_NE(ReadBytes(Resource("ghost.ini")).find("htmltype = normal"), std::string::npos);
    EXPECT_NE(ReadBytes(Resource("layouts.lst")).find("LayoutName=ghost\r\n"), std::string::npos);
}

TEST_F(NewStyleTest, GameViewerNamesItsNewPageInTheMagazine) {
    AddStyle("mag", "magazine");
    AddOld("magviewer");
    Layout& magazine = OpenProject("mag");
    bCreatingViewer = true;
    Layout& viewer = OpenProject("old");
    bCreatingViewer = false;
    viewer.Ini3().SetViewerName("old.htm");
    viewer.Ini3().SetHeaderFile("head.htm");
    WriteBytes(Resource("head.htm"), "<p>header copy</p>");
    cWebPages->Item(2).SetHtmlFileNames(std::make_shared<NameList>(NameList{"old.htm"}));
    cWebPages->Item(1).SetChanged(false);
    sDialogMode = "Save As New Style";

    Ok("view2", "");
    ASSERT_EQ(cLayouts->Count(), 2);
    EXPECT_EQ(lal, 2);
    EXPECT_EQ(cLayouts->Item(2).Key(), "view2");
    EXPECT_EQ(cLayouts->Item(2).Ini3().ViewerName(), "view2.htm");
    EXPECT_EQ(magazine.Ini3().ViewerName(), "view2.htm");
    EXPECT_EQ(magazine.Ini3().sStyleSheet(), cLayouts->Item(2).Ini3().sStyleSheet());
    EXPECT_TRUE(cWebPages->Item(1).Changed());
    EXPECT_EQ(*cWebPages->Item(2).HtmlFileNames(), (NameList{"view2.htm"}));
    // The new style goes on using the header copy, so the old one's end spares it.
    EXPECT_TRUE(fs::exists(Resource("head.htm")));
}

TEST_F(NewStyleTest, OtherPageKindsKeepTheirPlannedNames) {
    AddOld("frames");
    OpenProject("old");
    cWebPages->Item(1).SetHtmlFileNames(std::make_shared<NameList>(NameList{"a.htm", "b.htm"}));
    sDialogMode = "Save As New Style";
    Ok("new1", "");
    EXPECT_EQ(*cWebPages->Item(1).HtmlFileNames(), (NameList{"a.htm", "b.htm"}));
}

TEST_F(NewStyleTest, EditingTheDescriptionChangesMemoryOnly) {
    AddOld();
    OpenProject("old");
    const std::string catalogue = ReadBytes(Resource("layouts.lst"));
    sDialogMode = "edit style description";
    NewStyle dialog;
    EXPECT_EQ(dialog.Caption(), "edit style description For old");
    EXPECT_FALSE(dialog.ShowsName());
    EXPECT_TRUE(dialog.Ok("", "better words"));
    EXPECT_EQ(cLayouts->Item(1).Description(), "better words");
    EXPECT_TRUE(cLayouts->Item(1).Changed());
    EXPECT_EQ(cStyles->Item("old").Description(), "better words");
    EXPECT_EQ(ReadBytes(Resource("layouts.lst")), catalogue);
}

// A shipped style saved under a new name is in the catalogue when it is read
// again, and opens for the next project like any other style.
TEST(SaveShippedStyleAsNew, NewStyleReadsBackAndOpensAgain) {
    ResetSharedState();
    ScriptedPlatform p;
    TestAppFolder app;
    p.appPath = app.Path();
    fs::create_directories(app / "web/css");
    cStyles = std::make_shared<Styles>();
    cStyles->InitStyles();
    cWebPages = std::make_shared<WebPages>();
    WebPage& page = cWebPages->Add("WebPage 1", "WebPage 1");
    lActivePage = 1;
    bool import = false;
    ASSERT_TRUE(StyleSelector().SelectStyle("normal", "", import));
    Layout& layout = cLayouts->Item(lal);
    page.SetLayout(&layout);
    layout.SetStyleSheet(std::make_unique<StyleSheet>());
    ASSERT_TRUE(layout.BuildLayout());
    layout.SetPathWebCss(app / "web/css");
    layout.SetCaptionName("normal (WebPage 1)");
    sDialogMode = "Save As New Style";
    EXPECT_TRUE(NewStyle().Ok("Mine", "my own page"));
    EXPECT_EQ(ReadBytes(app / "Resource/mine.css"), ReadBytes(app / "web/css/mine.css"));

    cLayouts.reset();
    cStyles = std::make_shared<Styles>();
    cStyles->InitStyles();
    ASSERT_TRUE(cStyles->Contains("mine"));
    EXPECT_EQ(cStyles->Item("mine").Description(), "my own page");
    EXPECT_EQ(cStyles->Item("mine").HtmlType(), cStyles->Item("normal").HtmlType());
    lal = 0;
    ASSERT_TRUE(StyleSelector().SelectStyle("mine", "", import));
    Layout& again = cLayouts->Item(lal);
    again.SetStyleSheet(std::make_unique<StyleSheet>());
    EXPECT_TRUE(again.BuildLayout());
    EXPECT_GT(again.StyleSheet()->Count(), 0);
    EXPECT_TRUE(p.boxes.empty());
    ResetSharedState();
}
