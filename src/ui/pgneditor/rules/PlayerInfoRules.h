#pragma once

#include "project/PlayerNameCodec.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

class Layout;
class Pgn;
class Player;
class Players;

// The player line of one player: name, title, Elo and country code joined
// by ":", then ":" and the performance rating when it is not empty. The
// name is written as text (names: the codec of the player's PGN file).
std::string PlayerLine(const Player& player, const PlayerNameCodec& names = PlayerNameCodec());

// What the player dialog works on, found anew at every step.
struct PlayerSource {
    Pgn* source = nullptr;
    Layout* style = nullptr;
};

// What the user typed or chose for a player.
struct PlayerFields {
    std::string countryCode, countryName, title, elo, performance;
};

// The player information dialog's behaviour: titles, ratings and countries
// of the players of a PGN source, and which of them become the style's
// player lines. Each step reports its own failures and leaves the dialog open.
class PlayerInfoRules {
public:
    // supply: opened from the PGN editor, where the performance rating is hidden
    // and kept as stored. where: the source and style to work on; a null
    // source means the dialog has nothing left to work on.
    PlayerInfoRules(bool supply, std::function<PlayerSource()> where);

    struct Shown {
        int countryRow = -1;   // row of the country lists; -1: none chosen
        std::string title, elo, performance;
        bool inBase = false;
    };
    struct Buttons {
        bool add = false, remove = false, update = false, showSelected = false;
    };

    // Adds the file's new names to the players and counts the selected ones.
    // The first player is shown (nullopt when there is none to show).
    std::optional<Shown> Load();
    // The players' names as the file writes them, in list order.
    const std::vector<std::string>& Names() const { return names_; }
    // A name of Names() as text (UTF-8), decoded as its file is.
    std::string NameText(const std::string& name) const { return nameCodec_.ToText(name); }
    std::string CountText() const { return countText_; }
    bool Supply() const { return supply_; }
    const Buttons& ButtonState() const { return buttons_; }

    // A player was chosen ("" for none): what to show, nullopt when nothing
    // changes on screen.
    std::optional<Shown> Choose(const std::string& name);
    // The flag image of a country code; "" when the flag on view stays.
    std::string FlagPath(const std::string& code) const;

    // Add, Update and Remove change the chosen player at once; false when nothing was stored.
    bool Add(const std::string& name, const PlayerFields& fields);
    bool Update(const std::string& name, const PlayerFields& fields);
    bool Remove(const std::string& name);
    // The names of the selected players in list order, as text.
    std::vector<std::string> SelectedNames();
    // Writes the player lines into the style.
    void Close();

private:
    Players& List() const;
    bool Store(const std::string& name, const PlayerFields& fields);
    void FollowInBase(bool inBase);

    bool supply_;
    std::function<PlayerSource()> where_;
    std::vector<std::string> names_;
    PlayerNameCodec nameCodec_;
    std::string countText_;
    Buttons buttons_;
};
