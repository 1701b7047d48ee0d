#pragma once

#include "core/Collection.h"
#include "project/Pgn.h"

#include <string>

// The PGN sources of one web page project, in the order they were chosen.
class PgnFiles : public Collection<Pgn> {
public:
    // Appends a source with this Key, under the collection key sKey when not empty.
    Pgn& Add(const std::string& Key, const std::string& sKey = std::string());
};
