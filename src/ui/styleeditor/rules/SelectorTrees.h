#pragma once

#include "styleeditor/rules/SelectorTree.h"

class CssSheet;

#include <functional>
#include <string>

// The two selector trees of a project's stylesheet window and the controls
// that go with them, without the widgets: the page stylesheet's tree on the
// left, and on the right the crosstable or I-frame stylesheet's tree, hidden
// when the page has neither. Filling and clicking a tree sets which rule the
// CSS dialogs edit (the project's ActiveSheet and lAS, lASCross or lASIframe).
class SelectorTrees {
public:
    SelectorTree tvwSelectors;
    SelectorTree tvwCross;
    // The page tree with its label and Add button.
    bool pageTreeVisible = true;
    bool removeSelectorVisible = true;
    // The second tree with its label and Add button.
    bool crossVisible = false;
    bool removeCrossVisible = false;
    std::string label1 = "Game Page Stylesheet. A selected item can be changed from the Css Format menu.";
    std::string label2 =
        "Crosstable Page Stylesheet. A selected item can be changed from the CssFormat menu.";

    // Shows the selected rule's fonts and CSS text after a click.
    std::function<void()> showSelectedRule;

    void FillTree();
    void MakeTreeIndex();
    void tvwSelectors_NodeClick(int index);

    void InitCrossTree();
    void InitIframeTree();
    void HideCrossTree();
    void FillCrossTree();
    void FillIframeTree();
    void MakeCrossTreeIndex();
    void MakeIframeTreeIndex();
    void tvwCross_NodeClick(int index);
    // Makes the second tree's selected rule the one the CSS dialogs edit in
    // its sheet, as a click on it did: every project's window shares that
    // index, so the window's activation takes its own again.
    void TakeSecondSelection();

    // Where a new page rule's node goes: under "BODY", or as a root in the
    // magazine tree, which has no "BODY".
    std::string PageAttachKey() const;

    // Which sheet the second tree shows: "cross", "iframe", or empty before its first fill.
    const std::string& SecondSheet() const { return secondSheet_; }

private:
    void FillSecond(bool cross);
    void InitSecond(bool cross);
    void ClickSecond(CssSheet& sheet, bool cross, int index);

    std::string secondSheet_;
};
