#include "BuiltProgram.h"

#include <gtest/gtest.h>

#include <filesystem>

// The built program in a fresh application folder (no configuration file yet)
// starts into the first-run road: its welcome box comes up on the display.
TEST(KordaneFirstStart, BuiltProgramGreetsANewUser) {
    TestAppFolder app;
    ASSERT_FALSE(std::filesystem::exists(app / "Resource/kordane.cfg"));
    EXPECT_EQ("", BuiltProgramShowsWindow(app, "Welcome to Kordane", 90));
}
