#pragma once

#include <cstddef>
#include <string>

// Many short games as a large real collection holds them, the games of an
// event one after the other: 7 to 10 tag
// lines, about 250 bytes of movetext in lines of at most 79 characters, now
// and then a comment, a clock command or a variation, line ends CR LF and LF
// by turns of a thousand games; about size bytes, the same text every time.
std::string ShortGamesPgn(size_t size);
