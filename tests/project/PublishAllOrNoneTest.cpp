#include "ProjectFixture.h"
#include "FileSizeLimit.h"
#include "HeldToPermissions.h"
#include "Standin.h"

#include "core/SharedState.h"
#include "project/PreviewSave.h"
#include "project/ProjectRoad.h"
#include "project/WebPages.h"
#include "styles/Layouts.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

class PublishAllOrNoneTest : public ProjectTest {
protected:
    // Closes every project and empties the HTML and PGN folders for the next case.
    void StartAfresh() {
        while (cWebPages && cWebPages->Count() > 0) cWebPages->Remove(1);
        while (cLayouts && cLayouts->Count() > 0) cLayouts->Remove(1);
        lActivePage = lal = 0;
        fs::remove(conv + "/standin.ctl");
        for (const std::string& folder : {html, work / "pgn"}) {
            fs::remove_all(folder);
            fs::create_directory(folder);
        }
    }
    // The call number the stand-in gives its next run, counted from 1.
    size_t NextCall() const { return StandinCalls(conv).size() + 1; }
};

// A run of a published project (a game added since the first run) whose
// pages cannot all be published, held to the permission bits as an ordinary
// user is: a page or script the user made read-only, a folder in the way of
// a later page once the earlier ones are in place, a disk that fills up at
// the last page, a page that was not published before; the pages and
// scripts of a magazine, collected from the PGN folder, too. One box names the
// file and says why; the HTML folder and the PGN file's folder are left as
// they were, names, bytes, bits and files, with no temporary file, and the
// preview shows nothing new.
TEST_F(PublishAllOrNoneTest, ARunThatCannotPublishOnePagePublishesNone) {
    std::optional<FileSizeLimit> fullDisk;
    struct Case {
        const char* what;
        std::string kind;
        bool script;
        std::string blocked;           // the file that cannot be published
        std::string failure;           // the box's first line less the file
        std::function<void()> block;   // after the first run, before the next
        std::string unpublished = "";  // a page the first run's publication lacks
    } cases[] = {
        {"frames, a read-only last page", "frames", true, "gamesg.htm",
         std::string("Cannot write ") + "%: " + std::strerror(EACCES),
         [&] { ::chmod(Html("gamesg.htm").c_str(), 0444); }},
        {"normal, a read-only page", "normal", false, "games.htm",
         std::string("Cannot write ") + "%: " + std::strerror(EACCES),
         [&] { ::chmod(Html("games.htm").c_str(), 0444); }},
        {"normal, a read-only script", "normal", true, "games.js",
         std::string("Cannot write ") + "%: " + std::strerror(EACCES),
         [&] { ::chmod(Html("games.js").c_str(), 0400); }},
        {"frames, a folder in the way of the last page", "frames", true, "gamesg.htm",
         std::string("Cannot replace ") + "%: " + std::strerror(EISDIR),
         [&] {
             fs::remove(Html("gamesg.htm"));
             fs::create_directory(Html("gamesg.htm"));
             WriteBytes(Html("gamesg.htm/kept.txt"), "kept");
         },
         "gamesb.htm"},
        {"normal, a folder in the way of the script", "normal", true, "games.js",
         std::string("Cannot replace ") + "%: " + std::strerror(EISDIR),
         [&] {
             fs::remove(Html("games.js"));
             fs::create_directory(Html("games.js"));
         }},
        {"magazine, a read-only script", "magazine", true, "games.js",
         std::string("Cannot write ") + "%: " + std::strerror(EACCES),
         [&] { ::chmod(Html("games.js").c_str(), 0444); }},
        {"frames, a disk that fills up at the last page", "frames", false, "gamesg.htm",
         std::string("Cannot write ") + "%: " + std::strerror(EFBIG),
         [&] {
             p.afterRun = [&] {
                 // The earlier pages fit; the last one, made longer, does not.
                 const auto fits = std::max(fs::file_size(Pgn("games.htm")), fs::file_size(Pgn("gamesb.htm")));
                 WriteBytes(Pgn("gamesg.htm"), ReadBytes(Pgn("gamesg.htm")) + std::string(1024, ' '));
                 fullDisk.emplace(fits);
             };
         }},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string style = "style" + std::to_string(++n);
        AddStyle(style, {"htmltype = " + c.kind, std::string("jsfile = ") + (c.script ? "on" : "off")});
        WritePgn("games.pgn", 2);
        if (c.kind == "magazine") {
            AddStyle(style + "viewer", {"htmltype = magviewer"});
            CreateMagazinePair(style, style + "viewer", "games.pgn");
        } else {
            Create(style, {"games.pgn"});
        }
        ShowInBrowser();
        ASSERT_FALSE(bAbort);
        if (!c.unpublished.empty()) fs::remove(Html(c.unpublished));
        WritePgn("games.pgn", 3);
        WriteBytes(Pgn("notes.htm"), "the user's own page");
        c.block();
        const auto htmlBefore = FolderEntries(html), pgnBefore = FolderEntries(pgnDir);
        const size_t boxes = p.boxes.size(), runs = p.runs.size();
        const int shown = d.previewShown;
        p.ExpectBox(MsgResult::OK, "Error");
        {
            HeldToPermissions asAnyUser;
            ShowInBrowser();
        }
        fullDisk.reset();
        p.afterRun = nullptr;

        EXPECT_TRUE(bAbort);
        bAbort = false;
        EXPECT_EQ(p.runs.size(), runs + 1);
        ASSERT_EQ(p.boxes.size(), boxes + 1);
        std::string failure = c.failure;
        failure.replace(failure.find('%'), 1, Html(c.blocked));
        EXPECT_EQ(p.boxes.back().text, failure + "\r\nError in procedure ConvertPgn.");
        EXPECT_EQ(FolderEntries(html), htmlBefore);
        EXPECT_EQ(FolderEntries(pgnDir), pgnBefore);
        EXPECT_EQ(sPreviewUrl, "");
        EXPECT_EQ(d.previewShown, shown);

        while (cWebPages->Count() > 0) cWebPages->Remove(1);
        while (cLayouts->Count() > 0) cLayouts->Remove(1);
        lActivePage = lal = 0;
        for (const std::string& folder : {html, pgnDir}) {
            fs::remove_all(folder);
            fs::create_directory(folder);
        }
    }
}

// A magazine pair's two runs are one step: when the magazine's pages cannot
// be published, or its run fails, the game viewer's pages, which its run made
// first, are not published either; when the viewer's cannot, the magazine's
// are not. One box, and the HTML folder and the PGN file's folder are left as
// they were, names, bytes, bits and files, as root and held to the
// permission bits as an ordinary user is.
TEST_F(PublishAllOrNoneTest, AMagazinePairPublishesTheTwoRunsPagesTogetherOrNone) {
    const struct Case {
        const char* what;
        std::string title;   // of the one box
        std::function<void()> block;
    } cases[] = {
        {"the magazine's page read-only", "Error", [&] { ::chmod(Html("games.htm").c_str(), 0444); }},
        {"the magazine's run fails", "Conversion Error",
         [&] { WriteBytes(conv + "/standin.ctl", std::to_string(NextCall() + 1) + " fail\n"); }},
        {"the viewer's script read-only", "Error", [&] { ::chmod(Html("viewer.js").c_str(), 0400); }},
    };
    int n = 0;
    for (const Case& c : cases)
        for (const bool held : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (held ? ", held to the bits" : ""));
            const std::string style = "mag" + std::to_string(++n);
            AddStyle(style, {"htmltype = magazine", "jsfile = on"});
            AddStyle(style + "viewer", {"htmltype = magviewer", "jsfile = on", "viewername = \"viewer.htm\""});
            WritePgn("games.pgn", 2);
            CreateMagazinePair(style, style + "viewer", "games.pgn");
            ProcessInSequence("magazine");
            ASSERT_FALSE(bAbort);
            for (const char* page : {"viewer.htm", "viewer.js", "games.htm", "games.js"})
                ASSERT_TRUE(fs::exists(Html(page))) << page;
            WriteBytes(Html("viewer.htm"), ReadBytes(Html("viewer.htm")) + "<!-- the user's line -->\n");
            WritePgn("games.pgn", 3);
            c.block();
            const auto htmlBefore = FolderEntries(html), pgnBefore = FolderEntries(pgnDir);
            const size_t boxes = p.boxes.size();
            p.ExpectBox(MsgResult::OK, c.title);
            if (held) {
                HeldToPermissions asAnyUser;
                ProcessInSequence("magazine");
            } else {
                ProcessInSequence("magazine");
            }
            EXPECT_TRUE(bAbort);
            bAbort = false;
            EXPECT_EQ(p.boxes.size(), boxes + 1);
            EXPECT_EQ(FolderEntries(html), htmlBefore);
            EXPECT_EQ(FolderEntries(pgnDir), pgnBefore);
            StartAfresh();
        }
}

// With the PGN file in the HTML folder (after "Copy Pgn Files?" Yes, or a PGN
// folder that is a link to it) the run still publishes all or none: a page
// the user may not write is refused before anything is written (at the first
// preview before its questions and the run, later when the run, done in a
// folder of its own, publishes), and a run that stops halfway leaves nothing,
// as root (whose converter could write into a read-only page) and held to the
// permission bits. One box, and the folder is left as it was. A run that goes well publishes its pages there,
// with the header file that lies beside the PGN file.
TEST_F(PublishAllOrNoneTest, APgnFileInTheHtmlFolderLeavesTheFolderAsItWasWhenARunCannotPublish) {
    const std::string linked = work / "pgnlink";
    fs::create_directory_symlink(html, linked);
    const struct Case {
        const char* what;
        std::vector<std::string> settings;
        std::string pgnFolder;
        std::vector<std::string> pages;   // the first run's, the first page first
        bool firstPreview;                // the second run is the project's first preview
        std::string title;                // of the one box
        bool runs;                        // whether the converter runs before the box
        std::function<void()> block;
    } cases[] = {
        {"crosstable, a read-only game page", {"htmltype = batch", "crosslink = on", "jsfile = on"}, html,
         {"games.htm", "g0.htm", "g1.htm", "games.js"}, false, "Error", true,
         [&] { ::chmod(Html("g1.htm").c_str(), 0444); }},
        {"normal, a read-only page", {"htmltype = normal"}, html, {"games.htm"}, false, "Error", true,
         [&] { ::chmod(Html("games.htm").c_str(), 0444); }},
        {"normal, a read-only page at the first preview", {"htmltype = normal"}, html, {"games.htm"}, true,
         "Error Copying File", false, [&] { ::chmod(Html("games.htm").c_str(), 0444); }},
        {"normal through a linked folder, a read-only page", {"htmltype = normal"}, linked, {"games.htm"}, false,
         "Error", true, [&] { ::chmod(Html("games.htm").c_str(), 0444); }},
        {"magazine, a read-only page", {"htmltype = magazine"}, html, {"games.htm"}, false, "Error", true,
         [&] { ::chmod(Html("games.htm").c_str(), 0444); }},
        {"frames, a run that stops at its last page", {"htmltype = frames", "jsfile = on"}, html,
         {"games.htm", "gamesb.htm", "gamesg.htm", "games.js"}, false, "Conversion Error", true,
         [&] { WriteBytes(conv + "/standin.ctl", "stop at gamesg.htm\n"); }},
    };
    const std::string pgnFolder = pgnDir;
    int n = 0;
    for (const Case& c : cases)
        for (const bool held : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (held ? ", held to the bits" : ""));
            pgnDir = c.pgnFolder;
            const std::string style = "style" + std::to_string(++n);
            std::vector<std::string> settings = c.settings;
            settings.push_back("headerfile = \"head.txt\"");
            AddStyle(style, settings);
            WriteBytes(Pgn("head.txt"), "<p>The club's header</p>\n");
            WritePgn("games.pgn", 2);
            const bool magazine = c.settings[0] == "htmltype = magazine";
            if (magazine) {
                AddStyle(style + "viewer", {"htmltype = magviewer"});
                CreateMagazinePair(style, style + "viewer", "games.pgn");
            } else if (c.settings[0] == "htmltype = batch") {
                WriteBytes(app / "CrossCss/cross.css", "TABLE { color: red; }\r\n");
                Create(style, {"games.pgn"}, {ChooseCrossSheet("cross.css")});
            } else {
                Create(style, {"games.pgn"});
            }
            auto preview = [&] { magazine ? ProcessInSequence("magazine") : ShowInBrowser(); };
            preview();
            ASSERT_FALSE(bAbort);
            for (const std::string& page : c.pages) EXPECT_TRUE(fs::exists(Html(page))) << page;
            EXPECT_NE(ReadBytes(Html(c.pages[0])).find("The club's header"), std::string::npos);
            EXPECT_EQ(sPreviewUrl, Html(c.pages[0]));

            WritePgn("games.pgn", 3);
            if (c.firstPreview) ActivePage().SetPreviewed(false);
            c.block();
            const auto before = FolderEntries(html);
            const size_t boxes = p.boxes.size(), runs = p.runs.size();
            p.ExpectBox(MsgResult::OK, c.title);
            if (held) {
                HeldToPermissions asAnyUser;
                preview();
            } else {
                preview();
            }
            EXPECT_TRUE(bAbort);
            bAbort = false;
            EXPECT_EQ(p.boxes.size(), boxes + 1);
            if (p.boxes.size() > boxes) EXPECT_EQ(p.boxes.back().title, c.title) << p.boxes.back().text;
            EXPECT_EQ(p.runs.size() > runs, c.runs);
            EXPECT_EQ(FolderEntries(html), before);
            pgnDir = pgnFolder;
            StartAfresh();
        }
}

// The folders a run keeps to itself (a run beside a PGN file in the HTML
// folder, a magazine pair's step) lie in the system's temporary folder while
// the run lasts, and go however it ends: published, failed, refused when it
// publishes, as one half of a magazine pair.
TEST_F(PublishAllOrNoneTest, EveryRunRemovesTheFoldersItKeptToItself) {
    const struct Case {
        const char* what;
        bool magazine;
        bool inHtml;          // the PGN file lies in the HTML folder
        std::string title;    // of the one box, "" for none
        size_t folders;       // the private folders there while the last run ends
        std::function<void()> block;   // before the run looked at
    } cases[] = {
        {"normal, published", false, true, "", 1, [] {}},
        {"normal, the converter fails", false, true, "Conversion Error", 1,
         [&] { WriteBytes(conv + "/standin.ctl", "fail\n"); }},
        {"normal, a read-only page refused when published", false, true, "Error", 1,
         [&] { ::chmod(Html("games.htm").c_str(), 0444); }},
        {"magazine pair, published", true, true, "", 2, [] {}},
        {"magazine pair, the magazine's run fails", true, false, "Conversion Error", 1,
         [&] { WriteBytes(conv + "/standin.ctl", std::to_string(NextCall() + 1) + " fail\n"); }},
    };
    const std::string pgnFolder = pgnDir;
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        pgnDir = c.inHtml ? html : pgnFolder;
        const std::string style = "style" + std::to_string(++n);
        AddStyle(style, {c.magazine ? "htmltype = magazine" : "htmltype = normal", "jsfile = on"});
        WritePgn("games.pgn", 2);
        if (c.magazine) {
            AddStyle(style + "viewer", {"htmltype = magviewer", "jsfile = on"});
            CreateMagazinePair(style, style + "viewer", "games.pgn");
        } else {
            Create(style, {"games.pgn"});
        }
        auto preview = [&] { c.magazine ? ProcessInSequence("magazine") : ShowInBrowser(); };
        preview();
        ASSERT_FALSE(bAbort);
        WritePgn("games.pgn", 3);
        c.block();
        size_t seen = 0;
        p.afterRun = [&] { seen = PrivateFolders().size(); };
        if (!c.title.empty()) p.ExpectBox(MsgResult::OK, c.title);
        preview();
        p.afterRun = nullptr;
        EXPECT_EQ(bAbort, !c.title.empty());
        bAbort = false;
        EXPECT_EQ(seen, c.folders);
        EXPECT_EQ(PrivateFolders(), std::vector<std::string>());
        pgnDir = pgnFolder;
        StartAfresh();
    }
}

}  // namespace
