#pragma once

#include <string>

class Layout;

// The style catalogue file as text: finding and replacing the record of one
// style. A record begins with its "LayoutName=" line and ends with the first
// following line that begins with "%".

// Position (0-based) of the record of name: a line that begins with
// "LayoutName=" and the name (letter case ignored), followed by a character
// of code 32 or less or the end of the text; npos when there is none.
size_t FindStyleRecord(const std::string& text, const std::string& name);

// The text with the record of name replaced by record (which ends with its
// "%"), or with record appended when there is none; a text that does not
// begin with "%" gets the "%" line in front.
std::string ReplaceStyleRecord(const std::string& text, const std::string& name,
                               const std::string& record);

// The value that an open layout gives the record line of a catalogue field.
std::string RecordValue(const Layout& layout, int field, const std::string& styleName);
