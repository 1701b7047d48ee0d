#pragma once

#include <string>
#include <string_view>
#include <vector>

// Which declarations of a rule set the same thing, so that their order
// decides which one a page applies: a shorthand and the properties it sets
// (margin and margin-left, font and font-family, border and border-top-color),
// a logical property and the physical ones it may mean (margin-inline-start
// and margin-left), and names that stand for one property (page-break-before
// and break-before). A vendor prefix is left out. Where a page could read two
// names as one, they are taken to overlap.

// The properties that a declaration of `name` sets, sorted; "*" for "all".
std::vector<std::string> SetProperties(std::string_view name);

// Two such lists share a property.
bool Overlap(const std::vector<std::string>& a, const std::vector<std::string>& b);
