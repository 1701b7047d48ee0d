#include "main/frmMain.h"

#include <QMdiArea>
#include <gtest/gtest.h>

TEST(MainFrame, IsAnEmptyMdiFrameTitledKordane) {
    frmMain window;
    window.show();
    EXPECT_EQ(window.windowTitle(), "Kordane");
    EXPECT_EQ(window.Caption(), "Kordane");
    EXPECT_TRUE(window.MdiArea()->subWindowList().isEmpty());
}
