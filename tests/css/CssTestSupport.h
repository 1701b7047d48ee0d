#pragma once

#include "ScriptedPlatform.h"
#include "TestAppFolder.h"
#include "core/Colors.h"
#include "core/SharedState.h"
#include "css/StyleSheet.h"
#include "project/WebPages.h"
#include "styles/Layouts.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

// Everything a sheet holds as text: each rule with its properties, fonts
// (without the double quotes that the writer adds to names with a blank),
// unknown declarations, and the at-rules with their places.
inline std::string SheetSnapshot(const CssSheet& sheet) {
    std::ostringstream out;
    out << (sheet.ByteOrderMark() ? "bom\n" : "");
    for (const CssBlock& rule : sheet) {
        out << "[" << rule.Key() << "]\n";
        for (const CssPropertyInfo& info : CssTextProperties())
            if (!rule.Property(info.property).empty())
                out << info.cssName << "=" << rule.Property(info.property) << "\n";
        if (rule.FontFamily())
            for (std::string font : *rule.FontFamily()) {
                std::erase(font, '"');
                out << "font=" << font << "\n";
            }
        if (rule.FontFamilyImportant()) out << "font !important\n";
        for (int slot = 1; slot <= 3; ++slot)
            if (!rule.Unknown(slot).empty()) out << "unknown=" << rule.Unknown(slot) << "\n";
        for (const std::string& more : rule.UnknownOverflow()) out << "unknown=" << more << "\n";
    }
    for (const CssAtRule& at : sheet.AtRules())
        out << "@after=" << at.after << (at.atEnd ? " (end)" : "") << "\n" << at.text << "\n";
    return out.str();
}

// One open style with its three stylesheets and one open page, current, as
// when the user works on a project.
class CssTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetSharedState();
        InitColorNames();
        cLayouts = std::make_shared<Layouts>();
        cWebPages = std::make_shared<WebPages>();
        lal = 1;
        lActivePage = 1;
        AddLayoutAndPage("Blue");
    }

    Layout& AddLayoutAndPage(const std::string& name) {
        cWebPages->Collection<WebPage>::Add(std::make_unique<WebPage>(), "WebPage " + name);
        Layout& layout = cLayouts->Collection<Layout>::Add(std::make_unique<Layout>(), name);
        layout.SetStyleSheet(std::make_unique<StyleSheet>());
        layout.SetCrossStyle(std::make_unique<CrossStyle>());
        layout.SetIframe(std::make_unique<Iframe>());
        layout.Ini2().SetHtmlType("normal");
        return layout;
    }

    Layout& Current() { return cLayouts->Item(lal); }
    WebPage& CurrentPage() { return cWebPages->Item(lActivePage); }

    // Clears every changed mark of the current style and page.
    void ClearMarks() {
        for (CssSheet* sheet : {static_cast<CssSheet*>(Current().StyleSheet()),
                                static_cast<CssSheet*>(Current().CrossStyle()),
                                static_cast<CssSheet*>(Current().Iframe())})
            if (sheet) sheet->SetChanged(false);
        Current().SetChanged(false);
        CurrentPage().SetChanged(false);
    }

    // Writes css to a file and reads it into sheet, answering count boxes
    // with OK.
    void Read(CssSheet& sheet, const std::string& css, int boxes = 0,
              const std::string& name = "sheet.css") {
        WriteBytes(dir / name, css);
        for (int i = 0; i < boxes; ++i) p.ExpectBox(MsgResult::OK);
        sheet.HandleCss(dir / name);
    }

    std::string Written(CssSheet& sheet) {
        EXPECT_TRUE(sheet.WriteNewCss());
        return sheet.NewCss();
    }

    ScriptedPlatform p;
    TempDir dir;
};
