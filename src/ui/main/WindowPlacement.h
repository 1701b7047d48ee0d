#pragma once

#include "common/Twips.h"

#include <string>

// A window rectangle in screen pixels.
struct PixelRect {
    int left = 0, top = 0, width = 0, height = 0;
    bool operator==(const PixelRect&) const = default;
};

// The main window's rectangle as the settings store holds it ("Settings",
// "MainLeft" ... in twips), in pixels; absent or unreadable values read as
// 1000, 1000, 6500, 6500 twips.
PixelRect ReadMainPlacement();
void WriteMainPlacement(const PixelRect& r);
// False on a first start, when the store holds none of the four values.
bool MainPlacementStored();
// Where the main window opens on a first start: three quarters of the
// available screen area in each direction, centred on it.
PixelRect FirstStartPlacement(const PixelRect& screen);

// Moves and shrinks r so that it lies on the available screen area, and
// grows it to the minimum size, so a stored rectangle from another screen
// never puts the window out of reach.
PixelRect ClampToScreen(PixelRect r, const PixelRect& screen, int minWidth, int minHeight);
