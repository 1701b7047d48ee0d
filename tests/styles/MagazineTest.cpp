/*
 * Checks how a magazine takes an HTML template, backs it up, restores it, and closes the
 * template's editor when the record ends. MakeNewMag asks for a file until it gets one whose base
 * name differs from the project's PGN file, or until the user cancels, which sets bAbort. The
 * answers and expected message boxes are queued on the scripted platform before the call, in the
 * order they will be used. Failing disks are simulated by FileSizeLimit and NoFreeFileHandles,
 * each held in a block of its own so that the later checks run outside it.
 */
#include "FileSizeLimit.h"
#include "StyleTestFixture.h"

#include "project/PgnFiles.h"
#include "styles/Magazine.h"
#include "styles/TemplateEditorWindow.h"

#include <cerrno>
#include <cstring>

namespace fs = std::filesystem;

namespace {

// A window with a caption but no tag, to show that a matching caption alone does not get a window
// closed. It only records the request to close.
class FakeWindow : public AppWindow {
public:
    explicit FakeWindow(std::string caption) : caption_(std::move(caption)) {}
    std::string Caption() const override { return caption_; }
    void CloseWindow() override { closed = true; }
    bool closed = false;

private:
    std::string caption_;
};

// An editor whose tag carries the key of the project it belongs to. QuerySave agrees at once, so
// nothing here holds up a close.
class FakeEditor : public TemplateEditorWindow {
public:
    FakeEditor(std::string caption, std::string tag) : caption_(std::move(caption)), tag_(std::move(tag)) {}
    std::string Caption() const override { return caption_; }
    void CloseWindow() override { closed = true; }
    std::string Tag() const override { return tag_; }
    bool QuerySave() override { return true; }
    bool closed = false;

private:
    std::string caption_, tag_;
};

// A magazine project whose first PGN source is game.pgn, with templates to
// choose from in a folder of their own.
class MagazineTest : public StyleTest {
protected:
    // Each file contains its own name, so a test can tell from the text which template was read.
    void SetUp() override {
        StyleTest::SetUp();
        OpenMagazine();
        for (const char* name : {"game.htm", "game.old.htm", "Game.htm", "games.htm", "game", "game2.htm"})
            WriteBytes(folder / name, std::string("<p>") + name + "</p>");
    }

    // The number in the style name grows with the open layouts, giving mag1, then mag2, so a test
    // can open several. The new project is reached through lActivePage, which Open has moved to
    // it.
    WebPage& OpenMagazine() {
        Open("mag" + std::to_string(cLayouts->Count() + 1), "magazine");
        WebPage& page = cWebPages->Item(lActivePage);
        page.SetPgnFiles(std::make_unique<PgnFiles>());
        page.PgnFiles()->Add("game.pgn", "game.pgn");
        return page;
    }

    TempDir folder;
};

TEST_F(MagazineTest, TemplateMustNotShareThePgnFilesBaseName) {
    // The base name runs to the first dot, so game.old.htm counts as game and clashes with
    // game.pgn, as does a name without a dot. Letter case counts, which lets Game.htm through.
    const std::pair<const char*, bool> cases[] = {{"game.htm", false}, {"game.old.htm", false}, {"game", false},
                                                  {"Game.htm", true}, {"games.htm", true}, {"game2.htm", true}};
    for (const auto& [name, accepted] : cases) {
        Magazine mag;
        p.QueueOpenFile(folder / name);
        if (!accepted) {
            p.ExpectBox(MsgResult::OK, "Identical Names Problem");
            // After a refusal the dialog comes up again, so a second answer must be waiting.
            p.QueueOpenFile(folder / "games.htm");
        }
        mag.MakeNewMag();
        EXPECT_EQ(accepted ? name : "games.htm", mag.HtmlTemplateName()) << name;
        if (!accepted) {
            EXPECT_EQ("The magazine's HTML template must have a different name than the pgn file.",
                      p.boxes.back().text);
            EXPECT_EQ(MsgIcon::Information, p.boxes.back().icon);
        }
    }
    // A refused name followed by a good one is not a cancel.
    EXPECT_FALSE(bAbort);
}

TEST_F(MagazineTest, ChosenTemplateIsReadAndBackedUp) {
    Magazine mag;
    p.QueueOpenFile(folder / "games.htm");
    mag.MakeNewMag();
    EXPECT_EQ(folder / "games.htm", mag.HtmlTemplate());
    EXPECT_EQ("<p>games.htm</p>", mag.OrigText());
    EXPECT_EQ(app / "Backup/games.htm", mag.OrigBackup());
    EXPECT_EQ("<p>games.htm</p>", ReadBytes(mag.OrigBackup()));
    EXPECT_FALSE(mag.HtmChanged() || mag.HtmSaved());
    EXPECT_EQ("Select HTML Template File", p.openRequests.back().title);
}

TEST_F(MagazineTest, CancelAtAnyTurnAbortsAndLeavesTheRecord) {
    // The second turn cancels after one refused name, to show that the refused template has not
    // been left in the record.
    for (bool afterRefusal : {false, true}) {
        bAbort = false;
        Magazine mag;
        if (afterRefusal) {
            p.QueueOpenFile(folder / "game.htm");
            p.ExpectBox(MsgResult::OK, "Identical Names Problem");
        }
        p.QueueOpenFile(FileDialogAnswer{});
        p.ExpectBox(MsgResult::OK, "No file selected");
        mag.MakeNewMag();
        EXPECT_EQ("No Html file selected. You'll not be able to build a magazine", p.boxes.back().text);
        EXPECT_TRUE(bAbort);
        EXPECT_EQ("", mag.HtmlTemplate());
    }
}

TEST_F(MagazineTest, TwoMagazinesWithOneTemplateNameKeepTheirOwnBackups) {
    TempDir other;
    WriteBytes(other / "games.htm", "<p>other</p>");
    Magazine first, second;
    p.QueueOpenFile(folder / "games.htm");
    first.MakeNewMag();
    OpenMagazine();
    p.QueueOpenFile(other / "games.htm");
    second.MakeNewMag();
    // Both templates are called games.htm, so a backup named after the template alone would let
    // the second overwrite the first.
    ASSERT_NE(first.OrigBackup(), second.OrigBackup());

    // Both templates are changed on disk, so that a restore which did nothing, or used the wrong
    // backup, would show.
    WriteBytes(folder / "games.htm", "edited");
    WriteBytes(other / "games.htm", "edited too");
    ASSERT_TRUE(first.RestoreOriginal());
    ASSERT_TRUE(second.RestoreOriginal());
    EXPECT_EQ("<p>games.htm</p>", ReadBytes(folder / "games.htm"));
    EXPECT_EQ("<p>other</p>", ReadBytes(other / "games.htm"));
    EXPECT_EQ("<p>other</p>", second.OrigText());
}

// The template's backup is the whole template or no file: a copy that the
// disk cuts short leaves nothing that Restore could put over the template.
// A read-only template gives a backup the program may replace and remove.
TEST_F(MagazineTest, TheTemplatesBackupIsWholeOrNotThere) {
    const std::string path = folder / "games.htm", backup = app / "Backup/games.htm";
    WriteBytes(path, std::string(9137, 'o'));
    {
        Magazine mag;
        p.QueueOpenFile(path);
        p.ExpectBox(MsgResult::OK, "Error");
        {
            // The 9137 bytes of the template do not fit under 4096, so the copy fails with EFBIG.
            FileSizeLimit fullDisk(4096);
            mag.MakeNewMag();
        }
        EXPECT_EQ("Cannot write " + backup + ": " + std::strerror(EFBIG) +
                      "\r\nUnexpected error in procedure MakeNewMag.",
                  p.boxes.back().text);
        EXPECT_FALSE(fs::exists(backup));
        p.ExpectBox(MsgResult::OK, "Error");
        // With no backup there is nothing to restore from, and the template must keep its full
        // 9137 bytes.
        EXPECT_FALSE(mag.RestoreOriginal());
        EXPECT_EQ(std::string(9137, 'o'), ReadBytes(path));
    }
    // Nobody may write to the template now. A backup that took over these permissions could not be
    // replaced later, so the owner's write bit is checked below.
    fs::permissions(path, fs::perms(0444), fs::perm_options::replace);
    Magazine mag;
    p.QueueOpenFile(path);
    mag.MakeNewMag();
    EXPECT_EQ(backup, mag.OrigBackup());
    EXPECT_EQ(std::string(9137, 'o'), ReadBytes(backup));
    EXPECT_EQ(fs::perms::owner_write, fs::status(backup).permissions() & fs::perms::owner_write);
}

TEST_F(MagazineTest, RestoreWithoutBackupReportsAndKeepsTheText) {
    Magazine mag;
    // The record is filled through its setters, which allows it to name a backup that does not
    // exist.
    mag.SetHtmlTemplate(folder / "games.htm");
    mag.SetOrigBackup(app / "Backup/none.htm");
    mag.SetOrigText("kept");
    p.ExpectBox(MsgResult::OK, "Error");
    EXPECT_FALSE(mag.RestoreOriginal());
    EXPECT_NE(std::string::npos, p.boxes.back().text.find("\r\nProcedure RestoreOriginal, class Magazine"));
    EXPECT_EQ("kept", mag.OrigText());
    EXPECT_EQ("<p>games.htm</p>", ReadBytes(folder / "games.htm"));
}

// A restore that the disk cuts short leaves the template as it was, whole.
TEST_F(MagazineTest, RestoreCutShortKeepsTheTemplateWhole) {
    Magazine mag;
    const std::string path = folder / "games.htm";
    mag.SetHtmlTemplate(path);
    WriteBytes(app / "Backup/games.htm", std::string(9137, 'o'));
    mag.SetOrigBackup(app / "Backup/games.htm");
    // The template is short and the backup is longer than the limit, so writing straight over the
    // template would leave it cut off at the failure.
    WriteBytes(path, "edited");
    p.ExpectBox(MsgResult::OK, "Error");
    {
        FileSizeLimit fullDisk(4096);
        EXPECT_FALSE(mag.RestoreOriginal());
    }
    EXPECT_EQ("edited", ReadBytes(path));
    EXPECT_EQ("Cannot write " + path + ": " + std::strerror(EFBIG) + "\r\nProcedure RestoreOriginal, class Magazine",
              p.boxes.back().text);
}

TEST_F(MagazineTest, UnreadableTemplateIsNotTaken) {
    Magazine mag;
    p.QueueOpenFile(folder / "games.htm");
    p.ExpectBox(MsgResult::OK, "Error");
    {
        NoFreeFileHandles full;
        mag.MakeNewMag();
    }
    EXPECT_TRUE(bAbort);
    EXPECT_EQ("", mag.HtmlTemplate());
    EXPECT_EQ("", mag.OrigBackup());
    // The failure comes before anything is stored: neither the record nor the Backup folder holds
    // a trace of the template.
    EXPECT_TRUE(fs::is_empty(app / "Backup"));
}

TEST_F(MagazineTest, ChangedAndSavedMarksClearEachOther) {
    Magazine mag;
    cWebPages->Item(1).SetChanged(false);
    mag.SetHtmSaved(true);
    mag.SetHtmChanged(true);
    EXPECT_FALSE(mag.HtmSaved());
    EXPECT_TRUE(cWebPages->Item(1).Changed());
    mag.SetHtmSaved(true);
    EXPECT_FALSE(mag.HtmChanged());
    mag.SetHtmChanged(true);
    // Clearing one mark must not set the other; only setting a mark to true affects its partner.
    mag.SetHtmChanged(false);
    EXPECT_FALSE(mag.HtmSaved());
    mag.SetHtmSaved(true);
    mag.SetHtmSaved(false);
    EXPECT_FALSE(mag.HtmChanged());
}

TEST_F(MagazineTest, RecordEndClosesTheTemplateEditorOfItsOwnProjectUnlessOneIsBeingCreated) {
    for (bool creating : {false, true}) {
        // Another magazine's editor shows a template of the same name.
        FakeEditor editor("games.htm", "2"), otherEditor("games.htm", "1");
        FakeWindow plain("games.htm");
        // The two windows that must stay open come first, so a search that stopped at the first
        // matching caption would close the wrong one.
        p.windows = {&plain, &otherEditor, &editor};
        bCreatingPage = creating;
        {
            // The closing happens when mag goes out of scope. Its key 2 matches the tag of editor
            // and not that of otherEditor.
            Magazine mag;
            mag.SetHtmlTemplateName("games.htm");
            mag.SetKey("2");
        }
        EXPECT_EQ(!creating, editor.closed);
        EXPECT_FALSE(otherEditor.closed);
        EXPECT_FALSE(plain.closed);
    }
    // The list still points at windows that ended with the loop's last turn, so it is emptied
    // before anything can follow those pointers.
    p.windows.clear();
}

TEST_F(MagazineTest, ANewTemplateBelongsToTheActiveProject) {
    Magazine mag;
    p.QueueOpenFile(folder / "games.htm");
    mag.MakeNewMag();
    // This key is what ties the record to the editor carrying the same value as its tag.
    EXPECT_EQ(mag.Key(), cWebPages->Item(lActivePage).Key());
}

}  // namespace
