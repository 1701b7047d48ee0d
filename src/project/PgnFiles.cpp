/*
 * Hands a new source to the collection, then sets its Key.
 */
#include "project/PgnFiles.h"

Pgn& PgnFiles::Add(const std::string& Key, const std::string& sKey) {
    Pgn& pgn = Collection<Pgn>::Add(std::make_unique<Pgn>(), sKey);
    pgn.SetKey(Key);
    return pgn;
}
