/*
 * Tests the logic behind the style list dialog without opening a window. What a StyleList offers
 * and says depends on shared state, chiefly sDialogMode, bCreatingViewer and the styles in
 * cStyles, so a test sets these before it makes the list. Load then fills Entries or reports why
 * it cannot, and Ok and Cancel return whether the dialog may close. Message boxes are answered by
 * the fixture's script, queued before the call that raises them.
 */
#include "StyleLibraryFixture.h"
#include "stylelibrary/StyleList.h"

#include <vector>

using Entries = std::vector<std::string>;

// Three styles are free and two are in use, one of each kind, so that a list offering an open
// style shows up at once. The viewer type is spelled in two ways because its letter case must not
// matter.
class StyleListTest : public StyleLibraryTest {
protected:
    void SetUp() override {
        StyleLibraryTest::SetUp();
        AddStyle("plain", "normal", "A plain page");
        AddStyle("viewer", "MagViewer", "A magazine's viewer");
        AddStyle("frames", "frames");
        AddStyle("open", "normal").SetInUse(true);
        AddStyle("openview", "magviewer").SetInUse(true);
    }
};

// Lists for a page leave out viewer styles, the list for a viewer holds nothing else, and the
// delete list takes both kinds. The styles in use, open and openview, appear in none of them.
TEST_F(StyleListTest, EachModeOffersTheStylesItSays) {
    struct Case {
        const char* mode;
        bool creatingViewer;
        Entries expected;
    } cases[] = {
        {"", false, {"plain", "frames"}},
        {"Select Style", false, {"plain", "frames"}},
        {"select style", false, {"plain", "frames"}},
        // The viewer list follows bCreatingViewer, not the mode's words.
        {"Select Style For Gameviewer", true, {"viewer"}},
        {"Select Style", true, {"viewer"}},
        {"Select Style For Gameviewer", false, {"plain", "frames"}},
        {"DELETE STYLES", false, {"plain", "viewer", "frames"}},
    };
    for (const Case& c : cases) {
        sDialogMode = c.mode;
        // Set for every row, as the flag would otherwise carry over from the row before.
        bCreatingViewer = c.creatingViewer;
        StyleList list;
        ASSERT_TRUE(list.Load()) << c.mode;
        EXPECT_EQ(list.Entries(), c.expected) << c.mode << " viewer " << c.creatingViewer;
        EXPECT_EQ(list.ShowsImport(), list.ListMode() == StyleList::Mode::SelectStyle) << c.mode;
        EXPECT_FALSE(list.IsStylesheetMode()) << c.mode;
    }
}

TEST_F(StyleListTest, StylesheetModesOfferTheFreeLibrarySheets) {
    // Both collections are filled before either mode is tried, so each list must show that it
    // draws on its own one.
    colCrossCss = std::make_shared<Entries>(Entries{"cross1.css", "cross2.css"});
    colIframeCss = std::make_shared<Entries>(Entries{"ifr.css"});
    sDialogMode = "Select Crosstable Stylesheet";
    StyleList cross;
    ASSERT_TRUE(cross.Load());
    EXPECT_EQ(cross.Entries(), (Entries{"cross1.css", "cross2.css"}));
    EXPECT_FALSE(cross.ShowsImport());
    EXPECT_TRUE(cross.IsStylesheetMode());
    // A stylesheet has no style record, so the result is empty even for a listed name.
    EXPECT_FALSE(cross.Describe("cross1.css"));

    sDialogMode = "select stylesheet for iframe";
    StyleList iframe;
    ASSERT_TRUE(iframe.Load());
    EXPECT_EQ(iframe.Entries(), (Entries{"ifr.css"}));
}

// Load returns false here, which tells the caller not to open the dialog. The flag bAbort stays
// false, since the user has not called anything off.
TEST_F(StyleListTest, NothingToOfferGivesTheBoxAndNoDialog) {
    for (Style& style : *cStyles) style.SetInUse(true);
    for (const char* mode : {"", "Delete Styles"}) {
        sDialogMode = mode;
        p.ExpectBox(MsgResult::OK, "No Styles Available");
        StyleList list;
        EXPECT_FALSE(list.Load());
        EXPECT_EQ(p.boxes.back().text, "No styles available.");
        EXPECT_FALSE(bAbort);
    }
}

TEST_F(StyleListTest, UnknownModeIsReportedAndListsNothing) {
    sDialogMode = "Pick Something";
    p.ExpectBox(MsgResult::OK, "Error");
    StyleList list;
    // Unlike the case without styles, an unknown mode still returns true, so the caller goes on
    // with an empty list.
    EXPECT_TRUE(list.Load());
    EXPECT_TRUE(list.Entries().empty());
    EXPECT_EQ(p.boxes.back().text,
              "Bug catch! A wrong parameter - Pick Something - has been passed to the frmLayouts.");
    EXPECT_EQ(p.boxes.back().icon, MsgIcon::Critical);
}

TEST_F(StyleListTest, DescribeShowsTheRecordsDescriptionAndPageKind) {
    StyleList list;
    ASSERT_TRUE(list.Load());
    // The name is found although the style was added as "plain".
    std::optional<StyleList::Details> details = list.Describe("PLAIN");
    ASSERT_TRUE(details);
    EXPECT_EQ(details->description, "A plain page");
    EXPECT_EQ(details->htmlTypeCaption, "Htmltype: normal");
}

TEST_F(StyleListTest, OkWithoutAChosenEntrySaysWhatToChooseAndStaysOpen) {
    const struct {
        const char* mode;
        const char* text;
    } cases[] = {
        {"Select Style", "Please select the style you want to use."},
        {"Select Style For Gameviewer", "Please select the style you want to use."},
        {"Delete Styles", "Please select the style you want to delete."},
        {"Select Crosstable Stylesheet", "Please select the stylesheet you want to use."},
        {"Select Stylesheet For Iframe", "Please select the stylesheet you want to use."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        sDialogMode = c.mode;
        StyleList list;
        // Emptied for each row, so that the count below proves a single message per call.
        p.boxes.clear();
        p.ExpectBox(MsgResult::OK, "Nothing Selected");
        bool import = false;
        EXPECT_FALSE(list.Ok("", "", import));
        ASSERT_EQ(p.boxes.size(), 1u);
        EXPECT_EQ(p.boxes[0].text, c.text);
        EXPECT_EQ(p.boxes[0].icon, MsgIcon::Information);
        // The dialog stays open after the message and still needs its mode.
        EXPECT_EQ(sDialogMode, c.mode);
        EXPECT_FALSE(bAbort);
        // The collection may not exist yet, so the pointer is tested first. No collection and an
        // empty one both mean that no style was opened.
        EXPECT_FALSE(cLayouts && cLayouts->Count() > 0);
    }
}

// No mode is set, and the empty one counts as choosing a style for a page. Answering No makes
// Cancel return false and leaves bAbort alone; Yes lets the dialog close and sets it.
TEST_F(StyleListTest, CancellingANewProjectsStyleAsksFirst) {
    StyleList list;
    ASSERT_TRUE(list.Load());
    p.ExpectBox(MsgResult::No, "Abort Webpage Project?");
    EXPECT_FALSE(list.Cancel());
    EXPECT_FALSE(bAbort);
    p.ExpectBox(MsgResult::Yes, "Abort Webpage Project?");
    EXPECT_TRUE(list.Cancel());
    EXPECT_TRUE(bAbort);
    EXPECT_EQ(p.boxes.back().text, "A webpage must use a style.\r\nAre you sure you want to cancel?");
    EXPECT_EQ(p.boxes.back().icon, MsgIcon::Question);
}

TEST_F(StyleListTest, CancelWithoutQuestionMovesTheActiveStyleOnlyWhileAProjectIsMade) {
    // Two entries, so that 2 is a valid position for lal to move to.
    cLayouts = std::make_shared<Layouts>();
    cLayouts->Add("plain");
    cLayouts->Add("frames");
    for (const char* mode : {"Delete Styles", "Select Stylesheet For Iframe"}) {
        for (bool creating : {false, true}) {
            sDialogMode = mode;
            bCreatingPage = creating;
            bAbort = false;
            // Reset in each round, because a round with creating set leaves it at 2.
            lal = 1;
            StyleList list;
            EXPECT_TRUE(list.Cancel()) << mode;
            EXPECT_TRUE(bAbort) << mode;
            EXPECT_EQ(lal, creating ? 2 : 1) << mode << " creating " << creating;
        }
    }
    EXPECT_TRUE(p.boxes.empty());
}

TEST_F(StyleListTest, HelpPagesFollowTheModeAndTheButton) {
    sPathVanManual = "/manual/";
    const std::string help = app / "help/";
    struct Case {
        const char* mode;
        bool right;
        std::string page;
    } cases[] = {
        {"Select Style", false, help + "styles.htm"},
        {"Select Stylesheet For Iframe", true, help + "styles.htm"},
        {"Select Stylesheet For Iframe", false, help + "styles.htm"},
        {"Select Crosstable Stylesheet", false, help + "stylesheets.htm#cross"},
        {"Select Crosstable Stylesheet", true, "/manual/css.htm#csscross"},
    };
    for (const Case& c : cases) {
        sDialogMode = c.mode;
        // Load is not called: the page depends on the mode and the button alone. Of the modes
        // here, only the crosstable one gives the right button a page of its own, in the manual
        // under sPathVanManual.
        EXPECT_EQ(StyleList().HelpPage(c.right), c.page) << c.mode << " right " << c.right;
    }
    // The mode is still the crosstable one from the last row, yet the import help stays with the
    // styles page.
    EXPECT_EQ(StyleList().ImportHelpPage(), help + "styles.htm#import");
}
