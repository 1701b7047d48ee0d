#pragma once

#include "project/TagValues.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

// Fills a list of distinct Event values, first seen first, as the games'
// Event tags are met. A game mostly has the event of the game before it,
// which costs one comparison; else the value is looked up in a table of the
// list's positions, hashed by their values, which holds no more than half
// its slots so that a look-up mostly ends at its first slot.
class EventListBuilder {
public:
    explicit EventListBuilder(TagValues& events);
    EventListBuilder(const EventListBuilder&) = delete;
    EventListBuilder& operator=(const EventListBuilder&) = delete;

    // Adds value unless an equal value is in the list.
    void Note(std::string_view value) {
        if (last_ == kNone || !SameBytes(events_[last_], value)) NoteAnother(value);
    }

private:
    // Whether a and b hold the same text; those of 8 to 16 bytes, as tag
    // values mostly are, compared as two words each.
    static bool SameBytes(std::string_view a, std::string_view b) {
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
    // The same when value is not the value noted last.
    void NoteAnother(std::string_view value);
    static uint64_t Hash(std::string_view value);
    // The slot that holds value's position, or the free one where it goes.
    uint32_t& SlotOf(std::string_view value);
    // Doubles the table and places every position again.
    void Grow();

    static constexpr size_t kNone = SIZE_MAX;
    TagValues& events_;
    std::vector<uint32_t> slots_;   // 1 + a position in events_, 0 when free; a power of 2 of them
    size_t last_ = kNone;           // the position of the value noted last
};
