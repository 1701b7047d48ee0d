#include "StyleTestFixture.h"

namespace {

class ExitTeardownTest : public StyleTest {};

// At exit the open styles go while the catalogue is still there, so each frees
// its record; afterwards no collection is left for static destruction to reach.
TEST_F(ExitTeardownTest, OpenStylesGoBeforeTheCatalogueAndNothingIsLeft) {
    Open("a");
    Open("b");
    std::shared_ptr<Styles> catalogue = cStyles;
    ASSERT_TRUE(catalogue->Item("a").InUse());

    EndSharedState();

    EXPECT_FALSE(catalogue->Item("a").InUse());
    EXPECT_FALSE(catalogue->Item("b").InUse());
    EXPECT_FALSE(cWebPages);
    EXPECT_FALSE(cLayouts);
    EXPECT_FALSE(cStyles);
    EXPECT_TRUE(p.boxes.empty());
}

}  // namespace
