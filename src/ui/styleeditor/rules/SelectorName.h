#pragma once

#include <optional>
#include <string>
#include <vector>

// Why a typed selector name cannot be used: the message box's text and title.
struct SelectorNameRefusal {
    std::string text;
    std::string title;
};

// Checks a name typed for a new selector against the keys of the sheet it is
// meant for. A blank, a character that would end or break the rule in the
// written stylesheet ("{", "}", ";", "/*", control characters), or a name
// already used (ignoring letter case) is refused.
std::optional<SelectorNameRefusal> CheckSelectorName(const std::string& name,
                                                     const std::vector<std::string>& existingKeys);
