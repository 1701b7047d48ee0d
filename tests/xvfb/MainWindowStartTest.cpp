#include "BuiltProgram.h"

#include <gtest/gtest.h>

// The built program, copied with its application folder, opens its main window
// on a real display.
TEST(KordaneProgram, StartsAndShowsItsMainWindow) {
    TestAppFolder app;
    EXPECT_EQ("", BuiltProgramShowsWindow(app, "Kordane", 30));
}
