#pragma once

#include <string>
#include <string_view>

// What an HTML file says of its own encoding, found as a browser finds it:
// the first <meta charset=...> or <meta http-equiv="Content-Type"
// content="...; charset=..."> outside comments whose label names an
// encoding; a label no browser knows is passed over.

// The label of that declaration, trimmed and in lower case; "" when the file
// declares nothing.
std::string DeclaredCharset(std::string_view html);

// The label an XML declaration at the very start of the bytes names
// (<?xml version="1.0" encoding="iso-8859-1"?>), in lower case, as a browser
// reads it where no <meta> declares an encoding; "" when there is none, or
// one no browser knows.
std::string XmlDeclaredCharset(std::string_view bytes);

// The encoding a browser reads an HTML file's bytes in, as far as the file
// itself says: a byte order mark first, then the <meta> declaration (a UTF-16
// label there stands for UTF-8, x-user-defined for Windows-1252), then the
// XML declaration (a UTF-16 label stands for UTF-8 there too).
enum class HtmlEncoding { Undeclared, Utf8, Windows1252, Other };
HtmlEncoding DeclaredEncoding(std::string_view bytes);

// True when a browser reads a file of this label as Windows-1252
// ("windows-1252", "iso-8859-1", "latin1", "us-ascii" and their like).
bool IsWindows1252Label(std::string_view label);
