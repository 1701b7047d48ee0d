/*
 * Converts the main window's frame between the twips in the settings store and the pixels used on
 * screen, and works out a centred frame for when nothing is stored.
 */
#include "main/WindowPlacement.h"

#include "platform/Platform.h"


#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace {

// An absent setting comes back as the default's own text. Text after a leading number is ignored,
// so "1200x" gives 1200, and the 1e9 limit keeps the rounded value within an int.
int ReadTwips(const char* name, int defaultTwips) {
    std::string text = platform().ReadSetting("Settings", name, std::to_string(defaultTwips));
    errno = 0;
    char* end = nullptr;
    double value = std::strtod(text.c_str(), &end);
    if (end == text.c_str() || errno != 0 || !std::isfinite(value) || std::fabs(value) > 1e9)
        return defaultTwips;
    return int(std::lround(value));
}

}  // namespace

PixelRect ReadMainPlacement() {
    return {TwipsToPixels(ReadTwips("MainLeft", 1000)), TwipsToPixels(ReadTwips("MainTop", 1000)),
            TwipsToPixels(ReadTwips("MainWidth", 6500)), TwipsToPixels(ReadTwips("MainHeight", 6500))};
}

void WriteMainPlacement(const PixelRect& r) {
    platform().WriteSetting("Settings", "MainLeft", std::to_string(PixelsToTwips(r.left)));
    platform().WriteSetting("Settings", "MainTop", std::to_string(PixelsToTwips(r.top)));
    platform().WriteSetting("Settings", "MainWidth", std::to_string(PixelsToTwips(r.width)));
    platform().WriteSetting("Settings", "MainHeight", std::to_string(PixelsToTwips(r.height)));
}

// One stored value is enough; ReadMainPlacement fills in the others.
bool MainPlacementStored() {
    for (const char* name : {"MainLeft", "MainTop", "MainWidth", "MainHeight"})
        if (!platform().ReadSetting("Settings", name, "").empty()) return true;
    return false;
}

// A 1920 by 1080 area at 0, 0 gives a 1440 by 810 frame at 240, 135.
PixelRect FirstStartPlacement(const PixelRect& screen) {
    const int width = screen.width * 3 / 4;
    const int height = screen.height * 3 / 4;
    return {screen.left + (screen.width - width) / 2, screen.top + (screen.height - height) / 2, width, height};
}
