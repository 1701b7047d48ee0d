#include "common/TextChanges.h"

#include <algorithm>

namespace {

// Past this many stretches a new one joins its neighbour, so that each report
// costs at most this much; the save finds the unchanged lines inside a
// joined stretch itself.
constexpr size_t kMostChanges = 1024;

using Change = TextChanges::Change;

// first and second (which follows it) as one stretch, with the text between.
Change Joined(const Change& first, const Change& second) {
    const size_t between = second.at - (first.at + first.now);
    return {first.at, first.was + between + second.was, second.at + second.now - first.at};
}

}  // namespace

void TextChanges::Clear(size_t length) {
    length_ = length;
    changes_.clear();
}

void TextChanges::Record(size_t at, size_t removed, size_t lengthNow) {
    at = std::min(at, length_);
    removed = std::min(removed, length_ - at);
    // The text cannot be shorter than what the report left of it.
    lengthNow = std::max(lengthNow, length_ - removed);
    const size_t added = lengthNow - (length_ - removed);

    // The stretches that the change touches or overlaps.
    auto first = std::partition_point(changes_.begin(), changes_.end(),
                                      [&](const Change& c) { return c.at + c.now < at; });
    auto last = std::partition_point(first, changes_.end(), [&](const Change& c) { return c.at <= at + removed; });
    Change joined{at, removed, 0};
    if (first != last) {
        const size_t start = std::min(at, first->at);
        const size_t end = std::max(at + removed, (last - 1)->at + (last - 1)->now);
        size_t was = end - start;
        for (auto it = first; it != last; ++it) was = was - it->now + it->was;
        joined = {start, was, end - start - removed};
    }
    joined.now += added;
    for (auto it = last; it != changes_.end(); ++it) it->at = it->at + added - removed;
    auto placed = changes_.insert(changes_.erase(first, last), joined);
    length_ = lengthNow;

    if (changes_.size() > kMostChanges) {
        // Join with the nearer neighbour.
        const bool withNext = placed + 1 != changes_.end() &&
                              (placed == changes_.begin() ||
                               (placed + 1)->at - (placed->at + placed->now) <
                                       placed->at - ((placed - 1)->at + (placed - 1)->now));
        auto left = withNext ? placed : placed - 1;
        *left = Joined(*left, *(left + 1));
        changes_.erase(left + 1);
    }
}
