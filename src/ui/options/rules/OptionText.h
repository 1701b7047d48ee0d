#pragma once

#include <string>
#include <vector>

// Small text rules shared by the game text dialogs. Settings texts are UTF-8:
// a "character" here is one encoded character, however many bytes it takes.

// The characters of text, each as its own UTF-8 piece.
std::vector<std::string> Utf8Chars(const std::string& text);
// One character in capitals: ASCII and the accented Latin letters.
std::string UpperChar(const std::string& ch);
// A letter or a digit; characters beyond ASCII count as letters.
bool IsLetterOrDigitChar(const std::string& ch);
