#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Selectors compared as a page matches them: element names, attribute names
// and pseudo-classes without regard to ASCII letter case; class and id names,
// attribute values, quoted texts, escapes and the arguments of pseudo-classes
// not known here exactly. A run of blanks is one blank, and none at either
// end or beside a combinator or comma among selectors: so "P" and "p" are one
// selector, and "a  b" and "a b", "ol>li" and "ol > li", "a,b" and "a, b",
// ":not( a )" and ":not(a)". Every other blank counts: ":not(a) .b" (a
// descendant) and ":not(a).b" are two, so are ".\31 a" (the blank ends the
// escape) and ".\31  a", and ":not (a)" (no function) and ":not(a)"; in
// ":nth-child(+ n)" a blank makes the selector void. "ol.A > li" and
// "ol.a > li" are two.
struct SelectorKeys {
    static uint32_t Hash(std::string_view selector);
    static bool Same(std::string_view a, std::string_view b);
};

inline bool SameSelector(std::string_view a, std::string_view b) { return SelectorKeys::Same(a, b); }

// The selector with every letter that case does not matter for in lower
// case and its blanks as one or none: equal for the same selectors, a key for
// maps; one walk through the text.
std::string SelectorKey(std::string_view selector);
