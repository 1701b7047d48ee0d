#pragma once

#include <string>
#include <string_view>
#include <vector>

// A second, separately written reading of stylesheet text, against which the
// tests and the fuzz target hold what the program writes. It knows CSS text
// as the program's reader is meant to: comments, quoted strings, escapes and
// unquoted url(...) hide braces, ";" and ":"; a rule body is cut at ";"
// outside each "(" and "[" that closes before its end, and after the "}" of
// a nested rule or at-rule; a statement that begins with "@" is an at-rule,
// kept whole.
namespace cssref {

// Why `written` does not mean what `input` means, "" when it does. Compared
// are the declarations of every style rule, by selector (element names in
// any letter case, class and id names exactly, blanks as a page reads them,
// so that a selector written twice counts as one rule, and two that a page
// tells apart as two): each property's values in their order, and
// for each property that a rule sets, the declaration that a page applies
// (the last one, an "!important" one before a plain one, a shorthand
// setting what it stands for), also where one of the rule's nested blocks
// applies, its declarations in their place; and every at-rule in order, with the
// declarations and rules inside it. Left out as the reader does on purpose:
// declarations of a known property with an empty value, rules that declare
// nothing (the sheet's default rules), the order of properties that set
// different things (the writer's fixed order), the blanks around values,
// letter case of property names, and the quotes around font names that are
// no keyword.
std::string MeaningDifference(std::string_view input, std::string_view written);

// What a page applies in input and no longer in written, "" when nothing.
// Read as a page reads: a "(" or "[" left open (in a declaration, a nested
// block, a selector or an at-rule) takes in all the text after it, so a
// page applies the declarations, blocks and at-rules up to the one that
// holds it. Each value of each rule's property that a page applies must
// still be applied in its order, the declaration that wins each property
// (also where a nested block applies) must be the same, and as many blocks
// and at-rules must be applied: what the group took in may come back, but a
// value it puts in place of one a page applied counts as one lost, and so
// does an at-rule it took in that comes back holding a rule for a selector
// that a page styled.
std::string LostToOpenGroup(std::string_view input, std::string_view written);

// Declarations of the properties a and b set some property alike, so that
// their order decides what a page applies: a shorthand and what it stands
// for, a logical property and the physical ones it may mean, two names of
// one property, and "all" with every property but direction, unicode-bidi
// and the custom ones.
bool SetTheSame(std::string_view a, std::string_view b);

// The property names this reading knows to set others or to be set by
// them: every shorthand, each property it stands for, each older name and
// the one that replaced it.
std::vector<std::string> KnownNames();

}  // namespace cssref
