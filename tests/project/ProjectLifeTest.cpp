/*
 * Checks how projects begin and end: creation leaves them unchanged, a creation that stops puts
 * collections, flags and style files back, and closing one half of a magazine pair closes the
 * other. Tests queue dialog steps, run NewPage or set the creation flags and call NewWebPage
 * themselves, then read the globals. Folder listings taken before and after show whether the disk
 * was left alone. FakeWindow plays a project's window, tied to its style by caption, and its
 * onClose hook lets a test act as the unload handler.
 */
#include "ProjectFixture.h"

#include "core/SharedState.h"
#include "css/StyleSheet.h"
#include "project/PgnFiles.h"
#include "project/ProjectCreation.h"
#include "project/ProjectWindows.h"
#include "project/WebPages.h"
#include "styles/Layouts.h"
#include "styles/Styles.h"

#include <algorithm>
#include <filesystem>
#include <functional>

namespace fs = std::filesystem;

namespace {

// A project window: closing it runs what the test gives as its unload handler.
class FakeWindow : public AppWindow {
public:
    FakeWindow(std::string caption, ScriptedPlatform& p) : caption_(std::move(caption)), p_(p) {}
    std::string Caption() const override { return caption_; }
    void CloseWindow() override {
        closed = true;
        // Leaves the platform's list before onClose runs, so a handler looking for another window
        // to close cannot find this one again. Close a window only once: it must still be in the
        // list, as erasing end() is undefined.
        p_.windows.erase(std::find(p_.windows.begin(), p_.windows.end(), this));
        if (onClose) onClose();
    }
    bool closed = false;
    std::function<void()> onClose;

private:
    std::string caption_;
    ScriptedPlatform& p_;
};

class ProjectLifeTest : public ProjectTest {
protected:
    // Runs creation as the New Webpage command does, rolling back on bAbort.
    void NewPage() {
        bCreatingPage = true;
        NewWebPage();
        // Runs while bCreatingPage is still true, so the rollback sees a creation in progress.
        if (bAbort) TerminateWebProject();
        bCreatingPage = false;
    }
    // Gives the open project at position i its window caption.
    FakeWindow& OpenWindow(int i) {
        // One position serves for both style and page, so the two collections must run in
        // parallel. Style "club" on the first page gets the caption "club (WebPage 1)".
        Layout& style = StyleAt(i);
        style.SetCaptionName(style.Key() + " (" + PageAt(i).Key() + ")");
        windows.push_back(std::make_unique<FakeWindow>(style.CaptionName(), p));
        p.windows.push_back(windows.back().get());
        return *windows.back();
    }
    // Owns the windows; p.windows holds plain pointers to them. A closed window stays here, so a
    // test can still read its closed flag.
    std::vector<std::unique_ptr<FakeWindow>> windows;
};

TEST_F(ProjectLifeTest, FirstProjectStartsUnchangedAtPositionOne) {
    AddStyle("club", {"htmltype = normal"});
    WritePgn("games.pgn", 1);
    WebPage& page = Create("club", {"games.pgn"});
    EXPECT_EQ(page.Key(), "WebPage 1");
    EXPECT_EQ(lActivePage, 1);
    EXPECT_EQ(lal, 1);
    // Compares addresses: the page must refer to the style in the collection, not to a copy.
    EXPECT_EQ(page.Layout(), &StyleAt(1));
    Layout& style = StyleAt(1);
    EXPECT_FALSE(style.Changed() || style.StyleSheet()->Changed() || style.Ini1().Changed() ||
                 style.Ini2().Changed() || style.Ini3().Changed());
    // Checked rule by rule as well as for the whole sheet, so that a failure names the rule's
    // class.
    for (CssBlock& rule : *style.StyleSheet()) EXPECT_FALSE(rule.Changed()) << rule.ClassParent();
    EXPECT_EQ(*page.HtmlFileNames(), std::vector<std::string>{"games.htm"});
    EXPECT_EQ(page.PathHtml(), html);
}

// Every way creation can stop leaves the collections as they were, with
// bAbort, bCreatingPage and bCreatingViewer cleared and the menus reset, and
// the style's files as they were, with no backup of them left.
TEST_F(ProjectLifeTest, StoppedCreationIsRolledBack) {
    AddStyle("club", {"htmltype = normal"});
    AddStyle("multi", {"htmltype = muliframe"});
    AddStyle("cross", {"htmltype = batch", "crosslink = on"});
    WritePgn("games.pgn", 2);
    WriteBytes(Pgn("empty.pgn"), "");
    Create("club", {"games.pgn"});   // one project stays open throughout

    // The script queues the dialog steps of one case, and boxes is how many message boxes it adds.
    // The step that does nothing neither adds a style nor sets bAbort, so creation has to notice
    // by itself that no style was chosen.
    struct Case {
        const char* what;
        std::function<void()> script;
        int boxes;
    } cases[] = {
        {"style list cancelled", [this] { d.styleList.push_back([] { bAbort = true; }); }, 0},
        {"no styles available", [this] { d.styleList.push_back([] {}); }, 0},
        {"PGN files cancelled", [this] {
             d.styleList.push_back(ChooseStyle("multi"));
             d.pgnFiles.push_back([] { bAbort = true; });
         }, 0},
        {"PGN files cancelled after the style's files were written", [this] {
             d.styleList.push_back(ChooseStyle("multi"));
             d.pgnFiles.push_back([this] {
                 // ChooseStyle's step has already taken the backups, so these writes can only be
                 // undone from them.
                 WriteBytes(app / "Resource/multi.ini", "written during creation\r\n");
                 WriteBytes(app / "Resource/multi.css", "written during creation\r\n");
                 bAbort = true;
             });
         }, 0},
        // The backups carry the bits the files had; the files get them back.
        {"PGN files cancelled after the style's files were written with other bits", [this] {
             d.styleList.push_back(ChooseStyle("multi"));
             d.pgnFiles.push_back([this] {
                 for (const char* name : {"Resource/multi.ini", "Resource/multi.css"}) {
                     WriteBytes(app / name, "written during creation\r\n");
                     // Putting back the bytes alone would leave this extra bit set and fail the
                     // comparison.
                     fs::permissions(app / name, fs::perms::owner_exec, fs::perm_options::add);
                 }
                 bAbort = true;
             });
         }, 0},
        {"empty PGN file", [this] {
             d.styleList.push_back(ChooseStyle("multi"));
             d.pgnFiles.push_back(ChoosePgn({"empty.pgn"}));
             p.ExpectBox(MsgResult::OK, "No games in pgn file");
         }, 1},
        {"crosstable library choice cancelled", [this] {
             d.styleList.push_back(ChooseStyle("cross"));
             // The library choice comes through the style list dialog too, so it is the second
             // step in the same queue.
             d.styleList.push_back([] { bAbort = true; });
         }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.script();
        // Earlier cases leave their boxes in the list, so only the growth is compared.
        size_t boxes = p.boxes.size();
        const auto resource = FolderEntries(app / "Resource");
        NewPage();
        // Files put back have their bytes and bits, not their inode.
        const auto unchanged = [](std::map<std::string, std::string> entries) {
            // Cuts the entry where its inode begins. An entry without one stays whole, since find
            // then gives npos and substr takes everything.
            for (auto& [name, seen] : entries) seen = seen.substr(0, seen.find(", inode "));
            return entries;
        };
        // The names are compared as well, so a backup left in the folder shows up as an extra
        // entry.
        EXPECT_EQ(unchanged(resource), unchanged(FolderEntries(app / "Resource")));
        EXPECT_EQ(p.boxes.size(), boxes + c.boxes);
        EXPECT_EQ(cWebPages->Count(), 1);
        EXPECT_EQ(cLayouts->Count(), 1);
        EXPECT_EQ(lActivePage, 1);
        EXPECT_EQ(lal, 1);
        EXPECT_FALSE(bAbort || bCreatingPage || bCreatingViewer);
        EXPECT_TRUE(p.commands["mnuFileNewWebPage"]);
        EXPECT_FALSE(d.menus["mnuMagazine"]);
        // The style club is left out because its project is still open.
        for (const char* style : {"multi", "cross"}) EXPECT_FALSE(cStyles->Item(style).InUse());
    }
    // Looks at the last showing, so the crosstable case has to stay last in the table.
    EXPECT_EQ(d.styleListModes.back(), "Select Crosstable Stylesheet");

    // Stopped in the project paths dialog, once the project was made.
    const auto resource = FolderEntries(app / "Resource");
    // Create clears bCreatingPage when it is done, so the flag is set again below before the
    // rollback.
    Create("multi", {"games.pgn"});
    bCreatingPage = true;
    TerminateWebProject();
    EXPECT_EQ(cWebPages->Count(), 1);
    EXPECT_EQ(cLayouts->Count(), 1);
    // Inodes count this time: nothing wrote to the style's files, so they must be the very same
    // files and not restored copies.
    EXPECT_EQ(resource, FolderEntries(app / "Resource"));
}

// A style whose stylesheet cannot be read whole (NUL bytes, a thousand "{"
// that never close), its settings file binary junk, makes no project: New
// Webpage says why and ends as a cancelled one does, and writes nothing.
TEST_F(ProjectLifeTest, StyleWhoseFilesCannotBeReadMakesNoProject) {
    AddStyle("club", {"htmltype = normal"});
    WritePgn("games.pgn", 1);
    std::string junk;
    // As 37 is odd, each run of 256 steps goes through all byte values, and i / 256 shifts the
    // next run by one: i = 0 gives 0, i = 1 gives 37, i = 256 gives 1.
    for (int i = 0; i < 5000; ++i) junk += static_cast<char>((i * 37 + i / 256) % 256);
    WriteBytes(app / "Resource/club.ini", junk);
    // The NUL bytes are built with a count because a plain literal would end at the first one.
    // Readable rules stand before and after the damage, so a partial reading would still have
    // something to show.
    WriteBytes(app / "Resource/club.css",
               "BODY { color: black; }\r\n" + std::string(3, '\0') + std::string(1000, '{') + ".pt { color: red; }\r\n");
    // Taken after the damaged files are written and over the whole application folder, so a write
    // anywhere in it would show.
    const auto before = FolderEntries(app.Path());

    // No PGN files step is queued: if creation got that far, the unexpected dialog would fail the
    // test.
    d.styleList.push_back(ChooseStyle("club"));
    p.ExpectBox(MsgResult::OK, "Syntax error");
    p.ExpectBox(MsgResult::OK, "Style Not Opened");
    NewPage();
    EXPECT_EQ(2u, p.boxes.size());
    EXPECT_EQ("The stylesheet " + app / "Resource/club.css" +
                  " of the style club could not be read completely. No project is made with this style.",
              p.boxes.back().text);
    EXPECT_EQ(0, cWebPages->Count());
    EXPECT_EQ(0, cLayouts->Count());
    // Positions count from 1, so 0 means that no project is active.
    EXPECT_EQ(0, lActivePage);
    EXPECT_EQ(0, lal);
    EXPECT_FALSE(bAbort || bCreatingPage || bCreatingViewer);
    EXPECT_FALSE(cStyles->Item("club").InUse());
    EXPECT_EQ(before, FolderEntries(app.Path()));
}

// The same for the crosstable or I-frame stylesheet of the style's page
// kind: New Webpage says why and ends as a cancelled one does.
TEST_F(ProjectLifeTest, LibrarySheetThatCannotBeReadWholeMakesNoProject) {
    const std::string broken =
        "TABLE { color: black; }\r\n" + std::string(3, '\0') + std::string(1000, '{') + ".pt { color: red; }\r\n";
    const struct {
        const char* kind;
        std::string sheet;
        // The setter that points the style at the damaged sheet, so one loop covers both kinds of
        // library sheet.
        void (Layout::*setSource)(const std::string&);
    } cases[] = {
        {"batch", app / "CrossCss/cross.css", &Layout::SetPathCrossSource},
        {"iframe", app / "IframCss/frame.css", &Layout::SetPathIframeCssSource},
    };
    WritePgn("games.pgn", 1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        AddStyle(c.kind, {"htmltype = " + std::string(c.kind)});
        WriteBytes(c.sheet, broken);
        const auto before = FolderEntries(app.Path());
        // Case and opening step are captured by value, as the lambda runs later, inside NewPage.
        // The opening step must go first: it adds the style and sets lal to it.
        d.styleList.push_back([this, c, open = ChooseStyle(c.kind)] {
            open();
            (cLayouts->Item(lal).*c.setSource)(c.sheet);
        });
        d.pgnFiles.push_back(ChoosePgn({"games.pgn"}));   // reached only when the sheet is taken
        p.ExpectBox(MsgResult::OK, "Syntax error");
        p.ExpectBox(MsgResult::OK, "Style Not Opened");
        const size_t boxes = p.boxes.size();
        NewPage();
        // An ASSERT, because with fewer boxes back() below would read the wrong one, or none at
        // all.
        ASSERT_EQ(p.boxes.size(), boxes + 2);
        EXPECT_EQ("The stylesheet " + c.sheet + " of the style " + c.kind +
                      " could not be read completely. No project is made with this style.",
                  p.boxes.back().text);
        // The step was never reached. Left in the queue, it would be used by the next case or fail
        // the check made when the dialogs are destroyed.
        d.pgnFiles.clear();
        EXPECT_EQ(0, cWebPages->Count());
        EXPECT_EQ(0, cLayouts->Count());
        EXPECT_FALSE(bAbort || bCreatingPage || bCreatingViewer);
        EXPECT_FALSE(cStyles->Item(c.kind).InUse());
        EXPECT_EQ(before, FolderEntries(app.Path()));
    }
}

// Both comparisons are exact. Only "on" gives links, so "yes" counts as off, and "Batch" with a
// capital sets neither flag although its stylesheet is still read.
TEST_F(ProjectLifeTest, CrosstableFlagsFollowTheExactPageKind) {
    WriteBytes(app / "CrossCss/cross.css", "TABLE { color: red; }\r\n");
    struct Case {
        std::string kind, crossLink;
        bool links, noLinks, sheet;
    } cases[] = {
        {"batch", "on", true, false, true},
        {"batch", "off", false, true, true},
        {"batch", "yes", false, true, true},
        {"Batch", "on", false, false, true},
    };
    int n = 0;
    for (const Case& c : cases) {
        // The projects of earlier cases stay open, so each case gets a style of its own, cross1 to
        // cross4, and is looked up at lActivePage and lal.
        std::string name = "cross" + std::to_string(++n);
        AddStyle(name, {"htmltype = " + c.kind, "crosslink = " + c.crossLink});
        WritePgn("games.pgn", 2);
        // The style's own crosstable stylesheet is there: no library choice.
        d.styleList.push_back([this, source = app / "CrossCss/cross.css", open = ChooseStyle(name)] {
            open();
            cLayouts->Item(lal).SetPathCrossSource(source);
        });
        d.pgnFiles.push_back(ChoosePgn({"games.pgn"}));
        NewPage();
        ASSERT_FALSE(bAbort);
        WebPage& page = PageAt(lActivePage);
        EXPECT_EQ(page.CrossLinkTable(), c.links) << c.kind << c.crossLink;
        EXPECT_EQ(page.CrossTableNoLinks(), c.noLinks) << c.kind << c.crossLink;
        // Must stop the test here, since the next line goes through the pointer.
        ASSERT_NE(StyleAt(lal).CrossStyle(), nullptr);
        EXPECT_GT(StyleAt(lal).CrossStyle()->Count(), 0);
    }
}

TEST_F(ProjectLifeTest, MagazinePairIsRolledBackTogether) {
    AddStyle("mag", {"htmltype = magazine"});
    AddStyle("viewer", {"htmltype = magviewer"});
    WritePgn("games.pgn", 2);
    // The first round cancels the viewer at its style list; the second lets it take a style and
    // stops it afterwards.
    for (bool viewerStyleOpened : {false, true}) {
        SCOPED_TRACE(viewerStyleOpened);
        WriteBytes(Pgn("template.htm"), "<html></html>\r\n");
        const auto resource = FolderEntries(app / "Resource");
        d.styleList.push_back(ChooseStyle("mag"));
        d.handlePgn.push_back(ChoosePgn({"games.pgn"}));
        p.QueueOpenFile(Pgn("template.htm"));
        // NewPage is not used because it would clear bCreatingPage, which has to stay set from the
        // magazine through to the viewer.
        bCreatingPage = true;
        NewWebPage();
        ASSERT_FALSE(bAbort);
        // This window has no onClose hook, so the empty collections below are the work of the
        // rollback itself and not of an unload handler.
        FakeWindow& magazineWindow = OpenWindow(1);
        bCreatingViewer = true;
        d.styleList.push_back(viewerStyleOpened ? ChooseStyle("viewer") : [] { bAbort = true; });
        NewWebPage();
        // The viewer stops at its style list, or later (its project paths dialog).
        bAbort = true;
        TerminateWebProject();
        EXPECT_EQ(cWebPages->Count(), 0);
        EXPECT_EQ(cLayouts->Count(), 0);
        EXPECT_TRUE(magazineWindow.closed);
        EXPECT_EQ(lActivePage, 0);
        EXPECT_EQ(lal, 0);
        EXPECT_FALSE(bAbort || bCreatingPage || bCreatingViewer);
        EXPECT_TRUE(fs::exists(Pgn("template.htm")));
        // is_empty throws when the path does not exist, so the folder itself has to remain.
        EXPECT_TRUE(fs::is_empty(app / "Backup")) << "the template's backup went with the project";
        EXPECT_EQ(resource, FolderEntries(app / "Resource")) << "both styles' backups went with their projects";
    }
}

TEST_F(ProjectLifeTest, CaptionsFindProjectAndStyleWhateverTheirCase) {
    AddStyle("club", {"htmltype = normal"});
    AddStyle("chess", {"htmltype = normal"});
    WritePgn("games.pgn", 1);
    Create("club", {"games.pgn"});
    Create("chess", {"games.pgn"});
    OpenWindow(1);
    OpenWindow(2);
    // SetActivebPage returns the position it finds, or 0 for an unknown caption. SetActiveLayout
    // sets lal directly and leaves it as it was when nothing matches.
    EXPECT_EQ(SetActivebPage("CLUB (webpage 1)"), 1);
    SetActiveLayout("Chess (WebPage 2)");
    EXPECT_EQ(lal, 2);
    EXPECT_EQ(SetActivebPage("nothing"), 0);
    SetActiveLayout("nothing");
    EXPECT_EQ(lal, 2);
}

// With the styles magazine 1, viewer 1, magazine 2, viewer 2, the orphan is
// the half of the pair that was broken.
TEST_F(ProjectLifeTest, ClosingOneHalfOfAPairClosesItsPartner) {
    AddStyle("mag1", {"htmltype = magazine"});
    AddStyle("view1", {"htmltype = magviewer"});
    AddStyle("mag2", {"htmltype = magazine"});
    AddStyle("view2", {"htmltype = magviewer"});
    struct Case {
        int closed;
        const char* partner;
    } cases[] = {{1, "view1"}, {2, "mag1"}, {3, "view2"}, {4, "mag2"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.closed);
        // The pairs are built by hand without NewWebPage, afresh for each case, because closing a
        // pair removes two of the four projects.
        cWebPages = std::make_shared<WebPages>();
        cLayouts = std::make_shared<Layouts>();
        for (const char* name : {"mag1", "view1", "mag2", "view2"}) {
            // The same four styles are taken again in each round, so any mark from the round
            // before is cleared first.
            cStyles->Item(name).SetInUse(false);
            WebPage& page = cWebPages->Add(cWebPages->NextKey(), cWebPages->NextKey());
            lActivePage = cWebPages->Count();
            // Called on the spot rather than queued; it adds the style and moves lal to it, which
            // the next two lines rely on.
            ChooseStyle(name)();
            // The handler below reads the kind from here to tell a viewer from a magazine.
            StyleAt(lal).Ini2().SetHtmlType(cStyles->Item(name).HtmlType());
            page.SetLayout(&StyleAt(lal));
        }
        // Both lists start empty, so that index i - 1 in windows is again the project at position
        // i.
        windows.clear();
        p.windows.clear();
        // The hooks keep a reference to this list, so these windows must not be closed once the
        // round is over.
        std::vector<std::string> closedKeys;
        for (int i = 1; i <= 4; ++i) {
            FakeWindow& w = OpenWindow(i);
            std::string caption = w.Caption();
            // The project window's unload handler, as far as this test needs it.
            w.onClose = [this, caption, &closedKeys] {
                // Looked up by caption because positions move: once mag1 at 1 is removed, view1
                // drops from 2 to 1.
                lActivePage = SetActivebPage(caption);
                SetActiveLayout(caption);
                // Noted before the removal below, after which lal no longer leads to this style.
                closedKeys.push_back(StyleAt(lal).Key());
                bool viewer = StyleAt(lal).Ini2().HtmlType() == "magviewer";
                (viewer ? bViewerClosed : bMagClosed) = true;
                cWebPages->Remove(lActivePage);
                cLayouts->Remove(lal);
                lActivePage = lal = cLayouts->Count();
                // Closing the partner runs this same handler again, nested in the first. By then
                // both flags are set, and the inner call must close nothing more; the two recorded
                // keys confirm it.
                UnloadMagPartner();
            };
        }
        // Cases count from 1 and the vector from 0: case 3 closes windows[2], which is mag2, and
        // expects view2 to follow.
        windows[c.closed - 1]->CloseWindow();
        EXPECT_EQ(closedKeys.size(), 2u);
        EXPECT_EQ(closedKeys.back(), c.partner);
        EXPECT_EQ(cLayouts->Count(), 2);
        EXPECT_FALSE(bMagClosed || bViewerClosed);
    }
}

TEST_F(ProjectLifeTest, SingleStyleLeftIsClosedWhateverItsKind) {
    AddStyle("club", {"htmltype = normal"});
    WritePgn("games.pgn", 1);
    Create("club", {"games.pgn"});
    FakeWindow& w = OpenWindow(1);
    // Set by hand, as if a viewer had just closed; the one style left is of kind normal and has to
    // close all the same.
    bViewerClosed = true;
    UnloadMag();
    EXPECT_TRUE(w.closed);
    EXPECT_FALSE(bViewerClosed);
}

}  // namespace
