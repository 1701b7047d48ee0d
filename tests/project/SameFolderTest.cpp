/*
 * Checks when bSameFolder finds the HTML folder equal to the folder it is held against. Set-up
 * resets the shared state and adds one layout and one page with a PGN source; the tests then vary
 * the path, type or index that the call reads from those globals.
 */
#include "project/ProjectRoad.h"

#include "core/SharedState.h"
#include "project/PgnFiles.h"
#include "project/WebPages.h"
#include "styles/Layouts.h"

#include "ScriptedPlatform.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

class SameFolder : public ::testing::Test {
protected:
    void SetUp() override {
        ResetSharedState();
        p.appPath = "/app";
        cLayouts = std::make_shared<Layouts>();
        cLayouts->Add(std::make_unique<Layout>(), "blue");
        cWebPages = std::make_shared<WebPages>();
        WebPage& page = cWebPages->Add("WebPage 1", "WebPage 1");
        if (!page.PgnFiles()) page.SetPgnFiles(std::make_unique<PgnFiles>());
        page.PgnFiles()->Add("games").SetPgnDir("/web/");
        lal = lActivePage = lActivePgn = 1;
    }
    void TearDown() override { ResetSharedState(); }
    ScriptedPlatform p;
};

TEST_F(SameFolder, ComparesTheHtmlFolderWithThePgnFolderExactly) {
    struct Case {
        std::string html, htmlType;
        bool expected;
    } cases[] = {
        {"/web", "normal", true},
        {"/Web", "normal", false},
        {"/web/html", "normal", false},
        {"/app/Resource", "magviewer", true},
        {"/web", "magviewer", false},
    };
    // "/web" matches a PGN folder set as "/web/", so the closing slash does not count, but letter
    // case does. For magviewer the match is Resource under appPath instead, so "/web" fails.
    for (const Case& c : cases) {
        cLayouts->Item(1).SetPathHtml(c.html);
        cLayouts->Item(1).Ini2().SetHtmlType(c.htmlType);
        EXPECT_EQ(bSameFolder(), c.expected) << c.html << " " << c.htmlType;
    }
    EXPECT_FALSE(bAbort);
}

TEST_F(SameFolder, WithoutACurrentPgnSourceItReportsAndAborts) {
    // Indexes count from 1 and set-up added one source, so 2 points at none.
    lActivePgn = 2;
    p.ExpectBox(MsgResult::OK, "Error");
    EXPECT_FALSE(bSameFolder());
    EXPECT_TRUE(bAbort);
    EXPECT_NE(p.boxes.back().text.find("\r\nFunction bSameFolder"), std::string::npos);
}
