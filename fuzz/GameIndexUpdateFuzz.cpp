// The game index updated after an edit, and again after its undoing, equals
// the index of the text read whole, boxes included: the input's first bytes
// say where the edit stands and how many bytes it removes and inserts, the
// rest is the text and, at its end, the inserted bytes.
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

bool SameIndex(const GameIndex& a, const GameIndex& b) {
    return a.GameNumbers == b.GameNumbers && a.FromPos == b.FromPos && a.ToPos == b.ToPos &&
           a.WhitePlayers == b.WhitePlayers && a.BlackPlayers == b.BlackPlayers && a.Results == b.Results &&
           a.GameEvents == b.GameEvents && a.HasEvent == b.HasEvent && a.EventList == b.EventList &&
           a.FaultsReported == b.FaultsReported;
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

    // The index of text brought up to the edited text and back to text by
    // the undoing edit, in place as the program does, or read whole when
    // the update declines, which leaves the index as it was.
    GameIndex index = Read(fuzz, [&] { return BuildGameIndex(text); }).index;
    const ChangedBytes undone{at, at + inserted.size(), at + removed};
    struct Step {
        const std::string& after;
        ChangedBytes change;
    };
    for (const Step& step : {Step{edited, changed}, Step{text, undone}}) {
        const Reading updated = Read(fuzz, [&] {
            const GameIndex before = index;
            if (UpdateGameIndex(index, step.after, step.change)) return index;
            FUZZ_CHECK(SameIndex(index, before));
            return index = BuildGameIndex(step.after);
        });
        const Reading whole = Read(fuzz, [&] { return BuildGameIndex(step.after); });
        FUZZ_CHECK(updated.boxes == whole.boxes);
        FUZZ_CHECK(SameIndex(updated.index, whole.index));
    }
    return 0;
}
