#include "project/Players.h"

#include "core/KdError.h"
#include "core/SharedState.h"
#include "platform/Platform.h"
#include "project/PgnFiles.h"
#include "project/PlayerNameCodec.h"
#include "project/WebPages.h"
#include "styles/Layouts.h"
#include "core/Text.h"

#include <vector>

Player& Players::Add(const std::string& Key, const std::string& sKey) {
    auto player = std::make_unique<Player>();
    player->SetKey(Key);
    return Collection<Player>::Add(std::move(player), sKey);
}

Player* Players::Find(std::string_view name) const {
    if (!name.empty()) {
        const int at = IndexOf(name);
        return at == 0 ? nullptr : &Item(at);
    }
    // A player without a name has no collection key: look where one was last
    // found before walking the list, so a run of such lines stays linear.
    if (emptyNameAt_ < 1 || emptyNameAt_ > Count() || !Item(emptyNameAt_).Key().empty()) {
        emptyNameAt_ = 0;
        for (int i = 1; i <= Count() && emptyNameAt_ == 0; ++i)
            if (Item(i).Key().empty()) emptyNameAt_ = i;
    }
    return emptyNameAt_ == 0 ? nullptr : &Item(emptyNameAt_);
}

void Players::ParsePlayerInfo(std::string sInfo) {
    try {
        size_t colon = sInfo.find(':');
        if (colon == std::string::npos) return;
        std::string name = sInfo.substr(0, colon);
        if (name.empty()) throw KdError("A player line has no name.");
        Player* player = Find(name);
        if (!player) player = &Add(name, name);
        player->SetInBase(true);

        // Title, rating, country code, performance: a field followed by ":" is
        // stored even when empty, the last field only when it holds something.
        std::vector<std::string> fields;
        size_t start = colon + 1;
        for (;;) {
            size_t next = sInfo.find(':', start);
            fields.push_back(sInfo.substr(start, next == std::string::npos ? next : next - start));
            if (next == std::string::npos) break;
            start = next + 1;
        }
        void (Player::*setters[])(const std::string&) = {&Player::SetTitle, &Player::SetElo,
                                                         &Player::SetCountryCode,
                                                         &Player::SetPerformanceElo};
        for (size_t i = 0; i < fields.size() && i < 4; ++i) {
            bool last = i + 1 == fields.size();
            if (!last || !fields[i].empty()) (player->*setters[i])(fields[i]);
        }
    } catch (const std::exception& e) {
        ReportError(e.what(),
                    "Error parsing player information string from ini file. Import may have failed.");
    }
}

void Players::ImportNames() {
    try {
        if (!cLayouts) throw KdError("No style is open.");
        Ini3& settings = cLayouts->Item(lal).Ini3();
        PlayerList* lines = settings.Player();
        size_t n = lines ? lines->size() : 0;
        MsgResult answer = platform().MsgBox(
            "The original ini file contains information about " + std::to_string(n) +
                " players. Do you want to keep this information?",
            MsgButtons::YesNo, MsgIcon::None, "Import Player Info?");
        if (answer != MsgResult::Yes) {
            settings.SetPlayer(std::make_shared<PlayerList>());
            return;
        }
        if (!cWebPages) throw KdError("No web page project is open.");
        WebPage& page = cWebPages->Item(lActivePage);
        if (!page.PgnFiles()) throw KdError("The project has no PGN file.");
        Pgn& source = page.PgnFiles()->Item(lActivePgn);
        source.MakePlayerList();
        if (!lines) return;
        // A copy: the lines stay in the style as they are. Their names are
        // texts; the list holds them as the PGN file writes them.
        PlayerList copy = *lines;
        const PlayerNameCodec names = source.NameCodec();
        for (const std::string& line : copy) ParsePlayerInfo(names.LineToFile(line));
    } catch (const std::exception& e) {
        ReportError(e.what(), "Error importing player info from the original ini file.");
    }
}
