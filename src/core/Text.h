#pragma once

#include <string>

// Cleaning of text pieces and the reading of "key=value" lines. Positions
// count from 1; a part given by start and stop runs up to, not including, stop.

// True when a and b are the same text, letter case aside (keys, selectors, keywords).
bool SameText(const std::string& a, const std::string& b);

// True when the first character is a letter or a digit; false for "".
bool dhIsCharAlphanumeric(const std::string& text);

// Cuts every character at both ends that is neither a letter, a digit nor one
// of the kept characters k1 to k4 (each one character, or "" for none).
std::string StripChar(const std::string& text, const std::string& k1, const std::string& k2,
                      const std::string& k3, const std::string& k4);

// Cuts the characters of codes 0 to 32 at both ends.
std::string StripAsc0To32(const std::string& text);

// The line end a text uses: LF when its first line ends with a bare LF,
// else CR LF.
std::string LineEndOf(const std::string& text);

// Position of the first LF at or after start; 0 when there is none.
int NextLineFeed(const std::string& text, int start);

// The key of a "key=value" line: the part from start to stop, cleaned.
std::string ExtractCommand(int start, int stop, const std::string& text);
// The value of a "key=value" line: the part from start to stop, cleaned.
std::string ExtractComVal(int start, int stop, const std::string& text);

// Trims blanks, control characters and enclosing quotation marks, and nothing
// else, so that every character of a path or a signed number stays.
std::string TrimValue(const std::string& text);

// Replaces every occurrence of search (letter case ignored); the inserted
// replacement is never searched again.
std::string ReplaceText(const std::string& text, const std::string& search,
                        const std::string& replacement);
