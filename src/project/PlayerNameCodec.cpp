/*
 * Treats a file's names as UTF-8 or Windows-1252, as its whole content decides, and converts only
 * in the second case.
 */
#include "project/PlayerNameCodec.h"

#include "core/Files.h"

#include <exception>

PlayerNameCodec PlayerNameCodec::ForFile(const std::string& path) {
    try {
        return PlayerNameCodec(IsUtf8Text(ReadWholeFile(path)));
    } catch (const std::exception&) {
        return PlayerNameCodec();
    }
}

std::string PlayerNameCodec::ToText(const std::string& name) const {
    return fileIsUtf8_ ? name : Windows1252ToUtf8(name);
}

std::string PlayerNameCodec::ToFile(const std::string& text) const {
    std::string bytes;
    if (fileIsUtf8_ || !Utf8ToWindows1252(text, bytes)) return text;
    return bytes;
}

// Converts only what precedes the first colon: in "Name:GM:2500" the part ":GM:2500" is copied
// unchanged.
std::string PlayerNameCodec::LineToFile(const std::string& line) const {
    const size_t colon = line.find(':');
    if (colon == std::string::npos) return line;
    return ToFile(line.substr(0, colon)) + line.substr(colon);
}
