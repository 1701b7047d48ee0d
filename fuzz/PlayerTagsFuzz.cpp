// The player tags update on PGN text made from the input: games with tags,
// ";" and brace comments, escape lines, and brackets, braces and quotes in
// tag values and player values. The update keeps the number of games (held
// against the plain second reading kept with the tests) and every game's
// moves and comments; its changes come in the order of the text without
// overlapping; every tag value it writes is the country, title or rating of
// the player its header names for that side; a second run changes nothing
// and has no change to give.
#include "FuzzPlatform.h"
#include "PgnReference.h"

#include "core/SharedState.h"
#include "pgneditor/rules/PlayerTags.h"
#include "project/Players.h"

#include <algorithm>
#include <cctype>
#include <string_view>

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

// A tag of this name, its value as a PGN string writes it, or now and then a broken one.
std::string TagText(Choices& c, const char* name) {
    switch (c.Below(16)) {
    case 0: return std::string("[") + name + " " + c.From(kTagValues) + "]";   // no quotes
    case 1: return std::string("[") + name + " \"" + c.From(kTagValues) + "]";   // one quote
    case 2: return std::string("[") + name + "\n\"" + c.From(kTagValues) + "\"]";   // over two lines
    default: {
        // Most White and Black tags name someone, so that most games have players to update.
        const bool side = std::string_view(name) == "White" || std::string_view(name) == "Black";
        const bool someone = side ? c.Below(4) != 0 : c.Below(3) == 0;
        std::string value = someone ? c.From(kNames) : c.From(kTagValues);
        return std::string("[") + name + " \"" + value + "\"]";
    }
    }
}

std::string MakePgn(Choices& c) {
    const std::string lineEnd = c.Below(2) ? "\r\n" : "\n";
    std::string text;
    while (c.Left() && text.size() < 4000) {
        // Most headers begin with the players and the result, as games are written.
        const char* const roster[] = {"White", "Black", "Result"};
        const bool players = c.Below(4) != 0;
        const size_t tags = 1 + c.Below(8);
        for (size_t t = 0; t < tags; ++t) {
            text += TagText(c, players && t < std::size(roster) ? roster[t] : c.From(kTagNames));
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
// line feeds (the update may add both, and nothing else). A tag that no "]"
// closes counts as text: the update leaves it as it is.
std::string MovesAndComments(const std::string& text, const PgnReading& reading, size_t game) {
    const size_t from = static_cast<size_t>(reading.index.FromPos[game]) - 1;
    // A reading that ends at such a tag gives its last game no end: the text's.
    const GamePositions& ends = reading.index.ToPos;
    const size_t to = game < ends.size() ? static_cast<size_t>(ends[game]) : text.size();
    std::string kept;
    size_t at = from;
    for (const PgnReading::TagSpan& tag : reading.tags) {
        if (tag.open < from || tag.open >= to) continue;
        if (tag.close == std::string::npos) break;
        kept.append(text, at, tag.open - at);
        at = tag.close + 1;
    }
    kept.append(text, at, to - at);
    kept.erase(std::remove(kept.begin(), kept.end(), '\n'), kept.end());
    return kept;
}

std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

using TagSpan = PgnReading::TagSpan;

// The tags of the header that a change at pos belongs to, that of the last
// tag that opens before pos: a run of tags with no line between two of them
// that holds no tag and is no escape line.
std::vector<TagSpan> HeaderAt(const std::string& text, const std::vector<TagSpan>& tags, size_t pos) {
    std::vector<TagSpan> header;
    for (const TagSpan& tag : tags) {
        if (!header.empty()) {
            // The lines wholly between the two tags: from the line feed after
            // the one's "]" up to the one before the other's "[".
            const size_t from = text.find('\n', header.back().close), to = text.rfind('\n', tag.open);
            bool apart = false;
            for (size_t line = from; to != std::string::npos && line < to && !apart; line = text.find('\n', line + 1))
                apart = text[line + 1] != '%';
            if (apart && tag.open >= pos) break;
            if (apart) header.clear();
        }
        if (header.empty() && tag.open >= pos) break;
        header.push_back(tag);
    }
    return header;
}

// The text between a tag's brackets.
std::string Inside(const std::string& text, const TagSpan& tag) {
    return text.substr(tag.open + 1, tag.close - tag.open - 1);
}

// The value of a tag as the player data gives it: "WhiteElo" is the rating
// of the player that the header's (last) White tag names, letter case aside.
std::string PlayerValue(const Players& players, const std::string& text, const std::vector<TagSpan>& header,
                        const std::string& tag) {
    const std::string side = tag.substr(0, 5), field = tag.substr(side.size());
    FUZZ_CHECK(side == "White" || side == "Black");
    FUZZ_CHECK(field == "Country" || field == "Title" || field == "Elo");
    std::string name;
    for (const TagSpan& t : header)
        if (ExtractTag(Inside(text, t)) == side) name = TagValue(Inside(text, t));
    bAbort = false;
    for (const Player& player : players) {
        if (Lower(PlayerNameCodec().ToText(player.Key())) != Lower(name)) continue;
        return field == "Country" ? player.CountryCode() : field == "Title" ? player.Title() : player.Elo();
    }
    return std::string();
}

// The text of the PGN string whose quote stands at `at`, its escapes read
// back; `at` goes past its closing quote. False when no quote closes it.
bool ReadQuoted(const std::string& text, size_t& at, std::string& value) {
    if (at >= text.size() || text[at] != '"') return false;
    for (++at; at < text.size(); ++at) {
        if (text[at] == '"') return ++at, true;
        if (text[at] == '\\' && at + 1 < text.size()) ++at;
        value += text[at];
    }
    return false;
}

// Each tag value the change writes agrees with the player data: added tag
// lines ("[WhiteElo \"2400\"]", one a line) or a new value between the
// quotes of a tag.
void CheckWrittenValues(const Players& players, const std::string& text, const std::vector<TagSpan>& tags,
                        const TagEdit& change) {
    if (change.removed == 0 && change.inserted == "\n") return;   // a tag moved onto a line of its own
    const std::vector<TagSpan> header = HeaderAt(text, tags, change.pos);
    FUZZ_CHECK(!header.empty());
    if (change.removed > 0) {
        // The value replaced stands in the last tag that opens before it.
        const auto replaced = std::find_if(header.rbegin(), header.rend(),
                                           [&](const TagSpan& t) { return t.open < change.pos; });
        const std::string tag = ExtractTag(Inside(text, *replaced));
        const std::string quoted = '"' + change.inserted + '"';
        std::string value;
        size_t at = 0;
        FUZZ_CHECK(ReadQuoted(quoted, at, value) && at == quoted.size());
        FUZZ_CHECK_SAME(value, PlayerValue(players, text, header, tag));
        return;
    }
    const std::string& lines = change.inserted;
    size_t at = lines.starts_with('\n') ? 1 : 0;
    while (at < lines.size()) {
        FUZZ_CHECK(lines[at] == '[');
        const size_t blank = lines.find(' ', at);
        FUZZ_CHECK(blank != std::string::npos);
        const std::string tag = lines.substr(at + 1, blank - at - 1);
        std::string value;
        at = blank + 1;
        FUZZ_CHECK(ReadQuoted(lines, at, value));
        FUZZ_CHECK(!value.empty());
        FUZZ_CHECK_SAME(value, PlayerValue(players, text, header, tag));
        FUZZ_CHECK(at < lines.size() && lines[at] == ']');
        at += lines.compare(at, 2, "]\n") == 0 ? 2 : 1;
    }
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
    // A "{" that no "}" closes ends the update's reading of tags, not the plain reading's.
    const std::vector<std::string> boxes = fuzz.TakeBoxes();
    const bool braceLeftOpen = std::any_of(boxes.begin(), boxes.end(), [](const std::string& box) {
        return box.starts_with("Missing Curly Bracket:");
    });
    const std::string once = WithChanges(text, changes);
    const std::string twice = PlayerTagsUpdate(players, event).Run(once);
    fuzz.TakeBoxes();
    FUZZ_CHECK(!bAbort);
    FUZZ_CHECK_SAME(twice, once);
    // Nothing to change is no change at all.
    FUZZ_CHECK(PlayerTagsUpdate(players, event).Changes(once).empty());
    fuzz.TakeBoxes();

    // A tag that no "]" closes ends the reading of the text, and the update
    // ends there too: lines behind it would close it.
    const PgnReading before = ReadPgnPlainly(text);
    if (!braceLeftOpen)
        for (const TagEdit& change : changes) CheckWrittenValues(players, text, before.tags, change);
    const PgnReading after = ReadPgnPlainly(once);
    FUZZ_CHECK(ReadToTheEnd(after) == ReadToTheEnd(before));
    FUZZ_CHECK(after.index.GameNumbers.size() == before.index.GameNumbers.size());
    for (size_t g = 0; g < before.index.GameNumbers.size(); ++g)
        FUZZ_CHECK_SAME(MovesAndComments(once, after, g), MovesAndComments(text, before, g));
    return 0;
}
