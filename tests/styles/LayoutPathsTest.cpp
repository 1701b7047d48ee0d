/*
 * Checks how a layout turns the folders and image files it is given into the URLs its pages carry,
 * and what becomes of marks and files when paths change or a layout goes. A test opens a layout,
 * gives it the html folder, sets further paths, and reads the results from Ini3 or from the rules
 * of a stylesheet. The html folder has to come first, because a URL is worked out when its own
 * path is set. The viewer tests remove layouts from cLayouts and then look at the disk.
 */
#include "StyleTestFixture.h"

#include "css/CssBlock.h"

namespace fs = std::filesystem;

namespace {

class LayoutPathsTest : public StyleTest {
protected:
    void SetUp() override {
        StyleTest::SetUp();
        html = web / "html";
        for (const char* folder : {"html/css", "img/pieces", "img/panel", "flags", "sym"})
            fs::create_directories(web / folder);
        WriteBytes(web / "img/pieces/wp.gif", "gif");
    }
    TempDir web;
    std::string html;
};

TEST_F(LayoutPathsTest, StylesheetFolderGivesThePageStylesheetUrl) {
    Layout& l = Open("club");
    l.SetPathHtml(html);
    struct Case {
        std::string folder;
        std::string url;
    };
    // The URL is the way from the html folder to the stylesheet's folder, followed by the file
    // name taken from the style's name. From web/html, the folder web/html/css is one step down
    // and gives css/club.css, while web itself is one step up and gives ../club.css.
    const Case cases[] = {
        {html, "club.css"},
        {html + "/css", "css/club.css"},
        {web.Path(), "../club.css"},
        {web / "Html", "../Html/club.css"},   // letter case names another folder here
    };
    for (const Case& c : cases) {
        l.SetPathWebCss(c.folder);
        EXPECT_EQ(c.url, l.Ini3().sStyleSheet()) << c.folder;
    }
}

TEST_F(LayoutPathsTest, MagazineStylesheetUrlGoesToItsOwnSetting) {
    Layout& l = Open("mag", "Magazine");
    l.SetPathHtml(html);
    // A value to be kept: a magazine layout must write MagazineCss and leave this one alone.
    l.Ini3().SetsStyleSheet("kept.css");
    l.SetPathWebCss(html + "/css");
    EXPECT_EQ("css/mag.css", l.Ini3().MagazineCss());
    EXPECT_EQ("kept.css", l.Ini3().sStyleSheet());
}

TEST_F(LayoutPathsTest, CrosstableAndIframeStylesheetUrlsHaveOneSeparator) {
    Layout& l = Open("cross");
    l.SetPathHtml(html);
    // The names are set before the folders, since setting a folder builds the whole URL from both.
    l.SetCrossStylesheetName("table.css");
    l.SetIframeCssName("frame.css");
    l.SetPathWebCrossCss(web.Path());
    l.SetPathWebIframeCss(web.Path());
    EXPECT_EQ("../table.css", l.Ini3().CrossTableCss());
    EXPECT_EQ("../frame.css", l.Ini3().IframeCss());
    l.SetPathWebCrossCss(html);
    l.SetPathWebIframeCss(html + "/css");
    EXPECT_EQ("table.css", l.Ini3().CrossTableCss());
    EXPECT_EQ("css/frame.css", l.Ini3().IframeCss());
}

TEST_F(LayoutPathsTest, EmptyIframeFolderEmptiesItsUrlAndLeavesTheRules) {
    Layout& l = Open("frame");
    l.SetPathHtml(html);
    l.SetIframe(std::make_unique<Iframe>());
    CssBlock& body = l.Iframe()->Add("BODY", "BODY");
    body.SetBackgroundImage("URL(old.gif)");
    body.SetPathBackgroundImage(web / "img/bg.gif");
    // Marks are cleared after the arrangement, so that a mark seen later comes from emptying the
    // folder. The rule has a local image path, so a rebase would have replaced URL(old.gif).
    l.Iframe()->SetChanged(false);
    l.Ini3().SetIframeCss("css/frame.css");
    l.SetChanged(false);
    l.SetPathWebIframeCss("");
    EXPECT_EQ("", l.Ini3().IframeCss());
    EXPECT_EQ("URL(old.gif)", body.BackgroundImage());
    EXPECT_FALSE(l.Iframe()->Changed());
    EXPECT_TRUE(l.Changed());
}

TEST_F(LayoutPathsTest, NewStylesheetFolderRebasesOnlyRulesWithALocalImage) {
    Layout& l = Open("club");
    l.SetPathHtml(html);
    StyleSheet& sheet = *l.StyleSheet();
    CssBlock& withPath = sheet.Add("BODY", "BODY");
    withPath.SetBackgroundImage("URL(bg.gif)");
    // Only this rule has a path to compute from. The stylesheet moves to web/html/css, two levels
    // below web, so web/img/bg.gif becomes ../../img/bg.gif.
    withPath.SetPathBackgroundImage(web / "img/bg.gif");
    CssBlock& fromFile = sheet.Add(".pgb", ".pgb");
    fromFile.SetBackgroundImage("URL(board.gif)");
    l.SetPathWebCss(html + "/css");
    EXPECT_EQ("URL(../../img/bg.gif)", withPath.BackgroundImage());
    EXPECT_EQ("URL(board.gif)", fromFile.BackgroundImage());
    EXPECT_TRUE(sheet.Changed());
}

TEST_F(LayoutPathsTest, ImagePathsWriteTheirUrlsFromTheHtmlFolder) {
    Layout& l = Open("club");
    l.SetPathHtml(html);
    l.SetPathpieces(web / "img/pieces/wp.gif");
    EXPECT_EQ("../img/pieces", l.Ini3().ImgUrl());
    l.SetPathConpanel(web / "img/pieces/wp.gif");
    // An image file and the folder that holds it must give the same URL.
    const std::string fromFile = l.Ini3().ConpanUrl();
    l.SetPathConpanel(web / "img/pieces");
    EXPECT_EQ(fromFile, l.Ini3().ConpanUrl());
    l.SetPathFenImg(html + "/fenimg.gif");
    EXPECT_EQ("fenimg.gif", l.Ini3().FenImg());
    l.SetPathBoardImage(web / "img/board.gif");
    EXPECT_EQ("../img/board.gif", l.Ini3().BoardImage());

    l.SetChanged(false);
    l.SetPathFenImg("");   // keeps its URL, still marks
    EXPECT_EQ("fenimg.gif", l.Ini3().FenImg());
    EXPECT_TRUE(l.Changed());
    // Unlike the FEN image, the board image loses its URL together with its path.
    l.SetPathBoardImage("");
    EXPECT_EQ("", l.Ini3().BoardImage());

    l.SetPathHtml(web.Path());   // recomputes nothing
    EXPECT_EQ("../img/pieces", l.Ini3().ImgUrl());
}

TEST_F(LayoutPathsTest, WithoutHtmlFolderUrlsAreEmptyAndTheStylesheetRootRelative) {
    Layout& l = Open("club");
    // With no html folder to start from, the css subfolder does not appear in the URL, and the
    // image URL stays empty.
    l.SetPathWebCss(html + "/css");
    l.SetPathpieces(web / "img/pieces/wp.gif");
    EXPECT_EQ("/club.css", l.Ini3().sStyleSheet());
    EXPECT_EQ("", l.Ini3().ImgUrl());
}

TEST_F(LayoutPathsTest, ChangedMarksTheActiveProjectNotTheLayoutsOwn) {
    Layout& own = Open("first");
    Open("second");
    cWebPages->Item(1).SetChanged(false);
    cWebPages->Item(2).SetChanged(false);
    own.SetChanged(true);
    EXPECT_FALSE(cWebPages->Item(1).Changed());
    EXPECT_TRUE(cWebPages->Item(2).Changed());
    // Clearing the layout's mark does not take back the mark already given to the project.
    own.SetChanged(false);
    EXPECT_TRUE(cWebPages->Item(2).Changed());
}

TEST_F(LayoutPathsTest, ViewerLayoutEndDeletesItsCopiesAndFreesItsRecord) {
    struct Case {
        std::string header, footer;
        bool headerGoes, footerGoes;
    };
    // A copy is deleted only when its setting is a plain name found in the resource folder; a
    // value with a folder part is left alone. A missing header does not keep the footer from being
    // deleted.
    const Case cases[] = {
        {"head.txt", "foot.txt", true, true},
        {"missing.txt", "foot.txt", false, true},
        {"../outside.txt", "/etc/foot.txt", false, false},
        {"..", "sub/foot.txt", false, false},
    };
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        fs::create_directories(Resource("sub"));
        WriteBytes(app / "outside.txt", "keep");
        for (const char* name : {"head.txt", "foot.txt", "sub/foot.txt"}) WriteBytes(Resource(name), "x");
        Layout& viewer = Open("viewer", "MagViewer");
        viewer.Ini3().SetHeaderFile(c.header);
        viewer.Ini3().SetFooterFile(c.footer);
        EXPECT_TRUE(cStyles->Item("viewer").InUse());
        // Positions count from 1. The layout ends here, so the checks below use the disk and
        // cStyles, not the viewer reference.
        cLayouts->Remove(1);
        EXPECT_EQ(!c.headerGoes, fs::exists(Resource("head.txt"))) << c.header;
        EXPECT_EQ(!c.footerGoes, fs::exists(Resource("foot.txt"))) << c.footer;
        EXPECT_TRUE(fs::exists(app / "outside.txt"));
        EXPECT_TRUE(fs::exists(Resource("sub/foot.txt")));
        EXPECT_FALSE(cStyles->Item("viewer").InUse());
    }
}

TEST_F(LayoutPathsTest, ViewerCopiesStayWhileALayoutSavedUnderANewNameUsesThem) {
    WriteBytes(Resource("head.txt"), "x");
    Layout& old = Open("viewer", "magviewer");
    old.Ini3().SetHeaderFile("head.txt");
    cStyles->Add("newviewer", "newviewer");
    Layout& renamed = cLayouts->Add("newviewer", "", 0, 1);
    // Both layouts now hold the same settings objects, so both name head.txt. The first removal
    // must leave the file; the second, again at position 1 because the other layout moved up,
    // deletes it.
    renamed.SetIni1(old.Ini1Object());
    renamed.SetIni2(old.Ini2Object());
    renamed.SetIni3(old.Ini3Object());
    cLayouts->Remove(1);
    EXPECT_TRUE(fs::exists(Resource("head.txt")));
    cLayouts->Remove(1);
    EXPECT_FALSE(fs::exists(Resource("head.txt")));
}

}  // namespace
