/*
 * Fills the two selector trees from the active style's stylesheets and turns a fill or a click
 * into the rule that the CSS dialogs edit. A fill has a fixed order: clear, add the fixed nodes,
 * add the extra rules, store the sheet's tree index, select node 1, and read that node's rule
 * position through the index. The crosstable and I-frame sheets share one tree and one set of
 * routines, told apart by a flag that Variant turns into texts and references to shared variables.
 * The fills, index builders and click handlers run inside Trapped.
 */
#include "styleeditor/rules/SelectorTrees.h"

#include "core/KdError.h"
#include "core/SharedState.h"
#include "project/ProjectRoad.h"
#include "project/WebPage.h"
#include "styles/Layout.h"
#include "styleeditor/rules/SelectorTables.h"
#include "styleeditor/rules/SheetAccess.h"
#include "styleeditor/rules/Trapped.h"
#include "core/Text.h"

namespace {

// What differs between the crosstable and the I-frame tree.
struct SecondTree {
    const char* activeSheet;
    // A reference to lASCross or lASIframe itself, so an assignment through a local SecondTree
    // reaches the shared variable.
    int& selected;
    int& body;
    // The lowest node number that may show the Remove button. For the I-frame tree it is 2, which
    // keeps node 1, "BODY", out.
    int removeFrom;
    const char* labelStart;
    const char* initError;
    const char* fillError;
    const char* indexError;
};

SecondTree Variant(bool cross) {
    if (cross)
        return {"cross", lASCross, lBodyIndexCross, 12, "Selectors in crosstable stylesheet, ",
                "Error building selector tree for crosstable stylesheet. Procedure InitCrossTree.",
                "Error in procedure FillCrossTree. Kordane failed to make a treeview of "
                "the selectors in the crosstable stylesheet.",
                "Error in procedure MakeCrossTreeIndex, frmPgnText."};
    return {"iframe", lASIframe, lBodyIndexIframe, 2, "Selectors in I-frame stylesheet, ",
            "Error building selector tree for I-frame stylesheet. Procedure InitIframeTree.",
            "Error in procedure FillIframeTree. Kordane failed to make a treeview of "
            "the selectors in the I-frame stylesheet.",
            "Error in procedure MakeIframeTreeIndex, frmPgnText."};
}

}  // namespace

// Answers from the tree as it stands, so it must be asked after the fixed nodes are in: an empty
// tree gives an empty key too.
std::string SelectorTrees::PageAttachKey() const {
    return tvwSelectors.IndexOf("BODY") ? "BODY" : std::string();
}

void SelectorTrees::FillTree() {
    Trapped("Error in procedure FillTree, frmPgnText.", [&] {
        Layout& layout = ActiveStyle();
        WebPage& page = ActivePage();
        // Throws for a missing sheet before Clear runs, so the old nodes survive that failure.
        CssSheet& sheet = RequiredSheet(layout.StyleSheet());
        pageTreeVisible = !page.CrossTableNoLinks();
        tvwSelectors.Clear();
        const bool magazine = SameText(layout.Ini2().HtmlType(), "magazine");
        if (magazine)
            tvwSelectors.Add(MagazineTreeNodes());
        else
            tvwSelectors.Add(ViewerTreeNodes(layout.Ini1().GameInfoMode() == 1,
                                             SameText(layout.Ini2().LineBreaks(), "off")));
        tvwSelectors.AddExtraRules(RuleKeys(sheet), DefaultKeys(sheet), PageAttachKey());
        // Has to follow the last added node and precede TreeIndexEntry, which reads the index
        // stored here. It traps its own errors, so one of them does not end the fill.
        MakeTreeIndex();
        tvwSelectors.Select(1);
        page.SetActiveSheet("page");
        // lAS takes the rule's position in the sheet, not the node's number: if the rule of node 1
        // stands third in the sheet, lAS becomes 3.
        lAS = TreeIndexEntry(sheet, 1);
        // Expand throws for an unknown key, and the magazine tree has no "BODY" to open.
        tvwSelectors.Expand(magazine ? "DIV.pgm P" : "BODY");
    });
}

void SelectorTrees::MakeTreeIndex() {
    Trapped("Error in procedure MakeTreeIndex, frmPgnText.", [&] {
        CssSheet& sheet = RequiredSheet(ActiveStyle().StyleSheet());
        sheet.SetTreeIndex(tvwSelectors.BuildIndex(RuleKeys(sheet)));
    });
}

void SelectorTrees::tvwSelectors_NodeClick(int index) {
    Trapped("Error in procedure tvwSelectors_NodeClick, frmPgnText.", [&] {
        CssSheet& sheet = RequiredSheet(ActiveStyle().StyleSheet());
        tvwSelectors.Select(index);
        ActivePage().SetActiveSheet("page");
        lAS = TreeIndexEntry(sheet, index);
        // Comes after the active sheet and lAS are set, so the callback finds the clicked rule
        // already selected.
        if (showSelectedRule) showSelectedRule();
        // Only the user's own rules and other extra rules can be removed.
        removeSelectorVisible = !ContainsSelector(DefaultKeys(sheet), tvwSelectors.Item(index).key);
    });
}

void SelectorTrees::FillSecond(bool cross) {
    SecondTree v = Variant(cross);
    Trapped(v.fillError, [&] {
        CssSheet& sheet = CrossOrIframe(cross);
        tvwCross.Clear();
        secondSheet_ = v.activeSheet;
        tvwCross.Add(cross ? CrossTreeNodes() : IframeTreeNodes());
        // Both node tables must contain "BODY": extra rules hang under it, and Expand throws when
        // it is missing.
        tvwCross.AddExtraRules(RuleKeys(sheet), DefaultKeys(sheet), "BODY");
        if (cross)
            MakeCrossTreeIndex();
        else
            MakeIframeTreeIndex();
        tvwCross.Select(1);
        ActivePage().SetActiveSheet(v.activeSheet);
        v.selected = TreeIndexEntry(sheet, 1);
        tvwCross.Expand("BODY");
    });
}

void SelectorTrees::InitSecond(bool cross) {
    SecondTree v = Variant(cross);
    Trapped(v.initError, [&] {
        // Reports its own errors under fillError and returns, so the steps below still run;
        // initError covers only those.
        FillSecond(cross);
        Layout& layout = ActiveStyle();
        crossVisible = true;
        label2 = std::string(v.labelStart) +
                 (cross ? layout.CrossStylesheetName() : layout.IframeCssName()) +
                 ". Selected items are formatted from the Css Format menu.";
        // Kept apart from the selection: ClickSecond changes v.selected and leaves v.body as set
        // here.
        v.body = TreeIndexEntry(CrossOrIframe(cross), 1);
    });
}

void SelectorTrees::ClickSecond(CssSheet& sheet, bool cross, int index) {
    SecondTree v = Variant(cross);
    tvwCross.Select(index);
    ActivePage().SetActiveSheet(v.activeSheet);
    v.selected = TreeIndexEntry(sheet, index);
    if (showSelectedRule) showSelectedRule();
    // With the crosstable's limit of 12, node 11 keeps the button hidden whatever its key, while
    // node 12 shows it if its key is not among the defaults.
    removeCrossVisible =
        index >= v.removeFrom && !ContainsSelector(DefaultKeys(sheet), tvwCross.Item(index).key);
}

// Not wrapped in Trapped, so a missing sheet or index entry throws to the caller. The first test
// also keeps node 0, which means no selection, away from TreeIndexEntry.
void SelectorTrees::TakeSecondSelection() {
    if (!crossVisible || secondSheet_.empty() || tvwCross.Selected() == 0) return;
    const bool cross = secondSheet_ == "cross";
    Variant(cross).selected = TreeIndexEntry(CrossOrIframe(cross), tvwCross.Selected());
}

void SelectorTrees::InitCrossTree() { InitSecond(true); }
void SelectorTrees::InitIframeTree() { InitSecond(false); }
void SelectorTrees::FillCrossTree() { FillSecond(true); }
void SelectorTrees::FillIframeTree() { FillSecond(false); }

void SelectorTrees::HideCrossTree() {
    Trapped("Error in procedure HideCrossTree.", [&] {
        if (crossVisible) {
            crossVisible = false;
            removeCrossVisible = false;
        }
        // Done even when the tree was already hidden, so the dialogs return to the page's own
        // sheet. The nodes and secondSheet_ stay; crossVisible alone stops TakeSecondSelection.
        ActivePage().SetActiveSheet("page");
    });
}

// Matches whatever nodes tvwCross holds with the crosstable sheet's rules, so call it only while
// the tree shows that sheet.
void SelectorTrees::MakeCrossTreeIndex() {
    Trapped(Variant(true).indexError, [&] {
        CssSheet& sheet = CrossOrIframe(true);
        sheet.SetTreeIndex(tvwCross.BuildIndex(RuleKeys(sheet)));
    });
}

void SelectorTrees::MakeIframeTreeIndex() {
    Trapped(Variant(false).indexError, [&] {
        CssSheet& sheet = CrossOrIframe(false);
        sheet.SetTreeIndex(tvwCross.BuildIndex(RuleKeys(sheet)));
    });
}

void SelectorTrees::tvwCross_NodeClick(int index) {
    Trapped("Error in procedure tvwCross_NodeClick, frmPgnText.", [&] {
        Layout& layout = ActiveStyle();
        // The page kind, not secondSheet_, decides which sheet a click belongs to; a kind not
        // named below leaves the selection alone.
        const std::string kind = layout.Ini2().HtmlType();
        if (SameText(kind, "batch"))
            ClickSecond(CrossOrIframe(true), true, index);
        else if (SameText(kind, "iframe") || SameText(kind, "muliframe") || SameText(kind, "magviewer"))
            ClickSecond(CrossOrIframe(false), false, index);
    });
}
