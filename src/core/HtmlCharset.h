#pragma once

#include <string>
#include <string_view>

// What an HTML file says of its own encoding, found as a browser finds it:
// the first <meta charset=...> or <meta http-equiv="Content-Type"
// content="...; charset=..."> outside comments.

// The label of that declaration, trimmed and in lower case; "" when the file
// declares nothing.
std::string DeclaredCharset(std::string_view html);

// True when a browser reads a file of this label as Windows-1252
// ("windows-1252", "iso-8859-1", "latin1", "us-ascii" and their like).
bool IsWindows1252Label(std::string_view label);
