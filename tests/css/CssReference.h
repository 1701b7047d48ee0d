#pragma once

#include <string>
#include <string_view>

// A second, separately written reading of stylesheet text, against which the
// tests and the fuzz target hold what the program writes. It knows CSS text
// as the program's reader is meant to: comments, quoted strings, escapes and
// unquoted url(...) hide braces, ";" and ":"; a rule body is cut at ";"; a
// statement that begins with "@" is an at-rule, kept whole.
namespace cssref {

// Why `written` does not mean what `input` means, "" when it does. Compared
// are the declarations of every style rule, by selector (letter case
// ignored, so that a selector written twice counts as one rule), each
// property's values in their order; and every at-rule in order, with the
// declarations and rules inside it. Left out as the reader does on purpose:
// declarations of a known property with an empty value, rules that declare
// nothing (the sheet's default rules), the order of different properties in
// a rule (the writer's fixed order), the blanks around values, letter case
// of property names, and the quotes around font names.
std::string MeaningDifference(std::string_view input, std::string_view written);

}  // namespace cssref
