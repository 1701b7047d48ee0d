// Player lines and the player import: the names of a PGN text, then each line
// of the same text read as a player line. Every named player is found by its
// name, and no name is listed twice, letter case aside. Then the player
// lines of the file's players, given a title, rating, country and
// performance rating as the player dialog takes them, are written into a
// style's settings file, read back and imported: each player gets back what
// was written.
#include "FuzzPlatform.h"

#include "core/SharedState.h"
#include "pgneditor/rules/PlayerInfoRules.h"
#include "project/Pgn.h"
#include "project/PlayerNameCodec.h"
#include "styles/Layout.h"

#include <unordered_set>

namespace {

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// A field as the player dialog takes it: a piece of the input without the
// ":" it refuses and the line ends it cannot hold.
std::string Field(const std::string& text, size_t seed) {
    std::string field = text.substr((seed * 7919) % text.size(), seed % 7);
    std::erase_if(field, [](char c) { return c == ':' || c == '\r' || c == '\n'; });
    return field;
}

// The dialog refuses a name with ":", and a name that runs over lines (the
// value of a tag whose quotes do not close) cannot stand in one line.
bool Writable(const std::string& name) { return name.find_first_of(":\r\n") == std::string::npos; }

void CheckLinesComeBack(const std::string& text, const std::string& path) {
    Pgn source;
    source.SetFilePath(path);
    source.MakePlayerList();
    const PlayerNameCodec codec = PlayerNameCodec::ForFile(path);
    auto lines = std::make_shared<PlayerList>();
    size_t seed = text.size();
    for (Player& p : source.Players()) {
        if (!Writable(p.Key())) continue;
        p.SetTitle(Field(text, ++seed));
        p.SetElo(Field(text, ++seed));
        p.SetCountryCode(Field(text, ++seed));
        p.SetPerformanceElo(Field(text, ++seed));
        lines->push_back(PlayerLine(p, codec));
    }
    Layout style;
    style.SetKey("fuzz");
    try {
        style.Ini3().SetPlayer(lines);
    } catch (const std::exception&) {
        // Stored; only the changed mark found no current style.
    }
    style.WriteNewIni();
    Layout readBack;
    readBack.SetKey("fuzz");
    readBack.ReadIniValues(style.NewIni());
    FUZZ_CHECK(readBack.Ini3().Player() && readBack.Ini3().Player()->size() == lines->size());

    Pgn imported;
    imported.SetFilePath(path);
    imported.MakePlayerList();
    for (const std::string& line : *readBack.Ini3().Player()) imported.Players().ParsePlayerInfo(codec.LineToFile(line));
    for (const Player& p : source.Players()) {
        if (!Writable(p.Key())) continue;
        const Player* back = imported.Players().Find(p.Key());
        FUZZ_CHECK(back && back->InBase());
        FUZZ_CHECK_SAME(back->Title(), p.Title());
        FUZZ_CHECK_SAME(back->Elo(), p.Elo());
        FUZZ_CHECK_SAME(back->CountryCode(), p.CountryCode());
        FUZZ_CHECK_SAME(back->PerformanceElo(), p.PerformanceElo());
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzPlatform& fuzz = UseFuzzPlatform();
    ResetSharedState();
    const std::string text = FuzzText(data, size);
    if (text.empty()) return 0;
    const std::string path = fuzz.AppPath() + "/players.pgn";
    WriteFuzzFile(path, text);
    Pgn pgn;
    pgn.SetFilePath(path);
    pgn.MakePlayerList();
    Players& players = pgn.Players();

    size_t start = 0;
    while (start < text.size()) {
        size_t lf = text.find('\n', start);
        if (lf == std::string::npos) lf = text.size();
        const std::string line = text.substr(start, lf - start);
        players.ParsePlayerInfo(line);
        const size_t colon = line.find(':');
        if (colon != std::string::npos) {
            // A line without a name adds no player.
            Player* player = players.Find(line.substr(0, colon));
            FUZZ_CHECK(colon > 0 ? player && player->InBase() : player == nullptr);
        }
        start = lf + 1;
    }

    std::unordered_set<std::string> names;
    for (const Player& player : players) {
        FUZZ_CHECK(names.insert(Lower(player.Key())).second);
        FUZZ_CHECK(players.Find(player.Key()) == &player);
    }
    fuzz.TakeBoxes();
    CheckLinesComeBack(text, path);
    bAbort = false;
    return 0;
}
