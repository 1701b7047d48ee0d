#pragma once

#include "ScriptedPlatform.h"
#include "TestAppFolder.h"
#include "core/CommonDialog.h"
#include "core/SharedState.h"
#include "css/StyleSheet.h"
#include "project/PgnFiles.h"
#include "project/WebPages.h"
#include "styles/Layouts.h"
#include "styles/Styles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

// A test of the project dialogs: a scripted platform, a bare application
// folder, a folder for PGN files and the shared collections, into which
// NewProject puts a style and a project and makes them current.
class ProjectDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetSharedState();
        oCommonDialog.reset();
        p.appPath = app.Path();
        cStyles = std::make_shared<Styles>();
        cLayouts = std::make_shared<Layouts>();
        cWebPages = std::make_shared<WebPages>();
    }
    void TearDown() override {
        ResetSharedState();
        oCommonDialog.reset();
    }

    WebPage& NewProject(const std::string& kind = "normal", const std::string& style = "") {
        const std::string key = style.empty() ? "style" + std::to_string(cLayouts->Count() + 1) : style;
        if (!cStyles->Contains(key)) cStyles->Add(key, key).SetHtmlType(kind);
        Layout& layout = cLayouts->Add(key);
        lal = cLayouts->Count();
        const std::string pageKey = cWebPages->NextKey();
        WebPage& page = cWebPages->Add(pageKey, pageKey);
        lActivePage = cWebPages->Count();
        page.SetLayout(&layout);
        page.SetPgnFiles(std::make_unique<PgnFiles>());
        layout.Ini2().SetHtmlType(kind);
        layout.SetStyleSheetName(key + ".css");
        layout.SetStyleSheet(std::make_unique<StyleSheet>());
        return page;
    }

    Layout& ActiveLayout() { return cLayouts->Item(lal); }
    WebPage& ActivePage() { return cWebPages->Item(lActivePage); }
    PgnFiles& Sources() { return *ActivePage().PgnFiles(); }

    // One game with its tag pairs and a short movetext, CR LF line ends.
    static std::string Game(int n, const std::string& event = "Open") {
        std::string k = std::to_string(n);
        return "[Event \"" + event + "\"]\r\n[White \"W" + k + "\"]\r\n[Black \"B" + k +
               "\"]\r\n[Result \"1-0\"]\r\n\r\n1. e4 e5 1-0\r\n";
    }
    // games games separated by empty lines.
    static std::string Games(int games) {
        std::string text;
        for (int i = 1; i <= games; ++i) text += (i > 1 ? "\r\n" : "") + Game(i);
        return text;
    }

    // Writes text (or size bytes of filler) as a file in folder; returns its path.
    std::string WritePgn(const std::string& folder, const std::string& name, const std::string& text) {
        std::filesystem::create_directories(folder);
        std::string path = folder + "/" + name;
        WriteBytes(path, text);
        return path;
    }
    std::string WriteSized(const std::string& name, size_t size) {
        std::string text = Game(1);
        text.resize(size, ' ');
        return WritePgn(dir.Path(), name, text);
    }

    // Adds a source for path to the active project, as the PGN files dialog does.
    Pgn& AddSource(WebPage& page, const std::string& path) {
        std::string folder = path.substr(0, path.rfind('/'));
        Pgn& source = page.PgnFiles()->Add(path.substr(path.rfind('/') + 1));
        source.SetFilePath(path);
        source.SetPgnDir(folder + "/");
        lActivePgn = page.PgnFiles()->Count();
        return source;
    }

    ScriptedPlatform p;
    TestAppFolder app{true};
    TempDir dir;
};
