/*
 * Drives the page style chooser with mouse events and button clicks, then checks what its OK
 * button wrote into the shared layout and web page. The fixture adds to the picker project a PGN
 * source with two games and a list of HTML names, plus a stylesheet window and a help viewer that
 * record how they are called. A test sets the starting kind and mode, builds the dialog, which
 * reads them from the shared project, clicks a style's panel and OK, and compares settings, names
 * and tree calls. The mapping from kind, mode and link to a style number is checked on its own,
 * without a dialog.
 */
#include "FormLayoutCheck.h"
#include "StyleLibraryPickerFixture.h"
#include "main/frmHtmPreview.h"
#include "project/Pgn.h"
#include "project/PgnFiles.h"
#include "project/StyleSheetWindow.h"
#include "stylelibrary/StyleList.h"
#include "stylelibrary/frmPageStyle.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

namespace {

// The project's stylesheet window as the chooser reaches it.
class TreeWindow : public StyleSheetWindow {
public:
    // The same text as the caption name PickerTest::SetUp gives the layout, so window and layout
    // agree on it.
    std::string Caption() const override { return "style1 (WebPage 1)"; }
    void CloseWindow() override {}
    void InitCrossTree() override {}
    void InitIframeTree() override {}
    // Only this call and FillTree leave a trace. They append to one list, so a test can check
    // their order as well as their number.
    void HideCrossTree() override { calls.push_back("HideCrossTree"); }
    void DisplaySelectorFonts() override {}
    void UpdateCssToolBar() override {}
    void FillTree() override { calls.push_back("FillTree"); }
    void FillCrossTree() override {}
    void FillIframeTree() override {}
    void MakeTreeIndex() override {}
    void MakeCrossTreeIndex() override {}
    void MakeIframeTreeIndex() override {}
    std::vector<std::string> calls;
};

// Sends one event straight to the widget, at a point two pixels in from its top left corner.
// sendEvent returns after the event has been handled, so the event can live on the stack and the
// caller can check the result at once.
void Mouse(QWidget* target, QEvent::Type type, Qt::MouseButton button = Qt::LeftButton) {
    QPoint at(2, 2);
    QMouseEvent event(type, at, target->mapToGlobal(at), button, button, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

// Press and release together, so the click works whichever of the two the target reacts to.
void ClickOn(QWidget* target) {
    Mouse(target, QEvent::MouseButtonPress);
    Mouse(target, QEvent::MouseButtonRelease);
}

}  // namespace

// The mode matters for the normal kind, where 1 to 3 give the style of the same number, 0 gives 4
// and an unknown mode such as 7 gives 0. The frames row has mode 3 and is still style 5. For batch
// the link decides: "on" in either case gives 9, anything else in the table 10. An unknown kind
// such as ebook gives 2.
TEST(PageStyleNumber, PageKindDisplayModeAndLinkGiveTheStyle) {
    struct Case {
        const char* kind;
        int mode;
        const char* link;
        int number;
    } cases[] = {
        {"normal", 1, "", 1},     {"normal", 2, "", 2},        {"normal", 3, "", 3},     {"normal", 0, "", 4},
        {"NORMAL", 0, "", 4},     {"normal", 7, "", 0},        {"frames", 3, "", 5},     {"iframe", 1, "", 6},
        {"muliframe", 1, "", 7},  {"database", 1, "", 8},      {"batch", 1, "on", 9},    {"batch", 1, "ON", 9},
        {"batch", 1, "off", 10},  {"batch", 1, "", 10},        {"overview", 1, "", 11},  {"overdb", 1, "", 12},
        {"static", 1, "", 13},    {"problem", 1, "", 14},      {"Tactics", 1, "", 15},   {"ebook", 1, "", 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PageStyleNumber(c.kind, c.mode, c.link), c.number) << c.kind << " " << c.mode << " " << c.link;
}

class PageStyleDialogTest : public PickerTest {
protected:
    void SetUp() override {
        PickerTest::SetUp();
        // The window is handed over by address, so what the dialog calls on it can be read back
        // from window.calls.
        p.windows.push_back(&window);
        auto sources = std::make_unique<PgnFiles>();
        Pgn& pgn = sources->Add("games.pgn", "games.pgn");
        pgn.SetFilePath(Folder("pgn") + "/games.pgn");
        WriteBytes(pgn.FilePath(), "[Event \"Club\"]\r\n\r\n1. e4 e5 1-0\r\n\r\n[Event \"Club\"]\r\n\r\n1. d4 d5 0-1\r\n");
        pgn.SetHtmlFirstPage("games.htm");
        // A first page and two game pages. The list differs from what the styles plan, so a source
        // list that was left untouched shows up in a comparison.
        pgn.SetHtmlNames(std::make_shared<NameList>(NameList{"games.htm", "g1.htm", "g2.htm"}));
        Page().SetPgnFiles(std::move(sources));
        lActivePgn = 1;
        SetHelpSubjectViewer([this](const std::string& page) { helpPages.push_back(page); });
    }
    void TearDown() override {
        // The viewer set in SetUp captures this fixture, so it is removed before the fixture is
        // destroyed; a later help call would otherwise write to a dead vector.
        SetHelpSubjectViewer(nullptr);
        PickerTest::TearDown();
    }
    static WebPage& Page() { return cWebPages->Item(lActivePage); }
    // Styles count from 1 but the panels' names from 0: style 5 has the panel frStyle_4.
    static QFrame* Panel(frmPageStyle& d, int n) { return Control<QFrame>(d, ("frStyle_" + std::to_string(n - 1)).c_str()); }
    static std::string Selected(frmPageStyle& d) { return Control<QLabel>(d, "lblSelected")->text().toStdString(); }
    // Clicks style n's panel and presses OK.
    void Choose(int n) {
        // A new dialog for each choice, so a second Choose starts from the settings the first one
        // wrote. The dialog need not be shown, because sent events and click() reach hidden
        // widgets too.
        frmPageStyle dialog;
        ClickOn(Panel(dialog, n));
        Control<QPushButton>(dialog, "cmdOK")->click();
    }

    TreeWindow window;
    std::vector<std::string> helpPages;
};

// Made as small as it goes (on a small screen, or dragged smaller), the
// dialog still shows every style's texts in full on each tab, at the normal
// font and at one and a half times it.
TEST_F(PageStyleDialogTest, SmallestDialogShowsEveryStylesTextsInFull) {
    for (double scale : FontScales()) {
        // Made before the dialog, so that the dialog is built and measured with the scaled font.
        ScaledAppFont font(scale);
        frmPageStyle dialog;
        dialog.show();
        WaitUntilLaidOut(dialog);
        // The minimum is read only after the layout has settled.
        dialog.resize(dialog.minimumSize());
        auto* tabs = Control<QTabWidget>(dialog, "ssPageStyle");
        for (int tab = 0; tab < tabs->count(); ++tab) {
            tabs->setCurrentIndex(tab);
            // Changing the tab leaves layout work in the event queue; it has to run before the
            // texts are measured.
            QApplication::processEvents();
            std::string faults;
            for (const std::string& fault : LayoutFaults(dialog)) faults += "\n  " + fault;
            EXPECT_TRUE(faults.empty()) << "font scale " << scale << ", tab " << tabs->tabText(tab).toStdString()
                                        << ", dialog " << dialog.width() << "x" << dialog.height() << ":" << faults;
        }
    }
}

TEST_F(PageStyleDialogTest, OpensOnThePagesStyleAndOkWaitsForAChoice) {
    Style().Ini1().SetDisplayMode(0);
    {
        // The inner block ends this dialog before the mode changes, so the second dialog reads the
        // new mode when it is built.
        frmPageStyle dialog;
        EXPECT_EQ("Style 4 is the active style", Selected(dialog));
        EXPECT_EQ(0, Control<QTabWidget>(dialog, "ssPageStyle")->currentIndex());
        EXPECT_EQ("Basic Styles", dialog.windowTitle().toStdString());
    }
    // Mode 7 belongs to no style, so nothing is selected and OK stays off until a panel is
    // clicked.
    Style().Ini1().SetDisplayMode(7);
    frmPageStyle dialog;
    EXPECT_EQ("", Selected(dialog));
    EXPECT_FALSE(Control<QPushButton>(dialog, "cmdOK")->isEnabled());
    // Any control inside a panel selects its style.
    ClickOn(Control<QLabel>(dialog, "lblStyle3_wrap"));
    EXPECT_EQ("Style 3 is the active style", Selected(dialog));
    // A QPlainTextEdit gets its mouse events through its viewport, so the click has to go there
    // and not to the text box itself.
    ClickOn(Control<QPlainTextEdit>(dialog, "txtStyle6")->viewport());
    EXPECT_EQ("Style 6 is the active style", Selected(dialog));
    EXPECT_TRUE(Control<QPushButton>(dialog, "cmdOK")->isEnabled());
    EXPECT_EQ("normal", Page().OldPageType());
}

TEST_F(PageStyleDialogTest, TwoPgnSourcesTurnTheCrosstableStylesOff) {
    // SetUp added one source, so this is the second. Styles 9 and 10 then go off, while style 11
    // stays available.
    Page().PgnFiles()->Add("more.pgn", "more.pgn");
    frmPageStyle dialog;
    for (int n : {9, 10}) {
        EXPECT_EQ("Disabled. Crosstable pages can handle only one pgn file.",
                  Control<QLabel>(dialog, ("lblStyle_" + std::to_string(n - 1)).c_str())->text().toStdString());
        EXPECT_FALSE(Panel(dialog, n)->isEnabled());
    }
    EXPECT_TRUE(Panel(dialog, 11)->isEnabled());
}

TEST_F(PageStyleDialogTest, OkWritesKindAndModeAndPlansTheNames) {
    Style().Ini1().SetDisplayMode(1);
    // Cleared here so that only the choice below can set it. Choosing the style in use must leave
    // it clear, although the tree is filled again.
    Style().SetChanged(false);
    Choose(1);   // the style already in use
    EXPECT_FALSE(Style().Changed());
    EXPECT_EQ((std::vector<std::string>{"FillTree"}), window.calls);

    Choose(5);
    EXPECT_EQ("frames", Style().Ini2().HtmlType());
    // The mode set at the start survives, since a frames page has no display mode of its own.
    EXPECT_EQ(1, Style().Ini1().DisplayMode());
    // A frames page takes three files, all named after the first page: games.htm, then games with
    // b and with g added.
    EXPECT_EQ((NameList{"games.htm", "gamesb.htm", "gamesg.htm"}), *Page().HtmlFileNames());

    Choose(4);
    EXPECT_EQ("normal", Style().Ini2().HtmlType());
    EXPECT_EQ(0, Style().Ini1().DisplayMode());
    EXPECT_EQ(NameList{"games.htm"}, *Page().HtmlFileNames());
}

TEST_F(PageStyleDialogTest, UnknownKindBecomesNormalStyleTwo) {
    // The dialog shows ebook as style 2, so OK works without a click on a panel. Pressing it
    // writes that style's own settings, and the unknown kind is replaced by normal with mode 2.
    Style().Ini2().SetHtmlType("ebook");
    frmPageStyle dialog;
    EXPECT_EQ("Style 2 is the active style", Selected(dialog));
    Control<QPushButton>(dialog, "cmdOK")->click();
    EXPECT_EQ("normal", Style().Ini2().HtmlType());
    EXPECT_EQ(2, Style().Ini1().DisplayMode());
}

TEST_F(PageStyleDialogTest, IframeSheetKeptBetweenIframeKindsAndDroppedOtherwise) {
    Style().Ini2().SetHtmlType("iframe");
    // Fills the four places that record an iframe stylesheet: the sheet, its name, its web folder
    // and the settings entry. The change to a normal page below must empty all of them.
    Style().SetIframe(std::make_unique<Iframe>());
    Style().SetIframeCssName("ifr1.css");
    Style().SetPathWebIframeCss(html);
    Style().Ini3().SetIframeCss("ifr1.css");
    Choose(7);
    EXPECT_EQ("muliframe", Style().Ini2().HtmlType());
    EXPECT_NE(nullptr, Style().Iframe());
    EXPECT_EQ((std::vector<std::string>{"FillTree"}), window.calls);

    // Calls pile up over a test, so the list is emptied to show those of the next choice alone.
    // The cross tree has to be hidden before the tree is filled.
    window.calls.clear();
    Choose(1);
    EXPECT_EQ(nullptr, Style().Iframe());
    EXPECT_EQ("", Style().IframeCssName());
    EXPECT_EQ("", Style().PathWebIframeCss());
    EXPECT_EQ("", Style().Ini3().IframeCss());
    EXPECT_EQ((std::vector<std::string>{"HideCrossTree", "FillTree"}), window.calls);
}

TEST_F(PageStyleDialogTest, CrosstableToIframeDropsTheCrossSheetAndAsksForAnIframeSheet) {
    Style().Ini2().SetHtmlType("batch");
    Style().Ini2().SetCrossLink("on");
    Style().SetCrossStyle(std::make_unique<CrossStyle>());
    Page().SetCrossLinkTable(true);
    // Set up before Choose, because the box opens inside the click on OK. No declines the separate
    // stylesheet.
    p.ExpectBox(MsgResult::No, "Separate Iframe Background");
    Choose(6);
    EXPECT_EQ("iframe", Style().Ini2().HtmlType());
    EXPECT_EQ(nullptr, Style().CrossStyle());
    EXPECT_FALSE(Page().CrossLinkTable());
    EXPECT_EQ((std::vector<std::string>{"HideCrossTree", "FillTree"}), window.calls);
    // Asserted, since the next check reads the first box and needs it to exist.
    ASSERT_EQ(1u, p.boxes.size());
    EXPECT_EQ("If you want the Iframe's background to be different from the page background you need a separate "
              "stylesheet. \r\n\r\nDo you want this? You can always select/deselect this option from the Page menu.",
              p.boxes[0].text);
}

TEST_F(PageStyleDialogTest, SwitchingBetweenCrosstableStylesConvertsNothing) {
    Style().Ini2().SetHtmlType("batch");
    Style().Ini2().SetCrossLink("on");
    Page().SetCrossLinkTable(true);
    // Styles 9 and 10 are both batch, so only the link setting changes and the two page flags
    // swap. The source's list drops from the three names of SetUp to the first page.
    Choose(10);
    EXPECT_EQ("off", Style().Ini2().CrossLink());
    EXPECT_FALSE(Page().CrossLinkTable());
    EXPECT_TRUE(Page().CrossTableNoLinks());
    EXPECT_EQ(NameList{"games.htm"}, *Page().PgnFiles()->Item(1).HtmlNames());

    Choose(9);
    EXPECT_EQ("on", Style().Ini2().CrossLink());
    EXPECT_TRUE(Page().CrossLinkTable());
    EXPECT_FALSE(Page().CrossTableNoLinks());
    EXPECT_EQ("batch", Style().Ini2().HtmlType());
}

TEST_F(PageStyleDialogTest, CrosstableWithoutAFreeLibrarySheetGoesBackToTheOldKind) {
    // Style 9 needs a stylesheet from the library. With none to offer, two boxes appear and the
    // kind returns to frames, with the link setting off.
    Style().Ini2().SetHtmlType("frames");
    p.ExpectBox(MsgResult::OK, "Kordane");   // the library is empty
    p.ExpectBox(MsgResult::OK, "Sorry");
    Choose(9);
    EXPECT_EQ("frames", Style().Ini2().HtmlType());
    EXPECT_EQ("off", Style().Ini2().CrossLink());
    EXPECT_FALSE(Page().CrossLinkTable());
}

// Cancelling the crosstable stylesheet choice puts back the page kind the
// chooser started from, not a normal page.
TEST_F(PageStyleDialogTest, AbortedCrosstableStylesheetChoicePutsBackTheOldKind) {
    // The middle of a change: the settings already say batch, while the page still remembers
    // iframe as its old kind.
    Page().SetOldPageType("iframe");
    Style().Ini2().SetHtmlType("batch");
    sDialogMode = "Select Crosstable Stylesheet";
    StyleList list;
    p.ExpectBox(MsgResult::Yes, "Abort Crosstable?");
    EXPECT_TRUE(list.Cancel());
    EXPECT_EQ("iframe", Style().Ini2().HtmlType());
    EXPECT_TRUE(bAbort);
}

TEST_F(PageStyleDialogTest, HelpButtonOpensProgramOrManualPage) {
    // Ends in a slash because the page name is appended directly, as in /manual/pages.htm.
    sPathVanManual = "/manual/";
    frmPageStyle dialog;
    QToolButton* help = Control<QToolButton>(dialog, "cmdHelp");
    // A release alone is enough for this button. The left one opens the program's own help, the
    // right one the manual.
    Mouse(help, QEvent::MouseButtonRelease, Qt::LeftButton);
    Mouse(help, QEvent::MouseButtonRelease, Qt::RightButton);
    EXPECT_EQ((std::vector<std::string>{app / "help/pagestyles.htm", "/manual/pages.htm"}), helpPages);
}
