/*
 * Places a widget given in twips; fractions are dropped, so 100 twips make 6 pixels.
 */
#include "platform/Twips.h"

#include <QWidget>

void PlaceInTwips(QWidget* widget, int left, int top, int width, int height) {
    widget->setGeometry(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width),
                        TwipsToPixels(height));
}
