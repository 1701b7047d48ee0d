#pragma once

#include <QString>

class QFontMetrics;

// A text for a label that wraps its lines, where a word (a long file name)
// cannot be broken: each word wider than room is shortened in its middle, so
// that the label never needs more than room.
QString ShortenLongWords(const QString& text, const QFontMetrics& metrics, int room);
