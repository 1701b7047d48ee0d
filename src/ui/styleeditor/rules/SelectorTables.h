#pragma once

#include "core/Text.h"
#include "styleeditor/rules/SelectorNode.h"

#include <string>
#include <vector>

// The fixed nodes of the selector trees, in the order they are added.

// The page tree of every page kind but the magazine. The info box node is there
// only when the game information has a box of its own; the variation links use
// the selectors without SPAN when line breaks are switched off.
std::vector<SelectorNode> ViewerTreeNodes(bool infoBox, bool lineBreaksOff);

// The page tree of a magazine page: seven roots, no "BODY".
std::vector<SelectorNode> MagazineTreeNodes();

// The crosstable stylesheet's tree.
std::vector<SelectorNode> CrossTreeNodes();

// The I-frame stylesheet's tree: "BODY" alone.
std::vector<SelectorNode> IframeTreeNodes();
