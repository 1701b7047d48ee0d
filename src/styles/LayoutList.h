#pragma once

#include <string>

class Layout;

// The value that an open layout gives the record line of a catalogue field.
std::string RecordValue(const Layout& layout, int field, const std::string& styleName);
