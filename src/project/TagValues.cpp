/*
 * Manages the memory behind a list of texts that lie end to end in one buffer, with a parallel
 * vector of 32-bit end offsets. Value i starts where value i-1 ends, so cutting, joining or
 * replacing values means moving a byte range and then shifting the ends behind it. Growth checks
 * the 4 GB limit first, since a larger end would not fit its 32 bits.
 */
#include "project/TagValues.h"

#include "core/KdError.h"

#include <algorithm>

void TagValues::TooLarge() { throw KdError("The tag values of the pgn file pass 4 GB"); }

TagValues::TagValues(const TagValues& other) : ends_(other.ends_) {
    Reallocate(other.used_);
    if (other.used_ > 0) std::memcpy(text_.get(), other.text_.get(), other.used_);
    used_ = other.used_;
}

// The copy is built in a temporary and then moved in, so a failed allocation leaves this list
// untouched.
TagValues& TagValues::operator=(const TagValues& other) {
    if (this != &other) *this = TagValues(other);
    return *this;
}

void TagValues::MakeRoom(size_t n) {
    if (ends_.size() == ends_.capacity()) ends_.reserve(std::max<size_t>(2 * ends_.size(), 16));
    if (n <= room_ - used_) return;
    // Subtracting cannot wrap, because used_ never exceeds kMaxText. With 60 of 64 bytes used and
    // n = 10, the new room is max(70, 128, 64) = 128.
    if (n > kMaxText - used_) TooLarge();
    Reallocate(std::min<size_t>(kMaxText, std::max<size_t>({used_ + n, 2 * room_, 64})));
}

void TagValues::Reallocate(size_t room) {
    // room must be at least used_. The old buffer is released only after its bytes are copied.
    std::unique_ptr<char[]> text(room > 0 ? new char[room] : nullptr);
    if (used_ > 0) std::memcpy(text.get(), text_.get(), used_);
    text_ = std::move(text);
    room_ = room;
}

void TagValues::reserve(size_t values, size_t bytes) {
    ends_.reserve(values);
    if (bytes > kMaxText) TooLarge();
    if (bytes > room_) Reallocate(bytes);
}

void TagValues::resize(size_t n) {
    if (n < ends_.size()) {
        ends_.resize(n);
        used_ = n == 0 ? 0 : ends_.back();
        return;
    }
    // A padded value ends where the text already ends, which makes it empty.
    ends_.resize(n, static_cast<uint32_t>(used_));
}

void TagValues::append(const TagValues& other, size_t first, size_t last) {
    if (first >= last) return;
    const size_t from = first == 0 ? 0 : other.ends_[first - 1];
    const size_t to = other.ends_[last - 1];
    if (to - from > room_ - used_) MakeRoom(to - from);
    // With used_ 10 and from 50 the shift stands for -40, so an end of 55 becomes 15.
    const uint32_t shift = static_cast<uint32_t>(used_ - from);   // modulo 2^32, as the ends are
    if (to > from) std::memcpy(text_.get() + used_, other.text_.get() + from, to - from);
    used_ += to - from;
    ends_.reserve(ends_.size() + (last - first));
    for (size_t i = first; i < last; ++i) ends_.push_back(other.ends_[i] + shift);
}

void TagValues::grow_to(size_t values, size_t bytes) {
    if (values > ends_.capacity()) ends_.reserve(std::max(values, 2 * ends_.capacity()));
    if (bytes > kMaxText) TooLarge();
    if (bytes > room_) Reallocate(std::min<size_t>(kMaxText, std::max(bytes, 2 * room_)));
}

void TagValues::replace(size_t first, size_t last, const TagValues& with) {
    const size_t from = first == 0 ? 0 : ends_[first - 1];
    const size_t to = last == 0 ? 0 : ends_[last - 1];
    const size_t count = size() - (last - first) + with.size();
    grow_to(count, used_ - (to - from) + with.used_);
    // The tail moves first, since the new bytes may overwrite its old place; memmove because the
    // two ranges can overlap. With ends 2, 5, 9, replacing the middle value by one byte moves 4
    // bytes from 5 to 3 and gives ends 2, 3, 7.
    if (used_ > to) std::memmove(text_.get() + from + with.used_, text_.get() + to, used_ - to);
    if (with.used_ > 0) std::memcpy(text_.get() + from, with.text_.get(), with.used_);
    used_ = used_ - (to - from) + with.used_;
    if (with.size() < last - first)
        ends_.erase(ends_.begin() + std::ptrdiff_t(first + with.size()), ends_.begin() + std::ptrdiff_t(last));
    else
        ends_.insert(ends_.begin() + std::ptrdiff_t(last), with.size() - (last - first), 0);
    for (size_t i = 0; i < with.size(); ++i) ends_[first + i] = static_cast<uint32_t>(from + with.ends_[i]);
    const uint32_t shift = static_cast<uint32_t>(from + with.used_ - to);   // modulo 2^32, as the ends are
    for (size_t i = first + with.size(); i < count; ++i) ends_[i] += shift;
}
