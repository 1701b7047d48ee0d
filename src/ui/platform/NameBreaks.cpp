/*
 * Puts a word joiner after a run of hyphens that starts a word, and takes the joiners out again
 * for text that is copied.
 */
#include "platform/NameBreaks.h"

namespace {

// The word joiner: no break on either side of it, and nothing shown.
const QChar kJoiner(0x2060);

bool StartsWord(const QString& text, qsizetype at) {
    if (at == 0) return true;
    const QChar before = text[at - 1];
    return before.isSpace() || before == '"' || before == '\'' || before == '(' || before == '[';
}

}  // namespace

QString WithLeadingHyphensHeld(const QString& text) {
    QString shown;
    shown.reserve(text.size() + 8);
    for (qsizetype i = 0; i < text.size();) {
        if (text[i] != '-' || !StartsWord(text, i)) {
            shown += text[i++];
            continue;
        }
        qsizetype end = i;
        while (end < text.size() && text[end] == '-') ++end;
        shown += QStringView(text).mid(i, end - i);
        // Only a run that a letter or digit follows gets a joiner: "--accent" gains one after its
        // second hyphen, while "a - b" stays as it is.
        if (end < text.size() && text[end].isLetterOrNumber()) shown += kJoiner;
        i = end;
    }
    return shown;
}

QString WithoutHyphenHolds(QString text) { return text.remove(kJoiner); }
