#pragma once

#include <array>

// The chess titles offered for a player, in the order the lists show them.
// An annotator is offered the first AnnotatorTitleCount of them.
const std::array<const char*, 12>& PlayerTitles();

constexpr int AnnotatorTitleCount = 5;
