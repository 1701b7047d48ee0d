#include "project/Pgn.h"

#include "core/Text.h"
#include "platform/Platform.h"

#include <array>
#if defined(__x86_64__) || defined(__SSE2__)
#include <immintrin.h>
#endif
#include <cstdint>
#include <cstring>
#include <unordered_map>

namespace {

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

// Where "[", "]", "{" and "}" stand in the 64 bytes from at (fewer at the
// end of the text), one bit a byte: masks[0] "[", [1] "]", [2] "{", [3] "}".
void ScanBlockPlain(const char* s, size_t at, size_t n, uint64_t masks[4]) {
    static constexpr char kChars[4] = {'[', ']', '{', '}'};
    for (int k = 0; k < 4; ++k) {
        masks[k] = 0;
        for (size_t i = at; i < n && i < at + 64; ++i)
            if (s[i] == kChars[k]) masks[k] |= 1ULL << (i - at);
    }
}

#if defined(__x86_64__) && defined(__GNUC__)
__attribute__((target("avx2"))) void ScanBlockAvx2(const char* s, size_t at, size_t, uint64_t masks[4]) {
    const __m256i lo = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + at));
    const __m256i hi = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + at + 32));
    static constexpr char kChars[4] = {'[', ']', '{', '}'};
    for (int k = 0; k < 4; ++k) {
        const __m256i c = _mm256_set1_epi8(kChars[k]);
        masks[k] = static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(lo, c))) |
                   static_cast<uint64_t>(static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(hi, c)))) << 32;
    }
}
#endif

#ifdef __SSE2__
void ScanBlockSse2(const char* s, size_t at, size_t, uint64_t masks[4]) {
    __m128i v[4];
    for (int q = 0; q < 4; ++q) v[q] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + at + 16 * q));
    static constexpr char kChars[4] = {'[', ']', '{', '}'};
    for (int k = 0; k < 4; ++k) {
        const __m128i c = _mm_set1_epi8(kChars[k]);
        uint64_t mask = 0;
        for (int q = 0; q < 4; ++q)
            mask |= static_cast<uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v[q], c)))) << (16 * q);
        masks[k] = mask;
    }
}
#endif

using ScanBlockFn = void (*)(const char*, size_t, size_t, uint64_t*);

// The widest block scan the processor offers, for whole blocks.
ScanBlockFn WholeBlockScan() {
#if defined(__x86_64__) && defined(__GNUC__)
    if (__builtin_cpu_supports("avx2")) return ScanBlockAvx2;
#endif
#ifdef __SSE2__
    return ScanBlockSse2;
#else
    return ScanBlockPlain;
#endif
}

// Finds the "[", "]", "{" and "}" of a text from left to right. The game
// index is the program's one heavy computation, so the text is looked at in
// blocks of 64 bytes, and where the characters stand in a block is kept as bits.
class SpecialScanner {
public:
    enum Kind : unsigned { kOpen = 1, kClose = 2, kBrace = 4, kEndBrace = 8 };

    SpecialScanner(const char* s, size_t n) : s_(s), n_(n), whole_(WholeBlockScan()) {}

    // The first character of the kinds at or after from; npos when none.
    size_t Next(size_t from, unsigned kinds) {
        while (from < n_) {
            const size_t base = from & ~static_cast<size_t>(63);
            if (base != base_) {
                base_ = base;
                (base + 64 <= n_ ? whole_ : ScanBlockPlain)(s_, base, n_, masks_);
            }
            uint64_t bits = ((kinds & kOpen) ? masks_[0] : 0) | ((kinds & kClose) ? masks_[1] : 0) |
                            ((kinds & kBrace) ? masks_[2] : 0) | ((kinds & kEndBrace) ? masks_[3] : 0);
            bits &= ~0ULL << (from - base);
            if (bits) return base + static_cast<size_t>(__builtin_ctzll(bits));
            from = base + 64;
        }
        return std::string_view::npos;
    }

private:
    const char* s_;
    size_t n_;
    ScanBlockFn whole_;
    size_t base_ = 1;   // no block loaded: blocks start at multiples of 64
    uint64_t masks_[4] = {};
};

class IndexBuilder {
public:
    explicit IndexBuilder(std::string_view text) : text_(text) {}

    // One pass: brace comments are passed over whole, so a bracket inside
    // one is no tag; a "{" without a later "}" is reported and, like every
    // "{" after it, is plain text.
    GameIndex Build() {
        const char* s = text_.data();
        const size_t n = text_.size();
        size_t commentsUntil = n;
        const void* lastClose = n ? memrchr(s, '}', n) : nullptr;
        size_t unclosedFrom = lastClose ? static_cast<const char*>(lastClose) - s + 1 : 0;
        if (const void* unclosed = unclosedFrom < n ? std::memchr(s + unclosedFrom, '{', n - unclosedFrom) : nullptr) {
            commentsUntil = static_cast<const char*>(unclosed) - s;
            platform().MsgBox("Error in pgn file. Missing \"}\"", MsgButtons::OK, MsgIcon::Critical,
                              "Error in pgn file");
        }

        SpecialScanner scan(s, n);
        // Room for games of some 600 bytes, so the lists seldom move while they grow.
        const size_t guess = n / 640 + 16;
        for (auto* list : {&index_.WhitePlayers, &index_.BlackPlayers, &index_.Results, &index_.GameEvents})
            list->reserve(guess);
        for (auto* list : {&index_.GameNumbers, &index_.FromPos, &index_.ToPos}) list->reserve(guess);
        size_t pos = 0, open = 0;
        size_t prevClose = std::string_view::npos;
        bool inTag = false;
        for (;;) {
            // Outside a tag a "[" opens one, inside a "]" ends it; a "{" opens a comment in either.
            unsigned kinds = inTag ? SpecialScanner::kClose : SpecialScanner::kOpen;
            if (pos < commentsUntil) kinds |= SpecialScanner::kBrace;
            size_t p = scan.Next(pos, kinds);
            if (p == std::string_view::npos) {
                if (inTag) {
                    platform().MsgBox("Syntax error in Pgn file - missing \"]\"", MsgButtons::OK,
                                      MsgIcon::Critical, "Syntax error");
                    CloseGame();
                } else {
                    CloseGame();
                    index_.ToPos.push_back(static_cast<int>(n));
                }
                break;
            }
            const char c = s[p];
            if (c == '{') {
                // Every "{" before commentsUntil has a "}" after it.
                size_t end = p < commentsUntil ? scan.Next(p + 1, SpecialScanner::kEndBrace) : std::string_view::npos;
                pos = (end == std::string_view::npos ? p : end) + 1;
                continue;
            }
            pos = p + 1;
            if (!inTag && c == '[') {
                OpenTag(prevClose, p);
                open = p;
                inTag = true;
            } else if (inTag && c == ']') {
                CheckTag(text_.substr(open + 1, p - open - 1));
                prevClose = p;
                inTag = false;
            }
        }
        return std::move(index_);
    }

private:
    // A tag at open: the first opens game 1, a later one a new game when
    // movetext lies between it and the previous tag.
    void OpenTag(size_t prevClose, size_t open) {
        if (!index_.GameNumbers.empty()) {
            if (!SeparatesGames(prevClose, open)) return;
            CloseGame();
            index_.ToPos.push_back(static_cast<int>(open));   // 1-based: the character before "["
        }
        index_.FromPos.push_back(static_cast<int>(open) + 1);
        index_.GameNumbers.push_back(static_cast<int>(index_.GameNumbers.size()) + 1);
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
        size_t games = index_.GameNumbers.size();
        for (auto* list : {&index_.WhitePlayers, &index_.BlackPlayers, &index_.Results,
                           &index_.GameEvents})
            if (list->size() < games) list->resize(games);
    }

    // The tag names taken, in the order they are tested; whole: the name
    // must not go on with a letter or digit ("WhiteElo" is no "White").
    struct TagName {
        std::string_view name;
        bool whole;
        std::vector<std::string> GameIndex::*list;
    };
    static constexpr TagName kTagNames[] = {{"White", true, &GameIndex::WhitePlayers},
                                            {"Black", true, &GameIndex::BlackPlayers},
                                            {"Result", false, &GameIndex::Results},
                                            {"Event", true, &GameIndex::GameEvents}};

    // The tag's value goes to the list of the first name of kTagNames whose
    // first occurrence in the tag stands before the tag's first double quote.
    // The first double quote at or after from; tags are short, so a plain loop.
    static size_t FindQuote(std::string_view tag, size_t from) {
        for (size_t i = from; i < tag.size(); ++i)
            if (tag[i] == '"') return i;
        return std::string_view::npos;
    }

    void CheckTag(std::string_view tag) {
        size_t quote = FindQuote(tag, 0);
        if (quote == std::string_view::npos) return;
        std::string_view head = tag.substr(0, quote);
        size_t first[4] = {std::string_view::npos, std::string_view::npos, std::string_view::npos,
                           std::string_view::npos};
        for (size_t i = 0; i < head.size(); ++i) {
            int k;
            switch (head[i]) {
            case 'W': k = 0; break;
            case 'B': k = 1; break;
            case 'R': k = 2; break;
            case 'E': k = 3; break;
            default: continue;
            }
            if (first[k] == std::string_view::npos && head.substr(i, kTagNames[k].name.size()) == kTagNames[k].name)
                first[k] = i;
        }
        std::vector<std::string>* list = nullptr;
        for (int k = 0; k < 4 && !list; ++k) {
            if (first[k] == std::string_view::npos) continue;
            size_t after = first[k] + kTagNames[k].name.size();
            if (!kTagNames[k].whole || after >= tag.size() || !IsAlnum(tag[after])) list = &(index_.*kTagNames[k].list);
        }
        if (!list) return;
        // One value per game: a second tag pair of the same name in a game is ignored.
        if (list->size() >= index_.GameNumbers.size()) return;
        std::string value = ExtractTag(tag, quote);
        if (list == &index_.GameEvents) NoteEvent(value);
        list->push_back(std::move(value));
    }

    // Adds value to EventList unless an equal value is there. Games of one
    // event mostly follow each other, so the last event is tried first; a
    // short list is searched as it is, a long one through a hash.
    void NoteEvent(const std::string& value) {
        std::vector<std::string>& events = index_.EventList;
        if (lastEvent_ < events.size() && events[lastEvent_] == value) return;
        size_t found = std::string::npos;
        if (events.size() <= kShortEventList) {
            for (size_t i = 0; i < events.size() && found == std::string::npos; ++i)
                if (events[i] == value) found = i;
        } else {
            if (eventPositions_.empty())
                for (size_t i = 0; i < events.size(); ++i) eventPositions_.emplace(events[i], i);
            auto it = eventPositions_.find(value);
            if (it != eventPositions_.end()) found = it->second;
        }
        if (found == std::string::npos) {
            found = events.size();
            events.push_back(value);
            if (!eventPositions_.empty()) eventPositions_.emplace(value, found);
        }
        lastEvent_ = found;
    }

    std::string ExtractTag(std::string_view tag, size_t quote) const {
        size_t end = FindQuote(tag, quote + 1);
        std::string_view value;
        if (end == std::string_view::npos) {
            platform().MsgBox("There's an error in game number " +
                                  std::to_string(index_.GameNumbers.size()) +
                                  ". Missing quotation mark in pgn tag [" + std::string(tag) + "]",
                              MsgButtons::OK, MsgIcon::Critical, "Syntax Error");
            value = tag.substr(quote + 1);
            if (!value.empty()) value.remove_suffix(1);
        } else {
            value = tag.substr(quote + 1, end - quote - 1);
        }
        // Blanks trimmed, then what StripChar(value, ".", ")") cuts: edge
        // characters that are neither letters, digits, "." nor ")".
        auto kept = [](char c) { return IsAlnum(c) || c == '.' || c == ')'; };
        while (!value.empty() && value.front() == ' ') value.remove_prefix(1);
        while (!value.empty() && value.back() == ' ') value.remove_suffix(1);
        while (!value.empty() && !kept(value.front())) value.remove_prefix(1);
        while (!value.empty() && !kept(value.back())) value.remove_suffix(1);
        return std::string(value);
    }

    std::string_view text_;
    GameIndex index_;
    static constexpr size_t kShortEventList = 32;
    std::unordered_map<std::string, size_t> eventPositions_;
    size_t lastEvent_ = std::string::npos;
};

}  // namespace

GameIndex BuildGameIndex(std::string_view text) { return IndexBuilder(text).Build(); }
