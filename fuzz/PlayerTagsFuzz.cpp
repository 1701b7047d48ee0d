// The player tags update on PGN text made from the input: games with tags,
// ";" and brace comments, escape lines, and brackets, braces and quotes in
// tag values and player values. The update keeps the number of games (held
// against the plain second reading kept with the tests) and every game's
// moves and comments; its changes come in the order of the text without
// overlapping; a second run changes nothing and has no change to give.
#include "FuzzPlatform.h"
#include "PgnReference.h"

#include "core/SharedState.h"
#include "pgneditor/rules/PlayerTags.h"
#include "project/Players.h"

#include <algorithm>

namespace {

// Takes the input byte by byte to choose what the text holds.
class Choices {
public:
    Choices(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    bool Left() const { return at_ < size_; }
    // A number below n (0 once the input is used up).
    size_t Below(size_t n) { return at_ < size_ ? data_[at_++] % n : 0; }
    template <size_t N>
    const char* From(const char* const (&words)[N]) {
        return words[Below(N)];
    }

private:
    const uint8_t* data_;
    size_t size_;
    size_t at_ = 0;
};

const char* const kNames[] = {"Smith", "Jones", "Lee", "h", "}[][h", "Ed :-{", "M\xfcller", "-Dash", "O'Neil ;x"};
const char* const kValues[] = {"", "GM", "2400", "ENG", "!!", " IM ", "a\"b", "c\\d", "[x]", "{y}", "}", "[", ";",
                               "%", "G M", "2600"};
const char* const kTagNames[] = {"Event", "White", "Black", "Result", "WhiteElo", "BlackElo", "WhiteTitle",
                                 "BlackTitle", "WhiteCountry", "BlackCountry", "Annotator", "Round"};
const char* const kTagValues[] = {"Club", "Open", "1-0", "*", "", "?", "2400", "GM", "Ed :-{", "}[][h",
                                  "see [ECO C20]", "{", "}", ";", "a \\\" b", "x\\\\", "%"};
const char* const kMoves[] = {"1.", "e4", "e5", "Nf3", "1-0", "*", "{good [x] move}", "{[%clk 0:01]}",
                              "; see [Informant 85] and [ECO C20]\n", "{open\n[Black \"X\"]\nclose}",
                              "(1... c5)", "$1", "{", "}", "[", "]", "\"", "\n", "\n%escape [Y \"1\"]\n"};

// A tag value as a PGN string writes it, or now and then a broken one.
std::string TagText(Choices& c) {
    const char* name = c.From(kTagNames);
    switch (c.Below(16)) {
    case 0: return std::string("[") + name + " " + c.From(kTagValues) + "]";   // no quotes
    case 1: return std::string("[") + name + " \"" + c.From(kTagValues) + "]";   // one quote
    case 2: return std::string("[") + name + "\n\"" + c.From(kTagValues) + "\"]";   // over two lines
    default: {
        std::string value = c.Below(3) == 0 ? c.From(kNames) : c.From(kTagValues);
        return std::string("[") + name + " \"" + value + "\"]";
    }
    }
}

std::string MakePgn(Choices& c) {
    const std::string lineEnd = c.Below(2) ? "\r\n" : "\n";
    std::string text;
    while (c.Left() && text.size() < 4000) {
        const size_t tags = 1 + c.Below(8);
        for (size_t t = 0; t < tags; ++t) {
            text += TagText(c);
            text += c.Below(6) == 0 ? " " : lineEnd;
        }
        if (c.Below(8) != 0) text += lineEnd;
        const size_t moves = c.Below(10);
        for (size_t m = 0; m < moves; ++m) {
            text += c.From(kMoves);
            text += c.Below(5) == 0 ? lineEnd : " ";
        }
        text += lineEnd;
        if (c.Below(4) != 0) text += lineEnd;
    }
    return text;
}

// What a game holds besides its tags: its text without the tags and without
// line feeds (the update may add both, and nothing else).
std::string MovesAndComments(const std::string& text, const PgnReading& reading, size_t game) {
    const size_t from = static_cast<size_t>(reading.index.FromPos[game]) - 1;
    const size_t to = static_cast<size_t>(reading.index.ToPos[game]);
    std::string kept;
    size_t at = from;
    for (const PgnReading::TagSpan& tag : reading.tags) {
        if (tag.open < from || tag.open >= to) continue;
        kept.append(text, at, tag.open - at);
        at = tag.close + 1;
    }
    kept.append(text, at, to - at);
    kept.erase(std::remove(kept.begin(), kept.end(), '\n'), kept.end());
    return kept;
}

bool ReadToTheEnd(const PgnReading& reading) {
    return std::none_of(reading.messages.begin(), reading.messages.end(),
                        [](const std::string& m) { return m.rfind("Syntax error:", 0) == 0; });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzPlatform& fuzz = UseFuzzPlatform();
    Choices choices(data, size);

    Players players;
    const size_t known = choices.Below(std::size(kNames) + 1);
    for (size_t i = 0; i < known; ++i) {
        const std::string name = kNames[(i + choices.Below(3)) % std::size(kNames)];
        if (players.Find(name)) continue;
        Player& player = players.Add(name, name);
        player.SetCountryCode(choices.From(kValues));
        player.SetTitle(choices.From(kValues));
        player.SetElo(choices.From(kValues));
    }
    const std::string event = choices.Below(4) == 0 ? "Club" : "";
    const std::string text = MakePgn(choices);

    // The editor puts back each change on its own, from the last one back.
    const TagEdits changes = PlayerTagsUpdate(players, event).Changes(text);
    size_t end = 0;
    for (const TagEdit& change : changes) {
        FUZZ_CHECK(change.pos >= end && change.pos + change.removed <= text.size());
        FUZZ_CHECK(change.removed > 0 || !change.inserted.empty());
        end = change.pos + change.removed;
    }
    fuzz.TakeBoxes();
    const std::string once = WithChanges(text, changes);
    const std::string twice = PlayerTagsUpdate(players, event).Run(once);
    fuzz.TakeBoxes();
    FUZZ_CHECK(!bAbort);
    FUZZ_CHECK_SAME(twice, once);
    // Nothing to change is no change at all.
    FUZZ_CHECK(PlayerTagsUpdate(players, event).Changes(once).empty());
    fuzz.TakeBoxes();

    // A tag that no "]" closes ends the reading of the text, and the update
    // may close it; such a text is left out of the comparison.
    const PgnReading before = ReadPgnPlainly(text);
    if (!ReadToTheEnd(before)) return 0;
    const PgnReading after = ReadPgnPlainly(once);
    FUZZ_CHECK(ReadToTheEnd(after));
    FUZZ_CHECK(after.index.GameNumbers.size() == before.index.GameNumbers.size());
    for (size_t g = 0; g < before.index.GameNumbers.size(); ++g)
        FUZZ_CHECK_SAME(MovesAndComments(once, after, g), MovesAndComments(text, before, g));
    return 0;
}
