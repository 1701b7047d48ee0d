#include "ProjectFixture.h"
#include "FileSizeLimit.h"
#include "HeldToPermissions.h"

#include "core/SharedState.h"
#include "project/PreviewSave.h"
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

class PublishAllOrNoneTest : public ProjectTest {};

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

}  // namespace
