#include "common/WidestText.h"

#include <QLineEdit>

#include <algorithm>

void FitToWidestText(QLineEdit* box, const QString& widest) {
    box->setProperty(kWidestText, widest);
    // The size hint is room for 17 letters plus the box's frame and margins.
    const QFontMetrics metrics = box->fontMetrics();
    const int chrome = box->sizeHint().width() - 17 * metrics.horizontalAdvance(QLatin1Char('x'));
    const int width = metrics.horizontalAdvance(widest) + chrome;
    box->setMinimumWidth(width);
    box->setMaximumWidth(std::max(box->maximumWidth(), width));
}
