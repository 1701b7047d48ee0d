/*
 * Clicks the buttons that add and remove selectors and reorder fonts, then compares the sheet, the
 * tree, its index, the change marks and the CSS text with what should follow. Answers to name
 * prompts and message boxes are queued in the scripted platform before the click that uses them. A
 * click on a tree node reaches the commands object through a callback, which refreshes the font
 * list and sends a CSS text that the tests collect. The page sheet, the crosstable sheet and the
 * iframe sheet go through the same commands, and the active sheet name on the page tells which one
 * is meant.
 */
#include "StyleEditorFixture.h"
#include "styleeditor/rules/SelectorCommands.h"
#include "styleeditor/rules/SelectorTrees.h"

namespace {

class SelectorCommandsTest : public StyleEditorTest {
protected:
    // Must stay above commands: members are initialised in the order they are declared, and
    // commands is built from trees.
    SelectorTrees trees;
    SelectorCommands commands{trees};
    // Collects one entry for each text sent to the display, so its size also counts the refreshes.
    std::vector<std::string> cssTexts;

    // Some tests call this again for each case of a loop. The shared state is then new, but trees,
    // commands, cssTexts and the platform object are still those of the case before.
    void SetUp() override {
        StyleEditorTest::SetUp();
        commands.showCssText = [this](const std::string& text) { cssTexts.push_back(text); };
        // Runs once the clicked node's rule is selected, so the fonts and the text both come from
        // the new rule.
        trees.showSelectedRule = [this] {
            commands.DisplaySelectorFonts();
            commands.UpdateCssToolBar();
        };
    }

    // A real edit shows at three levels: the sheet and its style are changed, and the page is no
    // longer saved. Style and page are the active ones, so this fits the project opened last.
    static bool Marked(const CssSheet& sheet) { return sheet.Changed() && Active().Changed() && !Page().Saved(); }
};

}  // namespace

TEST_F(SelectorCommandsTest, AddAsksUntilANameIsUsableAndMarksTheSheet) {
    Layout& layout = AddProject("style", "normal");
    trees.FillTree();
    p.QueueInput("my sel");
    p.ExpectBox(MsgResult::OK, "Space Not Allowed");
    p.QueueInput("Body");
    p.ExpectBox(MsgResult::OK, "Name In Use");
    p.QueueInput("H1{color:red}");
    p.ExpectBox(MsgResult::OK, "Character Not Allowed");
    p.QueueInput("DIV.note:hover");
    commands.cmdNewSelector_Click();

    // Three refused names and one accepted name make four prompts.
    ASSERT_EQ(p.inputPrompts.size(), 4u);
    EXPECT_EQ(p.inputPrompts[0], "Name of new selector:");
    for (const auto& box : p.boxes) {
        EXPECT_EQ(box.icon, MsgIcon::None);
        EXPECT_EQ(box.buttons, MsgButtons::OK);
    }
    // The message quotes the name as it was typed, not the BODY that the sheet holds.
    EXPECT_EQ(p.boxes[1].text, "There's already a selector with the name Body");

    StyleSheet& sheet = *layout.StyleSheet();
    const int position = PositionOf(sheet, "DIV.note:hover");
    ASSERT_NE(position, 0);
    std::string text;
    sheet.WriteCssBlock(position, text);
    // The search for a colon starts at the brace, because the selector DIV.note:hover has a colon
    // of its own.
    EXPECT_EQ(text.find(':', text.find('{')), std::string::npos) << "new rule has no properties: " << text;
    const int last = trees.tvwSelectors.Count();
    EXPECT_EQ(trees.tvwSelectors.Item(last).key, "DIV.note:hover");
    EXPECT_EQ(trees.tvwSelectors.Item(last).parentKey, "BODY");
    EXPECT_EQ(sheet.TreeIndex().back(), position);
    // Adding a rule does not move the selection: node 1, chosen when the tree was filled, is still
    // selected.
    EXPECT_EQ(trees.tvwSelectors.Selected(), 1);
    EXPECT_TRUE(Marked(sheet));
}

// A class in capitals matches other elements than the one in small letters,
// so it is a rule of its own, and each node of the tree edits its own rule.
TEST_F(SelectorCommandsTest, AClassInOtherLetterCaseIsARuleOfItsOwn) {
    Layout& layout = AddProject("style", "normal");
    trees.FillTree();
    p.QueueInput(".PGOB");
    commands.cmdNewSelector_Click();
    EXPECT_TRUE(p.boxes.empty());

    StyleSheet& sheet = *layout.StyleSheet();
    const int added = PositionOf(sheet, ".PGOB");
    const int held = PositionOf(sheet, ".pgob");
    ASSERT_NE(added, 0);
    ASSERT_NE(added, held);
    EXPECT_EQ(sheet.Item(added).Key(), ".PGOB");
    EXPECT_EQ(trees.tvwSelectors.Item(trees.tvwSelectors.Count()).key, ".PGOB");
    EXPECT_EQ(sheet.TreeIndex().back(), added);
    // Nodes are numbered from 1 but the index vector starts at 0, so node n has its rule position
    // in entry n - 1.
    EXPECT_EQ(sheet.TreeIndex()[static_cast<size_t>(trees.tvwSelectors.IndexOf(".pgob")) - 1], held);
}

TEST_F(SelectorCommandsTest, AddCancelledAddsNothing) {
    Layout& layout = AddProject("style", "normal");
    trees.FillTree();
    const int rules = layout.StyleSheet()->Count();
    const int nodes = trees.tvwSelectors.Count();
    // An empty answer counts as Cancel: it ends the prompting without a message box, where other
    // unusable names would be asked for again.
    p.QueueInput("");
    commands.cmdNewSelector_Click();
    EXPECT_EQ(layout.StyleSheet()->Count(), rules);
    EXPECT_EQ(trees.tvwSelectors.Count(), nodes);
    EXPECT_FALSE(layout.StyleSheet()->Changed());
}

TEST_F(SelectorCommandsTest, AddOnMagazinePageMakesANewRoot) {
    Layout& layout = AddProject("mag", "magazine");
    trees.FillTree();
    p.QueueInput("H1");
    commands.cmdNewSelector_Click();
    EXPECT_TRUE(p.boxes.empty());
    // The 43 fixed magazine nodes and H1 make 44. That tree has no BODY node to hang H1 on, hence
    // the empty parent key below.
    ASSERT_EQ(trees.tvwSelectors.Count(), 44);
    EXPECT_EQ(trees.tvwSelectors.Item(44).parentKey, "");
    EXPECT_EQ(layout.StyleSheet()->TreeIndex().size(), 44u);
}

TEST_F(SelectorCommandsTest, AddUnderSecondTreeTargetsTheSheetItShows) {
    struct Case {
        const char* kind;
        bool cross;
    };
    for (const Case c : {Case{"batch", true}, Case{"iframe", false}}) {
        SCOPED_TRACE(c.kind);
        SetUp();
        Layout& layout = AddProject("style", c.kind);
        AddCrossStyle(layout);
        AddIframe(layout);
        trees.FillTree();
        if (c.cross)
            trees.InitCrossTree();
        else
            trees.InitIframeTree();
        // This click makes "page" the active sheet, so the new rule reaches the right sheet only
        // if the command goes by what the second tree shows.
        trees.tvwSelectors_NodeClick(1);   // the page tree was clicked last
        // Each sheet is filled with a BODY rule by the fixture, so this name is refused in both
        // cases before TD.extra is accepted.
        p.QueueInput("body");
        p.ExpectBox(MsgResult::OK, "Name In Use");
        p.QueueInput("TD.extra");
        commands.cmdNewCross_Click();
        // The two branches of the conditional have different sheet types, so one is cast to the
        // common base to give both the same type.
        CssSheet& target = c.cross ? static_cast<CssSheet&>(*layout.CrossStyle()) : *layout.Iframe();
        CssSheet& other = c.cross ? static_cast<CssSheet&>(*layout.Iframe()) : *layout.CrossStyle();
        EXPECT_NE(PositionOf(target, "TD.extra"), 0);
        EXPECT_EQ(PositionOf(other, "TD.extra"), 0);
        EXPECT_EQ(PositionOf(*layout.StyleSheet(), "TD.extra"), 0);
        EXPECT_EQ(trees.tvwCross.Item(trees.tvwCross.Count()).key, "TD.extra");
        EXPECT_EQ(target.TreeIndex().back(), PositionOf(target, "TD.extra"));
        EXPECT_TRUE(Marked(target));
        p.boxes.clear();
    }
}

TEST_F(SelectorCommandsTest, RemoveInPageTreeDropsTheSelectedRuleOnly) {
    Layout& layout = AddProject("style", "normal", {"H1", "H2"});
    // With the info box the tree has 33 fixed nodes, so H1 becomes node 34 and H2 node 35.
    layout.Ini1().SetGameInfoMode(1);
    trees.FillTree();
    trees.tvwSelectors_NodeClick(34);   // H1
    ASSERT_TRUE(trees.removeSelectorVisible);
    const int before = layout.StyleSheet()->Count();
    commands.cmdRemoveSelector_Click();
    StyleSheet& sheet = *layout.StyleSheet();
    EXPECT_EQ(sheet.Count(), before - 1);
    EXPECT_EQ(PositionOf(sheet, "H1"), 0);
    EXPECT_NE(PositionOf(sheet, "H2"), 0);
    // 35 nodes less H1 leave 34.
    EXPECT_EQ(trees.tvwSelectors.Count(), 34);
    EXPECT_EQ(trees.tvwSelectors.Selected(), 1);
    EXPECT_FALSE(trees.removeSelectorVisible);
    // lAS holds a rule position, not a node number, so it is compared with where BODY stands after
    // the removal.
    EXPECT_EQ(lAS, PositionOf(sheet, "BODY"));
    EXPECT_TRUE(Marked(sheet));
    // The CSS text window no longer shows the removed rule but the one now selected.
    ASSERT_FALSE(cssTexts.empty());
    // A backward search limited to position 0 finds the text only at the very start, so this is a
    // "starts with" check.
    EXPECT_EQ(cssTexts.back().rfind("Properties of the selected CSS item:\r\n\r\nBODY", 0), 0u) << cssTexts.back();
}

TEST_F(SelectorCommandsTest, RemoveInSecondTreeLeavesThePageButtonAlone) {
    Layout& layout = AddProject("style", "iframe", {"H1"});
    AddIframe(layout, {"P.x"});
    trees.FillTree();
    trees.tvwSelectors_NodeClick(trees.tvwSelectors.IndexOf("H1"));
    trees.InitIframeTree();
    // The iframe tree has one fixed node, BODY, so the extra rule P.x is node 2.
    trees.tvwCross_NodeClick(2);
    ASSERT_TRUE(trees.removeCrossVisible);
    commands.cmdRemoveCross_Click();
    EXPECT_EQ(PositionOf(*layout.Iframe(), "P.x"), 0);
    EXPECT_EQ(trees.tvwCross.Count(), 1);
    EXPECT_EQ(trees.tvwCross.Selected(), 1);
    EXPECT_FALSE(trees.removeCrossVisible);
    // H1 is still selected in the page tree, so its own remove button has to stay although the
    // other one is gone.
    EXPECT_TRUE(trees.removeSelectorVisible);
    EXPECT_TRUE(Marked(*layout.Iframe()));
    ASSERT_FALSE(cssTexts.empty());
    EXPECT_EQ(cssTexts.back().find("P.x"), std::string::npos) << cssTexts.back();
    EXPECT_EQ(cssTexts.back().rfind("Properties of the selected CSS item:\r\n\r\nBODY", 0), 0u) << cssTexts.back();
}

TEST_F(SelectorCommandsTest, FontOrderWorksOnTheSelectedRuleOfAnySheet) {
    struct Case {
        const char* sheet;
        int command;
        std::vector<std::string> fonts;
        int selected;
    };
    // The command acts on entry 1, "B", of A, B, C. Moving up takes the selection to 0, moving
    // down to 2, and deleting selects 0, the entry before the deleted one.
    const Case cases[] = {
        {"page", 0, {"B", "A", "C"}, 0},
        {"cross", 1, {"A", "C", "B"}, 2},
        {"iframe", 2, {"A", "C"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sheet);
        SetUp();
        // SetUp does not empty this list, and the check for exactly one text below needs it empty.
        cssTexts.clear();
        Layout& layout = AddProject("style", "batch");
        AddCrossStyle(layout);
        AddIframe(layout);
        CssSheet* sheets[] = {layout.StyleSheet(), layout.CrossStyle(), layout.Iframe()};
        // The distance from the start of the array is the number of the case, so sheets must list
        // its entries in the same order as cases. This works because c is a reference, not a copy.
        CssSheet& sheet = *sheets[&c - cases];
        // All three selection variables get the same position, so lAS can be used below for
        // whichever sheet is under test.
        lAS = lASCross = lASIframe = PositionOf(sheet, "BODY");
        sheet.Item(lAS).SetFontFamily(FontList{"A", "B", "C"});
        // Comes after the fonts are set, so that a mark found later can only stem from the font
        // command.
        ClearMarks();
        Page().SetActiveSheet(c.sheet);
        commands.DisplaySelectorFonts();
        ASSERT_EQ(commands.lboFontFamily, (std::vector<std::string>{"A", "B", "C"}));
        commands.fontSelected = 1;
        commands.cmdFontOrder_Click(c.command);
        EXPECT_EQ(*sheet.Item(lAS).FontFamily(), c.fonts);
        EXPECT_EQ(commands.lboFontFamily, c.fonts);
        EXPECT_EQ(commands.fontSelected, c.selected);
        EXPECT_TRUE(Marked(sheet));
        ASSERT_EQ(cssTexts.size(), 1u);
        EXPECT_NE(cssTexts[0].find(c.fonts[0]), std::string::npos);
    }
}

TEST_F(SelectorCommandsTest, FontCommandsThatChangeNothingDoNotRefresh) {
    Layout& layout = AddProject("style", "normal");
    Page().SetActiveSheet("page");
    lAS = PositionOf(*layout.StyleSheet(), ".pt");
    layout.StyleSheet()->Item(lAS).SetFontFamily(FontList{"A", "B"});
    ClearMarks();
    commands.DisplaySelectorFonts();
    // Three commands without effect follow: the first font can't move up, the last can't move
    // down, and -1 means there is nothing to delete.
    commands.fontSelected = 0;
    commands.cmdFontOrder_Click(0);
    commands.fontSelected = 1;
    commands.cmdFontOrder_Click(1);
    commands.fontSelected = -1;
    commands.cmdFontOrder_Click(2);
    EXPECT_TRUE(cssTexts.empty());
    EXPECT_FALSE(layout.StyleSheet()->Changed());

    // Deleting the last font leaves an empty list with nothing selected.
    layout.StyleSheet()->Item(lAS).SetFontFamily(FontList{"Only"});
    commands.DisplaySelectorFonts();
    commands.fontSelected = 0;
    commands.cmdFontOrder_Click(2);
    EXPECT_TRUE(commands.lboFontFamily.empty());
    EXPECT_EQ(commands.fontSelected, -1);

    // A rule that never had fonts shows an empty list.
    lAS = PositionOf(*layout.StyleSheet(), ".pgob");
    commands.DisplaySelectorFonts();
    EXPECT_TRUE(commands.lboFontFamily.empty());
}

TEST_F(SelectorCommandsTest, CssTextShowsTheSelectedRuleUnderItsHeading) {
    Layout& layout = AddProject("style", "batch");
    AddCrossStyle(layout);
    // The colours tell the two rules apart: red appears if the page's BODY was printed, blue if
    // the crosstable's .pgcb was.
    layout.StyleSheet()->Item("BODY").SetColor("red");
    layout.CrossStyle()->Item(".pgcb").SetColor("blue");
    trees.FillTree();
    // Filling the tree sends no text by itself, so this call accounts for the single entry
    // expected below.
    commands.UpdateCssToolBar();
    ASSERT_EQ(cssTexts.size(), 1u);
    const std::string heading = "Properties of the selected CSS item:\r\n\r\n";
    EXPECT_EQ(cssTexts[0].rfind(heading + "BODY", 0), 0u) << cssTexts[0];
    EXPECT_NE(cssTexts[0].find("red"), std::string::npos);

    trees.InitCrossTree();
    // Node 2 of the crosstable tree is .pgcb. The click sends the second text through the
    // callback, without a call to UpdateCssToolBar here.
    trees.tvwCross_NodeClick(2);
    ASSERT_EQ(cssTexts.size(), 2u);
    EXPECT_EQ(cssTexts[1].rfind(heading + ".pgcb", 0), 0u) << cssTexts[1];
    EXPECT_NE(cssTexts[1].find("blue"), std::string::npos);

    // An unknown sheet name falls back on the page rule.
    Page().SetActiveSheet("");
    commands.UpdateCssToolBar();
    EXPECT_EQ(cssTexts[2].rfind(heading + "BODY", 0), 0u);
}
