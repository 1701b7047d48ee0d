#include "project/ByteScan.h"
#include "project/EventListBuilder.h"
#include "project/Pgn.h"

#include <algorithm>

namespace {

// Just past the last Close byte of text (0 when there is none); nothing
// when an Open byte stands after it: a brace comment or a tag may then be
// left open at the end, which changes how every earlier one of them is read.
template <char Open, char Close>
std::optional<size_t> ClosedUpTo(std::string_view text) {
    const char* end = text.data() + text.size();
    const char* last = FindLast<Open, Close>(text.data(), end);
    if (last == end) return 0;
    if (*last == Open) return std::nullopt;
    return size_t(last - text.data()) + 1;
}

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
        const char* quote = FindLast<'"', '\n'>(begin, end);
        if (quote == end || *quote == '\n') return reach;
        reach = size_t(quote - begin);
        if (reach == 0 || quote[-1] != '\\') return reach;
    }
}

// Appends games first..last (not included) of from to to, their positions
// moved by shift.
void AppendGames(GameIndex& to, const GameIndex& from, size_t first, size_t last, int64_t shift) {
    if (first >= last) return;
    for (auto [toList, fromList] : {std::pair{&to.FromPos, &from.FromPos}, std::pair{&to.ToPos, &from.ToPos}})
        for (size_t g = first; g < last; ++g) toList->push_back((*fromList)[g] + shift);
    for (auto [toList, fromList] :
         {std::pair{&to.WhitePlayers, &from.WhitePlayers}, std::pair{&to.BlackPlayers, &from.BlackPlayers},
          std::pair{&to.Results, &from.Results}, std::pair{&to.GameEvents, &from.GameEvents}})
        toList->append(*fromList, first, last);
    to.HasEvent.insert(to.HasEvent.end(), from.HasEvent.begin() + std::ptrdiff_t(first),
                       from.HasEvent.begin() + std::ptrdiff_t(last));
}

// The index of the whole text, every game read anew.
GameIndex Whole(std::string_view text, GameRange* readAnew) {
    GameIndex index = BuildGameIndex(text);
    if (readAnew) *readAnew = {0, index.GameNumbers.size()};
    return index;
}

}  // namespace

GameIndex UpdateGameIndex(const GameIndex& old, std::string_view text, const ChangedBytes& changed,
                          GameRange* readAnew) {
    const std::optional<size_t> commentsClosedUpTo = ClosedUpTo<'{', '}'>(text);
    if (old.FaultsReported || old.GameNumbers.empty() || !commentsClosedUpTo || !ClosedUpTo<'[', ']'>(text))
        return Whole(text, readAnew);
    const GamePositions& from = old.FromPos;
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
        const auto it = std::lower_bound(from.begin() + kept, from.end(), oldFrom);
        if (it == from.end() || *it != oldFrom) return false;
        resumed = size_t(it - from.begin());
        return true;
    };
    const std::optional<GameIndex> read = ReadGamesQuietly(text, start, stopAt, *commentsClosedUpTo);
    if (!read || read->GameNumbers.empty()) return Whole(text, readAnew);

    GameIndex index;
    const size_t games = kept + read->GameNumbers.size() + (from.size() - resumed);
    index.FromPos.reserve(games);
    index.ToPos.reserve(games);
    AppendGames(index, old, 0, kept, 0);
    AppendGames(index, *read, 0, read->GameNumbers.size(), 0);
    AppendGames(index, old, resumed, from.size(), shift);
    if (readAnew) *readAnew = {kept, kept + read->GameNumbers.size()};
    index.GameNumbers.resize(index.FromPos.size());
    for (size_t g = 0; g < index.GameNumbers.size(); ++g) index.GameNumbers[g] = int64_t(g) + 1;
    EventListBuilder events(index.EventList);
    for (size_t g = 0; g < index.GameEvents.size(); ++g)
        if (index.HasEvent[g]) events.Note(index.GameEvents[g]);
    return index;
}
