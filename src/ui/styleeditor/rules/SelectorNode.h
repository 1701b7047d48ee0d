#pragma once

#include <string>

// One entry of a selector tree: the rule's selector, what the user reads for
// it, and the selector of the node it hangs under (empty for a root).
struct SelectorNode {
    std::string key;
    std::string text;
    std::string parentKey;
};
