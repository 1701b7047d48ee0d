#include "project/TagValues.h"

#include "core/KdError.h"

#include <algorithm>

void TagValues::TooLarge() { throw KdError("The tag values of the pgn file pass 4 GB"); }

void TagValues::MakeRoom(size_t n) {
    const size_t used = Used();
    if (n > kMaxText - used) TooLarge();
    text_.resize(std::min<size_t>(kMaxText, std::max<size_t>({used + n, 2 * text_.size(), 64})));
}

void TagValues::resize(size_t n) {
    if (n < ends_.size()) {
        ends_.resize(n);
        return;
    }
    ends_.resize(n, static_cast<uint32_t>(Used()));
}

void TagValues::append(const TagValues& other, size_t first, size_t last) {
    if (first >= last) return;
    const size_t from = first == 0 ? 0 : other.ends_[first - 1];
    const size_t to = other.ends_[last - 1];
    const size_t used = Used();
    if (to - from > text_.size() - used) MakeRoom(to - from);
    const uint32_t shift = static_cast<uint32_t>(used - from);   // modulo 2^32, as the ends are
    std::memcpy(text_.data() + used, other.text_.data() + from, to - from);
    ends_.reserve(ends_.size() + (last - first));
    for (size_t i = first; i < last; ++i) ends_.push_back(other.ends_[i] + shift);
}
