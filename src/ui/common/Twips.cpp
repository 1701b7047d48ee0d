/*
 * Converts twips to the nearest pixel and back: 22 twips give 1 pixel, 23 give 2.
 */
#include "common/Twips.h"

#include <cmath>

int TwipsToPixels(int twips) { return int(std::lround(double(twips) / kTwipsPerPixel)); }
int PixelsToTwips(int pixels) { return pixels * kTwipsPerPixel; }
