/*
 * Holds the state and rules behind the player information dialog, working directly on the Player
 * objects of the source that where_ names. Add and Update store the fields and mark a player as
 * chosen, Remove takes the mark away, and these changes are in the list at once. The style gets
 * its player lines only in Close. The list's selected count has to move together with the InBase
 * marks, and the button states are derived from both.
 */
#include "pgneditor/rules/PlayerInfoRules.h"

#include "core/Files.h"
#include "core/KdError.h"
#include "platform/Platform.h"
#include "project/Countries.h"
#include "project/Pgn.h"
#include "project/Players.h"
#include "styles/Layout.h"

#include <memory>

namespace {

// Runs step; a failure is reported with sentence and gives false.
template <class F>
bool Step(const char* sentence, F step) {
    // Nothing is rolled back: what the step changed before it threw stays changed.
    try {
        step();
        return true;
    } catch (const std::exception& e) {
        ReportError(e.what(), sentence);
        return false;
    }
}

// A ":" would split the player line in the wrong place.
bool ColonFree(const std::string& name, const PlayerFields& f) {
    // Player lines have the form name:title:elo:country, with the performance rating as an
    // optional fifth part. A title "G:M" would be read back as title G and Elo M.
    for (const std::string* s : {&name, &f.title, &f.elo, &f.performance})
        if (s->find(':') != std::string::npos) {
            platform().MsgBox("The character : is not allowed in player information", MsgButtons::OK,
                              MsgIcon::Exclamation, "Character Not Allowed");
            return false;
        }
    return true;
}

// A line without a colon is taken whole as the name, because substr then runs to the end.
std::string LineName(const std::string& line) { return line.substr(0, line.find(':')); }

}  // namespace

// Empty middle parts keep their colons so that the positions hold: a player with only a country
// gives "Name:::NOR". A rating of 2612 is added at the end as ":2612".
std::string PlayerLine(const Player& p, const PlayerNameCodec& names) {
    std::string line = names.ToText(p.Key()) + ":" + p.Title() + ":" + p.Elo() + ":" + p.CountryCode();
    if (!p.PerformanceElo().empty()) line += ":" + p.PerformanceElo();
    return line;
}

// The source is passed as a function, so each operation asks for the current one instead of
// holding a pointer that could go stale.
PlayerInfoRules::PlayerInfoRules(bool supply, std::function<PlayerSource()> where)
    : supply_(supply), where_(std::move(where)) {}

// Throws when there is no source, so callers run it inside Step or their own try block.
Players& PlayerInfoRules::List() const {
    PlayerSource s = where_();
    if (!s.source) throw KdError("Object variable or With block variable not set");
    return s.source->Players();
}

// Add is offered for a player not yet chosen, Remove and Update for one who is.
void PlayerInfoRules::FollowInBase(bool inBase) {
    buttons_.add = !inBase;
    buttons_.remove = inBase;
    buttons_.update = inBase;
}

std::optional<PlayerInfoRules::Shown> PlayerInfoRules::Load() {
    std::optional<Shown> first;
    platform().SetBusyCursor(true);
    Step("Error loading Player Information form.", [&] {
        PlayerSource s = where_();
        if (!s.source) throw KdError("Object variable or With block variable not set");
        s.source->MakePlayerList();
        nameCodec_ = s.source->NameCodec();
        Players& players = List();
        // This inner step reports its own failure and lets the outer one go on, so the count text
        // and the buttons are still attempted.
        Step("Error making list with player names.", [&] {
            names_.clear();
            int selected = 0;
            for (const Player& p : players) {
                names_.push_back(p.Key());
                if (p.InBase()) ++selected;
            }
            // Counted afresh from the marks, so that the later steps of plus or minus one start
            // from a true number.
            players.SetSelected(selected);
            first = Choose(players.Item(1).Key());
        });
        FollowInBase(players.Item(1).InBase());
        countText_ = "There are " + std::to_string(players.Count()) + " unique player names in the file.";
        buttons_.showSelected = players.Selected() > 0;
        // The PGN editor does not show the rating. Blanking it here loses nothing, since Store
        // leaves the stored rating alone in that mode.
        if (supply_ && first) first->performance.clear();
    });
    platform().SetBusyCursor(false);
    return first;
}

std::optional<PlayerInfoRules::Shown> PlayerInfoRules::Choose(const std::string& name) {
    if (name.empty()) {
        buttons_.add = false;
        buttons_.remove = false;
        return std::nullopt;
    }
    try {
        // An unknown name gives nullopt and leaves the buttons as they were; errors do the same
        // without a message.
        const Player* p = List().Find(name);
        if (!p) return std::nullopt;
        FollowInBase(p->InBase());
        Shown shown;
        shown.countryRow = CountryCodeRow(p->CountryCode());
        shown.title = p->Title();
        shown.elo = p->Elo();
        shown.performance = p->PerformanceElo();
        shown.inBase = p->InBase();
        return shown;
    } catch (...) {
        return std::nullopt;
    }
}

std::string PlayerInfoRules::FlagPath(const std::string& code) const {
    try {
        // Only codes of three characters are looked up: "NOR" leads to NOR.gif in the style's flag
        // folder, "NO" to an empty path. A missing style or file also gives an empty path.
        if (code.size() != 3) return std::string();
        PlayerSource s = where_();
        if (!s.style) return std::string();
        const std::string path = s.style->PathFlags() + "/" + code + ".gif";
        return FileCheck(path) ? path : std::string();
    } catch (...) {
        return std::string();
    }
}

// Saves the fields and always marks the player as chosen. True means the mark is new, which tells
// the caller to raise the selected count.
bool PlayerInfoRules::Store(const std::string& name, const PlayerFields& f) {
    Player* p = List().Find(name);
    if (!p) throw KdError("Invalid procedure call or argument");
    p->SetCountryCode(f.countryCode);
    p->SetCountryName(f.countryName);
    p->SetElo(f.elo);
    // From the PGN editor the rating is not on view, so the stored one stays.
    if (!supply_) p->SetPerformanceElo(f.performance);
    p->SetTitle(f.title);
    const bool wasIn = p->InBase();
    p->SetInBase(true);
    return !wasIn;
}

bool PlayerInfoRules::Add(const std::string& name, const PlayerFields& fields) {
    // Checked before anything is stored, so refused input leaves the player untouched.
    if (name.empty() || !ColonFree(name, fields)) return false;
    return Step("Error adding player to list.", [&] {
        const bool newlySelected = Store(name, fields);
        Players& players = List();
        // With two players chosen, adding a third gives 3; adding the same one again leaves it at
        // 3.
        if (newlySelected) players.SetSelected(players.Selected() + 1);
        buttons_.showSelected = true;
        FollowInBase(true);
    });
}

bool PlayerInfoRules::Update(const std::string& name, const PlayerFields& fields) {
    if (name.empty() || !ColonFree(name, fields)) return false;
    return Step("Error updating player information.", [&] {
        // Update is normally used on a player already chosen, where Store gives false and the
        // count stays.
        if (Store(name, fields)) List().SetSelected(List().Selected() + 1);
    });
}

bool PlayerInfoRules::Remove(const std::string& name) {
    if (name.empty()) return false;
    return Step("Error removing player from list.", [&] {
        Players& players = List();
        Player* p = players.Find(name);
        if (!p) throw KdError("Invalid procedure call or argument");
        const bool wasIn = p->InBase();
        // Only the mark goes; title, Elo and the other fields stay with the player and show again
        // when the name is chosen.
        p->SetInBase(false);
        // Lowered only if the player really was chosen, and not below zero, so removing twice
        // counts once.
        if (wasIn && players.Selected() > 0) players.SetSelected(players.Selected() - 1);
        buttons_.showSelected = players.Selected() > 0;
        FollowInBase(false);
    });
}

std::vector<std::string> PlayerInfoRules::SelectedNames() {
    std::vector<std::string> names;
    Step("Error showing list with selected player information.", [&] {
        PlayerSource s = where_();
        if (!s.source) throw KdError("Object variable or With block variable not set");
        const PlayerNameCodec codec = s.source->NameCodec();
        // Keys are in the file's encoding, so they are converted to text for display.
        for (const Player& p : s.source->Players())
            if (p.InBase()) names.push_back(codec.ToText(p.Key()));
    });
    return names;
}

void PlayerInfoRules::Close() {
    Step("Error updating players list.", [&] {
        PlayerSource s = where_();
        if (!s.source || !s.style) throw KdError("Object variable or With block variable not set");
        Players& players = s.source->Players();
        const PlayerNameCodec codec = s.source->NameCodec();
        // The new list is completed before it replaces the old one, so an error on the way leaves
        // the style's lines as they were. If the old lines are A, B and C, the source knows B and
        // C, and only C is chosen, the result is A, C: B is dropped because its player is known
        // but not chosen.
        auto lines = std::make_shared<PlayerList>();
        // Lines of players this source does not know belong to the project's other sources.
        if (const PlayerList* old = s.style->Ini3().Player())
            for (const std::string& line : *old)
                if (!players.Find(codec.ToFile(LineName(line)))) lines->push_back(line);
        for (const Player& p : players)
            if (p.InBase()) lines->push_back(PlayerLine(p, codec));
        s.style->Ini3().SetPlayer(lines);
    });
}
