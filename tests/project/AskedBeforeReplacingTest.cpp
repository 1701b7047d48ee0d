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
