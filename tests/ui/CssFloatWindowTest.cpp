/*
 * Checks the floating window that displays CSS text through its whole life: made at its stored
 * place, filled while hidden, shown, moved, closed and unloaded. CssFloat() hands out one window
 * and makes it when there is none, while CssFloatLoaded() gives null in that case. Place and size
 * live in shared globals in twips, 15 to a pixel, so each test starts and ends with the window
 * deleted and the globals reset.
 */
#include "MovedByTheUser.h"
#include "ScriptedPlatform.h"
#include "common/WindowTitleFit.h"
#include "core/SharedState.h"
#include "styleeditor/frmCssFloat.h"

#include <QAction>
#include <QPlainTextEdit>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

class CssFloatTest : public ::testing::Test {
protected:
    void SetUp() override {
        delete CssFloatLoaded();
        ResetSharedState();
        owner.setObjectName("frmMain");
        view = new QAction(&owner);
        // The tests do not hand this action to the window, which has to reach it through owner and
        // the object names. It starts checked so that the close test can see it become unchecked.
        view->setObjectName("mnuViewCssTextWindow");
        view->setCheckable(true);
        view->setChecked(true);
    }
    void TearDown() override {
        delete CssFloatLoaded();
        ResetSharedState();
    }

    ScriptedPlatform p;
    QWidget owner;
    QAction* view = nullptr;
};

}  // namespace

TEST_F(CssFloatTest, OpensAtStoredPlaceOrDefaults) {
    struct Case {
        int x, y, w, h;          // stored, twips
        int px, py, pw, ph;      // expected, pixels
    };
    const Case cases[] = {
        {0, 0, 0, 0, 481, 113, 289, 145},
        {3000, 1500, 4500, 3000, 200, 100, 300, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        // The old window goes first, so that CssFloat() below makes a new one from the globals set
        // here. A stored x of 3000 twips gives 3000 / 15 = 200 pixels; four zeros give the default
        // rectangle.
        delete CssFloatLoaded();
        CssBarPositionX = c.x;
        CssBarPositionY = c.y;
        CssBarWidth = c.w;
        CssBarHeight = c.h;
        frmCssFloat& bar = CssFloat();
        EXPECT_EQ(bar.pos(), QPoint(c.px, c.py));
        EXPECT_EQ(bar.size(), QSize(c.pw, c.ph));
        EXPECT_TRUE(bCssBarLoaded);
        EXPECT_FALSE(bar.isVisible());
        EXPECT_EQ(bar.windowTitle(), "CSS Text Display");
        EXPECT_TRUE(bar.txtCssBlock()->isReadOnly());
    }
}

TEST_F(CssFloatTest, TextWrittenWhileHiddenIsShownLater) {
    CssFloat().SetCssText("Properties of the selected CSS item:\r\n\r\nBODY {\r\n}");
    EXPECT_FALSE(CssFloat().isVisible());
    CssFloat().LoadCSSBar(&owner);
    EXPECT_TRUE(CssFloat().isVisible());
    EXPECT_EQ(CssFloat().txtCssBlock()->toPlainText(), "Properties of the selected CSS item:\n\nBODY {\n}");
}

TEST_F(CssFloatTest, CloseBoxOnlyHidesAndForgetsTheWish) {
    CssFloat().LoadCSSBar(&owner);
    CssFloat().SetCssText("kept");
    bCssBarVisible = bCssBarWanted = true;
    MovedByTheUser(CssFloat(), {300, 150}, CssFloat().size());
    EXPECT_FALSE(CssFloat().close());
    // This has to stop the test: with no window left, the CssFloat() calls below would make a new
    // hidden one and check that instead.
    ASSERT_NE(CssFloatLoaded(), nullptr);
    EXPECT_FALSE(CssFloat().isVisible());
    EXPECT_FALSE(view->isChecked());
    EXPECT_FALSE(bCssBarWanted);
    EXPECT_FALSE(bCssBarVisible);
    EXPECT_TRUE(bCssBarLoaded);
    // The move to x = 300 pixels is stored as 300 * 15 = 4500 twips.
    EXPECT_EQ(CssBarPositionX, 4500);
    EXPECT_EQ(CssFloat().CssText(), "kept");
}

TEST_F(CssFloatTest, ExitUnloadsAndStoresThePlace) {
    CssFloat().LoadCSSBar(&owner);
    MovedByTheUser(CssFloat(), {100, 50}, {400, 120});
    // Read before close(), after which there is no window left to measure.
    const QRect frame = CssFloat().frameGeometry();
    // With this flag set, close() unloads the window instead of just hiding it.
    bCssBarUnload = true;
    bCssBarVisible = true;
    EXPECT_TRUE(CssFloat().close());
    EXPECT_EQ(CssFloatLoaded(), nullptr);
    EXPECT_FALSE(bCssBarLoaded);
    EXPECT_FALSE(bCssBarVisible);
    EXPECT_EQ(CssBarPositionX, 1500);
    EXPECT_EQ(CssBarPositionY, 750);
    // The frame's size: the inside's and the frame around it.
    EXPECT_EQ(CssBarWidth, frame.width() * 15);
    EXPECT_EQ(CssBarHeight, frame.height() * 15);
}

// Moved or resized by the user while shown, the window's frame is stored at
// once, with no activation: the user need not click into it.
TEST_F(CssFloatTest, MovingStoresThePlaceAndTinySizesDoNotFail) {
    frmCssFloat& bar = CssFloat();
    bar.resize(300, 100);   // wider than its title needs
    const QSize before = bar.txtCssBlock()->size();
    // One pixel leaves no room for the text box, which must then keep its last size.
    bar.resize(1, 1);
    EXPECT_EQ(bar.txtCssBlock()->size(), before);
    EXPECT_GE(bar.width(), TitleBarWidth(bar.windowTitle())) << "the title stays in full";

    bar.LoadCSSBar(&owner);
    MovedByTheUser(bar, {20, 40}, {300, 100});
    const QRect frame = bar.frameGeometry();
    EXPECT_EQ(CssBarPositionX, frame.x() * 15);
    EXPECT_EQ(CssBarPositionY, frame.y() * 15);
    EXPECT_EQ(CssBarWidth, frame.width() * 15);
    EXPECT_EQ(CssBarHeight, frame.height() * 15);

    // A place that does not fit the stored 16-bit value keeps the old one.
    MovedByTheUser(bar, {5000, 40}, {300, 100});
    // 5000 pixels would be 75000 twips, more than 16 bits can hold, so x stays at the value from
    // the previous move; frame still holds that rectangle.
    EXPECT_EQ(CssBarPositionX, frame.x() * 15);
}
