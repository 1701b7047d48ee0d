#include "project/TagValues.h"

#include "core/KdError.h"

void TagValues::TooLarge() { throw KdError("The tag values of the pgn file pass 4 GB"); }

void TagValues::resize(size_t n) {
    if (n < ends_.size()) text_.resize(n == 0 ? 0 : ends_[n - 1]);
    ends_.resize(n, static_cast<uint32_t>(text_.size()));
}

void TagValues::append(const TagValues& other, size_t first, size_t last) {
    if (first >= last) return;
    const size_t from = first == 0 ? 0 : other.ends_[first - 1];
    const size_t to = other.ends_[last - 1];
    if (to - from > kMaxText - text_.size()) TooLarge();
    const uint32_t shift = static_cast<uint32_t>(text_.size() - from);   // modulo 2^32, as the ends are
    text_.append(other.text_, from, to - from);
    ends_.reserve(ends_.size() + (last - first));
    for (size_t i = first; i < last; ++i) ends_.push_back(other.ends_[i] + shift);
}
