#pragma once

#include "project/TagValues.h"

#include <cstdint>
#include <string>
#include <vector>

// A PGN text made for the tests as a real file looks: tag pairs, wrapped
// movetext with comments (clock commands in them), variations and NAGs,
// with the tag values each game was given. Some games lack their Event or
// Result tag pair and some White tags are badly formed ([White ""Name""]).
struct PgnSample {
    std::string text;
    TagValues white, black, result, event;
    std::vector<int64_t> fromPos;   // 1-based position of each game's first "["
};

// count games, lines ended by eol ("\n" or "\r\n"); the same seed gives the same text.
PgnSample MakePgnSample(int count, const std::string& eol, unsigned seed = 1);
