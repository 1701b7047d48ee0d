#include "common/TipLines.h"

#include <QFontMetrics>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <vector>

namespace {

// Every place after 0 where a boundary of the kind lies in text, in order.
std::vector<qsizetype> BoundariesOf(const QString& text, QTextBoundaryFinder::BoundaryType kind) {
    std::vector<qsizetype> places;
    QTextBoundaryFinder finder(kind, text);
    for (qsizetype at = finder.toNextBoundary(); at > 0; at = finder.toNextBoundary()) places.push_back(at);
    return places;
}

}  // namespace

QStringList TipLines(const QString& text, const QFontMetrics& metrics, int width) {
    QStringList lines;
    // The ends of the characters as the reader sees them; a line ends only at one.
    const std::vector<qsizetype> ends = BoundariesOf(text, QTextBoundaryFinder::Grapheme);
    const std::vector<qsizetype> breaks = BoundariesOf(text, QTextBoundaryFinder::Line);
    std::vector<bool> mayBreak(ends.size(), false);
    for (size_t i = 0, b = 0; i < ends.size(); ++i) {
        while (b < breaks.size() && breaks[b] < ends[i]) ++b;
        mayBreak[i] = b < breaks.size() && breaks[b] == ends[i];
    }
    qsizetype start = 0;
    for (size_t first = 0; first < ends.size();) {
        const auto fits = [&](size_t last) {
            return metrics.horizontalAdvance(text.mid(start, ends[last] - start)) <= width;
        };
        // The most characters that fit, the first always: found by doubling,
        // then halving, so a line costs a few measures of its own length.
        size_t good = first, bad = ends.size();
        for (size_t step = 1; good + step < bad; step *= 2) {
            if (!fits(good + step)) {
                bad = good + step;
                break;
            }
            good += step;
        }
        while (bad - good > 1) {
            const size_t middle = good + (bad - good) / 2;
            (fits(middle) ? good : bad) = middle;
        }
        size_t last = good;
        if (last + 1 < ends.size())
            for (size_t at = good + 1; at-- > first;)
                if (mayBreak[at]) {
                    last = at;
                    break;
                }
        lines << text.mid(start, ends[last] - start);
        start = ends[last];
        first = last + 1;
    }
    return lines;
}
