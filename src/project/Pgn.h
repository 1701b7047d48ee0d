#pragma once

#include "project/PlayerNameCodec.h"
#include "project/Players.h"
#include "project/TagValues.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

using NameList = std::vector<std::string>;
// Lists of planned page names; a crosstable page with game links shares one
// list between the page and its source.
using NameListPtr = std::shared_ptr<NameList>;

// Game numbers and positions in a PGN text: 64-bit, so that no file is too
// large for them.
using GamePositions = std::vector<int64_t>;

// The game index of one PGN text: where each game begins and ends and the
// values of its White, Black, Result and Event tag pairs, one entry per game
// (empty when the game has no such tag pair).
struct GameIndex {
    GamePositions GameNumbers;
    GamePositions FromPos;   // 1-based position of each game's first "["
    GamePositions ToPos;     // last position before the next game's first "["
    TagValues WhitePlayers;
    TagValues BlackPlayers;
    TagValues Results;
    TagValues GameEvents;
    TagValues EventList;   // distinct Event values, first seen first
};

// Builds the index of text; syntax faults are reported in message boxes and
// the index holds what was found up to them.
GameIndex BuildGameIndex(std::string_view text);

// True when the file at path holds a NUL byte, which no PGN text does: a
// UTF-16 file, a picture or an archive under a .pgn name. False when the
// file cannot be read (reading it whole then says so).
bool PgnFileHoldsNul(const std::string& path);
// Tells the user why a file that holds NUL bytes is refused as a PGN file.
void RefuseNulPgnFile(const std::string& path);

// One PGN file of a web page project with its planned pages, its game index
// and its players.
class Pgn {
public:
    Pgn();

    const std::string& Key() const { return key_; }
    void SetKey(const std::string& v) { key_ = v; }
    const std::string& FilePath() const { return filePath_; }
    void SetFilePath(const std::string& v) { filePath_ = v; }
    // The folder of FilePath ending in "/".
    const std::string& PgnDir() const { return pgnDir_; }
    void SetPgnDir(const std::string& v) { pgnDir_ = v; }
    const std::string& PgnBackup() const { return pgnBackup_; }
    void SetPgnBackup(const std::string& v) { pgnBackup_ = v; }
    const std::string& HtmlFirstPage() const { return htmlFirstPage_; }
    void SetHtmlFirstPage(const std::string& v) { htmlFirstPage_ = v; }
    // Null until the project is set up.
    const NameListPtr& HtmlNames() const { return htmlNames_; }
    void SetHtmlNames(NameListPtr v) { htmlNames_ = std::move(v); }
    bool TempFile() const { return tempFile_; }
    void SetTempFile(bool v) { tempFile_ = v; }
    int ClassDebugID() const { return classDebugID_; }

    // False until the first MakeGameList.
    bool HasGameList() const { return hasGameList_; }
    const GamePositions& GameNumbers() const { return index_.GameNumbers; }
    const GamePositions& FromPos() const { return index_.FromPos; }
    const GamePositions& ToPos() const { return index_.ToPos; }
    const TagValues& WhitePlayers() const { return index_.WhitePlayers; }
    const TagValues& BlackPlayers() const { return index_.BlackPlayers; }
    const TagValues& Results() const { return index_.Results; }
    const TagValues& GameEvents() const { return index_.GameEvents; }
    const TagValues& EventList() const { return index_.EventList; }

    ::Players& Players();
    // How the names of the players are encoded: as the file was when it was
    // last indexed, since the names come from there; before the first index,
    // as the file is now.
    PlayerNameCodec NameCodec() const;

    // Reads the file at FilePath and rebuilds the game index. A file without
    // a game, an unreadable one and one that holds NUL bytes are reported and
    // end the active project; the answer is then false and the index keeps
    // what it held.
    bool MakeGameList();
    // Adds the White and Black names to Players (indexing the file first when needed).
    void MakePlayerList();

    // The text of game (1-based) in text, from its first "[" to the line end of
    // its last line, without the blank lines that follow it; "" for a bad number.
    std::string GameText(const std::string& text, int64_t game) const;

private:
    std::string key_, filePath_, pgnDir_, pgnBackup_, htmlFirstPage_;
    NameListPtr htmlNames_;
    bool tempFile_ = false;
    int classDebugID_ = 0;
    bool hasGameList_ = false;
    bool indexedUtf8_ = true;   // the indexed bytes were UTF-8
    GameIndex index_;
    std::unique_ptr<::Players> players_;
};
