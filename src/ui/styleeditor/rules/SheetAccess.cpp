#include "styleeditor/rules/SheetAccess.h"

#include "core/KdError.h"
#include "core/SharedState.h"
#include "project/WebPages.h"
#include "styles/Layouts.h"
#include "styleeditor/rules/SelectorTables.h"

namespace {
const char* const kNoObject = "Object variable or With block variable not set";
}

Layout& ActiveLayout() {
    if (!cLayouts) throw KdError(kNoObject);
    return cLayouts->Item(lal);
}

WebPage& ActivePage() {
    if (!cWebPages) throw KdError(kNoObject);
    return cWebPages->Item(lActivePage);
}

CssSheet& Required(CssSheet* sheet) {
    if (!sheet) throw KdError(kNoObject);
    return *sheet;
}

int ProjectByCaption(const std::string& caption) {
    for (int i = 1; cWebPages && i <= cWebPages->Count(); ++i) {
        const Layout* layout = cWebPages->Item(i).Layout();
        if (layout && EqualNoCase(layout->CaptionName(), caption)) return i;
    }
    return 0;
}

int LayoutByCaption(const std::string& caption) {
    for (int i = 1; cLayouts && i <= cLayouts->Count(); ++i)
        if (EqualNoCase(cLayouts->Item(i).CaptionName(), caption)) return i;
    return 0;
}

std::vector<std::string> RuleKeys(const CssSheet& sheet) {
    std::vector<std::string> keys;
    for (int i = 1; i <= sheet.Count(); ++i) keys.push_back(sheet.Item(i).Key());
    return keys;
}

std::vector<std::string> DefaultKeys(const CssSheet& sheet) {
    const auto& defaults = sheet.DefaultSelectors();
    return defaults ? *defaults : std::vector<std::string>();
}

int TreeIndexEntry(const CssSheet& sheet, int k) {
    const std::vector<int>& index = sheet.TreeIndex();
    if (k < 1 || k > static_cast<int>(index.size())) throw KdError("Invalid procedure call or argument");
    return index[k - 1];
}

void WithSelectedRule(bool pageOtherwise, const std::function<void(CssSheet&, int)>& f) {
    Layout& layout = ActiveLayout();
    const std::string sheet = ActivePage().ActiveSheet();
    if (EqualNoCase(sheet, "cross"))
        f(Required(layout.CrossStyle()), lASCross);
    else if (EqualNoCase(sheet, "iframe"))
        f(Required(layout.Iframe()), lASIframe);
    else if (EqualNoCase(sheet, "page") || pageOtherwise)
        f(Required(layout.StyleSheet()), lAS);
}
