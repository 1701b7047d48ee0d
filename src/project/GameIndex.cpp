#include "project/Pgn.h"

#include "core/Text.h"
#include "project/ByteScan.h"
#include "project/EventListBuilder.h"
#include "platform/Platform.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

namespace {

constexpr size_t npos = std::string_view::npos;

// Letters and digits by their single-byte code, accented letters of the
// Western code page included; a table because the scan tests many characters.
const std::array<bool, 256>& AlnumTable() {
    static const std::array<bool, 256> table = [] {
        std::array<bool, 256> t{};
        for (int c = 0; c < 256; ++c)
            t[c] = dhIsCharAlphanumeric(std::string(1, static_cast<char>(c)));
        return t;
    }();
    return table;
}

const std::array<bool, 256>& alnumTable = AlnumTable();

bool IsAlnum(char c) { return alnumTable[static_cast<unsigned char>(c)]; }

// What trimming keeps at a tag value's edges: letters, digits, "." and ")".
const std::array<bool, 256> keptTable = [] {
    std::array<bool, 256> t = AlnumTable();
    t['.'] = t[')'] = true;
    return t;
}();

bool IsKept(char c) { return keptTable[static_cast<unsigned char>(c)]; }

// What the scan learns of a tag from its "[" on.
struct Tag {
    size_t open;
    size_t close = npos;        // its "]"; npos when none closes it
    size_t quote = npos;        // its first double quote
    size_t stringEnd = npos;    // the quote that closes that string; npos when unclosed
    bool escaped = false;       // that string holds an escape
    uint64_t initials = 0;      // the kept names' initials among its first 64 bytes after "[", before quote
};

// Where the parts of tags lie in the 64 bytes of the text from start, one
// bit per byte: tag pairs mostly follow each other line by line, so one
// look mostly serves the next tags too.
struct TagWindow {
    size_t start = 0;
    uint64_t quotes = 0;
    uint64_t stops = 0;      // "]", line feeds and backslashes, none of which a plain tag holds before its "]"
    uint64_t initials = 0;   // the kept tag names' first letters
};

// Reads the text once from left to right. Outside tags, a "{" opens a
// comment that runs to the next "}", a ";" one that runs to the line's end,
// and a line that begins with "%" is an escape line: brackets in any of them
// are text. Inside a tag a double quote opens a PGN string, in which \" and
// \\ stand for themselves, so brackets and braces in a tag value are text
// too; a string that meets its line's end unclosed is reported when its
// value is taken, and the tag then ends at the first "]" after the quote.
class IndexBuilder {
public:
    // Reads text from start, where a game's first "[" stands (or the text
    // begins). Quietly, a fault stops the reading instead of being reported;
    // stopAt, when given, ends the reading before the first later game that
    // opens at a position for which it answers true. closedUpTo: just past
    // the text's last "}" (0 when there is none), or kNotSought.
    IndexBuilder(std::string_view text, size_t start, bool quiet, const std::function<bool(size_t)>* stopAt,
                 size_t closedUpTo)
        : text_(text), start_(start), quiet_(quiet), stopAt_(stopAt), closedUpTo_(closedUpTo) {}

    static constexpr size_t kNotSought = npos;   // the text's last "}" not yet sought

    GameIndex Build() {
        const size_t n = text_.size();
        size_t pos = start_;
        size_t prevClose = npos;
        while (!faulted_ && (pos = NextEvent(pos)) < n) {
            if (text_[pos] == '{') {
                pos = CommentEnd(pos);
            } else if (text_[pos] == '%' && pos > 0 && text_[pos - 1] != '\n') {
                ++pos;   // "%" makes an escape line only at the line's start
            } else if (text_[pos] == '[') {
                const Tag tag = ReadTag(pos);
                if (!OpenTag(prevClose, pos)) return std::move(index_);
                if (tag.close == npos) {
                    Fault("Syntax error in Pgn file - missing \"]\"", "Syntax error");
                    CloseGame();
                    return std::move(index_);
                }
                CheckTag(tag);
                prevClose = tag.close;
                pos = tag.close + 1;
            } else {   // a ";" comment or an escape line
                pos = LineEnd(pos);
            }
        }
        CloseGame();
        index_.ToPos.push_back(static_cast<int64_t>(n));
        return std::move(index_);
    }

    // A quiet reading met a fault.
    bool Faulted() const { return faulted_; }

private:
    // From pos, the next "[", ";" or "%" outside brace comments, or a "{"
    // that the block scan left to the byte search (one in the text's last 63
    // bytes or after its last "}"); the text's length when none.
    size_t NextEvent(size_t pos) {
        const size_t n = text_.size();
        // Tag pairs mostly follow each other line by line.
        if (pos + 2 < n && text_[pos] == '\n' && text_[pos + 1] == '[') return pos + 1;
        if (pos + 3 < n && text_[pos] == '\r' && text_[pos + 1] == '\n' && text_[pos + 2] == '[') return pos + 2;
        // Movetext and its comments 64 bytes at a time, in blocks that begin
        // before the text's last "}" and lie wholly in the text; a block
        // reaching past that "}" is read only up to it, as a "{" after it is
        // left to the byte search below.
        bool inComment = false;
        const size_t wholeBlocksEnd = n - std::min<size_t>(n, 63);
        size_t closedUpTo = closedUpTo_;
        while (pos < std::min(closedUpTo, wholeBlocksEnd)) {
            const MovetextMasks masks = MovetextBlock(text_.data() + pos);
            if (masks.opens != 0 && closedUpTo == kNotSought) {
                closedUpTo = closedUpTo_ = LastCloseEnd();
                continue;   // this block again, within the blocks that now end there
            }
            const uint64_t inside = InsideComments(masks.opens, masks.closes, inComment);
            uint64_t events = masks.marks & ~inside;
            if (closedUpTo - pos < 64) {   // the block of the last "}"
                events &= (uint64_t(1) << (closedUpTo - pos)) - 1;
                if (events) return pos + static_cast<size_t>(std::countr_zero(events));
                pos = closedUpTo;
                inComment = false;
                break;
            }
            if (events) return pos + static_cast<size_t>(std::countr_zero(events));
            inComment = (inside >> 63) != 0;
            pos += 64;
        }
        if (inComment) pos = Find<'}'>(pos) + 1;
        return Find<'[', '{', ';', '%'>(pos);
    }

    // Just past the text's last "}"; 0 when it has none. Sought only when
    // the block scan meets a "{": a text without brace comments is not
    // read twice.
    [[gnu::noinline]] size_t LastCloseEnd() const {
        const char* end = text_.data() + text_.size();
        const char* lastClose = FindLast<'}'>(text_.data(), end);
        return lastClose == end ? 0 : size_t(lastClose - text_.data()) + 1;
    }

    // The first of Bytes at or after from; the text's length when none.
    template <char... Bytes>
    size_t Find(size_t from) const {
        const char* begin = text_.data();
        return static_cast<size_t>(FindFirstOf<Bytes...>(begin + from, begin + text_.size()) - begin);
    }

    // The position after the line feed that ends the line of at (or the end).
    size_t LineEnd(size_t at) const { return std::min(Find<'\n'>(at) + 1, text_.size()); }

    // Where scanning goes on after the "{" at open: past its "}". A "{"
    // without a later "}" is reported once and, like every "{" after it,
    // is plain text.
    size_t CommentEnd(size_t open) {
        if (!unclosedComment_) {
            const size_t close = Find<'}'>(open + 1);
            if (close < text_.size()) return close + 1;
            unclosedComment_ = true;
            Fault("Error in pgn file. Missing \"}\"", "Error in pgn file");
        }
        return open + 1;
    }

    // The string that opens at quote: where it closes (npos when its line or
    // the text ends first), and whether it holds an escape.
    size_t StringEnd(size_t quote, bool& escaped) const {
        for (size_t i = Find<'"', '\n', '\\'>(quote + 1); i < text_.size(); i = Find<'"', '\n', '\\'>(i + 1)) {
            if (text_[i] == '"') return i;
            if (text_[i] == '\n') return npos;
            if (i + 1 < text_.size() && (text_[i + 1] == '"' || text_[i + 1] == '\\')) {
                escaped = true;
                ++i;
            }
        }
        return npos;
    }

    // The tag opened at open: its "]" outside strings and its first string.
    Tag ReadTag(size_t open) {
        Tag tag{open};
        if (!ReadPlainTag(tag)) {
            ReadAnyTag(tag);
            if (tag.quote != npos) tag.initials = NameInitials(open + 1, tag.quote);
        }
        return tag;
    }

    void ReadAnyTag(Tag& tag) const {
        for (size_t i = Find<']', '"'>(tag.open + 1); i < text_.size(); i = Find<']', '"'>(i + 1)) {
            if (text_[i] == ']') {
                tag.close = i;
                return;
            }
            bool escaped = false;
            const size_t end = StringEnd(i, escaped);
            if (tag.quote == npos) {
                tag.quote = i;
                tag.stringEnd = end;
                tag.escaped = escaped;
            }
            if (end == npos) {
                const size_t close = Find<']'>(i + 1);
                if (close < text_.size()) tag.close = close;
                return;
            }
            i = end;
        }
    }

    // Most tags are read from the window: a name and a value without "]",
    // line feeds or backslashes, and the "]" right after the value, all
    // within 64 bytes. False, with tag untouched, for any other tag.
    bool ReadPlainTag(Tag& tag) {
        if (PlainTagInWindow(tag)) return true;
        const size_t start = tag.open + 1;
        if (start == window_.start || start + 64 > text_.size()) return false;
        const char* p = text_.data() + start;
        window_ = {start, ByteMask64<'"'>(p), ByteMask64<']', '\n', '\\'>(p), NameInitials(p)};
        return PlainTagInWindow(tag);
    }

    bool PlainTagInWindow(Tag& tag) const {
        const size_t start = tag.open + 1;
        if (start < window_.start || start - window_.start >= 64) return false;
        const size_t shift = start - window_.start;
        const uint64_t quotes = window_.quotes >> shift;
        if (quotes == 0) return false;
        const int quote = std::countr_zero(quotes);
        const uint64_t later = quotes & ~((uint64_t(2) << quote) - 1);
        if (later == 0) return false;
        const size_t end = static_cast<size_t>(std::countr_zero(later));
        if ((window_.stops >> shift) & ((uint64_t(1) << end) - 1)) return false;
        if (shift + end + 1 >= 64 || text_[start + end + 1] != ']') return false;
        tag.quote = start + static_cast<size_t>(quote);
        tag.stringEnd = start + end;
        tag.close = tag.stringEnd + 1;
        tag.initials = (window_.initials >> shift) & ((uint64_t(1) << quote) - 1);
        return true;
    }

    // A tag at open: the first opens game 1, a later one a new game when
    // movetext lies between it and the previous tag. False when the reading
    // stops before that game.
    bool OpenTag(size_t prevClose, size_t open) {
        if (!index_.GameNumbers.empty()) {
            if (!SeparatesGames(prevClose, open)) return true;
            CloseGame();
            index_.ToPos.push_back(static_cast<int64_t>(open));   // 1-based: the character before "["
            if (stopAt_ && (*stopAt_)(open)) return false;
        }
        index_.FromPos.push_back(static_cast<int64_t>(open) + 1);
        index_.GameNumbers.push_back(static_cast<int64_t>(index_.GameNumbers.size()) + 1);
        return true;
    }

    // Reports a fault in a box, or, reading quietly, stops the reading.
    void Fault(const std::string& text, const char* title) {
        if (quiet_) {
            faulted_ = true;
            return;
        }
        index_.FaultsReported = true;
        platform().MsgBox(text, MsgButtons::OK, MsgIcon::Critical, title);
    }

    // Movetext between two tag pairs holds a move number, a move or a result;
    // a game of the result "*" alone has no letter or digit, so "*" counts too.
    bool SeparatesGames(size_t prevClose, size_t open) const {
        for (size_t i = prevClose + 1; i < open; ++i)
            if (IsAlnum(text_[i]) || text_[i] == '*') return true;
        return false;
    }

    // Gives the game just ended an empty entry for each tag pair it lacked.
    void CloseGame() {
        const size_t games = index_.GameNumbers.size();
        for (TagValues* list : {&index_.WhitePlayers, &index_.BlackPlayers, &index_.Results, &index_.GameEvents})
            if (list->size() < games) list->resize(games);
        if (index_.HasEvent.size() < games) index_.HasEvent.resize(games, false);
    }

    // The tag names taken, in the order they are tested; whole: the name
    // must not go on with a letter or digit ("WhiteElo" is no "White").
    struct TagName {
        std::string_view name;
        bool whole;
        TagValues GameIndex::*list;
    };
    static constexpr TagName kTagNames[] = {{"White", true, &GameIndex::WhitePlayers},
                                            {"Black", true, &GameIndex::BlackPlayers},
                                            {"Result", false, &GameIndex::Results},
                                            {"Event", true, &GameIndex::GameEvents}};
    static_assert(std::all_of(std::begin(kTagNames), std::end(kTagNames),
                              [](const TagName& t) { return t.name.size() <= 8; }),
                  "a name is compared as one word of 8 bytes");

    // Which of kTagNames begins with c, which is one of their initials
    // (they differ); a table, as every tag asks.
    static size_t NameOfInitial(char c) {
        static constexpr std::array<uint8_t, 256> table = [] {
            std::array<uint8_t, 256> t{};
            for (size_t k = 0; k < std::size(kTagNames); ++k)
                t[static_cast<unsigned char>(kTagNames[k].name[0])] = static_cast<uint8_t>(k);
            return t;
        }();
        return table[static_cast<unsigned char>(c)];
    }

    // Whether the name k of kTagNames stands at at: one comparison of
    // words where 8 bytes are left, else byte by byte.
    bool NameAt(size_t at, size_t k) const {
        if (at + 8 <= text_.size()) {
            uint64_t word;
            std::memcpy(&word, text_.data() + at, 8);
            return (word & nameWords_[k].mask) == nameWords_[k].word;
        }
        const std::string_view name = kTagNames[k].name;
        for (size_t i = 0; i < name.size(); ++i)
            if (text_[at + i] != name[i]) return false;
        return true;
    }

    // Each name of kTagNames as the word its bytes make when they begin 8
    // bytes of the text, and the mask that keeps its bytes of such a word.
    struct NameWord {
        uint64_t word = 0, mask = 0;
    };
    static std::array<NameWord, std::size(kTagNames)> MakeNameWords() {
        std::array<NameWord, std::size(kTagNames)> words;
        for (size_t k = 0; k < words.size(); ++k) {
            char bytes[8] = {}, mask[8] = {};
            kTagNames[k].name.copy(bytes, 8);
            std::memset(mask, 0xff, kTagNames[k].name.size());
            std::memcpy(&words[k].word, bytes, 8);
            std::memcpy(&words[k].mask, mask, 8);
        }
        return words;
    }

    // The list of the first name of kTagNames whose first occurrence in the
    // tag stands before the tag's first double quote; null when none. A name
    // is tried where its initial stands until it is found.
    TagValues* ListOf(const Tag& tag) {
        constexpr size_t none = std::size(kTagNames);
        // Mostly the only initial stands right after "[", or there is none.
        if ((tag.initials & ~uint64_t(1)) == 0 && tag.quote - tag.open <= 64) {
            if (tag.initials == 0) return nullptr;
            const size_t k = NameOfInitial(text_[tag.open + 1]);
            const TagName& t = kTagNames[k];
            const size_t after = tag.open + 1 + t.name.size();
            if (after > tag.quote || !NameAt(tag.open + 1, k) || (t.whole && IsAlnum(text_[after]))) return nullptr;
            return &(index_.*t.list);
        }
        size_t best = none;     // the first name found so far
        unsigned found = 0;     // a bit for each name whose first occurrence was met
        uint64_t initials = tag.initials;
        for (size_t from = tag.open + 1;;) {
            for (; initials != 0 && best != 0; initials &= initials - 1) {
                const size_t at = from + static_cast<size_t>(std::countr_zero(initials));
                const size_t k = NameOfInitial(text_[at]);
                const TagName& t = kTagNames[k];
                if ((found >> k & 1) || at + t.name.size() > tag.quote || !NameAt(at, k)) continue;
                found |= 1u << k;
                if (k < best && (!t.whole || !IsAlnum(text_[at + t.name.size()]))) best = k;
            }
            if ((from += 64) >= tag.quote || best == 0) break;
            initials = NameInitials(from, tag.quote);
        }
        return best == none ? nullptr : &(index_.*kTagNames[best].list);
    }

    // The kept names' initials among the 64 bytes from p.
    static uint64_t NameInitials(const char* p) {
        return ByteMask64<kTagNames[0].name[0], kTagNames[1].name[0], kTagNames[2].name[0], kTagNames[3].name[0]>(p);
    }

    // The same among the bytes from from to end, at most 64; for the rare
    // tag that is not read from a window.
    uint64_t NameInitials(size_t from, size_t end) const {
        return ByteMaskOf<kTagNames[0].name[0], kTagNames[1].name[0], kTagNames[2].name[0], kTagNames[3].name[0]>(
            text_.data() + from, std::min<size_t>(64, end - from));
    }

    void CheckTag(const Tag& tag) {
        if (tag.quote == npos) return;
        TagValues* list = ListOf(tag);
        // One value per game: a second tag pair of the same name in a game is ignored.
        if (!list || list->size() >= index_.GameNumbers.size()) return;
        const std::string_view value = ExtractTag(tag);
        if (list == &index_.GameEvents) {
            events_.Note(value);
            index_.HasEvent.push_back(true);
        }
        list->push_back(value);
    }

    // The value of the tag's first string, its escapes resolved, trimmed as
    // StripChar(value, ".", ")") trims: edge characters that are neither
    // letters, digits, "." nor ")" go (blanks among them). It lies in the
    // text, or in unescaped_ when the string holds escapes.
    std::string_view ExtractTag(const Tag& tag) {
        std::string_view value;
        if (tag.stringEnd != npos && !tag.escaped) {
            value = text_.substr(tag.quote + 1, tag.stringEnd - tag.quote - 1);
            if (!value.empty() && IsKept(value.front()) && IsKept(value.back())) return value;
        } else if (tag.stringEnd == npos) {
            Fault("There's an error in game number " + std::to_string(index_.GameNumbers.size()) +
                      ". Missing quotation mark in pgn tag [" +
                      std::string(text_.substr(tag.open + 1, tag.close - tag.open - 1)) + "]",
                  "Syntax Error");
            value = text_.substr(tag.quote + 1, tag.close - tag.quote - 1);
            if (!value.empty()) value.remove_suffix(1);
        } else {
            unescaped_.clear();
            for (size_t i = tag.quote + 1; i < tag.stringEnd; ++i) {
                if (text_[i] == '\\' && (text_[i + 1] == '"' || text_[i + 1] == '\\')) ++i;
                unescaped_ += text_[i];
            }
            value = unescaped_;
        }
        while (!value.empty() && !IsKept(value.front())) value.remove_prefix(1);
        while (!value.empty() && !IsKept(value.back())) value.remove_suffix(1);
        return value;
    }


    std::string_view text_;
    size_t start_;
    bool quiet_;
    const std::function<bool(size_t)>* stopAt_;
    bool faulted_ = false;
    GameIndex index_;
    EventListBuilder events_{index_.EventList};
    std::string unescaped_;
    TagWindow window_;
    const std::array<NameWord, std::size(kTagNames)> nameWords_ = MakeNameWords();
    size_t closedUpTo_;              // just past the text's last "}", or kNotSought
    bool unclosedComment_ = false;   // a "{" without a later "}" was met
};

}  // namespace

GameIndex BuildGameIndex(std::string_view text) {
    return IndexBuilder(text, 0, false, nullptr, IndexBuilder::kNotSought).Build();
}

std::optional<GameIndex> ReadGamesQuietly(std::string_view text, size_t from,
                                          const std::function<bool(size_t)>& stopAt, size_t closedUpTo) {
    IndexBuilder builder(text, from, true, &stopAt, closedUpTo);
    GameIndex games = builder.Build();
    if (builder.Faulted()) return std::nullopt;
    return games;
}
