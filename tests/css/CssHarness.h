#pragma once

#include "core/Colors.h"
#include "core/SharedState.h"
#include "css/StyleSheet.h"
#include "project/WebPages.h"
#include "styles/Layouts.h"

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

// What the tests, the fuzz target and the benchmark of the stylesheet reader
// share.

// Opens one more style ("normal" pages) with its three sheets, and one more page.
inline Layout& AddStyleAndPage(const std::string& name) {
    cWebPages->Collection<WebPage>::Add(std::make_unique<WebPage>(), "WebPage " + name);
    Layout& layout = cLayouts->Collection<Layout>::Add(std::make_unique<Layout>(), name);
    layout.SetStyleSheet(std::make_unique<StyleSheet>());
    layout.SetCrossStyle(std::make_unique<CrossStyle>());
    layout.SetIframe(std::make_unique<Iframe>());
    layout.Ini2().SetHtmlType("normal");
    return layout;
}

// One open style and page, both current, so that the rules' changed marks
// have somewhere to go.
inline Layout& OpenStyleForReading(const std::string& name) {
    ResetSharedState();
    InitColorNames();
    cLayouts = std::make_shared<Layouts>();
    cWebPages = std::make_shared<WebPages>();
    lal = 1;
    lActivePage = 1;
    return AddStyleAndPage(name);
}

// Everything a sheet holds as text: each rule with its properties, fonts
// (without the double quotes that the writer adds to names with a blank),
// the other declarations of a property, unknown declarations, the kept
// comments, the rule texts kept apart (in order) and the at-rules with their
// places. With anyRuleOrder the rules come sorted: a sheet read again after
// it was written holds the rules that leave a group open after the others,
// as they were written.
inline std::string SheetSnapshot(const CssSheet& sheet, bool anyRuleOrder = false) {
    std::ostringstream out;
    out << (sheet.ByteOrderMark() ? "bom\n" : "");
    for (const std::string& comment : sheet.KeptComments()) out << "comment=" << comment << "\n";
    std::vector<std::string> rules;
    for (const CssBlock& rule : sheet) {
        std::ostringstream one;
        one << "[" << rule.Key() << "]\n";
        const auto others = [&](const char* name, size_t index, const char* where) {
            const CssOtherDeclarations& o = rule.OtherDeclarations(index);
            for (const std::string& value : where[0] == 'b' ? o.before : o.after)
                one << name << " (" << where << ")=" << value << "\n";
        };
        for (const CssPropertyInfo& info : CssTextProperties()) {
            others(info.cssName, static_cast<size_t>(info.property), "before");
            if (!rule.Property(info.property).empty())
                one << info.cssName << "=" << rule.Property(info.property) << "\n";
            others(info.cssName, static_cast<size_t>(info.property), "after");
        }
        others("font-family", CssBlock::kFontFamilyOthers, "before");
        others("font-family", CssBlock::kFontFamilyOthers, "after");
        if (rule.FontFamily())
            for (std::string font : *rule.FontFamily()) {
                std::erase(font, '"');
                one << "font=" << font << "\n";
            }
        if (rule.FontFamilyImportant()) one << "font !important\n";
        for (int slot = 1; slot <= 3; ++slot)
            if (!rule.Unknown(slot).empty()) one << "unknown=" << rule.Unknown(slot) << "\n";
        for (const std::string& more : rule.UnknownOverflow()) one << "unknown=" << more << "\n";
        rules.push_back(one.str());
    }
    if (anyRuleOrder) std::sort(rules.begin(), rules.end());
    for (const std::string& rule : rules) out << rule;
    for (const auto& repeat : sheet.RepeatsKeptApart()) out << "repeat=" << repeat.second << "\n";
    for (const CssAtRule& at : sheet.AtRules())
        out << "@after=" << at.after << (at.atEnd ? " (end)" : "") << "\n" << at.text << "\n";
    return out.str();
}
