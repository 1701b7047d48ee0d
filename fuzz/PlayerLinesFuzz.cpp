// Player lines and the player import: the names of a PGN text, then each line
// of the same text read as a player line. Every named player is found by its
// name, and no name is listed twice, letter case aside.
#include "FuzzPlatform.h"

#include "core/SharedState.h"
#include "project/Pgn.h"

#include <unordered_set>

namespace {

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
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
            Player* player = players.Find(line.substr(0, colon));
            FUZZ_CHECK(player != nullptr);
            if (colon > 0) FUZZ_CHECK(player->InBase());
        }
        start = lf + 1;
    }

    std::unordered_set<std::string> names;
    for (const Player& player : players) {
        FUZZ_CHECK(names.insert(Lower(player.Key())).second);
        FUZZ_CHECK(players.Find(player.Key()) == &player);
    }
    bAbort = false;
    return 0;
}
