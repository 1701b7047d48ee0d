#include "ProjectFixture.h"

#include "core/SharedState.h"
#include "css/StyleSheet.h"
#include "project/PreviewSave.h"
#include "project/ProjectRoad.h"
#include "project/WebPages.h"
#include "styles/Layouts.h"

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Strings = std::vector<std::string>;

// The user's own sheets, as an editor on the other system leaves them.
const std::string kUsersPageSheet = "/* Farben f\xfcr die Startseite */\r\nBODY { color: #202020; }\r\n\r\n";
const std::string kUsersFrameSheet = "/* R\xe4hmchen */\r\nBODY { background: #f0f0f0; }\r\n";

class AskedBeforeReplacingTest : public ProjectTest {
protected:
    // The user's files in the CSS folder, by name, before anything ran.
    void WriteUsersSheets(const std::map<std::string, std::string>& sheets) {
        users = sheets;
        for (const auto& [name, bytes] : sheets) WriteBytes(Html(name), bytes);
    }

    // Each replace question, as it comes, finds every file of the user's as it was.
    void CheckFilesAtEachQuestion() {
        p.whileBoxShows = [this](const std::string& title) {
            if (title.rfind("Replace", 0) != 0) return;
            for (const auto& [name, bytes] : users)
                EXPECT_TRUE(bytes == ReadBytes(Html(name))) << name << " was replaced before \"" << title << "\"";
        };
    }

    std::map<std::string, std::string> users;
};

// A magazine pair whose viewer has the light I-frame sheet.
void GiveViewerItsFrameSheet(const std::string& app) {
    Layout& viewer = *cWebPages->Item(2).Layout();
    WriteBytes(app + "/IframCss/frame.css", "BODY { color: navy; }\r\n");
    viewer.SetIframeCssName("frame.css");
    viewer.SetPathIframeCssSource(app + "/IframCss/frame.css");
    viewer.SetIframe(std::make_unique<Iframe>());
    viewer.Iframe()->HandleCss(viewer.PathIframeCssSource());
}

struct SaveRoad {
    const char* name;
    bool viewer;                // the viewer of a magazine pair, else a normal page
    std::function<void()> act;  // what the keys reach, on the active project
    Strings before;             // questions before the replace questions, answered Yes
    Strings after;              // questions after a save that ran, answered No
};

}  // namespace

// On every road that saves or previews a project that was never previewed,
// a stylesheet of the user's in the CSS folder is still as the user left it
// when its question comes: No leaves it byte for byte and runs nothing, Yes
// replaces it and runs the converter.
TEST_F(AskedBeforeReplacingTest, TheUsersSheetIsReplacedOnlyAfterYes) {
    const auto save = [] { ActivePage().SavePage(); };
    const auto exit = [] { SaveOnExit(); };
    const SaveRoad roads[] = {
        {"Save", false, save, {}, {}},
        {"exit", false, exit, {"Process and save games.htm?"}, {"Save normal style?"}},
        {"preview", false, ShowInBrowser, {}, {}},
        {"viewer's Save", true, save, {}, {}},
        {"pair's preview", true, [] { ProcessInSequence("magviewer"); }, {}, {}},
    };
    WritePgn("games.pgn", 1);
    AddStyle("normal", {"htmltype = normal"});
    AddStyle("mag", {"htmltype = magazine"});
    AddStyle("viewer", {"htmltype = magviewer", "viewername = \"viewer.htm\""});
    WriteBytes(app / "Resource/layouts.lst", "%\r\n");
    for (const SaveRoad& road : roads) {
        for (const MsgResult answer : {MsgResult::No, MsgResult::Yes}) {
            SCOPED_TRACE(std::string(road.name) + (answer == MsgResult::Yes ? ", Yes" : ", No"));
            for (const auto& entry : fs::directory_iterator(html)) fs::remove_all(entry.path());
            Strings replaced;
            if (road.viewer) {
                CreateMagazinePair("mag", "viewer", "games.pgn");
                GiveViewerItsFrameSheet(app.Path());
                lActivePage = lal = 2;
                PageAt(1).SetChanged(false);
                WriteUsersSheets({{"viewer.css", kUsersPageSheet}, {"frame.css", kUsersFrameSheet}});
                replaced = {"Replace Page Stylesheet?", "Replace I-frame Stylesheet?"};
            } else {
                Create("normal", {"games.pgn"});
                WriteUsersSheets({{"normal.css", kUsersPageSheet}});
                replaced = {"Replace Page Stylesheet?"};
            }
            for (int i = 1; i <= cWebPages->Count(); ++i) {
                cLayouts->Item(i).SetCaptionName(cLayouts->Item(i).Key() + " (" + PageAt(i).Key() + ")");
            }
            ActivePage().SetChanged(true);
            for (const std::string& title : road.before) p.ExpectBox(MsgResult::Yes, title);
            if (answer == MsgResult::No) {
                p.ExpectBox(MsgResult::No, replaced.front());
            } else {
                for (const std::string& title : replaced) p.ExpectBox(MsgResult::Yes, title);
                for (const std::string& title : road.after) p.ExpectBox(MsgResult::No, title);
            }
            CheckFilesAtEachQuestion();
            const size_t boxes = p.boxes.size();
            road.act();
            p.whileBoxShows = nullptr;
            Strings asked;
            for (size_t i = boxes; i < p.boxes.size(); ++i) asked.push_back(p.boxes[i].title);
            Strings expected = road.before;
            if (answer == MsgResult::No) {
                expected.push_back(replaced.front());
            } else {
                expected.insert(expected.end(), replaced.begin(), replaced.end());
                expected.insert(expected.end(), road.after.begin(), road.after.end());
            }
            EXPECT_EQ(expected, asked);
            for (const auto& [name, bytes] : users) {
                EXPECT_EQ(answer == MsgResult::No, bytes == ReadBytes(Html(name))) << name << " left as the user's";
            }
            EXPECT_EQ(answer == MsgResult::Yes, !p.runs.empty()) << p.runs.size() << " runs";
            p.runs.clear();
            p.boxes.clear();
            bAbort = false;
            while (cWebPages->Count() > 0) {
                cWebPages->Remove(cWebPages->Count());
                cLayouts->Remove(cLayouts->Count());
            }
            lActivePage = lal = 0;
        }
    }
}

namespace {

// Every regular file under these folders, by path, with its bytes.
std::map<std::string, std::string> FilesUnder(const Strings& folders) {
    std::map<std::string, std::string> files;
    for (const std::string& folder : folders)
        for (const auto& entry : fs::recursive_directory_iterator(folder))
            if (entry.is_regular_file()) files[entry.path().string()] = ReadBytes(entry.path().string());
    return files;
}

struct StyleSaveRoad {
    const char* name;
    std::function<void()> make;   // the active project, the user's sheets in its CSS folder
    Strings asked;                // the questions, in order, when each is answered Yes
    std::map<std::string, std::string> copies;   // CSS folder name: the library file it holds after the save
};

}  // namespace

// Styles > Save Style copies the style's sheets into the project's CSS
// folder. Before the project's first preview a sheet there may be the user's:
// it is replaced only after Yes to its question, and No saves nothing of the
// style, library and CSS folder alike. After a preview, or where a save left
// copies of the style's sheets, they are the program's own: nothing is asked.
TEST_F(AskedBeforeReplacingTest, SaveStyleReplacesTheUsersSheetOnlyAfterYes) {
    WritePgn("games.pgn", 1);
    AddStyle("normal", {"htmltype = normal"});
    AddStyle("table", {"htmltype = batch", "crosslink = off"});
    AddStyle("mag", {"htmltype = magazine"});
    AddStyle("viewer", {"htmltype = magviewer", "viewername = \"viewer.htm\""});
    WriteBytes(app / "Resource/layouts.lst", "%\r\n");
    WriteBytes(app / "CrossCss/cross.css", "TABLE { color: red; }\r\n");
    const auto normalPage = [this] {
        Create("normal", {"games.pgn"});
        WriteUsersSheets({{"normal.css", kUsersPageSheet}});
    };
    const StyleSaveRoad roads[] = {
        {"never previewed", normalPage, {"Replace Page Stylesheet?"}, {{"normal.css", "Resource/normal.css"}}},
        {"after a preview",
         [&] {
             normalPage();
             p.ExpectBox(MsgResult::Yes, "Replace Page Stylesheet?");
             ShowInBrowser();
             ASSERT_FALSE(bAbort);
             users.clear();   // what the preview wrote is the program's
             p.boxes.clear();
         },
         {},
         {{"normal.css", "Resource/normal.css"}}},
        {"after a Save",
         [&] {
             normalPage();
             p.ExpectBox(MsgResult::Yes, "Replace Page Stylesheet?");
             ActivePage().SavePage();
             ASSERT_FALSE(bAbort);
             users.clear();   // the Save left a copy of the style's sheet
             p.boxes.clear();
         },
         {},
         {{"normal.css", "Resource/normal.css"}}},
        {"crosstable",
         [this] {
             Create("table", {"games.pgn"}, {ChooseCrossSheet("cross.css")});
             WriteUsersSheets({{"cross.css", kUsersFrameSheet}});
         },
         {"Replace Crosstable Stylesheet?"},
         {{"table.css", "Resource/table.css"}, {"cross.css", "CrossCss/cross.css"}}},
        {"I-frame",
         [this] {
             CreateMagazinePair("mag", "viewer", "games.pgn");
             GiveViewerItsFrameSheet(app.Path());
             lActivePage = lal = 2;
             WriteUsersSheets({{"viewer.css", kUsersPageSheet}, {"frame.css", kUsersFrameSheet}});
         },
         {"Replace Page Stylesheet?", "Replace I-frame Stylesheet?"},
         {{"viewer.css", "Resource/viewer.css"}, {"frame.css", "IframCss/frame.css"}}},
    };
    for (const StyleSaveRoad& road : roads) {
        for (const MsgResult answer : {MsgResult::No, MsgResult::Yes}) {
            if (road.asked.empty() && answer == MsgResult::No) continue;
            SCOPED_TRACE(std::string(road.name) + (answer == MsgResult::Yes ? ", Yes" : ", No"));
            for (const auto& entry : fs::directory_iterator(html)) fs::remove_all(entry.path());
            road.make();
            for (int i = 1; i <= cWebPages->Count(); ++i)
                cLayouts->Item(i).SetCaptionName(cLayouts->Item(i).Key() + " (" + PageAt(i).Key() + ")");
            const auto before = FilesUnder({app.Path(), html});
            if (answer == MsgResult::No) {
                p.ExpectBox(MsgResult::No, road.asked.front());
            } else {
                for (const std::string& title : road.asked) p.ExpectBox(MsgResult::Yes, title);
            }
            CheckFilesAtEachQuestion();
            EXPECT_EQ(answer == MsgResult::Yes, SaveStyle());
            p.whileBoxShows = nullptr;
            Strings asked;
            for (const auto& box : p.boxes) asked.push_back(box.title);
            EXPECT_EQ(answer == MsgResult::No ? Strings{road.asked.front()} : road.asked, asked);
            if (answer == MsgResult::No) {
                EXPECT_TRUE(before == FilesUnder({app.Path(), html})) << "a file changed after No";
            } else {
                for (const auto& [name, library] : road.copies)
                    EXPECT_TRUE(ReadBytes(app / library) == ReadBytes(Html(name))) << name << " is the style's";
            }
            EXPECT_FALSE(bAbort);
            p.boxes.clear();
            users.clear();
            while (cWebPages->Count() > 0) {
                cWebPages->Remove(cWebPages->Count());
                cLayouts->Remove(cLayouts->Count());
            }
            lActivePage = lal = 0;
        }
    }
}
