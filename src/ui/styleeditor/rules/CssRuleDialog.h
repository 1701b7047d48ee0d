#pragma once

#include <functional>
#include <string>

class CssBlock;
class CssSheet;

// What the CSS property dialogs share: the rule they edit (the active
// project's selected rule, found once when the dialog loads), the refresh of
// the project's stylesheet window after OK, and their help pages.
class CssRuleDialog {
public:
    // Finds the selected rule; a KdError when there is none.
    CssRuleDialog();

    CssBlock& Rule() const { return *rule_; }
    CssSheet& Sheet() const { return *sheet_; }
    // The rule's position in its sheet.
    int Position() const { return position_; }
    // "page", "cross" or "iframe", as the active project's ActiveSheet says.
    const std::string& SheetName() const { return sheetName_; }
    // True when the rule is the one of its selector tree's first node (BODY).
    bool IsBodyRule() const;

    // Tells the active project's stylesheet window, when it is open, to show
    // the rule's font list (fonts) and the rule's CSS text, whether the CSS
    // text window is shown or not.
    static void RefreshStyleSheetWindow(bool fonts);

    // Runs ok; a failure shows the dialog's error box with sentence and
    // answers false, so that the dialog stays open.
    static bool TrappedOk(const std::string& sentence, const std::function<void()>& ok);

    // Opens the colour dialog; the widget supplies it, tests replace it.
    static std::function<void()> showColorDialog;

private:
    CssBlock* rule_ = nullptr;
    CssSheet* sheet_ = nullptr;
    int position_ = 0;
    std::string sheetName_;
};
