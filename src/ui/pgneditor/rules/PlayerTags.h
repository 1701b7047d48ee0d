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
// The value between a tag text's double quotes, its escapes (\" and \\) read
// back and stray characters cut from both ends. Without its two quotes it
// gives "" and sets bAbort.
std::string TagValue(const std::string& sTagText);

// One change of a text: removed characters from pos on give way to inserted.
struct TagEdit {
    size_t pos;
    size_t removed;
    std::string inserted;
};
// Changes in the order of the text, none overlapping another; positions are
// those of the text before any of them.
using TagEdits = std::vector<TagEdit>;
// text with the changes made.
std::string WithChanges(const std::string& text, const TagEdits& changes);

// Writes the country, title and Elo of the players into the headers of the
// games of a PGN text: missing tags are added behind the Result line, and
// differing ones are replaced when the user agrees (asked once per run).
// The text is read as the game index reads it, so brackets and braces in
// comments and tag values stay text and the games stay as they were; a tag
// that no "]" closes ends the run there, as it ends the index's reading.
// Lines end in LF or CR LF alike; inserted lines end in LF.
class PlayerTagsUpdate {
public:
    // eventFilter: only the games of this event; empty: all games. The text
    // is UTF-8; names: the codec of the players' PGN file.
    PlayerTagsUpdate(const Players& players, std::string eventFilter,
                     const PlayerNameCodec& names = PlayerNameCodec());

    // What the run changes in the text, none when it leaves it as it is: a
    // run stopped by a fault in the text keeps the changes made before the
    // fault. The editor puts back only these stretches.
    TagEdits Changes(const std::string& text);
    // The text as the run leaves it.
    std::string Run(const std::string& text) { return WithChanges(text, Changes(text)); }

private:
    struct Header;

    struct Values {
        std::string country, title, elo;
    };
    // False when the run must end (the header has no Result tag).
    bool UpdateGame(Header& header, int closingLine);
    Values PlayerValues(const std::string& name) const;

    // Adds the changes of the header read to those of the run.
    void Flush();

    std::unordered_set<std::string> keys_;                   // exact names, as text
    std::unordered_map<std::string, const Player*> byName_;  // lower-case names as text, first wins
    std::string eventFilter_;
    const std::string* text_ = nullptr;
    std::optional<bool> replace_;
    TagEdits edits_;         // of the current header, in the order they were found
    TagEdits changes_;       // of the run, in the order of the text
    int addedLines_ = 0;        // lines inserted before the walk's position
    int gameNumber_ = 0;
};
