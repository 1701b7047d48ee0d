/*
 * Cuts a text at blanks, elides the words that are too wide and rejoins them.
 */
#include "common/ShortenedWords.h"

#include <QFontMetrics>
#include <QStringList>

QString ShortenLongWords(const QString& text, const QFontMetrics& metrics, int room) {
    // Doubled blanks survive the join, since split keeps the empty words.
    QStringList words = text.split(' ');
    for (QString& word : words)
        if (metrics.horizontalAdvance(word) > room) word = metrics.elidedText(word, Qt::ElideMiddle, room);
    return words.join(' ');
}
