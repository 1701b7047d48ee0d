#pragma once

class QWidget;

// Dialogs keep the places and sizes they were drawn with, in twips
// (15 twips to a pixel).
inline int TwipsToPixels(int twips) { return twips / 15; }

void PlaceInTwips(QWidget* widget, int left, int top, int width, int height);
