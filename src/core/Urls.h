#pragma once

#include <string>

// Relative links between local paths, the converter's on/off switches and a
// few small conversions.

// The relative URL by which a page in base (a folder, or a file standing for
// its folder) refers to target; "" when none can be made.
std::string MakeUrl(const std::string& base, const std::string& target);
// "../" steps from the folder from up to the common folder, then the rest of to.
std::string ReturnRelUrl(const std::string& from, const std::string& to);
// The name of the page that the converter makes from the file at path: the
// file name with ".htm" in place of its extension; "" on failure.
std::string MakeHtmlName(const std::string& path);

int OnOffToInt(const std::string& text);
std::string IntToOnOff(int value);
std::string BoolToOnOff(bool flag);

// The unit right after the number of a CSS length, or "".
std::string GetCssUnit(const std::string& value);

// The "Crosstable Characters" input box; "" when cancelled.
std::string InputCrossChars(const std::string& prompt, const std::string& defaultText);
