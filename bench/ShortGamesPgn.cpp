/*
 * Builds PGN text by appending whole games until the requested size is reached, all choices coming
 * from one generator with a fixed seed. Each game is its tag lines, an empty line, then movetext
 * gathered word by word in a line buffer and closed by the result. Size is tested only between
 * games, so the text ends on a complete game, usually a little past size; size 0 gives an empty
 * string.
 */
#include "ShortGamesPgn.h"

#include <iterator>
#include <random>

namespace {
const char* const kMoves[] = {"e4",  "e5",  "Nf3", "Nc6",  "Bb5",  "a6",  "Ba4", "Nf6",  "O-O",  "Be7",
                              "Re1", "b5",  "Bb3", "d6",   "c3",   "h3",  "Nb8", "d4",   "Nbd7", "Qxd5",
                              "Kh8", "cxd5", "Rxe8+", "g6", "Bxf7+", "c8=Q", "exd4", "Nxe4"};
const char* const kResults[] = {"1-0", "0-1", "1/2-1/2", "*"};
const char* const kOptionalTags[] = {"WhiteElo", "BlackElo", "ECO"};
}  // namespace

std::string ShortGamesPgn(size_t size) {
    std::mt19937 rng(7);
    auto number = [&rng](unsigned below) { return std::to_string(rng() % below); };
    std::string text;
    text.reserve(size + 4096);
    std::string event, date;
    for (unsigned game = 0; text.size() < size; ++game) {
        // An event's games follow each other, a dozen or so of them.
        if (rng() % 12 == 0 || event.empty()) {
            event = "Open " + number(4000);
            date = "19" + number(100) + ".??.??";
        }
        const std::string eol = game / 1000 % 2 ? "\n" : "\r\n";
        const std::string result = kResults[rng() % std::size(kResults)];
        auto tag = [&](const std::string& name, const std::string& value) {
            text += "[" + name + " \"" + value + "\"]" + eol;
        };
        tag("Event", event);
        tag("Site", "?");
        tag("Date", date);
        tag("White", "Player" + number(30000) + ", A");
        tag("Black", "Player" + number(30000) + ", B");
        tag("Result", result);
        // Draws 0 to 3 and takes that many names from the front of kOptionalTags, so ECO (k == 2)
        // comes only with both ratings.
        const unsigned optional = rng() % 4;   // 7 to 10 tag lines in all
        for (unsigned k = 0; k < optional && k < std::size(kOptionalTags); ++k)
            tag(kOptionalTags[k], k == 2 ? "B" + number(100) : number(2800));
        tag("PlyCount", number(80));
        text += eol;
        std::string line;
        // Breaks before a word that would pass 79 characters, counting the joining space: after 75
        // characters "Nf3" still fits (79), "Bxf7+" (81) starts a new line. A comment passed as
        // one word is never split.
        auto put = [&](const std::string& word) {
            if (!line.empty() && line.size() + 1 + word.size() > 79) {
                text += line + eol;
                line.clear();
            }
            line += (line.empty() ? "" : " ") + word;
        };
        const unsigned plies = 14 + rng() % 50;   // about 250 bytes of movetext on average
        for (unsigned ply = 0; ply < plies; ++ply) {
            if (ply % 2 == 0) put(std::to_string(ply / 2 + 1) + ".");
            put(kMoves[rng() % std::size(kMoves)]);
            switch (rng() % 40) {
            case 0: put("{Better was " + std::string(kMoves[rng() % std::size(kMoves)]) + "}"); break;
            case 1: put("{[%clk 0:0" + number(10) + ":" + number(50) + "]}"); break;
            case 2: put("(" + std::string(kMoves[rng() % std::size(kMoves)]) + " " + kMoves[rng() % std::size(kMoves)] + ")");
                    break;
            case 3: put("$" + number(7)); break;
            default: break;
            }
        }
        put(result);
        text += line + eol + eol;
    }
    return text;
}
