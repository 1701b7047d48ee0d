#pragma once

#include <QColor>
#include <QPixmap>

#include <string>

class QPainter;
class QRect;

// Draws the piece or mark of a placement letter (KQRBNP white, kqrbnp black,
// X a cross, O a ring, V a dot) into the square; an empty letter draws nothing.
void DrawPiece(QPainter& painter, const QRect& square, const std::string& letter);

// The picture of a placement letter in a square of side pixels on background.
QPixmap PiecePicture(const std::string& letter, int side, const QColor& background = Qt::transparent);
