/*
 * Checks that a reset restores the shared variables and restarts the class serial numbers at 1,
 * and that a keyed collection finds, refuses and removes items by 1-based position or by key in
 * any case.
 */
#include "core/Collection.h"
#include "core/SharedState.h"

#include <gtest/gtest.h>

TEST(SharedState, SerialNumbersStartAtOneAndResetPutsEverythingBack) {
    ResetSharedState();
    EXPECT_EQ(NextClassID(), 1);
    EXPECT_EQ(NextClassID(), 2);
    lal = 3;
    bAbort = true;
    sPathVantrel = "/opt/vantrel/vantrel";
    iHelpWidth = 4000;
    iColorBlue = 255;
    sColorNames[0] = "AliceBlue";
    ResetSharedState();
    EXPECT_EQ(lal, 0);
    EXPECT_FALSE(bAbort);
    EXPECT_TRUE(sPathVantrel.empty());
    EXPECT_EQ(iHelpWidth, 0);
    EXPECT_EQ(iColorBlue, 0);
    EXPECT_EQ(sColorNames.size(), 141u);
    EXPECT_TRUE(sColorNames[0].empty());
    EXPECT_FALSE(cLayouts);
    EXPECT_EQ(NextClassID(), 1);
}

TEST(Collection, FindsByPositionAndByKeyInAnyCaseAndClosesUpAfterRemoval) {
    Collection<std::string> c;
    c.Add(std::make_unique<std::string>("a"), "Alpha");
    c.Add(std::make_unique<std::string>("b"), "Beta");
    c.Add(std::make_unique<std::string>("c"), "Gamma");
    EXPECT_EQ(c.Item("BETA"), "b");
    EXPECT_EQ(c.Item(3), "c");
    // "alpha" equals the stored key "Alpha" once case is ignored, so the item is refused; the
    // count of 2 after one removal shows that it was not stored.
    EXPECT_THROW(c.Add(std::make_unique<std::string>("x"), "alpha"), KdError);
    c.Remove("beta");
    EXPECT_EQ(c.Count(), 2);
    // "c" moves from position 3 to 2, so a position kept from before a removal may name another
    // item.
    EXPECT_EQ(c.Item(2), "c");
    EXPECT_THROW(c.Item(0), KdError);
    EXPECT_THROW(c.Item(3), KdError);
    EXPECT_THROW(c.Item("Beta"), KdError);
    EXPECT_THROW(c.Remove(5), KdError);
    std::string joined;
    for (auto& s : c) joined += s;
    EXPECT_EQ(joined, "ac");
}
