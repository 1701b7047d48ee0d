#pragma once

// Window places and sizes in the settings are kept in twips, fifteen to a
// screen pixel.
constexpr int kTwipsPerPixel = 15;

int TwipsToPixels(int twips);
int PixelsToTwips(int pixels);
