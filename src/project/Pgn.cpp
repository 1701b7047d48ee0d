#include "project/Pgn.h"

#include "core/Files.h"
#include "core/TextEncoding.h"
#include "core/KdError.h"
#include "core/SharedState.h"
#include "platform/Platform.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <unistd.h>
#include <vector>

namespace {
// Shows the normal pointer again however the indexing ends.
struct BusyPointer {
    BusyPointer() { platform().SetBusyCursor(true); }
    ~BusyPointer() { platform().SetBusyCursor(false); }
};
// Whether text is UTF-8, given that it was before the bytes in changed were
// written: only the characters that the change touches are read. Their
// stretch begins where the character before the change begins and ends
// before the first byte after the change that begins a character.
bool StillUtf8(std::string_view text, const ChangedBytes& changed) {
    auto goesOn = [&text](size_t at) { return at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80; };
    size_t from = changed.from, to = changed.newEnd;
    if (from > 0)
        for (--from; from > 0 && goesOn(from);) --from;
    while (goesOn(to)) ++to;
    return IsUtf8Text(text.substr(from, to - from));
}

}  // namespace

bool PgnFileHoldsNul(const std::string& path) {
    // A file that cannot be read, a fifo or a device among them, is not waited on here.
    int fd = -1;
    try {
        fd = OpenPlainFileForReading(path);
    } catch (const std::exception&) {
        return false;
    }
    std::FILE* file = ::fdopen(fd, "rb");
    if (!file) {
        ::close(fd);
        return false;
    }
    std::vector<char> block(1 << 16);
    bool found = false;
    for (size_t n; !found && (n = std::fread(block.data(), 1, block.size(), file)) > 0;)
        found = std::memchr(block.data(), '\0', n) != nullptr;
    std::fclose(file);
    return found;
}

void RefuseNulPgnFile(const std::string& path) {
    platform().MsgBox("The file " + path + " holds NUL bytes: it is not a PGN text file; a UTF-16 file "
                      "must be saved as UTF-8 or Windows-1252 first.",
                      MsgButtons::OK, MsgIcon::Critical, "Not A Pgn Text File");
}

Pgn::Pgn() : classDebugID_(NextClassID()), players_(std::make_unique<::Players>()) {}

::Players& Pgn::Players() {
    if (!players_) players_ = std::make_unique<::Players>();
    return *players_;
}

PlayerNameCodec Pgn::NameCodec() const {
    return hasGameList_ ? PlayerNameCodec(indexedUtf8_) : PlayerNameCodec::ForFile(filePath_);
}

bool Pgn::MakeGameList() {
    try {
        BusyPointer busy;
        const FileStamp before = StampOf(filePath_);
        std::string text;
        // A file that cannot be read is told once, and is not taken for an empty one.
        if (!LoadTextFile(filePath_, text)) return false;
        const FileStamp after = StampOf(filePath_);
        return TakeIndex(text, [&] { return std::optional(text.empty() ? GameIndex() : BuildGameIndex(text)); },
                         SameVersion(before, after) ? after : FileStamp(), nullptr, nullptr);
    } catch (const std::exception& e) {
        ReportError(e.what(), "Unexpected error in procedure MakeGameList.");
        return false;
    }
}

bool Pgn::TakeWrittenText(const WrittenText& written) {
    try {
        if (hasGameList_ && SameVersion(indexedStamp_, written.now)) return true;
        BusyPointer busy;
        const bool fromBase = hasGameList_ && written.changed && SameVersion(indexedStamp_, written.base);
        const std::string& text = written.bytes;
        GameRange readAnew;
        return TakeIndex(text, [&]() -> std::optional<GameIndex> {
            if (fromBase && UpdateGameIndex(index_, text, *written.changed, &readAnew)) return std::nullopt;
            GameIndex whole = text.empty() ? GameIndex() : BuildGameIndex(text);
            readAnew = {0, whole.GameNumbers.size()};
            return whole;
        }, written.now, fromBase ? &*written.changed : nullptr, &readAnew);
    } catch (const std::exception& e) {
        ReportError(e.what(), "Unexpected error in procedure MakeGameList.");
        return false;
    }
}

template <class BuildIndex>
bool Pgn::TakeIndex(const std::string& text, BuildIndex build, const FileStamp& stamp,
                    const ChangedBytes* sinceIndexed, const GameRange* readAnew) {
    // A file with NUL bytes is no text: whatever brackets it holds are not
    // games. The text indexed held none, so only a change to it can add one.
    const std::string_view checked = sinceIndexed ? std::string_view(text).substr(
                                                        sinceIndexed->from, sinceIndexed->newEnd - sinceIndexed->from)
                                                  : std::string_view(text);
    if (std::memchr(checked.data(), '\0', checked.size()) != nullptr) {
        RefuseNulPgnFile(filePath_);
        bAbort = true;
        return false;
    }
    // Nothing when build brought index_ up to text itself, which leaves it
    // with games.
    std::optional<GameIndex> index = build();
    // A file in which no game is found (prose, a script, binary data) counts as empty.
    if (index && index->GameNumbers.empty()) {
        platform().MsgBox("Empty pgn file", MsgButtons::OK, MsgIcon::Critical, "No games in pgn file");
        // The caller stops on bAbort and removes the project itself.
        bAbort = true;
        return false;
    }
    indexedUtf8_ = sinceIndexed && indexedUtf8_ ? StillUtf8(text, *sinceIndexed) : IsUtf8Text(text);
    if (index) index_ = std::move(*index);
    const bool listedAll = unlisted_.first >= unlisted_.last;
    unlisted_ = readAnew && listedAll ? *readAnew : GameRange{0, index_.GameNumbers.size()};
    hasGameList_ = true;
    indexedStamp_ = stamp;
    return true;
}

void Pgn::MakePlayerList() {
    try {
        if (!hasGameList_ && !MakeGameList()) return;
        ::Players& players = Players();
        // Any other change to the list since it was last made (a player
        // taken off) has every game's names looked at again.
        if (players.Count() != listedCount_) unlisted_ = {0, index_.GameNumbers.size()};
        for (const auto* list : {&index_.WhitePlayers, &index_.BlackPlayers})
            for (size_t g = unlisted_.first; g < std::min(unlisted_.last, list->size()); ++g) {
                const std::string_view value = (*list)[g];
                // A game without the tag, or with "?" in it, names no player.
                if (value.empty() || players.Find(value)) continue;
                const std::string name(value);
                players.Add(name, name);
            }
        unlisted_ = {};
        listedCount_ = players.Count();
    } catch (const std::exception& e) {
        platform().MsgBox(std::string(e.what()) + "\r\n" +
                              "Error creating players list from the pgn file. Procedure "
                              "MakePlayerList in class Pgn.",
                          MsgButtons::OK, MsgIcon::None, "Error");
    }
}

std::string Pgn::GameText(const std::string& text, int64_t game) const {
    if (game < 1 || static_cast<uint64_t>(game) > index_.FromPos.size() ||
        static_cast<uint64_t>(game) > index_.ToPos.size())
        return std::string();
    size_t from = static_cast<size_t>(index_.FromPos[game - 1]) - 1;
    size_t to = std::min(static_cast<size_t>(index_.ToPos[game - 1]), text.size());
    if (from >= to) return std::string();
    // Cut after the last character that is not a line end or blank, then keep
    // that line's own end, LF or CR LF.
    size_t end = to;
    while (end > from && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
    if (end < to && text[end] == '\r' && end + 1 < to && text[end + 1] == '\n') end += 2;
    else if (end < to && (text[end] == '\n' || text[end] == '\r')) end += 1;
    return text.substr(from, end - from);
}
