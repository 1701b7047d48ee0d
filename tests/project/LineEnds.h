#pragma once

#include "project/Pgn.h"

#include <string>
#include <string_view>
#include <vector>

// Line ends a text written with LF ones is written again with: each of its
// line feeds becomes the next of these in turn.
using LineEnds = std::vector<std::string>;

// The three kinds one at a time, and all three by turns.
const std::vector<LineEnds>& OtherLineEnds();
// A name for the trace of a test.
std::string NameOf(const LineEnds& ends);

// lfText with its line feeds made ends, beginning with ends[first % size].
std::string WithLineEnds(std::string_view lfText, const LineEnds& ends, size_t first = 0);
// value with each CR LF and each bare CR made an LF.
std::string WithLineFeeds(std::string_view value);

// Where the bytes of an LF text stand in the same text with other line ends.
class LineEndMap {
public:
    LineEndMap(std::string_view lfText, std::string_view otherText);
    // The position in the other text of the byte at at (or of the end).
    size_t Place(size_t at) const;

private:
    std::vector<size_t> lineFeeds_;   // of the LF text, in order
    std::vector<size_t> grownBefore_;   // bytes the other text's line ends add before each
};

// A game index and the boxes its reading showed ("title: text").
struct IndexReading {
    GameIndex index;
    std::vector<std::string> boxes;
};

// Expects other, the reading of the text that map leads to, to read as lf,
// the reading of the LF text: the same games at the places map gives, the
// same values and boxes, their line ends aside.
void ExpectReadAsWithLineFeeds(const IndexReading& other, const IndexReading& lf, const LineEndMap& map);
