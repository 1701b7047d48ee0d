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
};

// Reads the text once from left to right. Outside tags, a "{" opens a
// comment that runs to the next "}", a ";" one that runs to its line's end,
// and a line that begins with "%" is an escape line: brackets in any of them
// are text, and an escape line's letters and digits are no movetext, so one
// among a game's tags does not end the game. Inside a tag a double quote opens a PGN string, in which \" and
// \\ stand for themselves, so brackets and braces in a tag value are text
// too; a string that meets its line's end unclosed is reported when its
// value is taken, and the tag then ends at the first "]" after the quote.
// A line ends at a CR or an LF, so that a file with bare CR line ends, or
// with line ends of both kinds, reads as the same file with LF ones.
class IndexBuilder {
public:
    // Reads text from start, where a game's first "[" stands (or the text
    // begins). Quietly, a fault stops the reading instead of being reported;
    // stopAt, when given, ends the reading before the first later game that
    // opens at a position for which it answers true. closedUpTo: just past
    // the text's last "}" (0 when there is none), or kNotSought; an earlier
    // position does too, as only the bytes before it are read in blocks.
    IndexBuilder(std::string_view text, size_t start, bool quiet, const std::function<bool(size_t)>* stopAt,
                 size_t closedUpTo)
        : text_(text), start_(start), quiet_(quiet), stopAt_(stopAt), closedUpTo_(closedUpTo) {
        // A whole large text's lists are sized once, from its first sixteenth.
        if (!stopAt_ && text.size() - start >= kReserveFrom) reserveAt_ = start + (text.size() - start) / 16;
    }

    static constexpr size_t kNotSought = npos;   // the text's last "}" not yet sought

    GameIndex Build() {
        const size_t n = text_.size();
        size_t pos = start_;
        while (!faulted_ && (pos = NextEvent(pos)) < n) {
            if (text_[pos] == '{') {
                pos = CommentEnd(pos);
            } else if (text_[pos] == '%' && !LineStart(pos)) {
                ++pos;   // "%" makes an escape line only at the line's start
            } else if (text_[pos] == '[') {
                if (!OpenTag(pos)) return std::move(index_);
                const Tag tag = ReadTag(pos);
                if (tag.close == npos) {
                    // Nothing is read past it: its game ends with the text.
                    Fault("Syntax error in Pgn file - missing \"]\"", "Syntax error");
                    break;
                }
                CheckTag(tag);
                pos = ReadTagLines(tag.close) + 1;
                movetextFrom_ = pos;
                movetextMet_ = false;
            } else if (text_[pos] == '%') {
                pos = PassEscapeLine(pos);
            } else {   // a ";" comment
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
        if (pos + 2 < n && IsLineEnd(text_[pos]) && text_[pos + 1] == '[') return pos + 1;
        if (pos + 3 < n && text_[pos] == '\r' && text_[pos + 1] == '\n' && text_[pos + 2] == '[') return pos + 2;
        // Movetext and its comments 64 bytes at a time, in blocks that begin
        // before the text's last "}" and lie wholly in the text; a block
        // reaching past that "}" is read only up to it, as a "{" after it is
        // left to the byte search below.
        bool inComment = false;
        const size_t wholeBlocksEnd = n - std::min<size_t>(n, 63);
        size_t closedUpTo = closedUpTo_;
        // The last "}" is sought at the first "{"; one test of the masked
        // bits, as a branch on whether a block holds a "{" would be guessed
        // wrong at random, and so would any branch on a block's comments.
        uint64_t seekOnOpen = closedUpTo == kNotSought ? ~uint64_t(0) : 0;
        while (pos < std::min(closedUpTo, wholeBlocksEnd)) {
            const char* block = text_.data() + pos;
            const uint64_t opens = ByteMask64<'{'>(block);
            if ((opens & seekOnOpen) != 0) {
                closedUpTo = closedUpTo_ = LastCloseEnd();
                seekOnOpen = 0;
                continue;   // this block again, within the blocks that now end there
            }
            const uint64_t inside = InsideComments(opens, ByteMask64<'}'>(block), inComment);
            uint64_t events = ByteMask64<'[', ';', '%'>(block) & ~inside;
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

    static bool IsLineEnd(char c) { return c == '\n' || c == '\r'; }

    // Whether a line begins at pos: the text's first after a UTF-8 byte
    // order mark, which is no text, does too.
    bool LineStart(size_t pos) const {
        return pos == 0 || IsLineEnd(text_[pos - 1]) || (pos == 3 && text_.starts_with("\xEF\xBB\xBF"));
    }

    // The CR or LF that ends the line of at, or the text's length.
    size_t LineEnd(size_t at) const { return Find<'\n', '\r'>(at); }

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
        for (size_t i = Find<'"', '\n', '\r', '\\'>(quote + 1); i < text_.size();
             i = Find<'"', '\n', '\r', '\\'>(i + 1)) {
            if (text_[i] == '"') return i;
            if (IsLineEnd(text_[i])) return npos;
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
        if (!ReadPlainTag(tag)) ReadAnyTag(tag);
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

    // Most tags are plain: a name and a value without "]", line ends or
    // backslashes, and the "]" right after the value, all within the 64
    // bytes after "[". Such a tag is read from masks of those bytes, mostly
    // of the first 32 of them. False, with tag untouched, for any other tag.
    [[gnu::always_inline]] bool ReadPlainTag(Tag& tag) const {
        const size_t start = tag.open + 1;
        if (text_.size() - start < 64) return false;
        const char* p = text_.data() + start;
        uint64_t quotes = ByteMask16<'"'>(p) | ByteMask16<'"'>(p + 16) << 16;
        uint64_t stops = ByteMask16<']', '\n', '\r', '\\'>(p) | ByteMask16<']', '\n', '\r', '\\'>(p + 16) << 16;
        if ((quotes & (quotes - 1)) == 0) {   // no second quote yet
            quotes |= (ByteMask16<'"'>(p + 32) | ByteMask16<'"'>(p + 48) << 16) << 32;
            stops |= (ByteMask16<']', '\n', '\r', '\\'>(p + 32) | ByteMask16<']', '\n', '\r', '\\'>(p + 48) << 16)
                     << 32;
        }
        const uint64_t later = quotes & (quotes - 1);
        if (later == 0) return false;
        const int quote = std::countr_zero(quotes);
        const int end = std::countr_zero(later);
        if ((stops & ((uint64_t(1) << end) - 1)) != 0 || end == 63 || p[end + 1] != ']') return false;
        tag.quote = start + static_cast<size_t>(quote);
        tag.stringEnd = start + static_cast<size_t>(end);
        tag.close = tag.stringEnd + 1;
        return true;
    }

    // Reads the plain tags that follow the tag closed at close line by line,
    // each at once: within one game's tag pairs nothing separates two games.
    // The "]" of the last tag read.
    size_t ReadTagLines(size_t close) {
        // A plain tag needs the 64 bytes after its "[", which lies 2 or 3
        // bytes after the "]" before it.
        while (text_.size() - close >= 68) {
            const char* p = text_.data() + close + 1;
            // A branch rather than arithmetic on the byte: the line ends of a
            // file mostly stay the same, and the next tag is read at once.
            size_t open;
            if (IsLineEnd(p[0]) && p[1] == '[')
                open = close + 2;
            else if (p[0] == '\r' && p[1] == '\n' && p[2] == '[')
                open = close + 3;
            else
                break;
            Tag tag{open};
            if (!ReadPlainTag(tag)) break;
            CheckTag(tag);
            close = tag.close;
        }
        return close;
    }

    // A tag at open: the first opens game 1, a later one a new game when
    // movetext lies between it and the previous tag. False when the reading
    // stops before that game.
    bool OpenTag(size_t open) {
        if (!index_.GameNumbers.empty()) {
            if (!movetextMet_ && !HoldsMovetext(movetextFrom_, open)) return true;
            CloseGame();
            index_.ToPos.push_back(static_cast<int64_t>(open));   // 1-based: the character before "["
            if (stopAt_ && (*stopAt_)(open)) return false;
        }
        if (open >= reserveAt_) ReserveForTheRest(open);
        index_.FromPos.push_back(static_cast<int64_t>(open) + 1);
        index_.GameNumbers.push_back(static_cast<int64_t>(index_.GameNumbers.size()) + 1);
        return true;
    }

    // Sizes the lists for the whole text as the games before at foretell it,
    // with a little to spare, instead of letting each grow step by step:
    // every step copies all the list holds and touches new memory.
    [[gnu::noinline]] void ReserveForTheRest(size_t at) {
        reserveAt_ = npos;
        const double scale = double(text_.size() - start_) / double(at - start_) * 1.0625;
        auto forecast = [scale](size_t now) { return static_cast<size_t>(double(now) * scale) + 64; };
        const size_t games = forecast(index_.GameNumbers.size());
        for (GamePositions* list : {&index_.GameNumbers, &index_.FromPos, &index_.ToPos}) list->reserve(games);
        for (TagValues* list : {&index_.WhitePlayers, &index_.BlackPlayers, &index_.Results, &index_.GameEvents})
            list->reserve(games, forecast(list->bytes()));
        index_.HasEvent.reserve(games);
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
    bool HoldsMovetext(size_t from, size_t to) const {
        for (size_t i = from; i < to; ++i)
            if (IsAlnum(text_[i]) || text_[i] == '*') return true;
        return false;
    }

    // Passes over the escape line at at, whose bytes are not looked at for
    // movetext; where scanning goes on.
    size_t PassEscapeLine(size_t at) {
        const size_t end = LineEnd(at);
        if (!movetextMet_) movetextMet_ = HoldsMovetext(movetextFrom_, at);
        movetextFrom_ = end;
        return end;
    }

    // Gives the game just ended an empty entry for each tag pair it lacked.
    void CloseGame() {
        if (taken_ != (1u << kNoName) - 1) PadLists();
        taken_ = 0;
    }

    [[gnu::noinline]] void PadLists() {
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

    static constexpr size_t kNoName = std::size(kTagNames);

    // Which of kTagNames the tag is: the first of them whose first occurrence
    // in the tag stands before the tag's first double quote; kNoName when
    // none. A name is tried where its initial stands until it is found.
    [[gnu::always_inline]] size_t NameOf(const Tag& tag) {
        const size_t from = tag.open + 1;
        if (tag.quote - from <= 16 && text_.size() - from >= 16) return NameOfShort(from, tag.quote - from);
        return NameOfLong(tag);
    }

    // The same for a tag with more before its quote: its initials read 64
    // bytes at a time.
    [[gnu::noinline]] size_t NameOfLong(Tag tag) const {
        const size_t from = tag.open + 1;
        size_t best = kNoName;
        unsigned found = 0;
        for (size_t at = from; at < tag.quote && best != 0; at += 64)
            best = NameAmong(at, NameInitials(at, tag.quote), tag.quote, best, found);
        return best;
    }

    // A tag's bytes before its quote, less those past the quote, and which
    // name they make.
    struct RecentName {
        uint64_t low = 0, high = 0;
        size_t length = npos;
        size_t name = kNoName;
        bool SameKey(const RecentName& o) const { return low == o.low && high == o.high && length == o.length; }
    };
    static constexpr size_t kRecentWays = 4;

    // NameOf for a tag of at most 16 bytes before its quote, the bytes
    // from from: a file names its tags with a few names over and over, so
    // the answer is mostly found in a small table of the names met before,
    // keyed by the bytes. Each key has a set of a few places; a name new to
    // a full set takes the place of the one that came into it first.
    [[gnu::always_inline]] size_t NameOfShort(size_t from, size_t length) {
        static constexpr unsigned char kKeep[32] = {0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff,
                                                    0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff};
        uint64_t bytes[2], keep[2];
        std::memcpy(bytes, text_.data() + from, 16);
        std::memcpy(keep, kKeep + 16 - length, 16);   // length bytes of ones, then zeros
        const RecentName key{bytes[0] & keep[0], bytes[1] & keep[1], length};
        // Names mostly differ in their first 8 bytes or their length.
        RecentName* set = recentNames_.data() + ((key.low + length) * 0x9E3779B97F4A7C15u >> 58) * kRecentWays;
        for (size_t way = 0; way < kRecentWays; ++way)
            if (set[way].SameKey(key)) return set[way].name;
        return NameOfNewShort(from, key, set);
    }

    // The same for a name not in its set, which it joins.
    [[gnu::noinline]] size_t NameOfNewShort(size_t from, RecentName key, RecentName* set) const {
        unsigned met = 0;
        const size_t quote = from + key.length;
        key.name = NameAmong(from, NameInitials(from, quote), quote, kNoName, met);
        std::copy_backward(set, set + kRecentWays - 1, set + kRecentWays);
        set[0] = key;
        return key.name;
    }

    // The first name, best or one of those whose initials stand from from
    // on, that is found; found: a bit for each name whose first occurrence
    // was met before.
    size_t NameAmong(size_t from, uint64_t initials, size_t quote, size_t best, unsigned& found) const {
        for (; initials != 0; initials &= initials - 1) {
            const size_t at = from + static_cast<size_t>(std::countr_zero(initials));
            const size_t k = NameOfInitial(text_[at]);
            const TagName& t = kTagNames[k];
            if ((found >> k & 1) || at + t.name.size() > quote || !NameAt(at, k)) continue;
            found |= 1u << k;
            if (k < best && (!t.whole || !IsAlnum(text_[at + t.name.size()]))) best = k;
        }
        return best;
    }

    // The kept names' initials among the bytes from from to end, at most 64.
    uint64_t NameInitials(size_t from, size_t end) const {
        return ByteMaskOf<kTagNames[0].name[0], kTagNames[1].name[0], kTagNames[2].name[0], kTagNames[3].name[0]>(
            text_.data() + from, std::min<size_t>(64, end - from));
    }

    [[gnu::always_inline]] void CheckTag(const Tag& tag) {
        if (tag.quote == npos) return;
        const size_t k = NameOf(tag);
        // One value per game: a second tag pair of the same name in a game is ignored.
        if (k == kNoName || (taken_ >> k & 1)) return;
        taken_ |= 1u << k;
        const std::string_view value = ExtractTag(tag);
        if (kTagNames[k].list == &GameIndex::GameEvents) {
            events_.Note(value);
            index_.HasEvent.push_back(true);
        }
        (index_.*kTagNames[k].list).push_back(value);
    }

    // The value of the tag's first string, its escapes resolved, trimmed as
    // StripChar(value, ".", ")") trims: edge characters that are neither
    // letters, digits, "." nor ")" go (blanks among them). It lies in the
    // text, or in unescaped_ when the string holds escapes.
    std::string_view ExtractTag(const Tag& tag) {
        if (tag.stringEnd != npos && !tag.escaped) {
            const std::string_view value(text_.data() + tag.quote + 1, tag.stringEnd - tag.quote - 1);
            if (!value.empty() && IsKept(value.front()) && IsKept(value.back())) return value;
        }
        return ExtractAnyTag(tag);
    }

    [[gnu::noinline]] std::string_view ExtractAnyTag(Tag tag) {
        std::string_view value;
        if (tag.stringEnd != npos && !tag.escaped) {
            value = text_.substr(tag.quote + 1, tag.stringEnd - tag.quote - 1);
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
    std::array<RecentName, 64 * kRecentWays> recentNames_{};
    unsigned taken_ = 0;             // a bit for each list of kTagNames that has the open game's value
    // Since the last tag: movetext was met before movetextFrom_, from which
    // the bytes are yet to be looked at.
    bool movetextMet_ = false;
    size_t movetextFrom_ = 0;
    const std::array<NameWord, std::size(kTagNames)> nameWords_ = MakeNameWords();
    static constexpr size_t kReserveFrom = size_t(1) << 20;
    size_t reserveAt_ = npos;        // where ReserveForTheRest is due
    size_t closedUpTo_;              // just past the text's last "}", or kNotSought
    bool unclosedComment_ = false;   // a "{" without a later "}" was met
};

}  // namespace

GameIndex BuildGameIndex(std::string_view text) {
    return IndexBuilder(text, 0, false, nullptr, IndexBuilder::kNotSought).Build();
}

std::optional<GameIndex> ReadGamesQuietly(std::string_view text, size_t from,
                                          const std::function<bool(size_t)>& stopAt) {
    // As if the text had no "}": no block is read 64 bytes at a time, and
    // each "{" is followed to its "}" byte by byte.
    IndexBuilder builder(text, from, true, &stopAt, 0);
    GameIndex games = builder.Build();
    if (builder.Faulted()) return std::nullopt;
    return games;
}
