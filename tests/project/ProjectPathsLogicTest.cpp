/*
 * Tests the logic behind the dialog for a project's folders, without a window. Load collects what
 * the dialog shows from the active project. Ok then checks the two folders, stores them in the
 * layout, works out the URLs relative to the HTML folder and may copy the sources there. Each test
 * that calls Ok calls Load first and queues the expected boxes in the order they appear. Ok
 * returns whether the dialog may close, while the global bAbort says whether the project is to
 * stop; the two are checked separately because a refusal does not always set it. Cancel and Closed
 * settle what becomes of that mark.
 */
#include "HeldToPermissions.h"
#include "PgnFilesDialogTestSupport.h"

#include "core/Urls.h"
#include "project/ProjectPathsLogic.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class ProjectPathsLogicTest : public ProjectDialogTest {
protected:
    // A new project whose one source lies in pgnFolder, with its planned page.
    WebPage& Project(const std::string& pgnFolder, const std::string& kind = "normal") {
        WebPage& page = NewProject(kind);
        AddSource(page, WritePgn(pgnFolder, "games.pgn", Games(1)));
        // The page name is set by hand, so no planning has to run before Load reads it.
        page.SetHtmlFileNames(std::make_shared<NameList>(NameList{"games.htm"}));
        return page;
    }
    std::string Folder(const std::string& name) {
        // An existing folder is no error here, so a test may ask for the same one in a loop.
        std::filesystem::create_directories(dir / name);
        return dir / name;
    }
    // Ok may change the CSS folder it is given, so the text lives in lastCss, where a test can
    // read the result.
    bool Ok(const std::string& html, std::string css = "") {
        lastCss = css;
        return logic.Ok(html, lastCss);
    }

    ProjectPathsLogic logic;
    std::string lastCss;
};

TEST_F(ProjectPathsLogicTest, LoadShowsTheProjectsFilesAndFolders) {
    WebPage& page = Project(Folder("pgn"), "batch");
    ActiveLayout().SetCssToRead(dir / "lib/page.css");
    ActiveLayout().SetCrossStylesheetName("cross.css");
    ActiveLayout().SetIframeCssName("frame.css");
    ActiveLayout().SetPathHtml("/site");
    ActiveLayout().SetPathWebCss("/site/css");
    // A second name also switches the label from "HTML File" to "HTML Files".
    page.HtmlFileNames()->push_back("games2.htm");

    ProjectPathsContents c = logic.Load();

    EXPECT_EQ(std::vector<std::string>{"games.pgn"}, c.pgnFiles);
    EXPECT_EQ((std::vector<std::string>{"games.htm", "games2.htm"}), c.htmlUpload);
    EXPECT_EQ("HTML Files to upload", c.htmlUploadLabel);
    EXPECT_EQ((std::vector<std::string>{"page.css", "cross.css", "frame.css"}), c.cssUpload);
    EXPECT_EQ("/site", c.pathHtml);
    EXPECT_EQ("/site/css", c.pathCss);
    EXPECT_TRUE(c.htmlFolderEditable);

    // Names, sources and stylesheet may all be null: Load then shows empty lists or a line of text
    // in their place.
    page.SetHtmlFileNames(nullptr);
    page.SetPgnFiles(nullptr);
    ActiveLayout().SetStyleSheet(nullptr);
    c = logic.Load();
    EXPECT_TRUE(c.pgnFiles.empty());
    EXPECT_EQ(std::vector<std::string>{"No Pgn Source File"}, c.htmlUpload);
    EXPECT_EQ("HTML File to upload", c.htmlUploadLabel);
    EXPECT_EQ("No stylesheet selected", c.cssUpload.at(0));

    // The kind is recognised here despite its capitals. A viewer's HTML folder cannot be edited.
    NewProject("MagViewer");
    EXPECT_FALSE(logic.Load().htmlFolderEditable);
}

TEST_F(ProjectPathsLogicTest, JavaScriptBoxSaysHowTheScriptIsDelivered) {
    // A page without names wins over the script setting, as the last row shows. A link table needs
    // a script file, so Load turns "off" into "on" in the layout. "ON" counts as on and stays as
    // written.
    struct Case {
        const char* jsFile;
        bool linkTable, noLinks, named;
        const char* shown;
        const char* jsFileAfter;
    } cases[] = {
        {"ON", false, false, true, "games.js", "ON"},
        {"off", true, false, true, "games.js", "on"},
        {"off", false, true, true, "No JavaScript", "off"},
        {"off", false, false, true, "JavaScript in html", "off"},
        {"on", false, false, false, "No Pgn Source File", "on"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        WebPage& page = Project(Folder("pgn"));
        ActiveLayout().Ini2().SetJsFile(c.jsFile);
        // Cleared after the setup, so that a change seen below was made by Load.
        ActiveLayout().Ini2().SetChanged(false);
        page.SetCrossLinkTable(c.linkTable);
        page.SetCrossTableNoLinks(c.noLinks);
        if (!c.named) page.HtmlFileNames()->clear();
        EXPECT_EQ(c.shown, logic.Load().jsUpload);
        EXPECT_EQ(c.jsFileAfter, ActiveLayout().Ini2().JsFile());
        // Only the row with a link table has its setting altered by Load, so the same flag serves
        // as the expected change mark.
        EXPECT_EQ(c.linkTable, ActiveLayout().Ini2().Changed());
    }
}

TEST_F(ProjectPathsLogicTest, OkRefusesMissingFolders) {
    Project(Folder("pgn"));
    logic.Load();
    const std::string html = Folder("html");
    // The last row has a valid HTML folder, so only the CSS folder can fail. An empty CSS folder
    // is no error, an empty HTML folder is.
    struct Case {
        std::string html, css, title, text;
        MsgIcon icon;
    } cases[] = {
        {"", "", "Missing Html Directory", "Vantrel must know where to put the html file.", MsgIcon::Exclamation},
        {dir / "nohtml", "", "Invalid Path", dir / "nohtml is not a valid path.", MsgIcon::Critical},
        {html, dir / "nocss", "Invalid Path", dir / "nocss is not a valid path.", MsgIcon::Critical},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        p.ExpectBox(MsgResult::OK, c.title);
        EXPECT_FALSE(Ok(c.html, c.css));
        EXPECT_EQ(c.text, p.boxes.back().text);
        EXPECT_EQ(c.icon, p.boxes.back().icon);
    }
    // The last refusal came after a valid HTML folder, yet nothing was stored: both folders must
    // pass before the layout is touched. These refusals also leave the stop mark alone, so the
    // user can correct the entry.
    EXPECT_EQ("", ActiveLayout().PathHtml());
    EXPECT_FALSE(bAbort);
}

TEST_F(ProjectPathsLogicTest, NewProjectGetsItsUrlsFromTheHtmlFolder) {
    const std::string pgn = Folder("site/pgn");
    Project(pgn, "batch");
    Layout& layout = ActiveLayout();
    layout.SetCrossStylesheetName("cross.css");
    layout.SetPathBoardImage(WritePgn(dir / "site/img", "board.gif", "x"));
    layout.SetPathConpanel(dir / "site/img/panel.gif");
    layout.SetPathpieces(Folder("site/pieces"));
    // Flags and GIF symbols are switched on without a folder for either, which leads to the box
    // about missing paths below.
    layout.Ini2().SetFlags("on");
    layout.Ini2().SetSymbolMethod("GIF");
    logic.Load();
    const std::string html = Folder("site/html");
    p.ExpectBox(MsgResult::No, "Copy Pgn Files?");
    p.ExpectBox(MsgResult::OK, "Missing Information");

    EXPECT_TRUE(Ok(html));

    EXPECT_EQ(html, lastCss);   // an empty CSS box takes the HTML folder
    EXPECT_EQ(html, layout.PathHtml());
    EXPECT_EQ(html, layout.PathWebCss());
    const Ini3& ini3 = layout.Ini3();
    // From site/html the way goes up to site and then down into img, hence one "../".
    EXPECT_EQ("../img/board.gif", ini3.BoardImage());
    // Folder URLs are whatever the URL routine makes of the folders (the panel's folder, not its file).
    EXPECT_EQ(MakeUrl(html, dir / "site/img/"), ini3.ConpanUrl());
    EXPECT_EQ(MakeUrl(html, dir / "site/pieces"), ini3.ImgUrl());
    // Zero is the position found, so the URL must begin with "../pieces" and not merely contain
    // it.
    EXPECT_EQ(0u, ini3.ImgUrl().find("../pieces"));
    EXPECT_EQ("../pgn/games.pgn", ini3.PgnUrl());
    EXPECT_EQ("", ini3.FlagUrl());
    EXPECT_EQ("cross.css", ini3.CrossTableCss());
    EXPECT_EQ(layout.StyleSheetName(), ini3.sStyleSheet());   // the CSS folder's setter has the last word
    EXPECT_EQ("Kordane has no paths to:\r\n\r\n- Country flags\r\n- Annotation symbols\r\n\r\n"
              "Some of this may be necessary and can be selected from either the Page or the Layout menu.",
              p.boxes.back().text);
    // What has no path is switched to a setting that needs none: flags go off and symbols become
    // text.
    EXPECT_EQ("off", layout.Ini2().Flags());
    EXPECT_EQ("text", layout.Ini2().SymbolMethod());
}

TEST_F(ProjectPathsLogicTest, ExistingProjectRecomputesUrlsOnlyWhenTheHtmlFolderChanged) {
    const std::string html = Folder("html");
    // The source already lies in the HTML folder, so no question about copying comes up.
    WebPage& page = Project(html);
    // This marks the project as an existing one, for which unchanged folders mean unchanged URLs.
    page.SetFormCreated(true);
    Layout& layout = ActiveLayout();
    layout.SetPathHtml(html);
    layout.SetPathBoardImage(WritePgn(dir / "img", "board.gif", "x"));
    layout.SetPathConpanel(dir / "img/panel.gif");
    layout.SetPathpieces(Folder("pieces"));
    // A value no URL routine would produce: it survives only if Ok leaves the URLs alone.
    layout.Ini3().SetPgnUrl("kept");
    const std::string css = Folder("css");

    logic.Load();
    EXPECT_TRUE(Ok(html, css));
    EXPECT_EQ("kept", layout.Ini3().PgnUrl());
    EXPECT_EQ(css, layout.PathWebCss());
    // The stylesheet URL is written even though the HTML folder is the same, because it follows
    // the CSS folder.
    EXPECT_EQ("../css/" + layout.StyleSheetName(), layout.Ini3().sStyleSheet());

    // Folder names are case-sensitive here: another spelling is another folder.
    const std::string other = Folder("HTML");
    // This source lies in the new folder itself, so its URL is the bare file name. For the one in
    // html it would be "../html/games.pgn".
    AddSource(page, WritePgn(other, "games.pgn", Games(1)));
    logic.Load();
    EXPECT_TRUE(Ok(other, css));
    EXPECT_EQ("games.pgn", layout.Ini3().PgnUrl());

    // A project still being created always gets them, even with the folder unchanged.
    layout.Ini3().SetPgnUrl("kept");
    page.SetFormCreated(false);
    logic.Load();
    EXPECT_TRUE(Ok(other, css));
    EXPECT_EQ("games.pgn", layout.Ini3().PgnUrl());
}

TEST_F(ProjectPathsLogicTest, BlanksInTheFoldersDecideTheCopyOfThePgnFiles) {
    // A blank in the PGN folder forces a copy, so declining it refuses the folders, and so does a
    // blank in both, where a copy would not help. Without blanks the copy is optional. A blank in
    // the HTML folder alone, or one shared folder, raises no question about copying.
    struct Case {
        const char* what;
        std::string pgn, html;
        std::string title;   // the question, "" for none
        MsgResult answer;
        bool closes, abort, copied;
    } cases[] = {
        {"both with blanks", "p g", "h t", "Sorry!", MsgResult::OK, false, true, false},
        {"pgn blank, copy declined", "p g", "html", "Invalid Path", MsgResult::No, false, true, false},
        {"pgn blank, copied", "p g", "html", "Invalid Path", MsgResult::Yes, true, false, true},
        {"no blanks, copied", "pgn", "html", "Copy Pgn Files?", MsgResult::Yes, true, false, true},
        {"no blanks, not copied", "pgn", "html", "Copy Pgn Files?", MsgResult::No, true, false, false},
        {"html blank only", "pgn", "h t", "", MsgResult::OK, true, false, false},
        {"same folder", "html", "html", "", MsgResult::OK, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A refused case leaves the stop mark set, and it must not carry over to the next.
        bAbort = false;
        // The cases reuse folder names, so a shared root would still hold earlier copies and bring
        // up the question about replacing them.
        TempDir root;
        std::filesystem::create_directories(root / c.pgn);
        std::filesystem::create_directories(root / c.html);
        Project(root / c.pgn);
        Pgn& source = Sources().Item(1);
        logic.Load();
        if (!c.title.empty()) p.ExpectBox(c.answer, c.title);
        p.ExpectBox(MsgResult::OK, "Missing Information");
        EXPECT_EQ(c.closes, Ok(root / c.html));
        // A refusal returns before the box about missing paths, so that expectation is still
        // queued and has to be dropped.
        if (!c.closes) p.ClearQueues();
        EXPECT_EQ(c.abort, bAbort);
        EXPECT_EQ(c.copied, source.TempFile());
        const std::string copy = root / (c.html + "/games.pgn");
        EXPECT_EQ(c.copied ? copy : root / (c.pgn + "/games.pgn"), source.FilePath());
        // With one shared folder the copy's path is the source itself, which exists without any
        // copying, so that case is ruled out by comparing the folders.
        EXPECT_EQ(c.copied, std::filesystem::exists(copy) && c.pgn != c.html);
        if (c.copied) {
            // PgnDir carries a trailing slash, unlike the folder given to Ok.
            EXPECT_EQ(root / c.html + "/", source.PgnDir());
        }
    }
}

TEST_F(ProjectPathsLogicTest, DeclinedReplacementLeavesThatSourceWhereItWas) {
    const std::string html = Folder("html");
    WebPage& page = Project(Folder("pgn"));
    // The second source has no namesake in the HTML folder, so it shows that declining one
    // replacement does not stop the copying of the others.
    Pgn& second = page.PgnFiles()->Add("more.pgn");
    second.SetFilePath(WritePgn(dir / "pgn", "more.pgn", Games(2)));
    second.SetPgnDir(dir / "pgn/");
    lActivePgn = 1;
    WritePgn(html, "games.pgn", "old");
    logic.Load();
    p.ExpectBox(MsgResult::Yes, "Copy Pgn Files?");
    p.ExpectBox(MsgResult::No, "Replace?");
    p.ExpectBox(MsgResult::OK, "Missing Information");

    EXPECT_TRUE(Ok(html));

    EXPECT_EQ("A file named games.pgn allready exists. Do you want Kordane to replace the old file?",
              p.boxes[1].text);
    Pgn& first = Sources().Item(1);
    EXPECT_EQ(dir / "pgn/games.pgn", first.FilePath());
    EXPECT_EQ(dir / "pgn/", first.PgnDir());
    EXPECT_FALSE(first.TempFile());
    // The old file keeps its content, and the source still points to its own folder, so the
    // project never mixes the two.
    EXPECT_EQ("old", ReadBytes(html + "/games.pgn"));
    EXPECT_EQ(html + "/more.pgn", second.FilePath());
    EXPECT_TRUE(second.TempFile());
    EXPECT_EQ(Games(2), ReadBytes(html + "/more.pgn"));
}

// Held to the permission bits as an ordinary user is: an old copy in the
// HTML folder that the user protected, or another user's, is refused in the
// copy's box instead of "Replace?", whose Yes could not be done; it stays as
// it was and the source stays where it was.
TEST_F(ProjectPathsLogicTest, ACopyTheUserMayNotReplaceIsRefusedInsteadOfAsked) {
    // Root passes ordinary permission checks and may give files away. That is why the call to Ok
    // below runs under HeldToPermissions and why the case with a foreign owner needs root.
    const bool root = ::geteuid() == 0;
    const struct {
        const char* what;
        mode_t mode;
        bool othersFile;
    } cases[] = {{"read-only 444", 0444, false}, {"another user's 644", 0644, true}};
    for (const auto& c : cases) {
        if (c.othersFile && !root) continue;   // only root can make one
        SCOPED_TRACE(c.what);
        TempDir place;
        const std::string html = place / "html", old = html + "/games.pgn";
        WritePgn(html, "games.pgn", "old");
        if (c.othersFile) {
            ASSERT_EQ(::chown(old.c_str(), 4321, 4321), 0);
        }
        ::chmod(old.c_str(), c.mode);
        Project(place / "pgn");
        logic.Load();
        p.ExpectBox(MsgResult::Yes, "Copy Pgn Files?");
        p.ExpectBox(MsgResult::OK, "Error Copying File");
        p.ExpectBox(MsgResult::OK, "Missing Information");
        {
            // The limit covers Ok alone. The block ends it before the chown below, which for
            // another user's file needs root's rights again.
            HeldToPermissions asAnyUser;
            // Ok still succeeds: a copy that cannot be made leaves that source in place but does
            // not keep the dialog open.
            EXPECT_TRUE(Ok(html));
        }
        ASSERT_EQ(p.boxes.size(), 3u);
        EXPECT_EQ(p.boxes[1].text,
                  "Cannot write " + old + ": " + std::strerror(EACCES) + "\r\nError in procedure CopyFile.");
        EXPECT_EQ(ReadBytes(old), "old");
        EXPECT_EQ(place / "pgn/games.pgn", Sources().Item(1).FilePath());
        EXPECT_FALSE(Sources().Item(1).TempFile());
        ASSERT_EQ(::chown(old.c_str(), ::geteuid(), ::getegid()), 0);
        ::chmod(old.c_str(), 0644);
        // The count of three boxes and the index 1 are per case, so the list starts empty for the
        // next one.
        p.boxes.clear();
    }
}

TEST_F(ProjectPathsLogicTest, ReferencesToMissingFilesAreRemoved) {
    const std::string html = Folder("html");
    Project(html);
    Ini3& ini3 = ActiveLayout().Ini3();
    ini3.SetHeaderFile("head.htm");
    ini3.SetFooterFile("foot.htm");
    // Header and footer are looked for in the HTML folder. Only the footer exists there, so only
    // the header reference is removed.
    WritePgn(html, "foot.htm", "x");
    ini3.SetEcoFileName("eco.txt");
    sPathVantrel = WritePgn(dir / "vantrel", "vantrel", "x");
    WritePgn(dir / "vantrel", "eco.txt", "x");   // found beside the converter
    logic.Load();
    p.ExpectBox(MsgResult::OK, "No Such File");
    p.ExpectBox(MsgResult::OK, "Missing Information");

    EXPECT_TRUE(Ok(html));

    EXPECT_EQ("The headerfile " + html + "/head.htm doesn't exist. The reference has been removed.",
              p.boxes[0].text);
    EXPECT_EQ(MsgIcon::Information, p.boxes[0].icon);
    EXPECT_EQ("", ini3.HeaderFile());
    EXPECT_EQ("foot.htm", ini3.FooterFile());
    EXPECT_EQ("eco.txt", ini3.EcoFileName());

    // In the second run the header reference is already gone, so the single missing file is the
    // ECO file. The boxes add up over both runs: the first raised numbers 0 and 1, so this one is
    // number 2.
    ini3.SetEcoFileName("none.txt");
    logic.Load();
    p.ExpectBox(MsgResult::OK, "No Such File");
    p.ExpectBox(MsgResult::OK, "Missing Information");
    EXPECT_TRUE(Ok(html));
    EXPECT_EQ("The loaded style has a reference to an ECO file, none.txt. The file can't be found and the "
              "reference has been removed.",
              p.boxes[2].text);
    EXPECT_EQ("", ini3.EcoFileName());
}

TEST_F(ProjectPathsLogicTest, GameViewerLinksToItsMagazine) {
    const std::string html = Folder("html");
    WebPage& magazine = Project(Folder("pgn"), "magazine");
    // Taken before the viewer is created, because ActiveLayout() gives the viewer's layout from
    // then on.
    Layout& magLayout = ActiveLayout();
    WebPage& viewer = NewProject("magviewer");
    viewer.SetHtmlFileNames(std::make_shared<NameList>(NameList{"viewer.htm"}));
    Layout& viewerLayout = ActiveLayout();
    viewerLayout.Ini3().SetHeaderFile("head.htm");
    WritePgn(app / "Resource", "head.htm", "x");   // a viewer's header copy lies in Resource
    // The viewer has no source of its own, so the games it links to are those of the magazine.
    lActivePgn = 1;
    ASSERT_EQ(1, magazine.PgnFiles()->Count());
    logic.Load();
    p.ExpectBox(MsgResult::OK, "Missing Information");

    EXPECT_TRUE(Ok(html));

    EXPECT_EQ("../pgn/games.pgn", viewerLayout.Ini3().PgnUrl());
    EXPECT_EQ("head.htm", viewerLayout.Ini3().HeaderFile());
    // The link goes both ways: the two share one stylesheet URL, and the magazine's layout learns
    // the viewer's page name although the viewer is the active project.
    EXPECT_EQ(viewerLayout.Ini3().sStyleSheet(), magLayout.Ini3().sStyleSheet());
    EXPECT_EQ("viewer.htm", magLayout.Ini3().ViewerName());
}

TEST_F(ProjectPathsLogicTest, CancelEndsANewProjectOnlyWhenConfirmed) {
    Project(Folder("pgn"));
    // While a project is being created, Cancel asks first. No keeps the dialog open without a stop
    // mark, Yes closes it and sets the mark.
    bCreatingPage = true;
    p.ExpectBox(MsgResult::No, "Terminate Project?");
    EXPECT_FALSE(logic.Cancel());
    EXPECT_FALSE(bAbort);
    EXPECT_EQ("This will terminate the project you're building. Do you want to stop?", p.boxes[0].text);
    p.ExpectBox(MsgResult::Yes, "Terminate Project?");
    EXPECT_TRUE(logic.Cancel());
    EXPECT_TRUE(bAbort);
    logic.Closed();
    EXPECT_TRUE(bAbort);   // the New Webpage road ends the project

    // An existing project: no question, and a refusal's stop mark does not outlive the dialog.
    bCreatingPage = false;
    // bAbort is still true from above and stands in for the mark of a refused Ok. Closed clears it
    // here because no project is being created.
    EXPECT_TRUE(logic.Cancel());
    logic.Closed();
    EXPECT_FALSE(bAbort);
    // Still the two questions from before, so this Cancel asked nothing.
    EXPECT_EQ(2u, p.boxes.size());
}

}  // namespace
