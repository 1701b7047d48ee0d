/*
 * Finds the active project's selected rule once, at construction, and holds plain pointers to it
 * and to its sheet. Neither pointer is looked up again, so the rule must stay in its sheet, and
 * the sheet alive, while the dialog exists.
 */
#include "styleeditor/rules/CssRuleDialog.h"

#include "core/KdError.h"
#include "core/SharedState.h"
#include "core/Text.h"
#include "css/StyleSheet.h"
#include "platform/Platform.h"
#include "project/ProjectRoad.h"
#include "project/StyleSheetWindow.h"
#include "project/WebPage.h"
#include "styleeditor/rules/SheetAccess.h"
#include "styles/Layout.h"

std::function<void()> CssRuleDialog::showColorDialog;

CssRuleDialog::CssRuleDialog() {
    sheetName_ = ActivePage().ActiveSheet();
    // The callback copies out addresses and does no work on the rule; when no rule is selected it
    // does not run and rule_ stays null.
    WithSelectedRule(false, [this](CssSheet& sheet, int position) {
        sheet_ = &sheet;
        position_ = position;
        rule_ = &sheet.Item(position);
    });
    // Throwing here lets Rule() and Sheet() dereference their pointers without a check.
    if (!rule_) throw KdError("No stylesheet item is selected.");
}

bool CssRuleDialog::IsBodyRule() const {
    if (SameText(sheetName_, "cross")) return position_ == lBodyIndexCross;
    if (SameText(sheetName_, "iframe")) return position_ == lBodyIndexIframe;
    // Any other sheet name, "page" included, is compared with the main sheet's index.
    return position_ == lBodyIndex;
}

void CssRuleDialog::RefreshStyleSheetWindow(bool fonts) {
    auto* window = FindWindow<StyleSheetWindow>(ActiveStyle().CaptionName());
    if (!window) return;
    if (fonts) window->DisplaySelectorFonts();
    // Hidden or closed, the CSS text window is still written: showing it
    // later puts up its text as it stands, and the rule's text is short.
    window->UpdateCssToolBar();
}

bool CssRuleDialog::TrappedOk(const std::string& sentence, const std::function<void()>& ok) {
    try {
        ok();
        return true;
    } catch (const std::exception& e) {
        ReportError(e.what(), sentence);
        return false;
    }
}
