#pragma once

#include "core/TextEncoding.h"

#include <string>

// The names of a PGN source's players are held as the file writes them, so
// that they match its tags; the dialogs and the style's player lines hold
// texts as UTF-8. This turns the one into the other for one file.
class PlayerNameCodec {
public:
    explicit PlayerNameCodec(bool fileIsUtf8 = true) : fileIsUtf8_(fileIsUtf8) {}
    // The codec of the file at path as it is now (UTF-8 when it cannot be read).
    static PlayerNameCodec ForFile(const std::string& path);

    // A name as the file writes it, as UTF-8 text.
    std::string ToText(const std::string& name) const;
    // UTF-8 text as the file writes it; kept as it is when the file's code
    // page cannot hold it.
    std::string ToFile(const std::string& text) const;
    // A player line whose name is UTF-8, with the name as the file writes it.
    std::string LineToFile(const std::string& line) const;

private:
    bool fileIsUtf8_;
};
