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

// Lines from..to (ends exclusive) of the old and the edited text.
struct Gap {
    size_t oldFrom, oldTo, newFrom, newTo;
};

// Pairs (old line, new line) of the lines that each side of the gap holds
// once, in the longest run in which both go up.
std::vector<std::pair<size_t, size_t>> UniqueLinesInOrder(const Lines& old, const Lines& edited, const Gap& gap) {
    struct Seen {
        size_t inOld = 0, inNew = 0, oldLine = 0;
    };
    std::unordered_map<std::u16string_view, Seen> seen;
    seen.reserve(gap.oldTo - gap.oldFrom + gap.newTo - gap.newFrom);
    for (size_t n = gap.oldFrom; n < gap.oldTo; ++n) {
        Seen& s = seen[old.Line(n)];
        ++s.inOld;
        s.oldLine = n;
    }
    for (size_t n = gap.newFrom; n < gap.newTo; ++n)
        if (auto it = seen.find(edited.Line(n)); it != seen.end()) ++it->second.inNew;
    std::vector<std::pair<size_t, size_t>> pairs;
    for (size_t n = gap.newFrom; n < gap.newTo; ++n)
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

// How many lines ahead on either side MatchNear looks for lines that agree.
constexpr size_t kLookAhead = 8;

// The stretches of a gap that no line held once on each side divides, in
// order: from a line that differs, the nearest lines ahead that agree (and
// the lines after them too, unless the gap ends there) go on together. So
// the lines between small edits, which many games hold alike, keep their
// place; a stretch that finds none ahead grows line by line.
void MatchNear(const Lines& o, const Lines& e, Gap g, std::vector<Stretch>& stretches) {
    auto agree = [&](size_t i, size_t j) {
        if (i == g.oldTo || j == g.newTo) return i == g.oldTo && j == g.newTo;
        return o.Line(i) == e.Line(j) &&
               (i + 1 == g.oldTo || j + 1 == g.newTo || o.Line(i + 1) == e.Line(j + 1));
    };
    size_t i = g.oldFrom, j = g.newFrom;
    while (i < g.oldTo || j < g.newTo) {
        const size_t oldFrom = i, newFrom = j;
        for (bool found = false; !found;) {
            for (size_t ahead = 0; ahead <= 2 * kLookAhead && !found; ++ahead)
                for (size_t x = ahead > kLookAhead ? ahead - kLookAhead : 0; x <= std::min(ahead, kLookAhead); ++x)
                    if (i + x <= g.oldTo && j + ahead - x <= g.newTo && agree(i + x, j + ahead - x)) {
                        i += x;
                        j += ahead - x;
                        found = true;
                        break;
                    }
            if (!found && (i == g.oldTo || j == g.newTo)) {
                i = g.oldTo;
                j = g.newTo;
                found = true;
            } else if (!found) {
                ++i, ++j;
            }
        }
        stretches.push_back({o.starts[oldFrom], o.starts[i], e.starts[newFrom], e.starts[j]});
        while (i < g.oldTo && j < g.newTo && o.Line(i) == e.Line(j)) ++i, ++j;
    }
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

    // Each gap between two lines that both sides of it hold once is looked
    // at again on its own, where lines that repeat in the whole text may be
    // there once (a game's tag lines among many games): so a text edited in
    // many places (as one undo reports it) keeps the lines between the edits,
    // line ends and all. The gaps of each round together are no longer than
    // the text; past a few rounds' worth of work, and where no line is held
    // once, the lines of a gap are matched near each other.
    size_t work = 8 * (old.size() + edited.size());
    std::vector<Stretch> stretches;
    std::vector<Gap> gaps{{0, o.Count(), 0, e.Count()}};   // the last one first
    while (!gaps.empty()) {
        Gap g = gaps.back();
        gaps.pop_back();
        // Lines that agree at its start and end are kept.
        while (g.oldFrom < g.oldTo && g.newFrom < g.newTo && o.Line(g.oldFrom) == e.Line(g.newFrom))
            ++g.oldFrom, ++g.newFrom;
        while (g.oldFrom < g.oldTo && g.newFrom < g.newTo && o.Line(g.oldTo - 1) == e.Line(g.newTo - 1))
            --g.oldTo, --g.newTo;
        if (g.oldFrom == g.oldTo && g.newFrom == g.newTo) continue;
        const size_t size = o.starts[g.oldTo] - o.starts[g.oldFrom] + e.starts[g.newTo] - e.starts[g.newFrom];
        std::vector<std::pair<size_t, size_t>> anchors;
        if (g.oldFrom < g.oldTo && g.newFrom < g.newTo && size <= work) {
            work -= size;
            anchors = UniqueLinesInOrder(o, e, g);
        }
        if (anchors.empty()) {
            MatchNear(o, e, g, stretches);
            continue;
        }
        // The gaps between the anchors, the last one first onto the stack.
        gaps.push_back({anchors.back().first + 1, g.oldTo, anchors.back().second + 1, g.newTo});
        for (size_t k = anchors.size() - 1; k > 0; --k)
            gaps.push_back({anchors[k - 1].first + 1, anchors[k].first, anchors[k - 1].second + 1, anchors[k].second});
        gaps.push_back({g.oldFrom, anchors.front().first, g.newFrom, anchors.front().second});
    }
    return stretches;
}
