#pragma once

#include "project/Pgn.h"

#include <string>
#include <vector>

// A second, plainly written reading of a PGN file's game index, kept apart
// from the program's own so that tests and the fuzz target can hold the two
// against each other. It follows the same rules: tags outside brace comments,
// ";" comments and "%" escape lines; tag values as PGN strings; a new game at
// a tag when movetext with a letter, a digit or "*" stands since the last tag,
// escape lines aside.
// A line ends at a CR or an LF.
struct PgnReading {
    GameIndex index;
    std::vector<std::string> messages;   // "title: text" of each box (order aside)
    // Each tag read: the positions of its "[" and "]" (npos when none closes it).
    struct TagSpan {
        size_t open, close;
    };
    std::vector<TagSpan> tags;
};

PgnReading ReadPgnPlainly(const std::string& text);
