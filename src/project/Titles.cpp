/*
 * Holds the one constant table of titles and lends it out by reference.
 */
#include "project/Titles.h"

namespace {

const std::array<const char*, 12> kTitles = {
    "GM", "IM", "FM", "WGM", "WIM", "WFM", "M", "WM", "CC-GM", "CC-LGM", "CC-SIM", "CC-LM",
};

}  // namespace

const std::array<const char*, 12>& PlayerTitles() { return kTitles; }
