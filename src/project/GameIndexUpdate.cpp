#include "project/ByteScan.h"
#include "project/EventListBuilder.h"
#include "project/Pgn.h"

#include <algorithm>

namespace {

// Whether the last Open byte of text stands after its last Close byte: a
// brace comment or a tag may then be left open at the end, which changes
// how every earlier one of them is read.
template <char Open, char Close>
bool OpenAfterLastClose(std::string_view text) {
    const char* end = text.data() + text.size();
    const char* close = FindLast<Close>(text.data(), end);
    const char* from = close == end ? text.data() : close + 1;
    return FindFirstOf<Open>(from, end) != end;
}

// Appends game g of from to to, its positions moved by shift.
void AppendGame(GameIndex& to, const GameIndex& from, size_t g, int64_t shift) {
    to.FromPos.push_back(from.FromPos[g] + shift);
    to.ToPos.push_back(from.ToPos[g] + shift);
    to.WhitePlayers.push_back(from.WhitePlayers[g]);
    to.BlackPlayers.push_back(from.BlackPlayers[g]);
    to.Results.push_back(from.Results[g]);
    to.GameEvents.push_back(from.GameEvents[g]);
    to.HasEvent.push_back(from.HasEvent[g]);
}

}  // namespace

GameIndex UpdateGameIndex(const GameIndex& old, std::string_view text, const ChangedBytes& changed) {
    if (old.FaultsReported || old.GameNumbers.empty() || OpenAfterLastClose<'{', '}'>(text) ||
        OpenAfterLastClose<'[', ']'>(text))
        return BuildGameIndex(text);
    const GamePositions& from = old.FromPos;
    // Read anew from the last game that opens before the change: the text
    // before the change decides that it opens there, the change may end it
    // elsewhere. A change before the first game reads from the start.
    const size_t opened = size_t(std::upper_bound(from.begin(), from.end(), int64_t(changed.from)) - from.begin());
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
    const std::optional<GameIndex> read = ReadGamesQuietly(text, start, stopAt);
    if (!read || read->GameNumbers.empty()) return BuildGameIndex(text);

    GameIndex index;
    for (size_t g = 0; g < kept; ++g) AppendGame(index, old, g, 0);
    for (size_t g = 0; g < read->GameNumbers.size(); ++g) AppendGame(index, *read, g, 0);
    for (size_t g = resumed; g < from.size(); ++g) AppendGame(index, old, g, shift);
    index.GameNumbers.resize(index.FromPos.size());
    for (size_t g = 0; g < index.GameNumbers.size(); ++g) index.GameNumbers[g] = int64_t(g) + 1;
    EventListBuilder events(index.EventList);
    for (size_t g = 0; g < index.GameEvents.size(); ++g)
        if (index.HasEvent[g]) events.Note(index.GameEvents[g]);
    return index;
}
