/*
 * Drives the open, save and colour dialogs without a user. A test queues the answer a user would
 * give in the scripted platform, calls the dialog function, and then checks the returned text, the
 * request the platform recorded, the message boxes and the bytes on disk. The answer has to be
 * queued before the call that uses it up. The free functions also work on shared state, the active
 * page and its PGN sources, which the fixture resets around each test, while the cCommonDialog
 * tests at the end keep their state in the object itself.
 */
#include "core/FileDialogs.h"

#include "core/CommonDialog.h"
#include "core/SharedState.h"
#include "project/PgnFiles.h"
#include "project/WebPages.h"

#include "ScriptedPlatform.h"
#include "TestAppFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

// An accepted answer: the flag, the chosen paths and the filter index, which counts from 1. A
// default FileDialogAnswer{} stands for a cancel.
FileDialogAnswer Chosen(std::vector<std::string> paths) { return {true, std::move(paths), 1}; }

// Flattens each filter to one "description = patterns" string, so that a single comparison covers
// the number, order and content of the filters.
std::vector<std::string> Descriptions(const FileDialogRequest& r) {
    std::vector<std::string> out;
    for (const FileFilter& f : r.filters) out.push_back(f.description + " = " + f.patterns);
    return out;
}

}  // namespace

class FileDialogs : public ::testing::Test {
protected:
    // Tests set globals such as cWebPages and lActivePgn, and a dialog's answer can become the
    // next one's start name, so both ends of a test reset them.
    void SetUp() override { ResetSharedState(); }
    void TearDown() override { ResetSharedState(); }
    ScriptedPlatform p;
    TempDir dir;
};

// Kind and mode are matched in any letter case, and an empty mode selects one file just as
// "single" does. The last case passes a filter list in place of a known kind: both | and : divide
// it, so its four parts give two filters.
TEST_F(FileDialogs, OpenDialogTakesItsFilterAndSelectionFromKindAndMode) {
    struct Case {
        std::string kind, mode;
        bool multi;
        std::vector<std::string> filters;
    } cases[] = {
        {"PGN", "", false, {"Pgn files (*.pgn) = *.pgn"}},
        {"css", "single", false, {"Css files (*.css) = *.css"}},
        {"htm", "MULTI", true, {"HTML files (*.HTM*) = *.HTM*", "All Files (*) = *"}},
        {"EXE", "single", false, {"All files (*) = *"}},
        {"insert", "", false, {"HTML files (*.HTM*) = *.HTM*", "Text Files (*.txt) = *.txt"}},
        {"Bitmaps|*.bmp|Icons:*.ico", "", false, {"Bitmaps = *.bmp", "Icons = *.ico"}},
    };
    for (const Case& c : cases) {
        p.QueueOpenFile("/pgn/a.pgn");
        // The old text shows that an accepted answer replaces the result and is not appended to
        // it.
        std::string result = "old";
        EXPECT_TRUE(ShowOpenFileDialog("Select Pgn File", c.kind, result, "/pgn", c.mode));
        EXPECT_EQ(result, "/pgn/a.pgn");
        const FileDialogRequest& r = p.openRequests.back();
        EXPECT_EQ(r.title, "Select Pgn File");
        EXPECT_EQ(r.initDir, "/pgn");
        EXPECT_EQ(r.filterIndex, 1);
        EXPECT_EQ(r.multiSelect, c.multi) << c.kind;
        EXPECT_EQ(Descriptions(r), c.filters) << c.kind;
    }
}

// With several files each path is followed by a semicolon, the last one too, while a single file
// has none even in multi mode. The files in the root folder check that joining "/" and a name
// gives "/a.pgn" and not "//a.pgn".
TEST_F(FileDialogs, SeveralFilesAreAppendedWithSemicolonsAndOneFileIsItsPath) {
    struct Case {
        std::vector<std::string> chosen;
        std::string expected;
    } cases[] = {
        {{"/games/a.pgn", "/games/b.pgn"}, "/games/a.pgn;/games/b.pgn;"},
        {{"/a.pgn", "/b.pgn"}, "/a.pgn;/b.pgn;"},
        {{"/games/a.pgn"}, "/games/a.pgn"},
    };
    for (const Case& c : cases) {
        p.QueueOpenFile(Chosen(c.chosen));
        std::string result;
        EXPECT_TRUE(ShowOpenFileDialog("Select Pgn File", "PGN", result, "", "multi"));
        EXPECT_EQ(result, c.expected);
    }
}

TEST_F(FileDialogs, ACancelLeavesTheCallersTextAndShowsNothing) {
    p.QueueOpenFile(FileDialogAnswer{});
    std::string result = "kept";
    EXPECT_FALSE(ShowOpenFileDialog("Select File", "image", result, "", "single"));
    EXPECT_EQ(result, "kept");

    // The result still holds "kept" from the open dialog, so both kinds of cancel are checked
    // against the same text.
    p.QueueSaveFile(FileDialogAnswer{});
    EXPECT_FALSE(ShowSaveFileDialog("Save", "CSS", result, "", "single", "BODY {}"));
    EXPECT_EQ(result, "kept");
    EXPECT_TRUE(p.boxes.empty());
    EXPECT_TRUE(fs::is_empty(dir.Path()));
}

// The last answer is the next start name only for a dialog of the same kind
// (and never for the template dialog).
TEST_F(FileDialogs, TheNextDialogOfTheSameKindStartsWithTheLastAnswer) {
    std::string r;
    p.QueueOpenFile("/opt/vantrel/vantrel");
    ShowOpenFileDialog("Show path to vantrel", "EXE", r, "", "single");
    p.QueueOpenFile("/pgn/a.pgn");
    ShowOpenFileDialog("Select Pgn File", "PGN", r, "", "");
    p.QueueOpenFile("/pgn/b.pgn");
    ShowOpenFileDialog("Select Pgn File", "PGN", r, "", "");
    p.QueueOpenFile("/pgn/t.htm");
    ShowOpenFileDialog("Select HTML Template File", "htm", r, "", "");
    p.QueueOpenFile(FileDialogAnswer{});
    ShowOpenFileDialog("Select Pgn File", "PGN", r, "", "");
    p.QueueOpenFile(Chosen({"/games/a.pgn", "/games/b.pgn"}));
    ShowOpenFileDialog("Select Pgn File", "PGN", r, "", "multi");
    // The save dialog follows an open dialog of the same kind, which shows that the two share the
    // remembered answer.
    p.QueueSaveFile(FileDialogAnswer{});
    ShowSaveFileDialog("Save File As", "PGN", r, "", "", "");

    std::vector<std::string> starts;
    for (const auto& request : p.openRequests) starts.push_back(request.startName);
    // In order: nothing came before the first; PGN follows EXE; PGN follows PGN and gets
    // /pgn/a.pgn; the template dialog gets none; PGN follows htm; and the last follows a cancel,
    // which hands on no name.
    EXPECT_EQ(starts, (std::vector<std::string>{"", "", "/pgn/a.pgn", "", "", ""}));
    // After a choice of several files the folder is remembered, not the joined list of paths.
    EXPECT_EQ(p.saveRequests.back().startName, "/games");
}

// The mode is checked before the dialog opens, so no answer is queued and no request may be
// recorded.
TEST_F(FileDialogs, AModeThatIsNoNumberIsReported) {
    std::string result = "kept";
    p.ExpectBox(MsgResult::OK, "Kordane");
    EXPECT_FALSE(ShowOpenFileDialog("Select File", "HTM", result, "", "several"));
    EXPECT_EQ(result, "kept");
    EXPECT_EQ(p.boxes.back().text, "Error: Type mismatch");
    EXPECT_EQ(p.boxes.back().icon, MsgIcon::None);
    EXPECT_TRUE(p.openRequests.empty());
}

// A missing extension is added and a foreign one replaced, but one that fits stays as typed, as
// with Upper.PGN and page.html. Only the last part of the name counts: style.min.txt becomes
// style.min.css, and the dot in the folder g.v2 is not taken for an extension.
TEST_F(FileDialogs, SaveGivesTheFileNameTheKindsExtensionAndWritesTheText) {
    fs::create_directory(dir / "g.v2");
    struct Case {
        std::string kind, chosen, written;
    } cases[] = {
        {"PGN", dir / "new", dir / "new.pgn"},
        {"pgn", dir / "other.txt", dir / "other.pgn"},
        {"PGN", dir / "Upper.PGN", dir / "Upper.PGN"},
        {"pgn", dir / "g.v2/plain", dir / "g.v2/plain.pgn"},
        {"htm", dir / "page.html", dir / "page.html"},
        {"HTM", dir / "index", dir / "index.htm"},
        {"CSS", dir / "style.min.txt", dir / "style.min.css"},
    };
    // Saving a PGN file also updates the current PGN source. Without an active page and source the
    // PGN cases would each raise a box, and the check for no boxes would fail.
    cWebPages = std::make_shared<WebPages>();
    WebPage& page = cWebPages->Add("WebPage 1", "WebPage 1");
    if (!page.PgnFiles()) page.SetPgnFiles(std::make_unique<PgnFiles>());
    page.PgnFiles()->Add("games");
    lActivePage = lActivePgn = 1;
    for (const Case& c : cases) {
        p.QueueSaveFile(c.chosen);
        std::string result;
        EXPECT_TRUE(ShowSaveFileDialog("Save", c.kind, result, dir.Path(), "single", "text")) << c.chosen;
        EXPECT_EQ(result, c.written);
        EXPECT_EQ(ReadBytes(c.written), "text\r\n") << c.written;
    }
    // Request 5 is the "HTM" case: saving offers only *.htm, where opening offers *.HTM* and all
    // files.
    EXPECT_EQ(Descriptions(p.saveRequests[5]), std::vector<std::string>{"HTML files (*.htm) = *.htm"});
    EXPECT_EQ(p.saveRequests[0].initDir, dir.Path());
    EXPECT_TRUE(p.boxes.empty());
}

// The same answer, "new", leads to new.css or new.pgn by kind. The extension is settled before the
// test for an existing file, so only the second save has something to replace.
TEST_F(FileDialogs, TheReplaceQuestionNamesTheFileWithItsExtension) {
    WriteBytes(dir / "new.pgn", "old");
    std::string result;
    p.QueueSaveFile(dir / "new");
    EXPECT_TRUE(ShowSaveFileDialog("Save", "CSS", result, "", "single", "x"));   // new.css: no question
    EXPECT_TRUE(p.boxes.empty());
    result = "kept";
    p.QueueSaveFile(dir / "new");
    p.ExpectBox(MsgResult::No, "Replace?");
    EXPECT_FALSE(ShowSaveFileDialog("Save", "PGN", result, "", "single", "x"));
    EXPECT_EQ(p.boxes.back().text, "Replace existing " + (dir / "new.pgn") + "?");
    EXPECT_EQ(ReadBytes(dir / "new.pgn"), "old");
    EXPECT_EQ(ReadBytes(dir / "new.css"), "x\r\n");
    EXPECT_EQ(result, "kept");
}

TEST_F(FileDialogs, SaveFileAsMakesTheNewFileTheCurrentPgnSource) {
    cWebPages = std::make_shared<WebPages>();
    WebPage& page = cWebPages->Add("WebPage 1", "WebPage 1");
    if (!page.PgnFiles()) page.SetPgnFiles(std::make_unique<PgnFiles>());
    page.PgnFiles()->Add("a").SetFilePath("/pgn/a.pgn");
    page.PgnFiles()->Add("b").SetFilePath("/pgn/b.pgn");
    lActivePage = 1;
    // Indexes count from 1, so this selects "b"; the path of "a" must stay as it is.
    lActivePgn = 2;

    p.QueueSaveFile(FileDialogAnswer{});
    EXPECT_FALSE(SaveFileAs("[Event \"x\"]", "pgn"));
    EXPECT_EQ(page.PgnFiles()->Item(2).FilePath(), "/pgn/b.pgn");

    p.QueueSaveFile(dir / "chosen");
    EXPECT_TRUE(SaveFileAs("[Event \"x\"]", "pgn"));
    EXPECT_EQ(p.saveRequests.back().title, "Save File As");
    // The source gets the final name with its extension, not the name as the user chose it.
    EXPECT_EQ(page.PgnFiles()->Item(2).FilePath(), dir / "chosen.pgn");
    EXPECT_EQ(page.PgnFiles()->Item(1).FilePath(), "/pgn/a.pgn");
    EXPECT_EQ(ReadBytes(dir / "chosen.pgn"), "[Event \"x\"]\r\n");
}

// No page is set up here. The text is written before the source is updated, so the failure of that
// second step is reported in a box but the call still returns true and the file stays.
TEST_F(FileDialogs, SavingAPgnFileWithoutACurrentSourceKeepsTheFileAndReports) {
    p.QueueSaveFile(dir / "games");
    p.ExpectBox(MsgResult::OK, "Kordane");
    std::string result;
    EXPECT_TRUE(ShowSaveFileDialog("Save", "PGN", result, "", "", "1. e4"));
    EXPECT_EQ(ReadBytes(dir / "games.pgn"), "1. e4\r\n");
    EXPECT_EQ(p.boxes.back().text.rfind("Error: ", 0), 0u);
}

TEST(CommonDialog, CancelIsAnErrorOnlyWhenAskedFor) {
    ScriptedPlatform p;
    cCommonDialog d;
    d.SetFilter("Pgn files (*.pgn)|*.pgn|Text (*.txt)|*.txt|");
    p.QueueOpenFile({true, {"/pgn/a.txt"}, 2});
    d.ShowOpen();
    EXPECT_EQ(d.Filename(), "/pgn/a.txt");
    EXPECT_EQ(d.FileTitle(), "a.txt");
    EXPECT_EQ(d.FilterIndex(), 2);
    // The filter read back is the chosen pair, with a NUL between description and patterns. It is
    // joined from pieces because a plain literal would end at the NUL.
    EXPECT_EQ(d.Filter(), std::string("Text (*.txt)") + '\0' + "*.txt");

    p.QueueOpenFile(FileDialogAnswer{});
    d.ShowOpen();   // CancelError is off: no error, the answer is empty
    EXPECT_EQ(d.Filename(), "");
    EXPECT_EQ(d.FilterIndex(), -1);
    EXPECT_EQ(d.Filter(), "");

    d.SetCancelError(true);
    p.QueueSaveFile(FileDialogAnswer{});
    try {
        d.ShowSave();
        // Reached only if ShowSave returns normally; without it a missing exception would go
        // unnoticed.
        ADD_FAILURE() << "no error";
    } catch (const CommonDialogError& e) {
        EXPECT_EQ(e.Number(), 20001);
        EXPECT_STREQ(e.what(), "User selected cancel.");
    }
    // A cancel that throws leaves index 0, whereas the silent cancel above leaves -1.
    EXPECT_EQ(d.FilterIndex(), 0);
}

TEST(CommonDialog, ParseMultiFileNameSplitsTheChoiceIntoFolderAndNames) {
    ScriptedPlatform p;
    cCommonDialog d;
    // The flag must be set before ShowOpen, which passes it on in the request.
    d.SetFlags(cCommonDialog::kAllowMultiSelect);
    p.QueueOpenFile(Chosen({"/games/a.pgn", "/games/b.pgn", "/games/c.pgn"}));
    d.ShowOpen();
    EXPECT_TRUE(p.openRequests.back().multiSelect);
    std::string folder;
    std::vector<std::string> names;
    int count = 0;
    d.ParseMultiFileName(folder, names, count);
    EXPECT_EQ(folder, "/games");
    EXPECT_EQ(names, (std::vector<std::string>{"a.pgn", "b.pgn", "c.pgn"}));
    EXPECT_EQ(count, 3);
    // After a multiple choice Filename holds just the folder; the separate names come from
    // ParseMultiFileName.
    EXPECT_EQ(d.Filename(), "/games");
}

// A colour dialog in which the user adds a custom colour each time.
class ColorPickingPlatform : public ScriptedPlatform {
public:
    // The colours are recorded before the change, so shown holds what the dialog was given. Call n
    // then fills slot n - 1, the first call slot 0, which limits one object to 16 calls.
    std::optional<RgbColor> ChooseColor(RgbColor start, std::array<RgbColor, 16>& custom) override {
        starts.push_back(start);
        shown.push_back(custom);
        custom[shown.size() - 1] = 0x0000FF;
        return ScriptedPlatform::ChooseColor(start, custom);
    }
    std::vector<RgbColor> starts;
    std::vector<std::array<RgbColor, 16>> shown;
};

// The calls are cancel, green, cancel. A cancel keeps the previous colour, yet custom colours
// added in a cancelled dialog are kept as well.
TEST(CommonDialog, ColourDialogKeepsItsCustomColoursAndItsColourOnCancel) {
    ColorPickingPlatform p;
    cCommonDialog d;
    p.QueueColor(std::nullopt);
    d.ShowColor();
    EXPECT_EQ(d.Color(), 0);
    p.QueueColor(0x00FF00);
    d.ShowColor();
    EXPECT_EQ(d.Color(), 0x00FF00);
    p.QueueColor(std::nullopt);
    d.ShowColor();
    EXPECT_EQ(d.Color(), 0x00FF00);
    // Stops the test here if a call is missing, since the lines below index into the recorded
    // lists.
    ASSERT_EQ(p.shown.size(), 3u);
    EXPECT_EQ(p.starts[1], 0u);
    EXPECT_EQ(p.starts[2], 0x00FF00u);
    EXPECT_EQ(p.shown[0][0], 0xFFFFFFu);
    EXPECT_EQ(p.shown[2][0], 0x0000FFu);   // added in the first dialog
    EXPECT_EQ(p.shown[2][1], 0x0000FFu);   // added in the second

    // A new object starts with white slots again, so the custom colours belong to the object and
    // are not shared.
    cCommonDialog fresh;
    p.QueueColor(std::nullopt);
    fresh.ShowColor();
    EXPECT_EQ(p.shown[3][0], 0xFFFFFFu);
}
