#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Selectors compared as a page matches them: element names, attribute names
// and pseudo-classes without regard to ASCII letter case; class and id names,
// attribute values, quoted texts and escaped characters exactly; blanks only
// where they stand between two names. So "P" and "p" are one selector, and
// "a  b" and "a b", "ol>li" and "ol > li", "a,b" and "a, b"; "ol.A > li" and
// "ol.a > li" are two.
struct SelectorKeys {
    static uint32_t Hash(std::string_view selector);
    static bool Same(std::string_view a, std::string_view b);
};

inline bool SameSelector(std::string_view a, std::string_view b) { return SelectorKeys::Same(a, b); }

// The selector with every letter that case does not matter for in lower
// case and its blanks as one or none: equal for the same selectors, a key for maps.
std::string SelectorKey(std::string_view selector);
