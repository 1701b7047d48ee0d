/*
 * Checks that an open style is found by its exact key, letter case included, and that asking
 * before the collection exists shows an error and answers false.
 */
#include "styles/Layouts.h"

#include "core/SharedState.h"

#include "ScriptedPlatform.h"

#include <gtest/gtest.h>

#include <memory>

TEST(CheckCssNameMatch, ComparesOpenStyleKeysExactly) {
    ScriptedPlatform p;
    ResetSharedState();
    p.ExpectBox(MsgResult::OK, "Error");
    EXPECT_FALSE(CheckCssNameMatch("blue"));   // no open styles yet
    EXPECT_NE(p.boxes.back().text.find("\r\nError in function CheckCssNameMatch."), std::string::npos);

    cLayouts = std::make_shared<Layouts>();
    auto layout = std::make_unique<Layout>();
    layout->SetKey("Blue");
    cLayouts->Add(std::move(layout), "Blue");
    EXPECT_TRUE(CheckCssNameMatch("Blue"));
    EXPECT_FALSE(CheckCssNameMatch("blue"));
    // Drops the layout added above before the platform object goes.
    ResetSharedState();
}
