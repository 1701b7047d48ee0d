/*
 * Checks how a library style is opened as a new layout, and how choosing a crosstable or iframe
 * stylesheet changes a layout that is already open. The first fixture adds a catalogue style whose
 * stored paths exist only in part and calls the selector directly. The second sets up an open
 * crosstable page and goes through the style list, which acts by the mode found in sDialogMode.
 * Results are read from the shared layouts and flags and from the style's files on disk.
 */
#include "StyleLibraryFixture.h"
#include "css/StyleSheet.h"
#include "stylelibrary/StyleList.h"
#include "stylelibrary/StyleSelector.h"

#include <filesystem>

namespace fs = std::filesystem;

// Opening a catalogue style for a new project, as the style list's OK does.
class SelectStyleTest : public StyleLibraryTest {
protected:
    void SetUp() override {
        StyleLibraryTest::SetUp();
        // The folders come first, because the files below are written into them.
        for (const char* folder : {"web/css", "img", "other"}) fs::create_directories(app / folder);
        // Of the files whose paths are stored below, the ones listed here are created. The opening
        // test relies on the others leading nowhere.
        for (const char* file : {"img/bg.gif", "img/board.gif", "web/help.gif", "IframCss/if1.css"})
            WriteBytes(app / file, "x");
        Style& plain = AddStyle("plain", "normal", "stored description");
        plain.SetPathHtml(app / "web");
        plain.SetPathCss(app / "web/css");
        plain.SetPathBGImage(app / "img/bg.gif");
        plain.SetPathBoard(app / "img/board.gif");
        plain.SetPathHelpImg(app / "web/help.gif");
        plain.SetPathFenImg(app / "img/fenimg.gif");         // gone from disk
        plain.SetPathRedirect(app / "nowhere");               // gone from disk
        plain.SetPathCrossSource(app / "CrossCss/gone.css");  // gone from disk
        plain.SetPathIframeCssSource(app / "IframCss/if1.css");
    }

    // The selector takes the tick by reference and can clear it, so the value it leaves is kept
    // for the test. The typed description differs from the stored one, which shows which of the
    // two the layout received.
    bool Select(const std::string& name, bool import = false) {
        bool ticked = import;
        bool ok = selector.SelectStyle(name, "typed description", ticked);
        importLeftTicked = ticked;
        return ok;
    }

    Layout& Opened() { return cLayouts->Item(lal); }

    StyleSelector selector;
    bool importLeftTicked = false;
};

TEST_F(SelectStyleTest, OpensTheStyleWithTheStoredPathsThatStillExist) {
    WriteBytes(Resource("plain.bni"), "an older backup");
    // Upper case on purpose: the name is found regardless of case, and the layout's key is spelled
    // as in the catalogue.
    ASSERT_TRUE(Select("PLAIN"));
    // Asserted, because Opened() looks the layout up by this number.
    ASSERT_EQ(lal, 1);
    Layout& layout = Opened();
    EXPECT_EQ(layout.Key(), "plain");
    EXPECT_TRUE(cStyles->Item("plain").InUse());
    // The backup that lay there before must no longer differ from the settings file.
    EXPECT_EQ(ReadBytes(Resource("plain.bni")), ReadBytes(Resource("plain.ini")));
    EXPECT_EQ(layout.CssToRead(), Resource("plain.css"));
    EXPECT_EQ(layout.StyleSheetName(), "plain.css");
    EXPECT_EQ(layout.Description(), "typed description");
    EXPECT_EQ(layout.PathHtml(), app / "web");
    EXPECT_EQ(layout.PathWebCss(), app / "web/css");
    EXPECT_EQ(layout.PathBGImage(), app / "img/bg.gif");
    EXPECT_EQ(layout.PathBoardImage(), app / "img/board.gif");
    // Set after the HTML folder, so its URL is relative to it.
    EXPECT_EQ(layout.PathHelpImg(), app / "web/help.gif");
    // web/help.gif seen from the HTML folder web is just help.gif.
    EXPECT_EQ(layout.Ini3().HelpImg(), "help.gif");
    // fenimg.gif was stored but never written, so the path and the setting made from it both stay
    // empty.
    EXPECT_EQ(layout.PathFenImg(), "");
    EXPECT_EQ(layout.Ini3().FenImg(), "");
    EXPECT_EQ(layout.PathRedirect(), "");
    // A library stylesheet that is gone is left out; one that exists is named.
    EXPECT_EQ(layout.PathCrossSource(), "");
    EXPECT_EQ(layout.CrossStylesheetName(), "");
    EXPECT_EQ(layout.PathIframeCssSource(), app / "IframCss/if1.css");
    EXPECT_EQ(layout.IframeCssName(), "if1.css");
    // No web folder was stored for the iframe sheet; it gets the style's CSS folder.
    EXPECT_EQ(layout.PathWebIframeCss(), app / "web/css");
    EXPECT_FALSE(bAbort);
}

// Backups still waiting to be put back (their run ended without closing its
// projects, and start-up could not put them back) hold the style as last
// saved: opening the style puts them back first and never overwrites them
// with the unsaved files the run left.
TEST_F(SelectStyleTest, OpeningPutsBackWaitingBackupsBeforeTakingNewOnes) {
    const std::string savedIni = "% plain.ini\r\n[vantrel]\r\n\r\nhtmltype = normal\r\njsfile = off\r\n";
    const std::string savedCss = "BODY {\r\n  color: black;\r\n}\r\n";
    // The unsaved files differ from the backups in one value each, jsfile on against off and red
    // against black, so the contents afterwards show which version won.
    WriteBytes(Resource("plain.ini"), "% plain.ini\r\n[vantrel]\r\n\r\nhtmltype = normal\r\njsfile = on\r\n");
    WriteBytes(Resource("plain.css"), "BODY {\r\n  color: red;\r\n}\r\n");
    WriteBytes(Resource("plain.bni"), savedIni);
    WriteBytes(Resource("plain.bcs"), savedCss);
    ASSERT_TRUE(Select("plain"));
    for (const char* file : {"plain.ini", "plain.bni"}) EXPECT_EQ(ReadBytes(Resource(file)), savedIni) << file;
    for (const char* file : {"plain.css", "plain.bcs"}) EXPECT_EQ(ReadBytes(Resource(file)), savedCss) << file;
    EXPECT_FALSE(Writable(Resource("plain.ini")));
    EXPECT_TRUE(p.boxes.empty());
}

TEST_F(SelectStyleTest, GameViewerTakesTheMagazinesHtmlFolder) {
    AddStyle("mag", "magazine");
    Style& viewer = AddStyle("viewer", "magviewer");
    viewer.SetPathHtml(app / "other");
    cLayouts = std::make_shared<Layouts>();
    // The magazine is open as layout 1 with the folder web, while the viewer has other stored.
    // With bCreatingViewer set, the stored folder gives way to the magazine's.
    cLayouts->Add("mag").SetPathHtml(app / "web");
    lal = 1;
    bCreatingViewer = true;
    ASSERT_TRUE(Select("viewer"));
    EXPECT_EQ(lal, 2);
    EXPECT_EQ(Opened().PathHtml(), app / "web");
}

TEST_F(SelectStyleTest, CancelledImportOpensTheStyleAsWithoutOne) {
    // An empty answer is a cancelled file dialog. The tick is then cleared, and the style opens
    // from its own library stylesheet with its stored paths.
    p.QueueOpenFile(FileDialogAnswer{});
    ASSERT_TRUE(Select("plain", true));
    EXPECT_FALSE(importLeftTicked);
    ASSERT_EQ(p.openRequests.size(), 1u);
    EXPECT_EQ(p.openRequests[0].title, "Select CCS file");
    EXPECT_EQ(p.openRequests[0].initDir, app / "web");
    EXPECT_EQ(Opened().CssToRead(), Resource("plain.css"));
    EXPECT_EQ(Opened().PathBGImage(), app / "img/bg.gif");
    EXPECT_FALSE(selector.Busy());
}

TEST_F(SelectStyleTest, ImportReadsTheChosenSheetUnderTheStylesOwnName) {
    const std::string chosen = app / "other/mine.css";
    WriteBytes(chosen, "BODY { color: red; }");
    p.QueueOpenFile(chosen);
    p.ExpectBox(MsgResult::OK, "Important");
    ASSERT_TRUE(Select("plain", true));
    EXPECT_TRUE(importLeftTicked);
    EXPECT_EQ(selector.ImportPath(), chosen);
    EXPECT_EQ(Opened().CssToRead(), chosen);
    // Only the place to read from changes. The rules come from mine.css, but the layout's
    // stylesheet keeps the style's name.
    EXPECT_EQ(Opened().StyleSheetName(), "plain.css");
    // The stored background picture is not carried over, because the imported stylesheet replaces
    // the style's original settings.
    EXPECT_EQ(Opened().PathBGImage(), "");
    EXPECT_EQ(p.boxes.back().text,
              "The original stylesheet settings of plain have been replaced by an imported "
              "stylesheet, mine.css.\r\nIf you want to keep the original settings in plain you can "
              "save the style as a new style.");
    // Still busy after a finished import, unlike after a cancelled one.
    EXPECT_TRUE(selector.Busy());
}

TEST_F(SelectStyleTest, FailureRemovesTheAddedLayoutAndFreesTheStyle) {
    // One layout is open beforehand, so the test can tell the removal of the failed layout from an
    // emptied collection: count and active number must both be 1 again.
    AddStyle("first");
    cLayouts = std::make_shared<Layouts>();
    cLayouts->Add("first");
    lal = 1;
    // Without its settings file the style cannot be opened.
    fs::remove(Resource("plain.ini"));
    p.ExpectBox(MsgResult::OK, "Error");
    EXPECT_FALSE(Select("plain"));
    EXPECT_NE(p.boxes.back().text.find("\r\nError selecting style. Procedure SelectStyle in frmLayouts."),
              std::string::npos);
    EXPECT_TRUE(bAbort);
    EXPECT_EQ(cLayouts->Count(), 1);
    EXPECT_EQ(lal, 1);
    EXPECT_FALSE(cStyles->Item("plain").InUse());
    // No backup may remain, or the next opening would find one waiting to be put back.
    EXPECT_FALSE(fs::exists(Resource("plain.bni")));

    // The style can be chosen again once its settings file is back.
    WriteBytes(Resource("plain.ini"), "[Settings]\r\n");
    // The flag stays set after a failure, so it is cleared before the second try.
    bAbort = false;
    EXPECT_TRUE(Select("plain"));
    EXPECT_EQ(lal, 2);
}

// OK and Cancel of the two library stylesheet modes act on the active layout.
class LibrarySheetTest : public StyleLibraryTest {
protected:
    void SetUp() override {
        StyleLibraryTest::SetUp();
        AddStyle("cross", "batch");
        cWebPages = std::make_shared<WebPages>();
        WebPage& page = cWebPages->Add("WebPage 1", "WebPage 1");
        cLayouts = std::make_shared<Layouts>();
        Layout& layout = cLayouts->Add("cross");
        page.SetLayout(&layout);
        lal = lActivePage = 1;
        // The page is a crosstable in each place that records it: kind, link setting, cross style
        // and page flag. The abort test checks that kind, link and flag go back together.
        layout.Ini2().SetHtmlType("batch");
        layout.Ini2().SetCrossLink("on");
        layout.SetCrossStyle(std::make_unique<CrossStyle>());
        page.SetCrossLinkTable(true);
    }
};

TEST_F(LibrarySheetTest, CrosstableOkReadsTheChosenLibrarySheet) {
    // The sheet has a real rule, so the test can follow it from the file to the colour of .crow in
    // the layout's cross style.
    WriteBytes(app / "CrossCss/c1.css", ".crow {\r\n  color: red;\r\n}\r\n");
    colCrossCss = std::make_shared<std::vector<std::string>>(std::vector<std::string>{"c1.css"});
    sDialogMode = "Select Crosstable Stylesheet";
    StyleList list;
    ASSERT_TRUE(list.Load());
    bool import = false;
    EXPECT_TRUE(list.Ok("c1.css", "", import));
    Layout& layout = cLayouts->Item(1);
    EXPECT_EQ(layout.CrossStylesheetName(), "c1.css");
    EXPECT_EQ(layout.PathCrossSource(), app / "CrossCss/c1.css");
    EXPECT_EQ(layout.CrossStyle()->Item(".crow").Color(), "red");
    // A successful Ok uses up the mode; it has to be set again for another choice.
    EXPECT_TRUE(sDialogMode.empty());
}

TEST_F(LibrarySheetTest, IframeOkNamesTheChosenLibrarySheet) {
    sDialogMode = "Select Stylesheet For Iframe";
    StyleList list;
    bool import = false;
    // Works without a Load before it: the path is made from the chosen name and the IframCss
    // folder.
    EXPECT_TRUE(list.Ok("if1.css", "", import));
    EXPECT_EQ(cLayouts->Item(1).IframeCssName(), "if1.css");
    EXPECT_EQ(cLayouts->Item(1).PathIframeCssSource(), app / "IframCss/if1.css");
}

TEST_F(LibrarySheetTest, YesToAbortCrosstableLeavesANormalPage) {
    sDialogMode = "Select Crosstable Stylesheet";
    StyleList list;
    // After No, Cancel returns false and the page stays a crosstable, so the same list can be
    // cancelled again.
    p.ExpectBox(MsgResult::No, "Abort Crosstable?");
    EXPECT_FALSE(list.Cancel());
    EXPECT_EQ(cLayouts->Item(1).Ini2().HtmlType(), "batch");
    p.ExpectBox(MsgResult::Yes, "Abort Crosstable?");
    EXPECT_TRUE(list.Cancel());
    EXPECT_EQ(p.boxes.back().text,
              "A crosstable page must use a stylesheet.\r\nAre you sure you want to cancel?");
    EXPECT_TRUE(bAbort);
    // This set-up records no old page kind, and the page ends as normal. A page that remembers
    // iframe goes back to iframe instead.
    EXPECT_EQ(cLayouts->Item(1).Ini2().HtmlType(), "normal");
    EXPECT_EQ(cLayouts->Item(1).Ini2().CrossLink(), "off");
    EXPECT_FALSE(cWebPages->Item(1).CrossLinkTable());
    EXPECT_FALSE(cWebPages->Item(1).CrossTableNoLinks());
}
