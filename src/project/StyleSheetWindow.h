#pragma once

#include "platform/Platform.h"

// A project's stylesheet window as the rest of the program reaches it: found
// by its caption (the layout's CaptionName) with FindWindow<StyleSheetWindow>,
// then told to refresh what it shows of the project's stylesheets.
class StyleSheetWindow : public AppWindow {
public:
    // Shows the crosstable stylesheet in the second selector tree.
    virtual void InitCrossTree() = 0;
    // Shows the I-frame stylesheet in the second selector tree.
    virtual void InitIframeTree() = 0;
    // Hides the second selector tree; the page stylesheet becomes the edited one.
    virtual void HideCrossTree() = 0;
    // Refills the font list from the selected rule.
    virtual void DisplaySelectorFonts() = 0;
    // Shows the selected rule's CSS text in the CSS text window.
    virtual void UpdateCssToolBar() = 0;
    // Rebuilds the page selector tree and selects its first node.
    virtual void FillTree() = 0;
    virtual void FillCrossTree() = 0;
    virtual void FillIframeTree() = 0;
    virtual void MakeTreeIndex() = 0;
    virtual void MakeCrossTreeIndex() = 0;
    virtual void MakeIframeTreeIndex() = 0;
};
