#pragma once

#include <QStringList>

class QLabel;

// Keeps a word-wrapped label that shows one text at a time (a hint, a note)
// tall enough for the tallest of its texts at whatever width it is given, so
// that no text is cut when it comes and the window does not jump. A later
// call replaces the texts.
void ReserveRoomForTexts(QLabel* label, const QStringList& texts);
