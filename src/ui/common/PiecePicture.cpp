/*
 * Paints a placement letter as vector shapes: lines and ellipses for the marks, chess glyphs
 * turned into paths for the pieces. PiecePicture runs the same drawing on a new pixmap.
 */
#include "common/PiecePicture.h"

#include <QPainter>
#include <QPainterPath>
#include <QString>

#include <cctype>

// The glyphs are drawn as outlines so that a white piece shows white inside a black rim.
void DrawPiece(QPainter& painter, const QRect& square, const std::string& letter) {
    if (letter.empty()) return;
    // The pen, brush and render hint set below must not leak into the caller's later drawing.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(square).adjusted(3, 3, -3, -3);
    const char c = letter[0];
    if (c == 'X') {
        painter.setPen(QPen(QColor(200, 0, 0), 3));
        painter.drawLine(r.topLeft(), r.bottomRight());
        painter.drawLine(r.topRight(), r.bottomLeft());
    } else if (c == 'O') {
        painter.setPen(QPen(QColor(0, 0, 200), 3));
        painter.drawEllipse(r);
    } else if (c == 'V') {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0, 130, 0));
        painter.drawEllipse(r.adjusted(3, 3, -3, -3));
    } else {
        // A white piece: the solid figure filled white under the outlined
        // figure in black; a black piece: the solid figure in black.
        static const QString kSolid = QString::fromUtf8("\u265A\u265B\u265C\u265D\u265E\u265F");
        static const QString kOutlined = QString::fromUtf8("\u2654\u2655\u2656\u2657\u2658\u2659");
        // The position found here picks the glyph from both strings, so all three must keep the
        // same order: 'N' is lowered to 'n', index 4, the knight.
        const int index = int(std::string("kqrbnp").find(char(std::tolower(c))));
        QFont font = painter.font();
        font.setPixelSize(square.height() - 2);
        QPainterPath solid, outlined;
        solid.addText(0, 0, font, kSolid.mid(index, 1));
        outlined.addText(0, 0, font, kOutlined.mid(index, 1));
        // addText sets the baseline at 0, so the figure is centred by the bounds of its path. Both
        // paths take the solid one's shift; centred apart, the white fill could slip from under
        // its rim.
        const QPointF shift = QRectF(square).center() - solid.boundingRect().center();
        solid.translate(shift);
        outlined.translate(shift);
        if (std::isupper(static_cast<unsigned char>(c))) {
            // The fill goes first, as the black outline has to lie over it.
            painter.fillPath(solid, Qt::white);
            painter.fillPath(outlined, Qt::black);
        } else {
            painter.fillPath(solid, Qt::black);
        }
    }
    painter.restore();
}

QPixmap PiecePicture(const std::string& letter, int side, const QColor& background) {
    QPixmap pixmap(side, side);
    // A new pixmap holds undefined pixels until it is filled, even for an empty letter.
    pixmap.fill(background);
    QPainter painter(&pixmap);
    DrawPiece(painter, pixmap.rect(), letter);
    return pixmap;
}
