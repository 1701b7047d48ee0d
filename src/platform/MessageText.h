#pragma once

#include <cstddef>
#include <string>

// How much text a message box shows: a box must come at once and be read,
// whatever a file held. File names stay whole; a message's own words are
// short.

// The most bytes of a file's text that a message quotes.
constexpr std::size_t kQuoteLength = 200;
// The most bytes of a whole message (a converter's log is the longest).
constexpr std::size_t kMessageLength = 32000;

// A piece of a file's text (a name, a value, a tag) as a message quotes it:
// a longer one is cut after whole characters and ends in "...".
std::string Quoted(const std::string& text);

// The text of a message as its box shows it: a longer one keeps its start
// and its end, and a line "..." stands where the middle was.
std::string ShownMessage(const std::string& text);
