#pragma once

#include <QStringList>

class QFontMetrics;

// One paragraph of text (no line feed) in lines no wider than width in the
// metrics' font, each line measured whole as it is drawn (not as the sum of
// its pieces): broken where a line may break (after a blank) where it can,
// else between two characters as the reader sees them (a letter with its
// accents, a non-joiner with what it joins). A character wider than width
// stands alone on its line. The lines joined give the text back, nothing lost
// or doubled.
QStringList TipLines(const QString& text, const QFontMetrics& metrics, int width);
