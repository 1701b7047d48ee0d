/*
 * Saves, restores and adds styles against real files in temporary folders, then compares bytes,
 * permission bits and the Changed and Saved marks. Two saves are told apart:
 * cLayouts->SaveLayout(), the full one, also copies stylesheets into the project's CSS folder,
 * while the layout's own SaveLayout() does not. Tests that loop over cases call TearDown and SetUp
 * themselves, which renews the shared collections but not the folders, so each pass clears or
 * rewrites the files it depends on. Message boxes are announced with ExpectBox before the call
 * that shows them.
 */
#include "StyleTestFixture.h"

#include "HeldToPermissions.h"
#include "core/KdError.h"


namespace fs = std::filesystem;

namespace {

class StyleSaveTest : public StyleTest {
protected:
    // The base comes first because it makes the collections. create_directories accepts a folder
    // that is there already, so SetUp may run again within one test.
    void SetUp() override {
        StyleTest::SetUp();
        fs::create_directories(web / "css");
    }

    // An open style whose project writes its stylesheets into web/css.
    Layout& OpenForSave(const std::string& key, const std::string& htmlType = "normal") {
        Layout& l = Open(key, htmlType);
        // Open has just made its new page the active one, so this sets the CSS folder of the page
        // that belongs to this layout.
        cWebPages->Item(lActivePage).SetPathWebCss(web / "css");
        l.StyleSheet()->Add("BODY", "BODY").SetColor("red");
        return l;
    }

    // Belongs to the test object, so files in it outlast a TearDown and SetUp made inside a test.
    TempDir web;
};

TEST_F(StyleSaveTest, FullSaveWritesSettingsRecordAndChangedPageStylesheet) {
    Layout& l = OpenForSave("club");
    // The mark decides whether the page stylesheet is written at all; the next test clears it and
    // finds no club.css.
    l.StyleSheet()->SetChanged(true);
    ASSERT_TRUE(cLayouts->SaveLayout());

    EXPECT_NE(std::string::npos, ReadBytes(Resource("club.css")).find("red"));
    EXPECT_TRUE(IsReadOnly(Resource("club.css")));
    // The project gets the same bytes as the application's copy, but writable, while the
    // application's own is read-only.
    EXPECT_EQ(ReadBytes(Resource("club.css")), ReadBytes(web / "css/club.css"));
    EXPECT_FALSE(IsReadOnly(web / "css/club.css"));

    // Has the layout build its settings text afresh; the saved file is that text plus one closing
    // line end.
    l.WriteNewIni();
    EXPECT_EQ(l.NewIni() + "\r\n", ReadBytes(Resource("club.ini")));
    EXPECT_TRUE(IsReadOnly(Resource("club.ini")));
    // After a save the backup holds the settings just saved, not those from before. RestoreLayout
    // depends on this.
    EXPECT_EQ(ReadBytes(Resource("club.ini")), ReadBytes(Resource("club.bni")));
    EXPECT_NE(std::string::npos, ReadBytes(Resource("layouts.lst")).find("LayoutName=club\r\n"));

    // A successful save clears the marks at each level asked here: the layout, its three settings
    // groups, the sheet and the sheet's first entry.
    EXPECT_TRUE(l.Saved());
    EXPECT_FALSE(l.Changed() || l.Ini1().Changed() || l.Ini2().Changed() || l.Ini3().Changed() ||
                 l.StyleSheet()->Changed() || l.StyleSheet()->Item(1).Changed());
}

TEST_F(StyleSaveTest, FullSaveLeavesAnUnchangedPageStylesheetAlone) {
    Layout& l = OpenForSave("club");
    // Takes back any mark left by OpenForSave, which adds a BODY entry and colours it.
    l.StyleSheet()->SetChanged(false);
    ASSERT_TRUE(cLayouts->SaveLayout());
    EXPECT_FALSE(fs::exists(Resource("club.css")));
    EXPECT_FALSE(fs::exists(web / "css/club.css"));
    EXPECT_TRUE(fs::exists(Resource("club.ini")));
    EXPECT_TRUE(fs::exists(Resource("layouts.lst")));
}

TEST_F(StyleSaveTest, FullSaveWritesTheLibrarySheetOfItsPageKindOnly) {
    struct Case {
        std::string kind;
        bool cross, iframe;
    };
    // The kind is compared with case: "batch" writes the crosstable sheet, "Batch" does not. Three
    // kinds share the I-frame sheet, and "normal" writes neither.
    const Case cases[] = {{"batch", true, false}, {"Batch", false, false}, {"iframe", false, true},
                          {"muliframe", false, true}, {"magviewer", false, true}, {"normal", false, false}};
    for (const Case& c : cases) {
        // Each pass opens "club" again, and cLayouts->Add throws for a key that is already open,
        // so the collections have to be new.
        TearDown();
        SetUp();
        // The folders keep what the last pass wrote: table.css from "batch" would still be there
        // for "Batch" and spoil its expectation. Removing a missing file is no error.
        for (const std::string& f : {app / "CrossCss/table.css", app / "IframCss/frame.css",
                                     web / "css/table.css", web / "css/frame.css"})
            fs::remove(f);
        Layout& l = OpenForSave("club", c.kind);
        // Both sheets are supplied for each kind, so the kind alone decides which one is written.
        l.SetCrossStylesheetName("table.css");
        l.SetCrossStyle(std::make_unique<CrossStyle>());
        l.CrossStyle()->Add("BODY", "BODY");
        l.SetIframeCssName("frame.css");
        l.SetIframe(std::make_unique<Iframe>());
        l.Iframe()->Add("BODY", "BODY");
        ASSERT_TRUE(cLayouts->SaveLayout()) << c.kind;
        EXPECT_EQ(c.cross, fs::exists(app / "CrossCss/table.css")) << c.kind;
        EXPECT_EQ(c.cross, fs::exists(web / "css/table.css")) << c.kind;
        EXPECT_EQ(c.iframe, fs::exists(app / "IframCss/frame.css")) << c.kind;
        EXPECT_EQ(c.iframe, fs::exists(web / "css/frame.css")) << c.kind;
    }
}

TEST_F(StyleSaveTest, CrosstablePageWithoutItsSheetFailsAndKeepsItsMarks) {
    // A "batch" page needs a crosstable sheet, and none is set here. The save fails before it
    // reaches the settings file, so club.ini must not appear and the layout stays marked as
    // changed.
    Layout& l = OpenForSave("club", "batch");
    p.ExpectBox(MsgResult::OK, "Error");
    EXPECT_FALSE(cLayouts->SaveLayout());
    EXPECT_NE(std::string::npos,
              p.boxes.back().text.find("An error occured when saving the layout. Procedure SaveLayout "
                                       "in class collection Layouts."));
    EXPECT_TRUE(l.Changed());
    EXPECT_FALSE(fs::exists(Resource("club.ini")));
}

TEST_F(StyleSaveTest, FailedWriteStopsEitherSaveWithTheMarksSet) {
    // The first value picks the save: true for the collection's, false for the layout's own. The
    // second names the file that cannot be written.
    const std::pair<bool, const char*> cases[] = {
        {true, "club.ini"}, {false, "club.ini"}, {true, "club.css"}, {false, "club.css"}};
    for (const auto& [full, blocked] : cases) {
        TearDown();
        SetUp();
        // The pass before left a folder under one of these names. remove_all takes files and
        // folders alike and accepts a missing name.
        fs::remove_all(Resource("club.ini"));
        fs::remove_all(Resource("club.css"));
        Layout& l = OpenForSave("club");
        l.StyleSheet()->SetChanged(true);
        // A folder in the way stops root too, whom permission bits alone would not.
        fs::create_directories(Resource(blocked));   // a folder where the file should go
        p.ExpectBox(MsgResult::OK, "Error");
        EXPECT_FALSE(full ? cLayouts->SaveLayout() : l.SaveLayout()) << blocked;
        EXPECT_TRUE(l.Changed());
        EXPECT_TRUE(l.Ini2().Changed());
        EXPECT_TRUE(l.StyleSheet()->Changed());
        EXPECT_FALSE(l.Saved());
        // The list of layouts must not appear either, so a failed save records no style whose
        // files are incomplete.
        EXPECT_FALSE(fs::exists(Resource("layouts.lst")));
    }
}

// A style save that fails on one of its files, as an ordinary user, leaves
// every file as it was: those written before the failing one get back their
// bytes, bits and inode, and those it made are gone.
TEST_F(StyleSaveTest, FailedSavePutsBackWhatItWrote) {
    struct Case {
        bool full;
        std::string blocked;   // a link to itself, which no save can write
    };
    // css/club.css is tried with the full save alone, since the smaller one copies nothing into
    // the project.
    const Case cases[] = {{true, "Resource/club.ini"}, {true, "Resource/club.bni"},
                          {true, "Resource/layouts.lst"}, {true, "css/club.css"},
                          {false, "Resource/club.ini"}, {false, "Resource/club.bni"},
                          {false, "Resource/layouts.lst"}};
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        Layout& l = OpenForSave("club");
        l.StyleSheet()->SetChanged(true);
        // The bits differ on purpose: a file put back with default bits, or left read-only by the
        // save, would show up in the comparison.
        const std::pair<std::string, fs::perms> before[] = {
            {Resource("club.css"), fs::perms(0644)}, {Resource("club.ini"), fs::perms(0444)},
            {Resource("club.bni"), fs::perms(0444)}, {Resource("layouts.lst"), fs::perms(0640)}};
        for (const auto& [path, perms] : before) {
            WriteBytes(path, "as before: " + path + "\r\n");
            // Set apart from the writing, so the umask has no say in the bits.
            fs::permissions(path, perms, fs::perm_options::replace);
        }
        // The stylesheet's backup and the project's copy start out missing, so a save that makes
        // them has to remove them again when it fails.
        fs::remove(Resource("club.bcs"));
        fs::remove(web / "css/club.css");
        const std::string blocked = c.blocked.starts_with("css/") ? web / c.blocked : app / c.blocked;
        fs::remove(blocked);
        // The target is the bare file name, so Resource/club.ini points to club.ini in its own
        // folder, which is itself. Following it fails with too many levels of links, for root as
        // well.
        fs::create_symlink(fs::path(blocked).filename(), blocked);
        // Taken after the link is in place, so the link too must survive the failed save
        // unchanged.
        const auto resource = FolderEntries(app / "Resource");
        const auto css = FolderEntries(web / "css");

        p.ExpectBox(MsgResult::OK, c.blocked == "css/club.css" ? "Error Copying File" : "Error");
        {
            // Holds for the save alone; the comparisons and the clean-up after it run with the
            // test's usual rights.
            HeldToPermissions user;
            EXPECT_FALSE(c.full ? cLayouts->SaveLayout() : l.SaveLayout()) << c.blocked;
        }
        EXPECT_EQ(resource, FolderEntries(app / "Resource")) << c.full << " " << c.blocked;
        EXPECT_EQ(css, FolderEntries(web / "css")) << c.full << " " << c.blocked;
        EXPECT_TRUE(l.Changed() && l.StyleSheet()->Changed());
        EXPECT_FALSE(l.Saved());
        // Left in place, the link would stop the next pass from writing its starting file under
        // this name.
        fs::remove(blocked);
    }
}

// The same for the crosstable or I-frame stylesheet a full save writes into
// the application's library folder and copies into the project's CSS
// folder before the settings file, which it then cannot write.
TEST_F(StyleSaveTest, FailedSavePutsBackTheLibrarySheetsItWrote) {
    for (const char* kind : {"batch", "iframe", "muliframe", "magviewer"}) {
        TearDown();
        SetUp();
        Layout& l = OpenForSave("club", kind);
        l.SetCrossStylesheetName("table.css");
        l.SetCrossStyle(std::make_unique<CrossStyle>());
        l.CrossStyle()->Add("TABLE", "TABLE").SetColor("red");
        l.SetIframeCssName("frame.css");
        l.SetIframe(std::make_unique<Iframe>());
        l.Iframe()->Add("BODY", "BODY").SetColor("red");
        const std::string sheets[] = {app / "CrossCss/table.css", app / "IframCss/frame.css", web / "css/table.css",
                                      web / "css/frame.css"};
        // Both kinds of sheet get known bytes and bits whatever the page kind, so the test also
        // notices a save that touches the sheet it has no business with.
        for (const std::string& sheet : sheets) {
            WriteBytes(sheet, "as before: " + sheet + "\r\n");
            fs::permissions(sheet, fs::perms(0640), fs::perm_options::replace);
        }
        const std::string blocked = Resource("club.ini");
        fs::remove(blocked);
        fs::create_symlink("club.ini", blocked);   // a link to itself, which no save can write
        const auto cross = FolderEntries(app / "CrossCss");
        const auto iframe = FolderEntries(app / "IframCss");
        const auto css = FolderEntries(web / "css");

        p.ExpectBox(MsgResult::OK, "Error");
        {
            HeldToPermissions user;
            EXPECT_FALSE(cLayouts->SaveLayout()) << kind;
        }
        EXPECT_EQ(cross, FolderEntries(app / "CrossCss")) << kind;
        EXPECT_EQ(iframe, FolderEntries(app / "IframCss")) << kind;
        EXPECT_EQ(css, FolderEntries(web / "css")) << kind;
        fs::remove(blocked);
    }
}

// A backup is a copy of its file with the same bits: a stylesheet that only
// its owner and group may read has a backup they alone may read.
TEST_F(StyleSaveTest, BackupsCarryTheBitsOfTheirFiles) {
    Layout& l = OpenForSave("club");
    l.StyleSheet()->SetChanged(true);
    WriteBytes(Resource("club.css"), "BODY {}\r\n");
    fs::permissions(Resource("club.css"), fs::perms(0640), fs::perm_options::replace);
    WriteBytes(Resource("club.ini"), "% club.ini\r\n");
    fs::permissions(Resource("club.ini"), fs::perms(0600), fs::perm_options::replace);
    ASSERT_TRUE(cLayouts->SaveLayout());
    // The save drops the write bits and keeps the rest: 0640 becomes 0440 and 0600 becomes 0400.
    // Others gain no right to read, in the file or in its backup.
    EXPECT_EQ(fs::perms(0440), fs::status(Resource("club.css")).permissions());
    EXPECT_EQ(fs::perms(0440), fs::status(Resource("club.bcs")).permissions());
    EXPECT_EQ(fs::perms(0400), fs::status(Resource("club.ini")).permissions());
    EXPECT_EQ(fs::perms(0400), fs::status(Resource("club.bni")).permissions());
}

TEST_F(StyleSaveTest, SmallerSaveWritesOnlyWhenChangedAndCopiesNothing) {
    Layout& l = OpenForSave("club");
    // With nothing marked the smaller save succeeds without writing, and Saved stays false because
    // no file was made.
    l.SetChanged(false);
    ASSERT_TRUE(l.SaveLayout());
    EXPECT_FALSE(fs::exists(Resource("club.ini")));
    EXPECT_FALSE(l.Saved());

    l.StyleSheet()->SetChanged(true);   // marks the layout too
    ASSERT_TRUE(l.SaveLayout());
    EXPECT_TRUE(IsReadOnly(Resource("club.ini")));
    EXPECT_TRUE(IsReadOnly(Resource("club.css")));
    EXPECT_TRUE(fs::exists(Resource("layouts.lst")));
    // The page stylesheet was written to the Resource folder above, yet no copy goes to the
    // project.
    EXPECT_FALSE(fs::exists(web / "css/club.css"));
    EXPECT_TRUE(l.Saved());
    EXPECT_FALSE(l.Changed() || l.StyleSheet()->Changed());
}

// The restored settings file is read-only and keeps the other bits of the
// file it replaces: one that only its owner and group may read stays so.
TEST_F(StyleSaveTest, RestoreBringsBackTheLastSavedSettings) {
    Layout& l = OpenForSave("club");
    WriteBytes(Resource("club.ini"), "as opened\r\n");
    fs::permissions(Resource("club.ini"), fs::perms(0640), fs::perm_options::replace);
    WriteBytes(Resource("club.bni"), "as opened\r\n");
    // Gives the save something new, so the saved text can be told from "as opened".
    l.Ini3().SetTitleText("Saved title");
    ASSERT_TRUE(cLayouts->SaveLayout());
    const std::string saved = ReadBytes(Resource("club.ini"));
    // Stands for a change to the settings file after the save, which the restore has to undo from
    // club.bni.
    WriteBytes(Resource("club.ini"), "a later preview\r\n");

    // Restoring uses the backup up: club.bni is gone afterwards, so a second restore has nothing
    // to work from and must leave club.ini as it is.
    l.RestoreLayout();
    EXPECT_EQ(saved, ReadBytes(Resource("club.ini")));
    EXPECT_EQ(fs::status(Resource("club.ini")).permissions(), fs::perms(0440));
    EXPECT_FALSE(fs::exists(Resource("club.bni")));

    p.ExpectBox(MsgResult::OK, "Unable To Restore Ini File");
    cLayouts->RestoreLayout();
    EXPECT_EQ("Ini file backup could not be found. Unable to restore ini file.", p.boxes.back().text);
    EXPECT_EQ(MsgIcon::Critical, p.boxes.back().icon);
    EXPECT_EQ(saved, ReadBytes(Resource("club.ini")));
}

TEST_F(StyleSaveTest, RestoreWithoutSettingsFileReportsAndKeepsTheBackup) {
    // OpenForSave writes no club.ini, so a backup exists without the file it belongs to. The
    // restore then fails and must not use up the backup.
    Layout& l = OpenForSave("club");
    WriteBytes(Resource("club.bni"), "backup\r\n");
    p.ExpectBox(MsgResult::OK, "Error");
    l.RestoreLayout();
    EXPECT_NE(std::string::npos,
              p.boxes.back().text.find("Error restoring the original style ini file. Procedure RestoreLayout"));
    EXPECT_EQ("backup\r\n", ReadBytes(Resource("club.bni")));
}

TEST_F(StyleSaveTest, AddOpensACatalogueStyleAtTheWantedPlace) {
    Open("first");
    cStyles->Add("second", "second");
    cStyles->Add("between", "between");
    Layout& second = cLayouts->Add("second");
    EXPECT_EQ(2, cLayouts->IndexOf("second"));
    EXPECT_TRUE(cStyles->Item("second").InUse());

    // The last argument is the position to insert after: with first and second open, 1 gives
    // first, between, second. The references taken earlier still name the same layouts after the
    // shift.
    Layout& between = cLayouts->Add("between", "", 0, 1);
    EXPECT_EQ(&between, &cLayouts->Item(2));
    EXPECT_EQ(&second, &cLayouts->Item(3));
    // Open made the first layout current; Add by itself does not change that.
    EXPECT_EQ(1, lal);

    // Keys are compared without regard to case, so "SECOND" meets the open "second". Neither
    // refused call leaves an entry behind, and the count stays at 3.
    EXPECT_THROW(cLayouts->Add("SECOND"), KdError);   // open already
    EXPECT_THROW(cLayouts->Add("unknown"), KdError);  // no catalogue record
    EXPECT_EQ(3, cLayouts->Count());
}

}  // namespace
