/*
 * Checks the dialog for piece letters, symbols, switches and the highlight colour, and how its
 * values spread to a magazine's partner page. Most tests load the form from the active layout,
 * work its controls and compare the layout after OK; one also runs the TextAndSymbols rules
 * without a form. The pickers and the form exchange values through the globals sDialogMode,
 * sChosenPath and sColor. The page being edited is named by the globals lal and lActivePage, which
 * have to stay in step.
 */
#include "OptionDialogTestSupport.h"

#include "core/SharedState.h"
#include "options/frmTextAndSymbols.h"
#include "options/rules/TextAndSymbols.h"
#include "project/StyleSheetWindow.h"
#include "common/Pickers.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include <filesystem>

using namespace optiondialogs;

namespace {

class TextAndSymbolsTest : public OptionDialogTest {
protected:
    // A test's replacement picker can hold references to that test's local variables, so it is
    // removed before the next test can call it.
    void TearDown() override {
        ReplaceFolderPicker({});
        OptionDialogTest::TearDown();
    }
    // Each call adds a further project and makes it the active one; the magazine test calls it
    // twice to build a pair.
    Layout& Page(const std::string& kind = "normal") {
        NewProject(kind);
        Layout& layout = ActiveLayout();
        layout.SetPathHtml(dir / "web");
        return layout;
    }
    // Creates the folder as well, because OK accepts only a symbol folder that exists.
    std::string Folder(const std::string& name) {
        std::filesystem::create_directories(dir / name);
        return dir / name;
    }
    QLineEdit* Letter(frmTextAndSymbols& d, int i) {
        return Control<QLineEdit>(d, ("txtLetters_" + std::to_string(i)).c_str());
    }
    // Joins the six boxes with single spaces, for example "P N B R Q K". An emptied box would show
    // as two spaces in a row.
    std::string Letters(frmTextAndSymbols& d) {
        std::string text;
        for (int i = 0; i < 6; ++i) text += Text(Letter(d, i)) + (i < 5 ? " " : "");
        return text;
    }
    QCheckBox* Check(frmTextAndSymbols& d, const char* name) { return Control<QCheckBox>(d, name); }
    void Ok(frmTextAndSymbols& d) { Control<QPushButton>(d, "cmdOK")->click(); }
};

TEST_F(TextAndSymbolsTest, PieceLettersLoadTypeAndStoreAsCharacters) {
    struct Case {
        const char* stored;
        const char* shown;
        const char* after;
    };
    // Commas are dropped on loading, missing letters are filled from PNBRQK by position and
    // surplus ones are cut: "BSL" becomes B S L R Q K, and "bsltdk12" loses its last two
    // characters. OK stores capitals. The row with umlauts shows that letters are counted and
    // capitalised as characters, not as bytes.
    const Case cases[] = {
        {"p,n,b,r,q,k", "p n b r q k", "PNBRQK"},
        {"BSL", "B S L R Q K", "BSLRQK"},
        {"bsltdk12", "b s l t d k", "BSLTDK"},
        {"\u00e4\u00f6\u00fc", "\u00e4 \u00f6 \u00fc R Q K", "\u00c4\u00d6\u00dcRQK"},
        {"", "P N B R Q K", "PNBRQK"},
    };
    for (const Case& c : cases) {
        Layout& layout = Page();
        layout.Ini3().SetPcLetters(c.stored);
        frmTextAndSymbols dialog(nullptr);
        dialog.Load();
        dialog.show();
        EXPECT_EQ(c.shown, Letters(dialog)) << c.stored;
        Ok(dialog);
        EXPECT_EQ(c.after, layout.Ini3().PcLetters()) << c.stored;
    }
    Layout& layout = Page();
    frmTextAndSymbols dialog(nullptr);
    dialog.Load();
    dialog.show();
    Letter(dialog, 1)->clear();
    // The minus sign and the space are not accepted, so only s remains; the digit typed into the
    // next box is.
    Type(Letter(dialog, 1), "- s");
    Letter(dialog, 2)->clear();
    Type(Letter(dialog, 2), "7");
    EXPECT_EQ("P s 7 R Q K", Letters(dialog));
    Letter(dialog, 4)->clear();
    // Written after Load, so the "on" found at the end must come from the dialog.
    layout.Ini2().SetFigurines("off");
    Check(dialog, "chkFigurines")->click();
    // One empty box rejects the whole set of letters, and the stored PNBRQK stays. The dialog
    // closes all the same.
    p.ExpectBox(MsgResult::OK, "Missing Character");
    Ok(dialog);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ("PNBRQK", layout.Ini3().PcLetters());
    EXPECT_EQ("on", layout.Ini2().Figurines());   // the other settings are still written
}

TEST_F(TextAndSymbolsTest, SymbolFolderChecksAndWhatTextModeLeaves) {
    Layout& layout = Page();
    const std::string symbols = Folder("web/sym");
    // The method is recognised in any case and written back in small letters.
    layout.Ini2().SetSymbolMethod("GIF");
    layout.Ini2().SetSymTips("off");
    layout.Ini2().SetMoveLinks("off");
    frmTextAndSymbols dialog(nullptr);
    dialog.Load();
    dialog.show();
    EXPECT_TRUE(Check(dialog, "chkSymbolMethod")->isChecked());
    EXPECT_TRUE(Check(dialog, "chkSymTips")->isEnabled());
    auto* box = Control<QLineEdit>(dialog, "txtSymUrl");
    // This change is pending during both refused attempts, so MoveLinks still being "off" shows
    // that the folder is checked before anything is written.
    Check(dialog, "chkMovelinks")->click();
    // The symbol folder box is still empty, and the GIF method needs a folder.
    p.ExpectBox(MsgResult::OK, "Missing Path");
    Ok(dialog);
    p.ExpectBox(MsgResult::OK, "Invalid Path");
    box->setText(QString::fromStdString(dir / "web/nothing.d"));
    Ok(dialog);
    EXPECT_EQ(dir / "web/nothing.d is not a valid directory", p.boxes.back().text);
    EXPECT_EQ("off", layout.Ini2().MoveLinks());   // refused: nothing written
    // The folder picker: cancelled keeps the text, a choice replaces it.
    ReplaceFolderPicker([](QWidget*) {});
    Control<QToolButton>(dialog, "imgSymUrl")->click();
    EXPECT_EQ(dir / "web/nothing.d", box->text().toStdString());
    // The dialog passes the picker its caption in sDialogMode and takes the chosen folder from
    // sChosenPath.
    ReplaceFolderPicker([&](QWidget*) {
        EXPECT_EQ("Select Symbols Directory", sDialogMode);
        sChosenPath = symbols;
    });
    Control<QToolButton>(dialog, "imgSymUrl")->click();
    Check(dialog, "chkSymTips")->click();
    Ok(dialog);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(symbols, layout.PathSymbols());
    // The address is relative to the HTML folder: web/sym seen from web is "sym".
    EXPECT_EQ("sym", layout.Ini3().SymUrl());
    EXPECT_EQ("on", layout.Ini2().SymTips());
    EXPECT_EQ("gif", layout.Ini2().SymbolMethod());
    EXPECT_EQ("on", layout.Ini2().MoveLinks());

    frmTextAndSymbols text(nullptr);
    text.Load();
    text.show();
    Check(text, "chkSymbolMethod")->click();
    EXPECT_FALSE(Control<QLineEdit>(text, "txtSymUrl")->isEnabled());
    // In text mode the folder is neither required nor stored, so even an emptied box leaves the
    // symbol path and the tips setting as they were.
    Control<QLineEdit>(text, "txtSymUrl")->clear();
    Ok(text);
    EXPECT_EQ("text", layout.Ini2().SymbolMethod());
    EXPECT_EQ(symbols, layout.PathSymbols());
    EXPECT_EQ("on", layout.Ini2().SymTips());
}

TEST_F(TextAndSymbolsTest, SwitchesIntroCommentAndAutoScrollPerPageKind) {
    struct Case {
        const char* kind;
        bool scrollEnabled;
    };
    // The spelling "Frames" shows that the page kind is recognised regardless of case.
    for (const Case& c : {Case{"normal", false}, Case{"Frames", true}, Case{"iframe", true}}) {
        Layout& layout = Page(c.kind);
        // An empty setting counts as on: the box loads checked and OK writes "on".
        layout.Ini2().SetIntroCom("");
        layout.Ini2().SetScrollIntoView("on");
        frmTextAndSymbols dialog(nullptr);
        dialog.Load();
        dialog.show();
        EXPECT_TRUE(Check(dialog, "chkIntroCom")->isChecked());
        auto* scroll = Check(dialog, "chkScrollIntoview");
        EXPECT_EQ(c.scrollEnabled, scroll->isEnabled()) << c.kind;
        if (scroll->isEnabled()) scroll->click();
        Ok(dialog);
        EXPECT_EQ("on", layout.Ini2().IntroCom());
        // On a normal page the box is disabled, and the stored "on" must survive OK.
        EXPECT_EQ(c.scrollEnabled ? "off" : "on", layout.Ini2().ScrollIntoView()) << c.kind;
    }
}

TEST_F(TextAndSymbolsTest, HighlightColourIsProposedFromTheBodyRule) {
    Layout& layout = Page();
    // Silver is rgb(192, 192, 192), the colour looked for in the label's style below. OK stores
    // the word "silver" as it stands in the rule.
    layout.StyleSheet()->Add("BODY", "BODY").SetBackgroundColor("silver");
    frmTextAndSymbols dialog(nullptr);
    dialog.Load();
    dialog.show();
    auto* label = Control<QLabel>(dialog, "lblHilightColor");
    EXPECT_EQ("No Highlight Color Selected", label->text().toStdString());
    EXPECT_NE(-1, label->styleSheet().indexOf("rgb(192, 192, 192)"));
    // Clearing the box turns the proposed colour into the chosen one, and the label text changes
    // with it.
    Check(dialog, "chkNoColor")->click();
    EXPECT_EQ("Highlight Color", label->text().toStdString());
    Ok(dialog);
    EXPECT_EQ("silver", layout.Ini3().HilightColor());

    Page("magazine");
    NewProject("magviewer");
    // NewProject leaves the page it created active, so both indexes are moved here together.
    lal = lActivePage = cLayouts->Count() - 1;
    TextAndSymbols rules;
    std::vector<std::string> proposed;
    // Takes the place of the colour picker. It notes the colour offered in sColor and returns
    // without changing it, which counts as cancelling.
    rules.pickColour = [&] {
        EXPECT_EQ("Select Highlight Color", sDialogMode);
        proposed.push_back(sColor);
    };
    rules.Load();
    // Without a body colour to go by, white is proposed.
    EXPECT_EQ("#ffffff", rules.form.colour);
    EXPECT_TRUE(rules.form.noColor);
    rules.ClickHighlightColor();   // cancelled: the proposal is kept and None is cleared
    EXPECT_EQ((std::vector<std::string>{"#ffffff"}), proposed);
    EXPECT_FALSE(rules.form.noColor);
    // The global is emptied after use, so the colour does not linger for a later picker.
    EXPECT_EQ("", sColor);
}

TEST_F(TextAndSymbolsTest, LineBreakChangeRefreshesTheTreeOnlyWhenItDiffersFromTheLoad) {
    // Counts the calls of FillTree, the refresh this test is about; the other overrides do
    // nothing.
    struct Window : StyleSheetWindow {
        std::string Caption() const override { return "MY STYLE"; }
        void CloseWindow() override {}
        void InitIframeTree() override {}
        void InitCrossTree() override {}
        void HideCrossTree() override {}
        void DisplaySelectorFonts() override {}
        void UpdateCssToolBar() override {}
        void FillTree() override { ++fills; }
        void FillCrossTree() override {}
        void FillIframeTree() override {}
        void MakeTreeIndex() override {}
        void MakeCrossTreeIndex() override {}
        void MakeIframeTreeIndex() override {}
        int fills = 0;
    } window;
    p.windows.push_back(&window);
    Layout& layout = Page();
    // The layout's name and the window's caption differ in case only, and the window must still be
    // found by it.
    layout.SetCaptionName("My Style");
    // Two clicks bring the box back to its loaded state and must not refresh the tree; one click
    // must. Together that makes a single fill.
    for (int clicks : {2, 1}) {
        frmTextAndSymbols dialog(nullptr);
        dialog.Load();
        dialog.show();
        for (int i = 0; i < clicks; ++i) Check(dialog, "chkLinebreak")->click();
        Ok(dialog);
    }
    EXPECT_EQ(1, window.fills);
    // The list holds a pointer to a local variable, so it is emptied before the window goes out of
    // scope.
    p.windows.clear();
}

TEST_F(TextAndSymbolsTest, MagazinePairGetsTheSharedValuesAndKeepsTheActivePage) {
    Layout& magazine = Page("magazine");
    Layout& viewer = Page("magviewer");
    viewer.SetPathHtml(dir / "web/viewer");
    const std::string symbols = Folder("web/sym");
    viewer.Ini2().SetScrollIntoView("on");
    magazine.Ini2().SetScrollIntoView("off");
    // Page 1 is the magazine and page 2 the viewer. The second pass stores from the viewer, so its
    // CFATDR must replace the BSLTDK that the first pass left in the magazine.
    for (int page : {1, 2}) {
        lal = lActivePage = page;
        Layout& here = ActiveLayout();
        here.Ini2().SetSymbolMethod("gif");
        here.SetPathSymbols(symbols);
        here.Ini3().SetPcLetters(page == 1 ? "BSLTDK" : "CFATDR");
        frmTextAndSymbols dialog(nullptr);
        dialog.Load();
        dialog.show();
        Ok(dialog);
        // OK also writes to the partner page, and both indexes must point to the edited page again
        // afterwards.
        EXPECT_EQ(page, lal);
        EXPECT_EQ(page, lActivePage);
    }
    EXPECT_EQ("CFATDR", magazine.Ini3().PcLetters());
    EXPECT_EQ("CFATDR", viewer.Ini3().PcLetters());
    EXPECT_EQ("on", magazine.Ini2().ScrollIntoView());   // taken from the game viewer
    // Each page's symbol address starts from its own HTML folder.
    EXPECT_EQ("sym", magazine.Ini3().SymUrl());
    EXPECT_EQ("../sym", viewer.Ini3().SymUrl());

    // A missing partner is reported and the active page stays.
    cLayouts->Remove(2);
    lal = lActivePage = 1;
    frmTextAndSymbols dialog(nullptr);
    dialog.Load();
    dialog.show();
    p.ExpectBox(MsgResult::OK, "Error");
    Ok(dialog);
    EXPECT_EQ(1, lal);
    EXPECT_EQ(1, lActivePage);
}

}  // namespace
