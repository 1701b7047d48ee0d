#pragma once

#include <string_view>

// The encodings a browser knows by the labels an HTML file may name, as far
// as the program tells them apart: the two it writes, the two whose labels a
// <meta> declaration reads as others, and all the rest.
enum class LabelledEncoding { Unknown, Utf8, Windows1252, Utf16, UserDefined, Other };

// The encoding of a label, ASCII case and surrounding blanks aside; Unknown
// for a label no browser knows.
LabelledEncoding EncodingOfLabel(std::string_view label);
