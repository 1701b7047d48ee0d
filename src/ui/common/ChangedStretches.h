#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

// A stretch of an old text replaced by a stretch of a new one (offsets in
// UTF-16 units, ends exclusive).
struct Stretch {
    size_t oldFrom, oldTo, newFrom, newTo;
};

// The stretches in which edited differs from old, in order and in whole
// lines (a line ends behind its "\n"): the lines both begin and end with are
// kept, and between them the lines that each text holds once, in the same
// order, and the lines that agree around those; then so again inside each
// stretch left between those. So a text edited in many places (a line added
// behind each game's tags) keeps the lines between the edits, also lines that
// many games hold alike. Takes time in proportion to the texts' length, a
// few times over (and n log n in the lines kept by being held once, to keep
// them in order).
std::vector<Stretch> ChangedStretches(std::u16string_view old, std::u16string_view edited);
