#include "project/ByteScan.h"
#include "project/EventListBuilder.h"
#include "project/Pgn.h"

#include <algorithm>

namespace {

// The first position whose reading the change at from may alter. A tag's
// string left open reads on to its line's end, through the change when no
// quotation mark stops it before: the change may close it, or leave open one
// that was closed, and so move where that tag ends. Such a string opens at the
// last quotation mark before from on from's line, or at an earlier one when
// only escaped-looking ones (after a backslash) stand between.
size_t FirstReadThrough(std::string_view text, size_t from) {
    const char* begin = text.data();
    size_t reach = from;
    for (const char* end = begin + from;; end = begin + reach) {
        const char* quote = FindLast<'"', '\n', '\r'>(begin, end);
        if (quote == end || *quote != '"') return reach;
        reach = size_t(quote - begin);
        if (reach == 0 || quote[-1] != '\\') return reach;
    }
}

// Makes room for count entries in list, doubling its room when it grows.
template <class List>
void GrowTo(List& list, size_t count) {
    if (count > list.capacity()) list.reserve(std::max(count, 2 * list.capacity()));
}

// Puts the entries of with in place of entries first..last (not included) of list.
template <class List>
void Replace(List& list, size_t first, size_t last, const List& with) {
    if (with.size() < last - first)
        list.erase(list.begin() + std::ptrdiff_t(first + with.size()), list.begin() + std::ptrdiff_t(last));
    else
        list.insert(list.begin() + std::ptrdiff_t(last), with.size() - (last - first), {});
    std::copy(with.begin(), with.end(), list.begin() + std::ptrdiff_t(first));
}

// The same for positions; those after the entries put in move by shift.
void ReplacePositions(GamePositions& list, size_t first, size_t last, const GamePositions& with, int64_t shift) {
    Replace(list, first, last, with);
    if (shift != 0)
        for (size_t g = first + with.size(); g < list.size(); ++g) list[g] += shift;
}

constexpr TagValues GameIndex::*kTagLists[] = {&GameIndex::WhitePlayers, &GameIndex::BlackPlayers,
                                                &GameIndex::Results, &GameIndex::GameEvents};

// Whether the list of events, first seen first, stays as it is when games
// first..last (not included) of index give way to those of read: it does
// when each of their Event values is that of a game before first. More than
// a few such values are not sought: the list is then made anew.
bool EventListStays(const GameIndex& index, size_t first, size_t last, const GameIndex& read) {
    constexpr size_t kFew = 8;
    std::vector<std::string_view> sought;
    auto seek = [&sought](const GameIndex& games, size_t g) {
        if (!games.HasEvent[g] || std::find(sought.begin(), sought.end(), games.GameEvents[g]) != sought.end())
            return true;
        sought.push_back(games.GameEvents[g]);
        return sought.size() <= kFew;
    };
    for (size_t g = first; g < last; ++g)
        if (!seek(index, g)) return false;
    for (size_t g = 0; g < read.GameNumbers.size(); ++g)
        if (!seek(read, g)) return false;
    for (size_t g = 0; g < first && !sought.empty(); ++g) {
        if (!index.HasEvent[g]) continue;
        const auto found = std::find(sought.begin(), sought.end(), index.GameEvents[g]);
        if (found == sought.end()) continue;
        *found = sought.back();
        sought.pop_back();
    }
    return sought.empty();
}

}  // namespace

bool UpdateGameIndex(GameIndex& index, std::string_view text, const ChangedBytes& changed, GameRange* readAnew) {
    if (index.FaultsReported || index.GameNumbers.empty()) return false;
    const GamePositions& from = index.FromPos;
    // Read anew from the last game that opens before the change and before
    // any string that reads through it: the text before decides that it
    // opens there, the change may end it elsewhere. A change before the
    // first game reads from the start.
    const size_t reach = FirstReadThrough(text, changed.from);
    const size_t opened = size_t(std::upper_bound(from.begin(), from.end(), int64_t(reach)) - from.begin());
    const size_t kept = opened == 0 ? 0 : opened - 1;
    const size_t start = opened == 0 ? 0 : size_t(from[kept] - 1);
    const int64_t shift = int64_t(changed.newEnd) - int64_t(changed.oldEnd);
    // Past the change, a game that opens where one of old opened is read as
    // it was, and so is every game after it.
    size_t resumed = from.size();
    const std::function<bool(size_t)> stopAt = [&](size_t open) {
        if (open < changed.newEnd) return false;
        const int64_t oldFrom = int64_t(open) - shift + 1;
        const auto it = std::lower_bound(from.begin() + std::ptrdiff_t(kept), from.end(), oldFrom);
        if (it == from.end() || *it != oldFrom) return false;
        resumed = size_t(it - from.begin());
        return true;
    };
    // A comment or a tag that the change leaves open is met by this reading
    // and stops it: one before it was closed before the change, one after
    // it is read as it was, when nothing was left open.
    const std::optional<GameIndex> read = ReadGamesQuietly(text, start, stopAt);
    if (!read || read->GameNumbers.empty()) return false;
    const size_t games = from.size() - (resumed - kept) + read->GameNumbers.size();
    const bool eventListStays = EventListStays(index, kept, resumed, *read);

    // Room first: a failed allocation leaves the index as it was.
    for (GamePositions* list : {&index.GameNumbers, &index.FromPos, &index.ToPos}) GrowTo(*list, games);
    GrowTo(index.HasEvent, games);
    for (TagValues GameIndex::*list : kTagLists)
        (index.*list).grow_to(games, (index.*list).bytes() + ((*read).*list).bytes());

    ReplacePositions(index.FromPos, kept, resumed, read->FromPos, shift);
    ReplacePositions(index.ToPos, kept, resumed, read->ToPos, shift);
    Replace(index.HasEvent, kept, resumed, read->HasEvent);
    for (TagValues GameIndex::*list : kTagLists) (index.*list).replace(kept, resumed, (*read).*list);
    for (size_t g = index.GameNumbers.size(); g < games; ++g) index.GameNumbers.push_back(int64_t(g) + 1);
    index.GameNumbers.resize(games);
    if (!eventListStays) {
        index.EventList.resize(0);
        EventListBuilder events(index.EventList);
        for (size_t g = 0; g < games; ++g)
            if (index.HasEvent[g]) events.Note(index.GameEvents[g]);
    }
    if (readAnew) *readAnew = {kept, kept + read->GameNumbers.size()};
    return true;
}
