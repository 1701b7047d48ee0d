// The game index updated after an edit equals the index of the edited text
// read whole, boxes included: the input's first bytes say where the edit
// stands and how many bytes it removes and inserts, the rest is the text and,
// at its end, the inserted bytes.
#include "FuzzPlatform.h"

#include "project/Pgn.h"

#include <algorithm>

namespace {

struct Reading {
    GameIndex index;
    std::vector<std::string> boxes;
};

template <class F>
Reading Read(FuzzPlatform& fuzz, F f) {
    Reading reading{f(), {}};
    reading.boxes = fuzz.TakeBoxes();
    return reading;
}

size_t TwoBytes(const uint8_t* data) { return size_t(data[0]) << 8 | data[1]; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    constexpr size_t kHead = 5;
    if (size < kHead) return 0;
    FuzzPlatform& fuzz = UseFuzzPlatform();
    const std::string rest = FuzzText(data + kHead, size - kHead);
    const size_t insertedSize = std::min<size_t>(data[4] % 32, rest.size());
    const std::string text = rest.substr(0, rest.size() - insertedSize);
    const std::string inserted = rest.substr(text.size());
    const size_t at = TwoBytes(data) % (text.size() + 1);
    const size_t removed = TwoBytes(data + 2) % (text.size() - at + 1);
    const std::string edited = text.substr(0, at) + inserted + text.substr(at + removed);
    const ChangedBytes changed{at, at + removed, at + inserted.size()};

    const GameIndex old = Read(fuzz, [&] { return BuildGameIndex(text); }).index;
    const Reading updated = Read(fuzz, [&] { return UpdateGameIndex(old, edited, changed); });
    const Reading whole = Read(fuzz, [&] { return BuildGameIndex(edited); });
    FUZZ_CHECK(updated.boxes == whole.boxes);
    FUZZ_CHECK(updated.index.GameNumbers == whole.index.GameNumbers);
    FUZZ_CHECK(updated.index.FromPos == whole.index.FromPos);
    FUZZ_CHECK(updated.index.ToPos == whole.index.ToPos);
    FUZZ_CHECK(updated.index.WhitePlayers == whole.index.WhitePlayers);
    FUZZ_CHECK(updated.index.BlackPlayers == whole.index.BlackPlayers);
    FUZZ_CHECK(updated.index.Results == whole.index.Results);
    FUZZ_CHECK(updated.index.GameEvents == whole.index.GameEvents);
    FUZZ_CHECK(updated.index.HasEvent == whole.index.HasEvent);
    FUZZ_CHECK(updated.index.EventList == whole.index.EventList);
    FUZZ_CHECK(updated.index.FaultsReported == whole.index.FaultsReported);
    return 0;
}
