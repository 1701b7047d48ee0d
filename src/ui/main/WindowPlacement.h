#pragma once

#include "common/ScreenPlacement.h"
#include "common/Twips.h"

#include <string>

// The main window's frame as the settings store holds it ("Settings",
// "MainLeft" ... in twips), in screen pixels; absent or unreadable values
// read as 1000, 1000, 6500, 6500 twips.
PixelRect ReadMainPlacement();
void WriteMainPlacement(const PixelRect& r);
// False on a first start, when the store holds none of the four values.
bool MainPlacementStored();
// Where the main window opens on a first start: three quarters of the
// available screen area in each direction, centred on it.
PixelRect FirstStartPlacement(const PixelRect& screen);
