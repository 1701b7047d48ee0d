#pragma once

#include "project/TagValues.h"

#include <array>
#include <cstddef>
#include <functional>
#include <string_view>
#include <unordered_set>

// Fills a list of distinct Event values, first seen first, as the games'
// Event tags are met. The events met lately are found again through a small
// table keyed by their length and edge letters, so an event met again mostly
// costs one comparison; else a short list is searched as it is, a long one
// through a hash of its positions, to which the value is added first and
// taken back when found.
class EventListBuilder {
public:
    explicit EventListBuilder(TagValues& events);
    EventListBuilder(const EventListBuilder&) = delete;
    EventListBuilder& operator=(const EventListBuilder&) = delete;

    // Adds value unless an equal value is in the list.
    void Note(std::string_view value);

private:
    static size_t RecentSlot(std::string_view value);

    // Positions in the list, hashed and compared by their events.
    struct EventHash {
        const TagValues* events;
        size_t operator()(size_t i) const { return std::hash<std::string_view>()((*events)[i]); }
    };
    struct EventEqual {
        const TagValues* events;
        bool operator()(size_t a, size_t b) const { return (*events)[a] == (*events)[b]; }
    };

    static constexpr size_t kShortEventList = 32;
    static constexpr size_t kRecentEvents = 64;
    TagValues& events_;
    std::unordered_set<size_t, EventHash, EventEqual> positions_;
    std::array<size_t, kRecentEvents> recent_;
};
