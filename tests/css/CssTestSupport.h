#pragma once

#include "CssHarness.h"
#include "ScriptedPlatform.h"
#include "TestAppFolder.h"
#include "core/Colors.h"
#include "core/SharedState.h"
#include "css/StyleSheet.h"
#include "project/WebPages.h"
#include "styles/Layouts.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

// One open style with its three stylesheets and one open page, current, as
// when the user works on a project.
class CssTest : public ::testing::Test {
protected:
    void SetUp() override { OpenStyleForReading("Blue"); }

    Layout& AddLayoutAndPage(const std::string& name) { return AddStyleAndPage(name); }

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
