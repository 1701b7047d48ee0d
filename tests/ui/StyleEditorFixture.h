/*
 * Builds the shared state that the stylesheet editor works on: the layouts, the web pages and the
 * global positions that say which of them are active. These globals outlive a test, so they are
 * reset both before and after it. A test calls AddProject first and then gives the returned layout
 * a crosstable or iframe sheet if it needs one. Each of these steps ends by clearing the change
 * marks, so a test that edits a sheet itself has to clear them again.
 */
#pragma once

#include "ScriptedPlatform.h"
#include "core/SharedState.h"
#include "css/StyleSheet.h"
#include "project/WebPages.h"
#include "styles/Layouts.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// Open projects as the stylesheet window finds them: each with its style, a
// page stylesheet holding its default rules, and all change marks cleared.
class StyleEditorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The reset comes first, since it would otherwise undo the new collections. After a
        // repeated call, layouts from earlier AddProject calls must no longer be used.
        ResetSharedState();
        cLayouts = std::make_shared<Layouts>();
        cWebPages = std::make_shared<WebPages>();
    }
    void TearDown() override { ResetSharedState(); }

    // Opens a project with style key and page kind; it becomes the active one.
    Layout& AddProject(const std::string& key, const std::string& kind,
                       const std::vector<std::string>& extraRules = {}) {
        Layout& layout = cLayouts->Collection<Layout>::Add(std::make_unique<Layout>(), key);
        layout.SetKey(key);
        // Positions count from 1, so the count after adding is the position of the newest entry.
        lal = cLayouts->Count();
        const std::string pageKey = "WebPage " + std::to_string(cWebPages->Count() + 1);
        WebPage& page = cWebPages->Add(pageKey, pageKey);
        lActivePage = cWebPages->Count();
        // The page gets a plain pointer; the layout itself was handed over to cLayouts above.
        page.SetLayout(&layout);
        layout.SetCaptionName(key + " (" + pageKey + ")");
        layout.SetStyleSheetName(key + ".css");
        layout.Ini2().SetHtmlType(kind);
        layout.SetStyleSheet(std::make_unique<StyleSheet>());
        FillSheet(*layout.StyleSheet(), extraRules);
        ClearMarks();
        return layout;
    }

    void AddCrossStyle(Layout& layout, const std::vector<std::string>& extraRules = {}) {
        layout.SetCrossStyle(std::make_unique<CrossStyle>());
        FillSheet(*layout.CrossStyle(), extraRules);
        layout.SetCrossStylesheetName("cross1.css");
        ClearMarks();
    }

    void AddIframe(Layout& layout, const std::vector<std::string>& extraRules = {}) {
        layout.SetIframe(std::make_unique<Iframe>());
        FillSheet(*layout.Iframe(), extraRules);
        layout.SetIframeCssName("ifr1.css");
        ClearMarks();
    }

    static void FillSheet(CssSheet& sheet, const std::vector<std::string>& extraRules) {
        sheet.CreateDefaultSelectorsCol();
        sheet.AddDefaultClasses();
        for (const std::string& key : extraRules) sheet.Add(key, key);
    }

    // Marks every open project, style and sheet unchanged and saved.
    static void ClearMarks() {
        for (Layout& layout : *cLayouts) {
            // The casts give the list one element type. A layout need not have all three sheets,
            // so null entries are skipped.
            for (CssSheet* sheet : {static_cast<CssSheet*>(layout.StyleSheet()),
                                    static_cast<CssSheet*>(layout.CrossStyle()),
                                    static_cast<CssSheet*>(layout.Iframe())})
                if (sheet) sheet->SetChanged(false);
            layout.SetChanged(false);
        }
        for (WebPage& page : *cWebPages) page.SetSaved(true);
    }

    static Layout& Active() { return cLayouts->Item(lal); }
    static WebPage& Page() { return cWebPages->Item(lActivePage); }
    static int PositionOf(const CssSheet& sheet, const std::string& key) {
        // Gives a position from 1, or 0 if the sheet has no such rule.
        return sheet.IndexOf(key);
    }

    ScriptedPlatform p;
};
