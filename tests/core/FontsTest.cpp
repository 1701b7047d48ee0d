/*
 * Scripts the platform's font families and checks that LoadFontNames replaces the caller's list
 * with them, sorted without regard to case.
 */
#include "core/Fonts.h"

#include "ScriptedPlatform.h"

#include <gtest/gtest.h>

TEST(LoadFontNames, GivesTheSortedListAfreshEachTime) {
    ScriptedPlatform p;
    p.fonts = {"Verdana", "arial", "Courier New", "Arial Black", "DejaVu Sans"};
    std::vector<std::string> list = {"left over"};
    LoadFontNames(list);
    LoadFontNames(list);
    // A bytewise sort would put "arial" last, after "Verdana".
    EXPECT_EQ(list, (std::vector<std::string>{"arial", "Arial Black", "Courier New", "DejaVu Sans", "Verdana"}));
}

TEST(LoadFontNames, ListsAFamilyReportedTwiceOnce) {
    ScriptedPlatform p;
    p.fonts = {"C059", "Arial", "C059", "arial", "Arial"};
    std::vector<std::string> list;
    LoadFontNames(list);
    // Only exact repeats merge; names differing in case both stay.
    EXPECT_EQ(list, (std::vector<std::string>{"Arial", "arial", "C059"}));
}
