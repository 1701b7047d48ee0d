#pragma once

#include <optional>
#include <string>

// Typed numbers as the menu commands judge them: a number is optional blanks,
// an optional sign, digits with at most one decimal point ("." or ","), and an
// optional exponent; anything else is not a number.
bool IsNumericText(const std::string& text);

// The typed number rounded down to a whole number; nullopt when the text is
// not a number or lies far outside any setting's range.
std::optional<long long> WholeNumber(const std::string& text);
