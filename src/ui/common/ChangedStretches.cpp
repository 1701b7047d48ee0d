#include "common/ChangedStretches.h"

#include <algorithm>
#include <unordered_map>

namespace {

// Start offsets of the lines of text from offset base, and its end.
std::vector<size_t> LineStarts(std::u16string_view text, size_t base) {
    std::vector<size_t> starts{base};
    for (size_t at = text.find(u'\n'); at != std::u16string_view::npos; at = text.find(u'\n', at + 1))
        if (at + 1 < text.size()) starts.push_back(base + at + 1);
    starts.push_back(base + text.size());
    return starts;
}

struct Lines {
    std::u16string_view text;
    std::vector<size_t> starts;   // one more than lines
    size_t Count() const { return starts.size() - 1; }
    std::u16string_view Line(size_t n) const { return text.substr(starts[n], starts[n + 1] - starts[n]); }
};

// Pairs (old line, new line) of the lines each text holds once, in the
// longest run in which both go up.
std::vector<std::pair<size_t, size_t>> UniqueLinesInOrder(const Lines& old, const Lines& edited) {
    struct Seen {
        size_t inOld = 0, inNew = 0, oldLine = 0;
    };
    std::unordered_map<std::u16string_view, Seen> seen;
    seen.reserve(old.Count() + edited.Count());
    for (size_t n = 0; n < old.Count(); ++n) {
        Seen& s = seen[old.Line(n)];
        ++s.inOld;
        s.oldLine = n;
    }
    for (size_t n = 0; n < edited.Count(); ++n)
        if (auto it = seen.find(edited.Line(n)); it != seen.end()) ++it->second.inNew;
    std::vector<std::pair<size_t, size_t>> pairs;
    for (size_t n = 0; n < edited.Count(); ++n)
        if (auto it = seen.find(edited.Line(n)); it != seen.end() && it->second.inOld == 1 && it->second.inNew == 1)
            pairs.emplace_back(it->second.oldLine, n);

    // Longest increasing run of old lines (patience sorting).
    std::vector<size_t> tails, before(pairs.size());
    for (size_t k = 0; k < pairs.size(); ++k) {
        auto pos = std::lower_bound(tails.begin(), tails.end(), pairs[k].first,
                                    [&](size_t t, size_t line) { return pairs[t].first < line; });
        before[k] = pos == tails.begin() ? SIZE_MAX : *(pos - 1);
        if (pos == tails.end())
            tails.push_back(k);
        else
            *pos = k;
    }
    std::vector<std::pair<size_t, size_t>> run;
    for (size_t k = tails.empty() ? SIZE_MAX : tails.back(); k != SIZE_MAX; k = before[k]) run.push_back(pairs[k]);
    std::reverse(run.begin(), run.end());
    return run;
}

}  // namespace

std::vector<Stretch> ChangedStretches(std::u16string_view old, std::u16string_view edited) {
    const size_t limit = std::min(old.size(), edited.size());
    size_t same = 0;
    while (same < limit && old[same] == edited[same]) ++same;
    size_t sameAtEnd = 0;
    while (sameAtEnd < limit - same && old[old.size() - 1 - sameAtEnd] == edited[edited.size() - 1 - sameAtEnd])
        ++sameAtEnd;
    // Cut between whole lines, so that a line that an edit only goes on from
    // keeps its own line end.
    auto lineStart = [&](size_t at) { return at == 0 || old[at - 1] == u'\n'; };
    while (!lineStart(same)) --same;
    while (sameAtEnd > 0 && !lineStart(old.size() - sameAtEnd)) --sameAtEnd;
    const size_t oldEnd = old.size() - sameAtEnd, newEnd = edited.size() - sameAtEnd;
    if (same == oldEnd && same == newEnd) return {};
    if (same == oldEnd || same == newEnd) return {{same, oldEnd, same, newEnd}};

    const Lines o{old, LineStarts(old.substr(same, oldEnd - same), same)};
    const Lines e{edited, LineStarts(edited.substr(same, newEnd - same), same)};
    std::vector<std::pair<size_t, size_t>> anchors = UniqueLinesInOrder(o, e);
    anchors.emplace_back(o.Count(), e.Count());   // the end closes the last gap

    std::vector<Stretch> stretches;
    size_t oldLine = 0, newLine = 0;
    for (const auto& [oldAnchor, newAnchor] : anchors) {
        // The gap before the anchor: lines that agree at its start and end are kept.
        size_t oa = oldLine, na = newLine, ob = oldAnchor, nb = newAnchor;
        while (oa < ob && na < nb && o.Line(oa) == e.Line(na)) ++oa, ++na;
        while (oa < ob && na < nb && o.Line(ob - 1) == e.Line(nb - 1)) --ob, --nb;
        if (oa < ob || na < nb) stretches.push_back({o.starts[oa], o.starts[ob], e.starts[na], e.starts[nb]});
        oldLine = oldAnchor + 1;
        newLine = newAnchor + 1;
    }
    return stretches;
}
