/*
 * Runs the page tree and the second tree, which shows either the crosstable or the iframe sheet,
 * against real sheets. Filling a tree creates its nodes, stores the index in the sheet and selects
 * the first node; a click then goes from node to rule position and stores that in the selection
 * variable of the sheet. The active sheet name and the selection variables are shared, so several
 * tests first set them to something else to prove that the call really writes them. Failures end
 * in message boxes, not in exceptions that reach the test.
 */
#include "StyleEditorFixture.h"
#include "styleeditor/rules/SelectorTrees.h"
#include "core/Text.h"

namespace {

// Every node's index entry points at the rule with the node's key.
void ExpectIndexMatchesNodes(const SelectorTree& tree, const CssSheet& sheet) {
    // Equal sizes are needed before the loop, which would otherwise read past the end of the
    // index. A failure here leaves only this helper; the calling test goes on.
    ASSERT_EQ(static_cast<int>(sheet.TreeIndex().size()), tree.Count());
    for (int k = 1; k <= tree.Count(); ++k)
        EXPECT_TRUE(SameText(sheet.Item(sheet.TreeIndex()[k - 1]).Key(), tree.Item(k).key))
            << "node " << k << " " << tree.Item(k).key;
}

std::vector<std::string> ExpandedKeys(const SelectorTree& tree) {
    std::vector<std::string> keys;
    for (int i = 1; i <= tree.Count(); ++i)
        if (tree.Item(i).expanded) keys.push_back(tree.Item(i).key);
    return keys;
}

}  // namespace

using PageTree = StyleEditorTest;

TEST_F(PageTree, FillFollowsPageKindInfoBoxAndLineBreaks) {
    struct Case {
        const char* kind;
        int gameInfoMode;
        const char* lineBreaks;
        int count;
        const char* firstKey;
        const char* expanded;
        const char* lastKey;
    };
    // Page kind and "off" are matched in any letter case, while an empty line break setting counts
    // as on. "magviewer" gets the viewer tree despite its name; "MagaZine" gets the 43 magazine
    // nodes.
    const Case cases[] = {
        {"normal", 1, "on", 33, "BODY", "BODY", "DIV.pgm SPAN.pc2 A:active"},
        {"normal", 0, "OfF", 32, "BODY", "BODY", "DIV.pgm .pc2 A:active"},
        {"magviewer", 1, "", 33, "BODY", "BODY", "DIV.pgm SPAN.pc2 A:active"},
        {"MagaZine", 0, "off", 43, "UL.gm", "DIV.pgm P", ".pclock"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // Each case needs its own shared state, or the projects of earlier cases would stay open.
        SetUp();
        Layout& layout = AddProject("style", c.kind);
        layout.Ini1().SetGameInfoMode(c.gameInfoMode);
        layout.Ini2().SetLineBreaks(c.lineBreaks);
        // Starts from another sheet, so that "page" below proves that filling the tree switched
        // it.
        Page().SetActiveSheet("cross");
        SelectorTrees trees;
        trees.FillTree();
        ASSERT_EQ(trees.tvwSelectors.Count(), c.count);
        EXPECT_EQ(trees.tvwSelectors.Item(c.count).key, c.lastKey);
        EXPECT_EQ(trees.tvwSelectors.Selected(), 1);
        EXPECT_EQ(Page().ActiveSheet(), "page");
        // The first node is selected, but lAS holds its position in the sheet, which can differ
        // from 1.
        EXPECT_EQ(lAS, PositionOf(*layout.StyleSheet(), c.firstKey));
        EXPECT_EQ(ExpandedKeys(trees.tvwSelectors), std::vector<std::string>{c.expanded});
        ExpectIndexMatchesNodes(trees.tvwSelectors, *layout.StyleSheet());
        EXPECT_TRUE(p.boxes.empty());
    }
}

TEST_F(PageTree, ExtraRulesGetNodesAfterTheFixedOnes) {
    Layout& viewer = AddProject("viewer", "normal", {"H1", "p.note"});
    viewer.Ini1().SetGameInfoMode(1);
    SelectorTrees trees;
    trees.FillTree();
    // 33 fixed nodes and two extras.
    ASSERT_EQ(trees.tvwSelectors.Count(), 35);
    EXPECT_EQ(trees.tvwSelectors.Item(34).key, "H1");
    EXPECT_EQ(trees.tvwSelectors.Item(35).text, "p.note");
    EXPECT_EQ(trees.tvwSelectors.Item(35).parentKey, "BODY");
    ExpectIndexMatchesNodes(trees.tvwSelectors, *viewer.StyleSheet());

    // A magazine sheet read with a "BODY" rule and one more: no "BODY" node to
    // hang them on, so they become roots and still get their index entries.
    Layout& magazine = AddProject("mag", "magazine", {"BODY", "H1"});
    trees.FillTree();
    // The same trees object is filled again for the project opened last. The old 35 nodes are
    // replaced, so there are 43 fixed ones and two extras, not 80.
    ASSERT_EQ(trees.tvwSelectors.Count(), 45);
    EXPECT_EQ(trees.tvwSelectors.Item(44).key, "BODY");
    EXPECT_EQ(trees.tvwSelectors.Item(44).parentKey, "");
    EXPECT_EQ(trees.tvwSelectors.Item(45).key, "H1");
    ExpectIndexMatchesNodes(trees.tvwSelectors, *magazine.StyleSheet());
    EXPECT_TRUE(p.boxes.empty());
}

TEST_F(PageTree, CrosstableWithoutLinksHidesTreeButStillSelectsBody) {
    Layout& layout = AddProject("style", "batch");
    Page().SetCrossTableNoLinks(true);
    SelectorTrees trees;
    trees.FillTree();
    // Only the display is switched off: the tree is still filled and BODY selected, so commands
    // that use lAS have a rule to work on.
    EXPECT_FALSE(trees.pageTreeVisible);
    EXPECT_EQ(trees.tvwSelectors.Selected(), 1);
    EXPECT_EQ(Page().ActiveSheet(), "page");
    EXPECT_EQ(lAS, PositionOf(*layout.StyleSheet(), "BODY"));
}

TEST_F(PageTree, ClickSelectsTheRuleAndOffersRemoveOnlyForExtraRules) {
    Layout& layout = AddProject("style", "normal", {"H1"});
    layout.Ini1().SetGameInfoMode(1);
    SelectorTrees trees;
    int shown = 0;
    trees.showSelectedRule = [&] { ++shown; };
    trees.FillTree();
    EXPECT_EQ(shown, 0);   // filling is no click

    const int pt = trees.tvwSelectors.IndexOf(".pt");
    // The click has to bring the active sheet back to "page", whatever sheet was in use before.
    Page().SetActiveSheet("iframe");
    trees.tvwSelectors_NodeClick(pt);
    EXPECT_EQ(lAS, PositionOf(*layout.StyleSheet(), ".pt"));
    EXPECT_EQ(Page().ActiveSheet(), "page");
    EXPECT_FALSE(trees.removeSelectorVisible);
    EXPECT_EQ(shown, 1);

    // Node 34 is the first extra rule and 33, clicked next, the last fixed node, so both sides of
    // the limit are covered.
    trees.tvwSelectors_NodeClick(34);
    EXPECT_EQ(lAS, PositionOf(*layout.StyleSheet(), "H1"));
    EXPECT_TRUE(trees.removeSelectorVisible);

    trees.tvwSelectors_NodeClick(33);
    EXPECT_FALSE(trees.removeSelectorVisible);
}

TEST_F(PageTree, FailureIsReportedAndLeavesSelectionAlone) {
    Layout& layout = AddProject("style", "normal");
    // Without a page sheet the fill must fail.
    layout.SetStyleSheet(nullptr);
    // A marker value: it is still there at the end only if the failed fill did not touch the
    // selection.
    lAS = 7;
    p.ExpectBox(MsgResult::OK, "Error");
    SelectorTrees trees;
    trees.FillTree();
    ASSERT_EQ(p.boxes.size(), 1u);
    EXPECT_NE(p.boxes[0].text.find("\r\nError in procedure FillTree, frmPgnText."), std::string::npos);
    EXPECT_EQ(p.boxes[0].icon, MsgIcon::Critical);
    EXPECT_EQ(lAS, 7);
}

using SecondTree = StyleEditorTest;

TEST_F(SecondTree, CrosstableTreeShowsTwelveNodesAndSelectsBody) {
    Layout& layout = AddProject("style", "batch");
    AddCrossStyle(layout, {"H2"});
    SelectorTrees trees;
    trees.InitCrossTree();
    const CrossStyle& sheet = *layout.CrossStyle();
    // Twelve fixed nodes and H2.
    ASSERT_EQ(trees.tvwCross.Count(), 13);
    EXPECT_EQ(trees.tvwCross.Item(13).key, "H2");
    EXPECT_EQ(trees.tvwCross.Item(13).parentKey, "BODY");
    EXPECT_TRUE(trees.crossVisible);
    EXPECT_FALSE(trees.removeCrossVisible);
    EXPECT_EQ(trees.label2,
              "Selectors in crosstable stylesheet, cross1.css. Selected items are formatted from the Css "
              "Format menu.");
    EXPECT_EQ(Page().ActiveSheet(), "cross");
    EXPECT_EQ(lASCross, PositionOf(sheet, "BODY"));
    // Filling records the position of BODY separately from the current selection, which moves to
    // H2 with the click below.
    EXPECT_EQ(lBodyIndexCross, PositionOf(sheet, "BODY"));
    EXPECT_EQ(ExpandedKeys(trees.tvwCross), std::vector<std::string>{"BODY"});
    ExpectIndexMatchesNodes(trees.tvwCross, sheet);

    trees.tvwCross_NodeClick(13);
    EXPECT_TRUE(trees.removeCrossVisible);
    EXPECT_EQ(lASCross, PositionOf(sheet, "H2"));
    // Node 12 is the last fixed one, so the remove button has to disappear again.
    trees.tvwCross_NodeClick(12);
    EXPECT_FALSE(trees.removeCrossVisible);
    EXPECT_EQ(lASCross, PositionOf(sheet, "DIV.pgc A:active"));
}

TEST_F(SecondTree, ClickFollowsThePageKind) {
    struct Case {
        const char* kind;
        const char* activeSheet;   // after clicking node 2
    };
    // A batch page sends the click to the crosstable sheet, the iframe kinds and "magviewer" to
    // the iframe sheet. For "normal" and "magazine" the second tree has no sheet to act on, so the
    // click changes nothing.
    const Case cases[] = {
        {"BaTcH", "cross"}, {"iframe", "iframe"}, {"MULIFRAME", "iframe"},
        {"magviewer", "iframe"}, {"normal", "page"}, {"magazine", "page"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        SetUp();
        Layout& layout = AddProject("style", c.kind);
        // Both sheets are present in each case, so the page kind alone decides which one the click
        // goes to.
        AddCrossStyle(layout);
        AddIframe(layout, {"H3"});
        SelectorTrees trees;
        const bool cross = std::string(c.activeSheet) == "cross";
        if (cross)
            trees.InitCrossTree();
        else
            trees.InitIframeTree();
        Page().SetActiveSheet("page");
        // 99 is put in beforehand to tell a variable that the click wrote from one it left alone.
        lASCross = lASIframe = 99;
        trees.tvwCross_NodeClick(2);
        EXPECT_EQ(Page().ActiveSheet(), c.activeSheet);
        if (std::string(c.activeSheet) == "page") {
            EXPECT_EQ(lASCross, 99);
            EXPECT_EQ(lASIframe, 99);
        } else if (cross) {
            EXPECT_EQ(lASCross, PositionOf(*layout.CrossStyle(), ".pgcb"));
        } else {
            // BODY is the only fixed node here, so node 2 is H3, an extra rule that may be
            // removed.
            EXPECT_EQ(lASIframe, PositionOf(*layout.Iframe(), "H3"));
            EXPECT_TRUE(trees.removeCrossVisible);
        }
    }
}

TEST_F(SecondTree, SwitchingSheetsReplacesNodesLabelAndBodyVariable) {
    Layout& layout = AddProject("style", "iframe");
    AddCrossStyle(layout);
    AddIframe(layout);
    SelectorTrees trees;
    trees.InitCrossTree();
    // Kept to show that switching to the iframe sheet leaves the crosstable's own variable as it
    // was.
    const int crossBody = lBodyIndexCross;
    trees.InitIframeTree();
    // The twelve crosstable nodes are gone, replaced by the single iframe node.
    EXPECT_EQ(trees.tvwCross.Count(), 1);
    EXPECT_EQ(trees.label2,
              "Selectors in I-frame stylesheet, ifr1.css. Selected items are formatted from the Css Format "
              "menu.");
    EXPECT_EQ(Page().ActiveSheet(), "iframe");
    EXPECT_EQ(lBodyIndexIframe, PositionOf(*layout.Iframe(), "BODY"));
    EXPECT_EQ(lBodyIndexCross, crossBody);

    trees.tvwCross_NodeClick(1);
    EXPECT_FALSE(trees.removeCrossVisible);

    trees.HideCrossTree();
    EXPECT_FALSE(trees.crossVisible);
    EXPECT_EQ(Page().ActiveSheet(), "page");
    EXPECT_EQ(trees.tvwCross.Count(), 1);   // nodes stay until the next fill
    Page().SetActiveSheet("iframe");
    // Hiding a tree that is already hidden still sets the active sheet back to "page".
    trees.HideCrossTree();
    EXPECT_EQ(Page().ActiveSheet(), "page");
}

TEST_F(SecondTree, MissingSheetIsReportedWithTheFillSentence) {
    AddProject("style", "batch");
    // Two boxes are expected because the failure is reported twice: first by FillCrossTree, then
    // by InitCrossTree, which called it.
    p.ExpectBox(MsgResult::OK, "Error");
    p.ExpectBox(MsgResult::OK, "Error");
    SelectorTrees trees;
    trees.InitCrossTree();
    ASSERT_EQ(p.boxes.size(), 2u);
    EXPECT_NE(p.boxes[0].text.find("Error in procedure FillCrossTree. Kordane failed to make a treeview of "
                                   "the selectors in the crosstable stylesheet."),
              std::string::npos);
    EXPECT_NE(p.boxes[1].text.find("Procedure InitCrossTree."), std::string::npos);
    // The tree is shown even though it could not be filled.
    EXPECT_TRUE(trees.crossVisible);
}
