/*
 * Builds PGN text game by game and records, in the same pass, the tag values and start position a
 * reader should find. The vectors run in parallel, with one entry per game even where a tag is
 * left out. All random choices come from one seeded generator, so adding, dropping or moving a
 * draw changes everything after it.
 */
#include "PgnSample.h"

#include <random>

namespace {
const char* kWhite[] = {"Carlsen, Magnus", "Nakamura, H.", "Hou Yifan", "Grünfeld, E.", "Smith"};
const char* kBlack[] = {"Caruana, F.", "Ding Liren", "Anand, V.", "O'Kelly, A.", "Polgar, J."};
const char* kEvent[] = {"Wijk aan Zee", "Club Ch. (rapid)", "Olympiad 2026", "wijk aan zee"};
const char* kResult[] = {"1-0", "0-1", "1/2-1/2", "*"};
const char* kMoves[] = {"e4", "e5", "Nf3", "Nc6", "Bb5", "a6", "Ba4", "Nf6", "O-O", "Be7",
                        "Re1", "b5", "Bb3", "d6", "c3", "O-O", "h3", "Nb8", "d4", "Nbd7",
                        "exd5", "Qxd5", "Rxe8+", "Kh8", "c8=Q", "Nxe4", "Bxf7+", "g6"};
}  // namespace

PgnSample MakePgnSample(int count, const std::string& eol, unsigned seed) {
    std::mt19937 rng(seed);
    // Taking the table by reference keeps its array type; by value it would decay to a pointer and
    // sizeof would no longer give the entry count.
    auto pick = [&rng](auto& table) {
        return std::string(table[rng() % (sizeof(table) / sizeof(table[0]))]);
    };
    PgnSample s;
    for (int g = 0; g < count; ++g) {
        std::string white = pick(kWhite), black = pick(kBlack), event = pick(kEvent);
        std::string result = pick(kResult);
        // Must come before the game's text is appended: with empty text the first game starts at
        // 1.
        s.fromPos.push_back(static_cast<int64_t>(s.text.size()) + 1);
        // Some games lack a tag pair, and some White tags are written badly,
        // the name between doubled quotes: the value is then the empty string.
        const bool noEvent = g % 11 == 5, noResult = g % 13 == 7, badWhite = g % 17 == 3;
        // The omissions follow the zero-based g, not the generator: g = 20 lacks Result (20 % 13 =
        // 7) and has a bad White (20 % 17 = 3).
        if (!noEvent) s.text += "[Event \"" + event + "\"]" + eol;
        s.text += "[Site \"?\"]" + eol + "[Date \"2026.01.0" + std::to_string(g % 9 + 1) + "\"]" + eol +
                  "[Round \"" + std::to_string(g + 1) + "\"]" + eol;
        s.text += badWhite ? "[White \"\"" + white + "\"\"]" + eol : "[White \"" + white + "\"]" + eol;
        s.text += "[Black \"" + black + "\"]" + eol;
        if (!noResult) s.text += "[Result \"" + result + "\"]" + eol;
        s.text += "[WhiteElo \"2700\"]" + eol + eol;
        s.white.push_back(badWhite ? "" : white);
        s.black.push_back(black);
        s.event.push_back(noEvent ? "" : event);
        // An unfinished game's "*" is recorded as empty, just like a missing tag.
        s.result.push_back(result == "*" || noResult ? "" : result);

        std::string line;
        auto put = [&](const std::string& word) {
            // The 1 counts the joining blank: 75 + 3 + 1 = 79 still fits, one character more
            // wraps.
            if (!line.empty() && line.size() + word.size() + 1 > 79) {
                s.text += line + eol;
                line.clear();
            }
            line += (line.empty() ? "" : " ") + word;
        };
        int plies = 10 + static_cast<int>(rng() % 60);
        for (int p = 0; p < plies; ++p) {
            if (p % 2 == 0) put(std::to_string(p / 2 + 1) + ".");
            put(pick(kMoves));
            switch (rng() % 8) {
            case 0: put("{[%clk 0:0" + std::to_string(rng() % 10) + ":17]}"); break;
            case 1: put("{A fine move [see the note] here}"); break;
            case 2: put("(" + std::to_string(p / 2 + 1) + (p % 2 ? "..." : ".") + " " +
                        pick(kMoves) + " {only ] a bracket} " + pick(kMoves) + ")");
                    break;
            case 3: put("$" + std::to_string(1 + rng() % 6)); break;
            default: break;
            }
        }
        // The result closes the movetext even when its tag was omitted.
        put(result);
        s.text += line + eol + eol;
    }
    return s;
}
