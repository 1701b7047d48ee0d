#pragma once

#include "core/Collection.h"
#include "project/Player.h"

#include <string>
#include <string_view>

// The players of one PGN source, keyed by name (letter case ignored).
class Players : public Collection<Player> {
public:
    // Asks whether to keep the style's player lines; Yes reads them into the
    // list, No drops them from the style.
    void ImportNames();
    // Reads one player line "name:title:elo:country[:performance]".
    void ParsePlayerInfo(std::string sInfo);

    // The number of players with InBase set, as the player dialog counts it.
    int Selected() const { return selected_; }
    void SetSelected(int v) { selected_ = v; }

    // Appends a player named Key, under the collection key sKey when not empty.
    Player& Add(const std::string& Key, const std::string& sKey = std::string());

    // The player whose name equals name, letter case ignored; nullptr when none.
    Player* Find(std::string_view name) const;

private:
    int selected_ = 0;
    mutable int emptyNameAt_ = 0;   // where Find last saw the player without a name
};
