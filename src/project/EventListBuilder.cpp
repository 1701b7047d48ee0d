#include "project/EventListBuilder.h"

#include <cstring>

namespace {

constexpr size_t kFirstSlots = 64;

}  // namespace

EventListBuilder::EventListBuilder(TagValues& events) : events_(events), slots_(kFirstSlots) {
    while (slots_.size() < 2 * events_.size()) slots_.resize(2 * slots_.size());
    for (size_t i = 0; i < events_.size(); ++i) {
        uint32_t& slot = SlotOf(events_[i]);
        if (slot == 0) slot = static_cast<uint32_t>(i + 1);
    }
}

void EventListBuilder::NoteAnother(std::string_view value) {
    uint32_t& slot = SlotOf(value);
    if (slot != 0) {
        last_ = slot - 1;
        return;
    }
    last_ = events_.size();
    events_.push_back(value);
    slot = static_cast<uint32_t>(last_ + 1);
    if (2 * events_.size() > slots_.size()) Grow();
}

// Hashes the first and the last 8 bytes (fewer of a shorter value) and the
// length: event names mostly differ there, and the table compares the whole.
uint64_t EventListBuilder::Hash(std::string_view value) {
    const size_t n = value.size();
    uint64_t head = 0, tail = 0;
    if (n >= 8) {
        std::memcpy(&head, value.data(), 8);
        std::memcpy(&tail, value.data() + n - 8, 8);
    } else if (n > 0) {   // an empty value may have no bytes to point at
        std::memcpy(&head, value.data(), n);
    }
    uint64_t h = (head * 0x9E3779B97F4A7C15u) ^ (tail * 0xC2B2AE3D27D4EB4Fu) ^ n;
    h ^= h >> 29;
    h *= 0xBF58476D1CE4E5B9u;
    return h ^ (h >> 32);
}

uint32_t& EventListBuilder::SlotOf(std::string_view value) {
    const size_t mask = slots_.size() - 1;
    for (size_t i = Hash(value) & mask;; i = (i + 1) & mask) {
        uint32_t& slot = slots_[i];
        if (slot == 0 || SameBytes(events_[slot - 1], value)) return slot;
    }
}

void EventListBuilder::Grow() {
    slots_.assign(2 * slots_.size(), 0);
    for (size_t i = 0; i < events_.size(); ++i) SlotOf(events_[i]) = static_cast<uint32_t>(i + 1);
}
