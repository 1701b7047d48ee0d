/*
 * Gives the tree code its view of the active style's sheets: the sheet itself, its rule and
 * default keys as plain vectors, and the step from node number to rule position. A null sheet or a
 * node number outside the index becomes a KdError here.
 */
#include "styleeditor/rules/SheetAccess.h"

#include "core/KdError.h"
#include "core/SharedState.h"
#include "project/ProjectRoad.h"
#include "project/WebPage.h"
#include "styles/Layout.h"
#include "styleeditor/rules/SelectorTables.h"
#include "core/Text.h"

CssSheet& RequiredSheet(CssSheet* sheet) {
    if (!sheet) throw KdError("The style has no such stylesheet.");
    return *sheet;
}

CssSheet& CrossOrIframe(bool cross) {
    Layout& layout = ActiveStyle();
    return RequiredSheet(cross ? static_cast<CssSheet*>(layout.CrossStyle()) : layout.Iframe());
}

std::vector<std::string> RuleKeys(const CssSheet& sheet) {
    std::vector<std::string> keys;
    // Rules count from 1 but the vector from 0, so rule 1 lands in keys[0]; BuildIndex adds the 1
    // back.
    for (int i = 1; i <= sheet.Count(); ++i) keys.push_back(sheet.Item(i).Key());
    return keys;
}

std::vector<std::string> DefaultKeys(const CssSheet& sheet) {
    const auto& defaults = sheet.DefaultSelectors();
    // Without a default list the result is empty, and AddExtraRules then treats each rule as
    // extra.
    return defaults ? *defaults : std::vector<std::string>();
}

int TreeIndexEntry(const CssSheet& sheet, int k) {
    const std::vector<int>& index = sheet.TreeIndex();
    // An index of {1, 3} accepts k = 2 and gives 3; k = 0 or k = 3 throws.
    if (k < 1 || k > static_cast<int>(index.size())) throw KdError("Invalid procedure call or argument");
    return index[k - 1];
}

void WithSelectedRule(bool pageOtherwise, const std::function<void(CssSheet&, int)>& f) {
    Layout& layout = ActiveStyle();
    const std::string sheet = ActivePage().ActiveSheet();
    if (SameText(sheet, "cross"))
        f(RequiredSheet(layout.CrossStyle()), lASCross);
    else if (SameText(sheet, "iframe"))
        f(RequiredSheet(layout.Iframe()), lASIframe);
    else if (SameText(sheet, "page") || pageOtherwise)
        f(RequiredSheet(layout.StyleSheet()), lAS);
}
