#include "project/EventListBuilder.h"

#include <cstdint>
#include <cstring>

namespace {

// Whether a and b hold the same text; those of 8 to 16 bytes, as tag values
// mostly are, compared as two words each.
bool SameBytes(std::string_view a, std::string_view b) {
    const size_t n = a.size();
    if (n != b.size()) return false;
    if (n < 8 || n > 16) return a == b;
    uint64_t a0, a1, b0, b1;
    std::memcpy(&a0, a.data(), 8);
    std::memcpy(&a1, a.data() + n - 8, 8);
    std::memcpy(&b0, b.data(), 8);
    std::memcpy(&b1, b.data() + n - 8, 8);
    return a0 == b0 && a1 == b1;
}

constexpr size_t kNone = static_cast<size_t>(-1);

}  // namespace

EventListBuilder::EventListBuilder(TagValues& events)
    : events_(events), positions_(0, EventHash{&events}, EventEqual{&events}) {
    recent_.fill(kNone);
}

void EventListBuilder::Note(std::string_view value) {
    size_t& recent = recent_[RecentSlot(value)];
    if (recent < events_.size() && SameBytes(events_[recent], value)) return;
    const size_t added = events_.size();
    size_t found = 0;
    if (added <= kShortEventList) {
        while (found < added && events_[found] != value) ++found;
        if (found == added) events_.push_back(value);
    } else {
        events_.push_back(value);
        if (positions_.empty())
            for (size_t i = 0; i < added; ++i) positions_.insert(i);
        found = *positions_.insert(added).first;
        if (found != added) events_.resize(added);
    }
    recent = found;
}

size_t EventListBuilder::RecentSlot(std::string_view value) {
    if (value.empty()) return 0;
    const size_t key = value.size() * 31 + static_cast<unsigned char>(value.front()) * 7 +
                       static_cast<unsigned char>(value.back());
    return key % kRecentEvents;
}
