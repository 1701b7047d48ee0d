#pragma once

#include "project/PlayerNameCodec.h"
#include "project/Players.h"
#include "project/TagValues.h"

#include "core/FileStamp.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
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
    // Whether each game has an Event tag pair: GameEvents holds "" for a game
    // without one as for one whose value is empty.
    std::vector<bool> HasEvent;
    bool FaultsReported = false;   // a syntax fault was reported while it was built
};

// Builds the index of text; syntax faults are reported in message boxes and
// the index holds what was found up to them. A tag that no "]" closes ends
// the reading: its game ends with the text, as every listed game has an end.
GameIndex BuildGameIndex(std::string_view text);

// The games of text from the game whose first "[" stands at from (or from
// the text's start), read as BuildGameIndex reads them, its positions those
// of the text; the reading ends before the first later game that opens at a
// position for which stopAt answers true. Nothing when a syntax fault is met
// (it is not reported). Only the bytes read are looked at: the text's last
// "}" is not sought.
std::optional<GameIndex> ReadGamesQuietly(std::string_view text, size_t from,
                                          const std::function<bool(size_t)>& stopAt);

// Bytes from..oldEnd of a text replaced by those from..newEnd of its new form.
struct ChangedBytes {
    size_t from, oldEnd, newEnd;
};

// Games first..last (not included) of an index, 0-based.
struct GameRange {
    size_t first = 0, last = 0;
};

// Brings index, the index of a text, up to text, which differs from that
// text only in changed: the games around the change are read anew and put in
// place of those they were, the later games' positions move, the rest stays.
// The index is then the same as BuildGameIndex(text). False, with index as it
// was, when the text must be read whole instead: when index reported a fault
// or the games read anew meet one. readAnew, when given, is set to the games
// of the updated index that were read anew.
bool UpdateGameIndex(GameIndex& index, std::string_view text, const ChangedBytes& changed,
                     GameRange* readAnew = nullptr);

// A PGN file's bytes as the program has just written them: the file's stamp
// now and, when known, the version they were made from and the one stretch
// of bytes in which they differ from it.
struct WrittenText {
    const std::string& bytes;
    FileStamp now;
    FileStamp base;
    std::optional<ChangedBytes> changed;
};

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
    // The same after the program wrote the file at FilePath, from the bytes
    // it wrote, without reading the file: nothing is done when the index is
    // of that version of the file already; only the games around the change
    // are read anew when the index is of the version the bytes were made
    // from; else the whole text is indexed.
    bool TakeWrittenText(const WrittenText& written);
    // Adds the White and Black names to Players (indexing the file first when
    // needed); after an update of the index from written bytes, only those
    // of the games read anew, as Players holds the others' already.
    void MakePlayerList();

    // The text of game (1-based) in text, from its first "[" to the line end of
    // its last line, without the blank lines that follow it; "" for a bad number.
    std::string GameText(const std::string& text, int64_t game) const;

private:
    // Takes the index that index() builds from text, the file's text at
    // stamp, unless text holds NUL bytes or no game; index() answers
    // nothing when it brought the index up to text in place. sinceIndexed: the one
    // stretch in which text differs from the text indexed now, null when
    // that is not known; readAnew: the games that index() read anew from
    // text, null for all.
    template <class BuildIndex>
    bool TakeIndex(const std::string& text, BuildIndex index, const FileStamp& stamp,
                   const ChangedBytes* sinceIndexed, const GameRange* readAnew);

    std::string key_, filePath_, pgnDir_, pgnBackup_, htmlFirstPage_;
    NameListPtr htmlNames_;
    bool tempFile_ = false;
    int classDebugID_ = 0;
    bool hasGameList_ = false;
    bool indexedUtf8_ = true;   // the indexed bytes were UTF-8
    FileStamp indexedStamp_;    // the version of the file indexed; unknown when it changed during the read
    GameIndex index_;
    GameRange unlisted_;   // the games of index_ whose names Players may lack
    int listedCount_ = 0;  // the players that the last MakePlayerList left
    std::unique_ptr<::Players> players_;
};
