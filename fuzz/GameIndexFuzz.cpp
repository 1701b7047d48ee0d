// The game index of a PGN file agrees with a plain second reading of the same
// rules and with the reading of the file with bare CR line ends, and the
// games cut from the text by the index are whole.
#include "FuzzPlatform.h"
#include "PgnReference.h"

#include "core/SharedState.h"
#include "project/Pgn.h"

#include <algorithm>
#include <string_view>
#include <unordered_set>

namespace {

bool Blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

// text with each line feed a bare CR.
std::string WithCrs(std::string_view text) {
    std::string crs(text);
    std::replace(crs.begin(), crs.end(), '\n', '\r');
    return crs;
}

std::vector<std::string> WithCrs(const TagValues& values) {
    std::vector<std::string> texts;
    for (std::string_view v : values) texts.push_back(WithCrs(v));
    return texts;
}

std::vector<std::string> Texts(const TagValues& values) { return {values.begin(), values.end()}; }

// The distinct values of list, first seen first: values that differed only
// in a CR against an LF are one once their line feeds are CRs.
std::vector<std::string> Distinct(const std::vector<std::string>& list) {
    std::vector<std::string> distinct;
    std::unordered_set<std::string> seen;
    for (const std::string& v : list)
        if (seen.insert(v).second) distinct.push_back(v);
    return distinct;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzPlatform& fuzz = UseFuzzPlatform();
    const std::string text = FuzzText(data, size);

    const GameIndex index = BuildGameIndex(text);
    std::vector<std::string> boxes = fuzz.TakeBoxes();
    PgnReading reference = ReadPgnPlainly(text);
    FUZZ_CHECK(index.GameNumbers == reference.index.GameNumbers);
    FUZZ_CHECK(index.FromPos == reference.index.FromPos);
    FUZZ_CHECK(index.ToPos == reference.index.ToPos);
    // Every game listed has its end; a text without games keeps its own end.
    FUZZ_CHECK(index.ToPos.size() == std::max<size_t>(index.GameNumbers.size(), 1));
    FUZZ_CHECK(index.WhitePlayers == reference.index.WhitePlayers);
    FUZZ_CHECK(index.BlackPlayers == reference.index.BlackPlayers);
    FUZZ_CHECK(index.Results == reference.index.Results);
    FUZZ_CHECK(index.GameEvents == reference.index.GameEvents);
    FUZZ_CHECK(index.EventList == reference.index.EventList);
    std::sort(boxes.begin(), boxes.end());
    std::sort(reference.messages.begin(), reference.messages.end());
    FUZZ_CHECK(boxes == reference.messages);

    // The text with bare CR line ends reads as it does: a CR ends a line as
    // an LF does, and a CR LF reads as two line ends. The same games at the
    // same places, the same values and boxes, their line feeds made CRs.
    const GameIndex crIndex = BuildGameIndex(WithCrs(text));
    std::vector<std::string> crBoxes = fuzz.TakeBoxes();
    std::sort(crBoxes.begin(), crBoxes.end());
    for (std::string& box : boxes) box = WithCrs(box);
    std::sort(boxes.begin(), boxes.end());
    FUZZ_CHECK(crBoxes == boxes);
    FUZZ_CHECK(crIndex.GameNumbers == index.GameNumbers);
    FUZZ_CHECK(crIndex.FromPos == index.FromPos);
    FUZZ_CHECK(crIndex.ToPos == index.ToPos);
    FUZZ_CHECK(Texts(crIndex.WhitePlayers) == WithCrs(index.WhitePlayers));
    FUZZ_CHECK(Texts(crIndex.BlackPlayers) == WithCrs(index.BlackPlayers));
    FUZZ_CHECK(Texts(crIndex.Results) == WithCrs(index.Results));
    FUZZ_CHECK(Texts(crIndex.GameEvents) == WithCrs(index.GameEvents));
    FUZZ_CHECK(Texts(crIndex.EventList) == Distinct(WithCrs(index.EventList)));
    FUZZ_CHECK(crIndex.HasEvent == index.HasEvent);

    // The games as the game selection dialog copies them: each from its "["
    // up to its end, less only blanks and line ends.
    if (text.empty()) return 0;
    const std::string path = fuzz.AppPath() + "/games.pgn";
    WriteFuzzFile(path, text);
    Pgn pgn;
    pgn.SetFilePath(path);
    const bool listed = pgn.MakeGameList();
    const std::vector<std::string> listBoxes = fuzz.TakeBoxes();
    // A file without a single game is refused as an empty PGN file; a file
    // with NUL bytes, which is no text, is refused as such, with that one box.
    const bool binary = text.find('\0') != std::string::npos;
    FUZZ_CHECK(listed == (!index.GameNumbers.empty() && !binary));
    FUZZ_CHECK(!binary || (listBoxes.size() == 1 && listBoxes[0].rfind("Not A Pgn Text File: ", 0) == 0));
    if (!listed) {
        bAbort = false;
        return 0;
    }
    for (size_t g = 0; g < index.ToPos.size() && g < index.FromPos.size(); ++g) {
        const std::string game = pgn.GameText(text, static_cast<int64_t>(g) + 1);
        const size_t from = static_cast<size_t>(index.FromPos[g]) - 1;
        const size_t to = static_cast<size_t>(index.ToPos[g]);
        FUZZ_CHECK(!game.empty() && game[0] == '[');
        FUZZ_CHECK(text.compare(from, game.size(), game) == 0);
        FUZZ_CHECK(from + game.size() <= to);
        FUZZ_CHECK(std::all_of(text.begin() + from + game.size(), text.begin() + to, Blank));
    }
    bAbort = false;
    return 0;
}
