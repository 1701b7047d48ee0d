#include "BuiltProgram.h"

#include <gtest/gtest.h>

#include <chrono>
#include <regex>
#include <thread>

namespace {

int Field(const std::string& info, const std::string& name) {
    std::smatch m;
    return std::regex_search(info, m, std::regex(name + ":\\s+(-?\\d+)")) ? std::stoi(m[1]) : -1;
}

}  // namespace

// The built program, copied with its application folder, opens its main window
// on a real display.
TEST(KordaneProgram, StartsAndShowsItsMainWindow) {
    TestAppFolder app;
    EXPECT_EQ("", BuiltProgramShowsWindow(app, "Kordane", 90));
}

// Started as a user starts it, under the test display's window manager, the
// main window is mapped and takes three quarters of the screen on a first start.
TEST(KordaneProgram, FirstStartMapsTheMainWindowOnThreeQuartersOfTheScreen) {
    TestAppFolder app;
    EXPECT_EQ("", BuiltProgramShowsWindow(app, "Kordane", 90, [] {
                  const std::string screen = ScreenInfo();
                  std::string info;
                  // The window manager frames and places the window after it appears.
                  for (int tries = 0; tries < 300; ++tries) {
                      info = WindowInfo("Kordane");
                      const bool mapped = info.find("Map State: IsViewable") != std::string::npos;
                      if (mapped && Field(info, "Width") >= Field(screen, "Width") * 3 / 4 - 2 &&
                          Field(info, "Height") >= Field(screen, "Height") * 3 / 4 - 60)
                          return std::string();
                      std::this_thread::sleep_for(std::chrono::milliseconds(200));
                  }
                  return "the main window is not mapped at three quarters of the screen:\n" + info;
              }));
}
