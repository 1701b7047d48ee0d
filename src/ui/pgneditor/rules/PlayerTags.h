#pragma once

#include "project/PlayerNameCodec.h"

#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class Player;
class Players;

// The name of the tag in a tag's text: from the first letter or digit up to
// the next character that is neither ("White" for `White "Smith"`).
std::string ExtractTag(const std::string& sString);
// The value between a tag text's double quotes, with the escapes \\ and \"
// read back and stray characters cut from both ends. Without its two quotes it
// gives "" and sets bAbort.
std::string TagValue(const std::string& sTagText);

// Writes the country, title and Elo of the players into the headers of the
// games of a PGN text: missing tags are added behind the Result line, and
// differing ones are replaced when the user agrees (asked once per run).
// The text is read as the game index reads it, so brackets and braces in
// comments and tag values stay text and the games stay as they were.
// Lines end in LF or CR LF alike; inserted lines end in LF.
class PlayerTagsUpdate {
public:
    // eventFilter: only the games of this event; empty: all games. The text
    // is UTF-8; names: the codec of the players' PGN file.
    PlayerTagsUpdate(const Players& players, std::string eventFilter,
                     const PlayerNameCodec& names = PlayerNameCodec());

    // The text as the run leaves it: a run stopped by a fault in the text
    // keeps the changes made before the fault.
    std::string Run(const std::string& text);

private:
    struct Edit {
        size_t pos;         // in the text the run reads
        size_t removed;     // characters replaced from pos on
        std::string inserted;
    };
    struct Header;

    struct Values {
        std::string country, title, elo;
    };
    // False when the run must end (the header has no Result tag).
    bool UpdateGame(Header& header, int closingLine);
    Values PlayerValues(const std::string& name) const;

    // Applies the edits of the header and copies the text read up to upTo.
    void Flush(const std::string& text, size_t upTo);

    std::unordered_set<std::string> keys_;                   // exact names, as text
    std::unordered_map<std::string, const Player*> byName_;  // lower-case names as text, first wins
    std::string eventFilter_;
    const std::string* text_ = nullptr;
    std::optional<bool> replace_;
    std::vector<Edit> edits_;   // of the current header, applied when it ends
    std::string out_;
    size_t copied_ = 0;
    int addedLines_ = 0;        // lines inserted before the walk's position
    int gameNumber_ = 0;
};
