#include "ProjectFixture.h"
#include "FileSizeLimit.h"
#include "HeldToPermissions.h"
#include "Standin.h"

#include "core/SharedState.h"
#include "css/StyleSheet.h"
#include "project/ConverterRun.h"
#include "project/PgnFiles.h"
#include "project/PreviewSave.h"
#include "project/ProjectCreation.h"
#include "project/ProjectPathsLogic.h"
#include "project/WebPages.h"
#include "styles/Layouts.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

using Strings = std::vector<std::string>;

class PreviewRoadTest : public ProjectTest {};

// Every ordinary page kind: the planned pages (and the script) reach the
// HTML folder, the temporary copies leave the PGN folder, the preview shows
// the first page.
TEST_F(PreviewRoadTest, PreviewBringsEveryPageKindIntoTheHtmlFolder) {
    struct Case {
        std::string kind, crossLink;
        Strings pages;
    } cases[] = {
        {"normal", "off", {"games.htm", "games.js"}},
        {"frames", "off", {"games.htm", "games.js", "gamesb.htm", "gamesg.htm"}},
        {"iframe", "off", {"games.htm", "games.js", "gamesg.htm"}},
        {"muliframe", "off", {"g0.htm", "g1.htm", "g2.htm", "games.htm", "games.js"}},
        {"batch", "on", {"g0.htm", "g1.htm", "g2.htm", "games.htm", "games.js"}},
        {"batch", "off", {"games.htm", "games.js"}},
    };
    WriteBytes(app / "CrossCss/cross.css", "TABLE { color: red; }\r\n");
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind + " " + c.crossLink);
        std::string name = "style" + std::to_string(++n);
        AddStyle(name, {"htmltype = " + c.kind, "jsfile = on", "crosslink = " + c.crossLink});
        WritePgn("games.pgn", 3);
        std::vector<std::function<void()>> more;
        // The style brings no crosstable stylesheet: the library offers one.
        if (c.kind == "batch") more.push_back(ChooseCrossSheet("cross.css"));
        WebPage& page = Create(name, {"games.pgn"}, more);
        ShowInBrowser();
        EXPECT_FALSE(bAbort);
        Strings expected = c.pages;
        expected.push_back(name + ".css");
        if (c.kind == "batch") expected.push_back("cross.css");
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(HtmlFiles(), expected);
        EXPECT_EQ(sPreviewUrl, Html("games.htm"));
        EXPECT_TRUE(page.Previewed());
        EXPECT_TRUE(page.Saved());
        EXPECT_EQ(d.previewShown, n);
        EXPECT_EQ(ReadBytes(Pgn("games.pgn")).empty(), false);
        EXPECT_EQ(fs::directory_iterator(pgnDir)->path().filename(), "games.pgn");
        EXPECT_EQ(std::distance(fs::directory_iterator(pgnDir), fs::directory_iterator()), 1);
        EXPECT_TRUE(p.boxes.empty());
        // Close the project for the next kind.
        cWebPages->Remove(lActivePage);
        cLayouts->Remove(lal);
        lActivePage = lal = 0;
        for (const auto& entry : fs::directory_iterator(html)) fs::remove(entry.path());
    }
}

// A style whose stylesheet file is empty opens with the default rules of a
// new sheet; the preview writes the stylesheet without a word.
TEST_F(PreviewRoadTest, EmptyStylesheetOpensWithItsDefaultRulesAndPreviews) {
    AddStyle("bare", {"htmltype = normal", "jsfile = on"});
    WriteBytes(app / "Resource/bare.css", "");
    WritePgn("games.pgn", 2);
    WebPage& page = Create("bare", {"games.pgn"});
    ASSERT_EQ(StyleAt(1).StyleSheet()->Count(), 45);
    ShowInBrowser();
    EXPECT_FALSE(bAbort);
    EXPECT_TRUE(page.Previewed());
    EXPECT_EQ(ReadBytes(Html("bare.css")).substr(0, 8), "BODY {\r\n");
}

// A style whose stylesheet file was deleted by hand: one box names the
// missing file, the project opens with the default rules and previews; the
// style's files stay as they were.
TEST_F(PreviewRoadTest, MissingStylesheetIsNamedOnceAndTheProjectGoesOnWithItsDefaultRules) {
    AddStyle("bare", {"htmltype = normal", "jsfile = on"});
    const std::string sheet = app / "Resource/bare.css";
    fs::remove(sheet);
    WritePgn("games.pgn", 2);
    p.ExpectBox(MsgResult::OK, "Stylesheet Missing");
    WebPage& page = Create("bare", {"games.pgn"});
    ASSERT_EQ(p.boxes.size(), 1u);
    EXPECT_EQ(p.boxes[0].text, "The stylesheet " + sheet +
                                   " of the style bare is missing. The project goes on with the default rules of "
                                   "its page kind.");
    ASSERT_EQ(StyleAt(1).StyleSheet()->Count(), 45);
    ShowInBrowser();
    EXPECT_FALSE(bAbort);
    EXPECT_TRUE(page.Previewed());
    EXPECT_EQ(sPreviewUrl, Html("games.htm"));
    EXPECT_EQ(ReadBytes(Html("bare.css")).substr(0, 8), "BODY {\r\n");
    EXPECT_EQ(p.boxes.size(), 1u);
    EXPECT_FALSE(fs::exists(sheet));
}

TEST_F(PreviewRoadTest, ConverterGetsEachPartAsOneArgumentEndingInX) {
    AddStyle("club", {"htmltype = normal"});
    WritePgn("games.pgn", 1);
    Create("club", {"games.pgn"});
    ShowInBrowser();
    ASSERT_EQ(p.runs.size(), 1u);
    EXPECT_EQ(p.runs[0].program, sPathVantrel);
    EXPECT_EQ(p.runs[0].args, (Strings{Pgn("games.pgn"), app / "Resource/club.ini", "-x"}));
    EXPECT_EQ(StandinCalls(conv), (std::vector<Strings>{{Pgn("games.pgn"), app / "Resource/club.ini", "-x"}}));
    struct stat st {};
    ASSERT_EQ(stat((app / "Resource/club.ini").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & S_IWUSR, 0u) << "the settings file is left read-only";

    // A loaded preview window shows no page while the run goes on, then the
    // page the run made, and is shown when hidden.
    bHtmPreviewLoaded = true;
    ShowInBrowser();
    EXPECT_EQ(d.navigated, (Strings{"", Html("games.htm")}));
    EXPECT_EQ(d.previewShown, 2);
    bHtmPreviewVisible = true;
    ShowInBrowser();
    EXPECT_EQ(d.navigated.size(), 4u);
    EXPECT_EQ(d.previewShown, 2);
}

// The converter's own path may hold a blank: it is one argument, never split.
TEST_F(PreviewRoadTest, ConverterInAFolderWithABlankRuns) {
    fs::create_directories(work / "my tools");
    sPathVantrel = CopyStandinTo(work / "my tools");
    AddStyle("club", {"htmltype = normal"});
    WritePgn("games.pgn", 1);
    Create("club", {"games.pgn"});
    ShowInBrowser();
    EXPECT_FALSE(bAbort);
    EXPECT_EQ(StandinCalls(work / "my tools").size(), 1u);
    EXPECT_TRUE(fs::exists(Html("games.htm")));
}

// A magazine pair's Preview, started from either of its windows: the viewer
// is converted first, in the Resource folder; the magazine's new pages come
// from the PGN folder, which keeps its PGN file and template; the pages of
// both are published, and the window it started from stays the active one.
struct PairSide {
    const char* kind;   // the window's page kind
    int page;           // its place among the projects and styles
};

class MagazinePairPreviewTest : public ProjectTest, public ::testing::WithParamInterface<PairSide> {};

TEST_P(MagazinePairPreviewTest, PreviewsViewerThenMagazine) {
    AddStyle("mag", {"htmltype = magazine"});
    AddStyle("viewer", {"htmltype = magviewer", "viewername = \"viewer.htm\""});
    WritePgn("games.pgn", 2);
    CreateMagazinePair("mag", "viewer", "games.pgn");
    ASSERT_EQ(cWebPages->Count(), 2);
    EXPECT_EQ(*PageAt(2).HtmlFileNames(), Strings{"viewer.htm"});
    EXPECT_EQ(PageAt(2).PathHtml(), html);

    lActivePage = lal = GetParam().page;
    ProcessInSequence(GetParam().kind);
    EXPECT_FALSE(bAbort);
    EXPECT_EQ(lActivePage, GetParam().page);
    EXPECT_EQ(lal, GetParam().page);
    ASSERT_EQ(p.runs.size(), 2u);
    EXPECT_EQ(p.runs[0].args, (Strings{app / "Resource/viewer.ini", "-x"}));
    EXPECT_EQ(p.runs[1].args, (Strings{Pgn("template.htm"), Pgn("games.pgn"), app / "Resource/mag.ini", "-x"}));
    EXPECT_EQ(p.runs[0].timeoutMs, static_cast<int>(10000 * dConverterTimeScale));
    EXPECT_EQ(p.runs[1].timeoutMs, static_cast<int>(505000 * dConverterTimeScale));
    EXPECT_EQ(HtmlFiles(), (Strings{"games.htm", "mag.css", "viewer.css", "viewer.htm", "viewer.js"}));
    EXPECT_EQ(sPreviewUrl, Html("games.htm"));
    EXPECT_EQ(d.previewShown, 1) << "the viewer's preview shows no page";
    // The run's pages left the PGN folder and the Resource folder; the user's files stayed.
    Strings left;
    for (const auto& e : fs::directory_iterator(pgnDir)) left.push_back(e.path().filename().string());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (Strings{"games.pgn", "template.htm"}));
    EXPECT_FALSE(fs::exists(app / "Resource/viewer.htm"));
    EXPECT_TRUE(p.boxes.empty());
}

INSTANTIATE_TEST_SUITE_P(Sides, MagazinePairPreviewTest,
                         ::testing::Values(PairSide{"magazine", 1}, PairSide{"magviewer", 2}),
                         [](const auto& info) { return std::string(info.param.kind); });

TEST_F(PreviewRoadTest, FailureOfTheViewerStopsTheMagazine) {
    AddStyle("mag", {"htmltype = magazine"});
    AddStyle("viewer", {"htmltype = magviewer"});
    WritePgn("games.pgn", 2);
    CreateMagazinePair("mag", "viewer", "games.pgn");
    WriteBytes(conv + "/standin.ctl", "1 fail Viewer broken\n");
    p.ExpectBox(MsgResult::OK, "Conversion Error");
    lActivePage = lal = 2;
    ProcessInSequence("magviewer");
    EXPECT_TRUE(bAbort);
    EXPECT_EQ(p.runs.size(), 1u);
    EXPECT_EQ(p.boxes.at(0).text, "Vantrel encountered a problem converting the gameviewer to HTML.\r\n\r\n"
                                  "Vantrel stopped with exit status 1.\r\n\r\nViewer broken");
    EXPECT_EQ(lActivePage, 2);
}

TEST_F(PreviewRoadTest, FailedRunIsReportedAndLeavesTheProjectUnpreviewed) {
    struct Case {
        std::string log, shown;
    } cases[] = {
        {"Game 3: illegal move", "Game 3: illegal move"},
        {"ab", "Vantrel's error log doesn't tell the nature of the problem, but you may get a screen "
               "message if you process the file manually."},
    };
    AddStyle("club", {"htmltype = frames"});
    WritePgn("games.pgn", 2);
    WebPage& page = Create("club", {"games.pgn"});
    for (const Case& c : cases) {
        WriteBytes(conv + "/standin.ctl", "fail " + c.log + "\n");
        WriteBytes(Pgn("gamesb.htm"), "left from an earlier run");
        // The failed first preview wrote the stylesheet; the project is still not previewed.
        if (fs::exists(Html("club.css"))) p.ExpectBox(MsgResult::Yes, "Replace Page Stylesheet?");
        p.ExpectBox(MsgResult::OK, "Conversion Error");
        bAbort = false;
        ShowInBrowser();
        EXPECT_TRUE(bAbort);
        EXPECT_EQ(p.boxes.back().text, "Vantrel encountered a problem converting " + Pgn("games.pgn") +
                                           " to HTML.\r\n\r\nVantrel stopped with exit status 1.\r\n\r\n" +
                                           c.shown);
        EXPECT_EQ(p.boxes.back().icon, MsgIcon::Critical);
        EXPECT_FALSE(page.Previewed());
        EXPECT_FALSE(fs::exists(Pgn("gamesb.htm"))) << "temporary output is removed";
        EXPECT_FALSE(fs::exists(Html("club.htm")));
        EXPECT_EQ(d.previewShown, 0);
        EXPECT_FALSE(bPreviewRun || bSaveAll);
    }
    EXPECT_EQ(p.busyCount, 0);
}

// After a run that failed with a log, the next run may leave that log where
// it lies (the converter does not always remove it): however the next run
// ends, the earlier log is not told as its error, while a log it writes
// itself, even with the same text, is.
TEST_F(PreviewRoadTest, AnEarlierRunsLogIsNotToldAsTheNextRunsError) {
    const std::string earlierLog = "Game 3: illegal move";
    struct Ending {
        const char* name;
        std::string control;
        std::vector<std::string> titles;   // the boxes the run shows
        std::string failure;               // the Conversion Error's report, if any
    } endings[] = {
        {"status 0, the pages made", "keep log", {}, ""},
        {"status 0, no page made", "keep log\nexit 0", {"File Not Found"}, ""},
        {"signal", "keep log\nsignal 11", {"Conversion Error"}, "Vantrel stopped with signal 11."},
        {"non-zero status", "keep log\nexit 3", {"Conversion Error"}, "Vantrel stopped with exit status 3."},
        {"time-out", "keep log\ndelay 4000\nexit 0", {"File Not Found"}, ""},
        {"the same log written again", "fail " + earlierLog, {"Conversion Error"},
         "Vantrel stopped with exit status 1.\r\n\r\n" + earlierLog},
        {"another log", "fail Game 5: no result", {"Conversion Error"},
         "Vantrel stopped with exit status 1.\r\n\r\nGame 5: no result"},
    };
    AddStyle("club", {"htmltype = normal"});
    WritePgn("games.pgn", 2);
    WebPage& page = Create("club", {"games.pgn"});
    // A preview of a project never previewed writes its stylesheet anew.
    auto preview = [&](const std::vector<std::string>& titles) {
        if (!page.Previewed() && fs::exists(Html("club.css"))) p.ExpectBox(MsgResult::Yes, "Replace Page Stylesheet?");
        for (const std::string& title : titles) p.ExpectBox(MsgResult::OK, title);
        bAbort = false;
        ShowInBrowser();
    };
    for (const Ending& e : endings) {
        SCOPED_TRACE(e.name);
        WriteBytes(conv + "/standin.ctl", "fail " + earlierLog + "\n");
        preview({"Conversion Error"});
        ASSERT_TRUE(bAbort);
        ASSERT_EQ(ReadBytes(conv + "/vanlog.txt"), earlierLog);
        fs::remove(Pgn("games.htm"));
        fs::remove(Html("games.htm"));
        sPreviewUrl.clear();
        const size_t boxesBefore = p.boxes.size();
        const int shown = d.previewShown;

        WriteBytes(conv + "/standin.ctl", e.control + "\n");
        preview(e.titles);

        std::vector<std::string> texts;
        for (size_t i = boxesBefore; i < p.boxes.size(); ++i)
            if (p.boxes[i].title != "Replace Page Stylesheet?") texts.push_back(p.boxes[i].text);
        std::vector<std::string> expected;
        if (!e.failure.empty())
            expected.push_back("Vantrel encountered a problem converting " + Pgn("games.pgn") +
                               " to HTML.\r\n\r\n" + e.failure);
        else if (!e.titles.empty())
            expected.push_back("Expected html file " + Pgn("games.htm") + " not found in pgn source folder.");
        EXPECT_EQ(texts, expected);
        EXPECT_EQ(bAbort, !e.failure.empty());
        const bool made = e.titles.empty();
        EXPECT_EQ(sPreviewUrl, made ? Html("games.htm") : "");
        EXPECT_EQ(fs::exists(Html("games.htm")), made);
        EXPECT_EQ(d.previewShown, shown + (made ? 1 : 0));
    }
    bAbort = false;
}

TEST_F(PreviewRoadTest, MissingPageOrScriptIsReportedAndTheRestIsCollected) {
    AddStyle("club", {"htmltype = frames", "jsfile = on"});
    WritePgn("games.pgn", 2);
    Create("club", {"games.pgn"});
    WriteBytes(conv + "/standin.ctl", "missing gamesb.htm\nmissing games.js\n");
    p.ExpectBox(MsgResult::OK, "File Not Found");
    p.ExpectBox(MsgResult::OK, "Javascript Not Found");
    ShowInBrowser();
    EXPECT_FALSE(bAbort);
    EXPECT_EQ(p.boxes.at(0).text, "Expected html file " + Pgn("gamesb.htm") + " not found in pgn source folder.");
    EXPECT_EQ(p.boxes.at(1).text, "Expected javascript " + Pgn("games.js") + " not found.");
    EXPECT_EQ(HtmlFiles(), (Strings{"club.css", "games.htm", "gamesg.htm"}));
    EXPECT_EQ(sPreviewUrl, Html("games.htm"));
    EXPECT_EQ(d.previewShown, 1);
}

// A file of the preview that cannot be written whole (a disk that fills up,
// a folder in the way), whether the stylesheet written before the run or a
// page or script the run made, leaves the published files as they were, byte
// for byte (the run's page too when its script fails: the run's files are
// published together), and the box names the file and the reason the system gave. A
// stylesheet that could not be written stops the preview before the run and
// stays marked changed, so the next preview writes it.
TEST_F(PreviewRoadTest, FileThatCannotBeWrittenWholeLeavesThePublishedOne) {
    AddStyle("club", {"htmltype = normal", "jsfile = on"});
    WritePgn("games.pgn", 2);
    Create("club", {"games.pgn"});
    ShowInBrowser();
    ASSERT_FALSE(bAbort);
    WritePgn("games.pgn", 40);   // the next page is longer than what the disk takes
    CssSheet& sheet = *StyleAt(1).StyleSheet();
    std::optional<FileSizeLimit> fullDisk;
    struct Case {
        std::string file, text;
        std::function<void()> block;
        bool runs;
    } cases[] = {
        {"club.css",
         "Cannot write " + Html("club.css") + ": " + std::strerror(EFBIG) + "\r\nUnexpected error in procedure SaveFile",
         [&] {
             sheet.SetChanged(true);
             fullDisk.emplace(512);
         },
         false},
        {"games.htm", "Cannot write " + Html("games.htm") + ": " + std::strerror(EFBIG) + "\r\nError in procedure ConvertPgn.",
         [&] { p.afterRun = [&] { fullDisk.emplace(512); }; }, true},
        {"games.js",
         "Cannot replace " + Html("games.js") + ": " + std::strerror(EISDIR) + "\r\nError in procedure ConvertPgn.",
         [&] {
             fs::remove(Html("games.js"));
             fs::create_directory(Html("games.js"));
             WriteBytes(Html("games.js/kept.txt"), "kept");
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        c.block();
        std::map<std::string, std::string> earlier;
        for (const auto& entry : fs::recursive_directory_iterator(html))
            if (entry.is_regular_file()) earlier[entry.path()] = ReadBytes(entry.path());
        const size_t runs = p.runs.size();
        p.ExpectBox(MsgResult::OK, "Error");

        ShowInBrowser();
        fullDisk.reset();
        p.afterRun = nullptr;

        EXPECT_TRUE(bAbort);
        bAbort = false;
        EXPECT_EQ(p.boxes.back().text, c.text);
        EXPECT_EQ(p.runs.size(), runs + (c.runs ? 1 : 0));
        std::map<std::string, std::string> now;
        for (const auto& entry : fs::recursive_directory_iterator(html))
            if (entry.is_regular_file()) now[entry.path()] = ReadBytes(entry.path());
        EXPECT_EQ(now, earlier);
        EXPECT_TRUE(sheet.Changed()) << "the sheet is written by the next preview";
        EXPECT_EQ(d.previewShown, 1);
    }
}

// A PGN file whose name is as long as the file system allows: the run's page
// and script, whose names are as long, are collected into the HTML folder.
TEST_F(PreviewRoadTest, PagesWithTheLongestNameAllowedAreCollected) {
    AddStyle("club", {"htmltype = normal", "jsfile = on"});
    const std::string stem(251, 'L');
    WritePgn(stem + ".pgn", 2);
    Create("club", {stem + ".pgn"});
    ShowInBrowser();
    EXPECT_FALSE(bAbort);
    EXPECT_EQ(HtmlFiles(), (Strings{stem + ".htm", stem + ".js", "club.css"}));
    EXPECT_EQ(sPreviewUrl, Html(stem + ".htm"));
    EXPECT_TRUE(p.boxes.empty());
}

// Held to the permission bits as an ordinary user is: a published page that
// the user protected, or another user's, is not replaced by the run's new
// page; the box names it and says why, and it stays as it was.
TEST_F(PreviewRoadTest, APublishedPageTheUserMayNotWriteIsLeftAsItWas) {
    const bool root = ::geteuid() == 0;
    AddStyle("club", {"htmltype = normal"});
    WritePgn("games.pgn", 2);
    Create("club", {"games.pgn"});
    ShowInBrowser();
    ASSERT_FALSE(bAbort);
    WritePgn("games.pgn", 3);
    const std::string page = Html("games.htm"), earlier = ReadBytes(page);
    const struct {
        const char* what;
        mode_t mode;
        bool othersFile;
    } cases[] = {{"read-only 444", 0444, false}, {"another user's 644", 0644, true}};
    for (const auto& c : cases) {
        if (c.othersFile && !root) continue;   // only root can make one
        SCOPED_TRACE(c.what);
        if (c.othersFile) {
            ASSERT_EQ(::chown(page.c_str(), 4321, 4321), 0);
        }
        ::chmod(page.c_str(), c.mode);
        p.ExpectBox(MsgResult::OK, "Error");
        const size_t boxes = p.boxes.size();
        {
            HeldToPermissions asAnyUser;
            ShowInBrowser();
        }
        EXPECT_TRUE(bAbort);
        bAbort = false;
        ASSERT_EQ(p.boxes.size(), boxes + 1);
        EXPECT_EQ(p.boxes.back().text,
                  "Cannot write " + page + ": " + std::strerror(EACCES) + "\r\nError in procedure ConvertPgn.");
        EXPECT_EQ(ReadBytes(page), earlier);
        struct stat st {};
        ASSERT_EQ(::stat(page.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, c.mode);
        EXPECT_EQ(st.st_uid, c.othersFile ? uid_t(4321) : ::geteuid());
        ASSERT_EQ(::chown(page.c_str(), ::geteuid(), ::getegid()), 0);
        ::chmod(page.c_str(), 0644);
    }
    EXPECT_NE(ReadBytes(Pgn("games.htm")), earlier) << "the run made a new page";
}

// Held to the permission bits as an ordinary user is: an old stylesheet in
// the CSS folder that the user protected, or another user's, is refused in
// the save's box instead of the question whether to replace it, whose Yes
// could not be done; the run stops before the converter and the file stays.
TEST_F(PreviewRoadTest, AnOldStylesheetTheUserMayNotWriteIsRefusedInsteadOfAsked) {
    const bool root = ::geteuid() == 0;
    WriteBytes(app / "CrossCss/cross.css", "TABLE { color: red; }\r\n");
    WriteBytes(app / "IframCss/frame.css", "BODY { color: blue; }\r\n");
    const struct Sheet {
        const char* style;
        const char* kind;
        const char* file;   // the old sheet in the CSS folder
    } sheets[] = {{"club", "normal", "club.css"}, {"table", "batch", "cross.css"}, {"framed", "iframe", "frame.css"}};
    const struct {
        const char* what;
        mode_t mode;
        bool othersFile;
    } protections[] = {{"read-only 444", 0444, false}, {"another user's 644", 0644, true}};
    WritePgn("games.pgn", 2);
    for (const Sheet& sheet : sheets) {
        AddStyle(sheet.style, {std::string("htmltype = ") + sheet.kind});
        std::vector<std::function<void()>> more;
        if (std::string(sheet.kind) == "batch") more.push_back(ChooseCrossSheet("cross.css"));
        Create(sheet.style, {"games.pgn"}, more);
        Layout& style = cLayouts->Item(lal);
        if (std::string(sheet.kind) == "iframe") {
            style.SetIframeCssName("frame.css");
            style.SetPathIframeCssSource(app / "IframCss/frame.css");
            style.SetIframe(std::make_unique<Iframe>());
            style.Iframe()->HandleCss(style.PathIframeCssSource());
        }
        const std::string old = Html(sheet.file);
        for (const auto& c : protections) {
            if (c.othersFile && !root) continue;   // only root can make one
            SCOPED_TRACE(std::string(sheet.file) + ", " + c.what);
            WriteBytes(old, "old sheet");
            if (c.othersFile) {
                ASSERT_EQ(::chown(old.c_str(), 4321, 4321), 0);
            }
            ::chmod(old.c_str(), c.mode);
            p.ExpectBox(MsgResult::OK, "Error");
            {
                HeldToPermissions asAnyUser;
                ShowInBrowser();
            }
            EXPECT_TRUE(bAbort);
            bAbort = false;
            ASSERT_EQ(p.boxes.size(), 1u);
            EXPECT_EQ(p.boxes[0].text, "Cannot write " + old + ": " + std::strerror(EACCES) +
                                           "\r\nUnexpected error in procedure SaveFile");
            p.boxes.clear();
            EXPECT_EQ(ReadBytes(old), "old sheet");
            EXPECT_TRUE(p.runs.empty());
            ASSERT_EQ(::chown(old.c_str(), ::geteuid(), ::getegid()), 0);
            fs::remove(old);
        }
        cWebPages->Remove(lActivePage);
        cLayouts->Remove(lal);
        lActivePage = lal = 0;
    }
}

// Held to the permission bits as an ordinary user is: a page the run would
// publish that the user may not write is refused in the box of the copy
// that publishes it instead of the question whether to replace old pages,
// whose Yes could not be done; the run stops before the converter and the
// page stays. Save looks at the pages of every source it runs.
TEST_F(PreviewRoadTest, APageTheRunWouldPublishThatTheUserMayNotWriteIsRefusedInsteadOfAsked) {
    const struct {
        std::string kind, jsFile;
        Strings sources;
        std::string page;   // the protected one
        bool save;
    } cases[] = {
        {"normal", "off", {"games.pgn"}, "games.htm", false},
        {"frames", "off", {"games.pgn"}, "gamesb.htm", false},
        {"iframe", "on", {"games.pgn"}, "games.js", false},
        {"normal", "off", {"a.pgn", "games.pgn"}, "games.htm", true},   // the second source's page
    };
    WriteBytes(app / "Resource/layouts.lst", "%\r\n");
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind + ", " + c.page + (c.save ? ", Save" : ", Preview"));
        const std::string name = "style" + std::to_string(++n);
        AddStyle(name, {"htmltype = " + c.kind, "jsfile = " + c.jsFile});
        for (const std::string& source : c.sources) WritePgn(source, 2);
        WebPage& page = Create(name, c.sources);
        const std::string old = Html(c.page);
        WriteBytes(old, "old page");
        ::chmod(old.c_str(), 0444);
        p.ExpectBox(MsgResult::OK, "Error Copying File");
        {
            HeldToPermissions asAnyUser;
            if (c.save)
                page.SavePage();
            else
                ShowInBrowser();
        }
        EXPECT_TRUE(bAbort);
        bAbort = false;
        ASSERT_EQ(p.boxes.size(), 1u);
        EXPECT_EQ(p.boxes[0].text,
                  "Cannot write " + old + ": " + std::strerror(EACCES) + "\r\nError in procedure CopyFile.");
        p.boxes.clear();
        EXPECT_EQ(ReadBytes(old), "old page");
        EXPECT_TRUE(p.runs.empty());
        EXPECT_FALSE(page.Previewed());
        cWebPages->Remove(lActivePage);
        cLayouts->Remove(lal);
        lActivePage = lal = 0;
        for (const auto& entry : fs::directory_iterator(html)) {
            ::chmod(entry.path().c_str(), 0644);
            fs::remove(entry.path());
        }
    }
}

// A project whose CSS folder is the application's Resource folder, named as
// it is or through a link to it, writes the style's own stylesheet there,
// read-only as a style save leaves it, and the run goes on.
TEST_F(PreviewRoadTest, ACssFolderThatIsTheResourceFolderGetsTheStylesOwnSheetReplaced) {
    AddStyle("club", {"htmltype = normal"});
    WritePgn("games.pgn", 2);
    Create("club", {"games.pgn"});
    const std::string sheet = app / "Resource/club.css";
    const std::string link = Pgn("styles");
    fs::create_directory_symlink(app / "Resource", link);
    for (const std::string& folder : {app / "Resource", link}) {
        SCOPED_TRACE(folder);
        WriteBytes(sheet, "BODY { color: #123456; }\r\n");
        ::chmod(sheet.c_str(), 0444);
        StyleAt(1).SetPathWebCss(folder);
        // Each as the project's first preview, with no page of an earlier one.
        PageAt(1).SetPreviewed(false);
        for (const std::string& file : HtmlFiles()) fs::remove_all(Html(file));
        p.runs.clear();
        p.ExpectBox(MsgResult::Yes, "Replace Page Stylesheet?");
        {
            HeldToPermissions asAnyUser;
            ShowInBrowser();
        }
        EXPECT_FALSE(bAbort);
        EXPECT_EQ(p.runs.size(), 1u);
        EXPECT_EQ(ReadBytes(sheet).find("#123456"), std::string::npos) << "the style's own rules were written";
        struct stat st {};
        ASSERT_EQ(::stat(sheet.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0222, 0u);
        ::chmod(sheet.c_str(), 0644);
    }
}

// However a run ends without making its first page (a crash, a failure
// status without a log, status 0 with no page written, a run past its
// time-out, a missing first page), no page of an earlier run is shown, and
// the PGN file's place makes no difference: whether the converter writes into
// the PGN folder, from where its pages are copied, or straight into the HTML
// folder (the PGN file copied there at "Copy Pgn Files?"), where an earlier
// run's pages already lie. A loaded preview window, shown or hidden, shows no
// page from before the run's first message on and is not sent back to the
// earlier page; a window not loaded is not shown. The earlier pages stay in
// the HTML folder as they were.
TEST_F(PreviewRoadTest, RunThatMadeNoFirstPageShowsNoPageOfAnEarlierRun) {
    struct Ending {
        std::string control;
        std::vector<std::string> missed;   // the planned files reported missing, in order
        std::string failure;               // how a failed run ended; empty when it ended well
    } endings[] = {
        {"exit 0", {"games.htm", "gamesb.htm", "gamesg.htm", "games.js"}, ""},
        {"delay 4000\nexit 0", {"games.htm", "gamesb.htm", "gamesg.htm", "games.js"}, ""},
        {"signal 11", {}, "Vantrel stopped with signal 11."},
        {"exit 3", {}, "Vantrel stopped with exit status 3."},
        {"missing games.htm", {"games.htm"}, ""},
    };
    struct Window {
        const char* name;
        bool loaded, visible;
    } windows[] = {{"shown", true, true}, {"hidden", true, false}, {"not loaded", false, false}};

    for (bool pgnInHtmlFolder : {false, true}) {
        SCOPED_TRACE(pgnInHtmlFolder ? "PGN file in the HTML folder" : "separate folders");
        const std::string style = pgnInHtmlFolder ? "together" : "apart";
        AddStyle(style, {"htmltype = frames", "jsfile = on"});
        WritePgn("games.pgn", 2);
        WebPage& page = Create(style, {"games.pgn"});
        if (pgnInHtmlFolder) {
            ProjectPathsLogic paths;
            paths.Load();
            p.ExpectBox(MsgResult::Yes, "Copy Pgn Files?");
            p.ExpectBox(MsgResult::OK, "Missing Information");   // no board images chosen
            std::string css = html;
            ASSERT_TRUE(paths.Ok(html, css));
        }
        const std::string runFolder = page.PgnFiles()->Item(1).PgnDir();
        ASSERT_EQ(runFolder, (pgnInHtmlFolder ? html : pgnDir) + "/");
        bHtmPreviewLoaded = bHtmPreviewVisible = false;
        fs::remove(conv + "/standin.ctl");
        ShowInBrowser();
        ASSERT_FALSE(bAbort);
        ASSERT_EQ(sPreviewUrl, Html("games.htm"));
        std::map<std::string, std::string> earlier;
        for (const std::string& name : HtmlFiles()) earlier[name] = ReadBytes(Html(name));
        ASSERT_EQ(earlier.count("gamesg.htm"), 1u);
        // Three planned pages: a 1.5 s time-out, long enough for a loaded
        // machine to start the stand-in, short enough for the sleeping one.
        dConverterTimeScale = 0.1;
        size_t boxesWhenEmptied = 0;
        d.onNavigate = [&](const std::string& url) {
            if (url.empty()) boxesWhenEmptied = p.boxes.size();
        };

        for (const Ending& e : endings) {
            for (const Window& w : windows) {
                SCOPED_TRACE(e.control + ", preview " + w.name);
                WriteBytes(conv + "/standin.ctl", e.control + "\n");
                bHtmPreviewLoaded = w.loaded;
                bHtmPreviewVisible = w.visible;
                d.navigated = {Html("games.htm")};   // what the window shows from the earlier run
                const int shown = d.previewShown;
                const size_t boxesBefore = p.boxes.size();
                if (!e.failure.empty()) p.ExpectBox(MsgResult::OK, "Conversion Error");
                for (const std::string& name : e.missed)
                    p.ExpectBox(MsgResult::OK, name == "games.js" ? "Javascript Not Found" : "File Not Found");

                ShowInBrowser();

                EXPECT_EQ(bAbort, !e.failure.empty());
                bAbort = false;
                std::vector<std::string> texts;
                for (size_t i = boxesBefore; i < p.boxes.size(); ++i) texts.push_back(p.boxes[i].text);
                std::vector<std::string> expected;
                if (!e.failure.empty())
                    expected.push_back("Vantrel encountered a problem converting " +
                                       page.PgnFiles()->Item(1).FilePath() + " to HTML.\r\n\r\n" + e.failure);
                for (const std::string& name : e.missed)
                    expected.push_back(name == "games.js"
                                           ? "Expected javascript " + runFolder + name + " not found."
                                           : "Expected html file " + runFolder + name + " not found in pgn source folder.");
                EXPECT_EQ(texts, expected);
                EXPECT_TRUE(sPreviewUrl.empty());
                if (w.loaded) {
                    EXPECT_EQ(d.navigated, (Strings{Html("games.htm"), ""}));
                    EXPECT_EQ(boxesWhenEmptied, boxesBefore);
                } else {
                    EXPECT_EQ(d.navigated, Strings{Html("games.htm")});
                }
                EXPECT_EQ(d.previewShown, shown);
                for (const auto& [name, bytes] : earlier) EXPECT_EQ(ReadBytes(Html(name)), bytes) << name;
                EXPECT_EQ(HtmlFiles().size(), earlier.size());
            }
        }
        EXPECT_EQ(p.busyCount, 0);
        d.onNavigate = nullptr;
        dConverterTimeScale = 0.2;
        cWebPages->Remove(lActivePage);
        cLayouts->Remove(lal);
        lActivePage = lal = 0;
        for (const auto& entry : fs::directory_iterator(html)) fs::remove(entry.path());
    }
}

TEST_F(PreviewRoadTest, CrosstableWithoutLinksNeedsNoScript) {
    AddStyle("cross", {"htmltype = batch", "crosslink = off", "jsfile = on"});
    WriteBytes(app / "CrossCss/cross.css", "TABLE { color: red; }\r\n");
    WritePgn("games.pgn", 2);
    Create("cross", {"games.pgn"}, {ChooseCrossSheet("cross.css")});
    WriteBytes(conv + "/standin.ctl", "missing games.js\n");
    ShowInBrowser();
    EXPECT_FALSE(bAbort);
    EXPECT_TRUE(p.boxes.empty());
}

// The same for a CSS folder that is the crosstable or I-frame library
// folder: the style's own library sheet there, read-only as the program
// keeps it, is replaced and stays read-only, and the run goes on.
TEST_F(PreviewRoadTest, ACssFolderThatIsALibraryFolderGetsTheStylesOwnSheetReplaced) {
    const struct {
        const char* kind;
        std::string folder, question;
    } cases[] = {
        {"batch", "CrossCss", "Replace Crosstable Stylesheet?"},
        {"iframe", "IframCss", "Replace I-frame Stylesheet?"},
    };
    WritePgn("games.pgn", 2);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        for (const auto& entry : fs::directory_iterator(html)) fs::remove(entry.path());   // the earlier run's pages
        AddStyle(c.kind, {"htmltype = " + std::string(c.kind), "crosslink = off"});
        const std::string sheet = app / (c.folder + "/own.css");
        WriteBytes(sheet, "TABLE { color: red; }\r\n");
        d.styleList.push_back([this, c, sheet, open = ChooseStyle(c.kind)] {
            open();
            Layout& style = cLayouts->Item(lal);
            if (c.folder == "CrossCss") {
                style.SetCrossStylesheetName("own.css");
                style.SetPathCrossSource(sheet);
            } else {
                style.SetIframeCssName("own.css");
                style.SetPathIframeCssSource(sheet);
            }
        });
        d.pgnFiles.push_back(ChoosePgn({"games.pgn"}));
        bCreatingPage = true;
        NewWebPage();
        bCreatingPage = false;
        ASSERT_FALSE(bAbort);
        WriteBytes(sheet, "TABLE { color: #123456; }\r\n");
        ::chmod(sheet.c_str(), 0444);
        StyleAt(lal).SetPathWebCss(app / c.folder);
        p.ExpectBox(MsgResult::Yes, c.question);
        const size_t runs = p.runs.size();
        ShowInBrowser();
        EXPECT_FALSE(bAbort);
        EXPECT_EQ(p.runs.size(), runs + 1);
        EXPECT_EQ(ReadBytes(sheet).find("#123456"), std::string::npos) << "the style's own rules were written";
        struct stat st {};
        ASSERT_EQ(::stat(sheet.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0222, 0u);
    }
}

TEST_F(PreviewRoadTest, FirstPreviewAsksBeforeReplacingOldFiles) {
    AddStyle("club", {"htmltype = normal"});
    WritePgn("games.pgn", 1);
    WebPage& page = Create("club", {"games.pgn"});
    WriteBytes(Html("club.css"), "old sheet");
    WriteBytes(Html("games.htm"), "old page");

    p.ExpectBox(MsgResult::No, "Replace Page Stylesheet?");
    ShowInBrowser();
    EXPECT_TRUE(bAbort);
    EXPECT_EQ(ReadBytes(Html("club.css")), "old sheet");
    EXPECT_TRUE(p.runs.empty());
    EXPECT_FALSE(page.Previewed());

    bAbort = false;
    p.ExpectBox(MsgResult::Yes, "Replace Page Stylesheet?");
    p.ExpectBox(MsgResult::Yes, "Replace?");
    ShowInBrowser();
    EXPECT_FALSE(bAbort);
    EXPECT_EQ(p.boxes.back().text, "Kordane will now replace at least one old html file \r\n" + Html("games.htm") +
                                       "\r\nand maybe more. Do you want to continue?");
    EXPECT_NE(ReadBytes(Html("club.css")), "old sheet");
    EXPECT_NE(ReadBytes(Html("games.htm")), "old page");
    EXPECT_EQ(p.runs.size(), 1u);
    EXPECT_TRUE(page.Previewed());

    // Later previews ask nothing and write only what changed.
    fs::remove(Html("club.css"));
    ShowInBrowser();
    EXPECT_EQ(p.runs.size(), 2u);
    EXPECT_FALSE(fs::exists(Html("club.css")));
    StyleAt(1).Ini2().SetTitleType("event");
    ShowInBrowser();
    EXPECT_FALSE(fs::exists(Html("club.css")));
    EXPECT_NE(ReadBytes(app / "Resource/club.ini").find("titletype = event"), std::string::npos);
}

TEST_F(PreviewRoadTest, SaveRunsEverySourceInOrderAndStopsAtAFailure) {
    AddStyle("club", {"htmltype = normal"});
    for (const char* name : {"a.pgn", "b.pgn", "c.pgn"}) WritePgn(name, 1);
    WriteBytes(app / "Resource/layouts.lst", "%\r\n");
    WebPage& page = Create("club", {"a.pgn", "b.pgn", "c.pgn"});
    page.SavePage();
    EXPECT_FALSE(bAbort);
    ASSERT_EQ(p.runs.size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(p.runs[i].args.at(0), Pgn(std::string(1, 'a' + i) + ".pgn"));
    EXPECT_EQ(HtmlFiles(), (Strings{"a.htm", "b.htm", "c.htm", "club.css"}));
    EXPECT_TRUE(page.Saved());
    EXPECT_EQ(lActivePgn, 3);

    StyleAt(1).Ini2().SetTitleType("event");
    EXPECT_TRUE(page.Changed());
    WriteBytes(conv + "/standin.ctl", "5 fail second source\n");
    p.ExpectBox(MsgResult::Yes, "Replace Page Stylesheet?");
    p.ExpectBox(MsgResult::Yes, "Replace?");
    p.ExpectBox(MsgResult::OK, "Conversion Error");
    page.SavePage();
    EXPECT_TRUE(bAbort);
    EXPECT_EQ(p.runs.size(), 5u);
    EXPECT_EQ(lActivePgn, 2);
    EXPECT_TRUE(page.Changed());
    EXPECT_FALSE(bSaveAll);
    EXPECT_EQ(p.busyCount, 0);
}

// A failed run ends its own attempt, not the next: whatever the flag of a
// failure was left at, each later Save, preview and Yes at the exit runs the
// converter again, and a save at the exit that failed leaves no flag behind.
TEST_F(PreviewRoadTest, EachAttemptAfterAFailedRunRunsAgain) {
    AddStyle("club", {"htmltype = normal"});
    WritePgn("a.pgn", 1);
    WriteBytes(app / "Resource/layouts.lst", "%\r\n");
    WebPage& page = Create("club", {"a.pgn"});
    StyleAt(1).SetCaptionName("club (" + page.Key() + ")");
    page.SetChanged(true);
    WriteBytes(conv + "/standin.ctl", "fail\n");
    const auto exit = [] {
        EXPECT_FALSE(SaveOnExit());
        EXPECT_FALSE(bAbort) << "the failure outlived the exit";
    };
    const struct {
        const char* name;
        std::function<void()> attempt;
        Strings questions;   // asked before the run, each answered Yes
    } attempts[] = {
        {"Save", [&] { page.SavePage(); }, {}},
        {"Save again", [&] { page.SavePage(); }, {"Replace Page Stylesheet?"}},
        {"preview", ShowInBrowser, {"Replace Page Stylesheet?"}},
        {"preview again", ShowInBrowser, {"Replace Page Stylesheet?"}},
        {"exit", exit, {"Process and save a.htm?", "Replace Page Stylesheet?"}},
        {"exit again", exit, {"Process and save a.htm?", "Replace Page Stylesheet?"}},
    };
    for (const auto& a : attempts) {
        SCOPED_TRACE(a.name);
        const size_t runs = p.runs.size(), boxes = p.boxes.size();
        for (const std::string& question : a.questions) p.ExpectBox(MsgResult::Yes, question);
        p.ExpectBox(MsgResult::OK, "Conversion Error");
        a.attempt();
        ASSERT_EQ(boxes + a.questions.size() + 1, p.boxes.size()) << "last box: " << p.boxes.back().title;
        EXPECT_EQ(runs + 1, p.runs.size()) << "the converter did not run";
        EXPECT_FALSE(page.Saved());
    }
    fs::remove(conv + "/standin.ctl");
    p.ExpectBox(MsgResult::Yes, "Process and save a.htm?");
    p.ExpectBox(MsgResult::Yes, "Replace Page Stylesheet?");
    p.ExpectBox(MsgResult::No, "Save club style?");
    EXPECT_TRUE(SaveOnExit());
    EXPECT_TRUE(page.Saved());
    EXPECT_TRUE(fs::exists(Html("a.htm")));
}

TEST_F(PreviewRoadTest, TimeOutGrowsWithThePlannedPages) {
    struct Case {
        int pages, ms;
    } cases[] = {{0, 10000}, {1, 10000}, {2, 10000}, {3, 15000}, {101, 505000}};
    for (const Case& c : cases) EXPECT_EQ(ConverterTimeoutMs(c.pages), c.ms) << c.pages;

    // The wait asked for follows the planned names of the active source.
    AddStyle("club", {"htmltype = frames"});
    WritePgn("games.pgn", 1);
    Create("club", {"games.pgn"});
    p.runProcesses = false;
    dConverterTimeScale = 1.0;
    for (int i = 0; i < 3; ++i) p.ExpectBox(MsgResult::OK, "File Not Found");
    ConvertPgn(app / "Resource/club.ini");
    ASSERT_EQ(p.runs.size(), 1u);
    EXPECT_EQ(p.runs[0].timeoutMs, 15000);
}

TEST_F(PreviewRoadTest, ConverterThatCannotStartIsReported) {
    AddStyle("club", {"htmltype = normal"});
    WritePgn("games.pgn", 1);
    Create("club", {"games.pgn"});
    sPathVantrel = work / "no such folder/vantrel";
    p.ExpectBox(MsgResult::OK, "Error");
    ShowInBrowser();
    EXPECT_TRUE(bAbort);
    EXPECT_EQ(p.runs.at(0).program, work / "no such folder/vantrel");
    // The box names the converter and what is wrong with it.
    EXPECT_EQ(p.boxes.at(0).text, "Cannot run " + (work / "no such folder/vantrel") + ": " + std::strerror(ENOENT) +
                                      "\r\nError in procedure ConvertPgn.");
}

}  // namespace

// A project whose HTML or CSS folder is empty, relative or gone is refused
// by Preview and Save alike, and nothing is run or written anywhere.
TEST_F(PreviewRoadTest, PreviewAndSaveRefuseAProjectWithoutUsableFolders) {
    AddStyle("club", {"htmltype = normal"});
    WritePgn("games.pgn", 1);
    Create("club", {"games.pgn"});
    const std::string resourceBefore = ReadBytes(app / "Resource/club.ini");
    struct Case {
        std::string html, css;
    } cases[] = {{"", html}, {html, ""}, {"html", html}, {html, "css"}, {html + "/gone", html}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.html + " | " + c.css);
        StyleAt(1).SetPathHtml(c.html);
        StyleAt(1).SetPathWebCss(c.css);
        for (bool save : {false, true}) {
            bAbort = false;
            p.ExpectBox(MsgResult::OK, "Missing Html Directory");
            save ? void(PageAt(1).SavePage()) : ShowInBrowser();
            EXPECT_TRUE(bAbort);
        }
    }
    EXPECT_TRUE(p.runs.empty());
    EXPECT_TRUE(HtmlFiles().empty());
    EXPECT_EQ(ReadBytes(app / "Resource/club.ini"), resourceBefore);
    EXPECT_EQ(d.previewShown, 0);
}
