#include "PgnSample.h"
#include "ScriptedPlatform.h"

#include "core/SharedState.h"
#include "project/Pgn.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// One replacement in a text: removed bytes from at give way to inserted.
struct Edit {
    const char* name;
    size_t at;
    size_t removed;
    std::string inserted;
};

struct Reading {
    GameIndex index;
    std::vector<std::string> boxes;
};

// What f gives, with the boxes it shows, each answered OK.
template <class F>
Reading Read(F f) {
    ScriptedPlatform p;
    for (int i = 0; i < 16; ++i) p.ExpectBox(MsgResult::OK);
    Reading reading{f(), {}};
    p.ClearQueues();
    for (const auto& box : p.boxes) reading.boxes.push_back(box.title + ": " + box.text);
    return reading;
}

// The index updated for edit equals the index of the edited text read whole,
// boxes included.
void ExpectUpdateAsWholeReading(const std::string& text, const Edit& edit) {
    SCOPED_TRACE(edit.name);
    const GameIndex old = Read([&] { return BuildGameIndex(text); }).index;
    const std::string edited = text.substr(0, edit.at) + edit.inserted + text.substr(edit.at + edit.removed);
    const ChangedBytes changed{edit.at, edit.at + edit.removed, edit.at + edit.inserted.size()};
    const Reading updated = Read([&] { return UpdateGameIndex(old, edited, changed); });
    const Reading whole = Read([&] { return BuildGameIndex(edited); });
    EXPECT_EQ(updated.boxes, whole.boxes);
    EXPECT_EQ(updated.index.GameNumbers, whole.index.GameNumbers);
    EXPECT_EQ(updated.index.FromPos, whole.index.FromPos);
    EXPECT_EQ(updated.index.ToPos, whole.index.ToPos);
    EXPECT_EQ(updated.index.WhitePlayers, whole.index.WhitePlayers);
    EXPECT_EQ(updated.index.BlackPlayers, whole.index.BlackPlayers);
    EXPECT_EQ(updated.index.Results, whole.index.Results);
    EXPECT_EQ(updated.index.GameEvents, whole.index.GameEvents);
    EXPECT_EQ(updated.index.HasEvent, whole.index.HasEvent);
    EXPECT_EQ(updated.index.EventList, whole.index.EventList);
    EXPECT_EQ(updated.index.FaultsReported, whole.index.FaultsReported);
}

class GameIndexUpdateTest : public ::testing::Test {
protected:
    void SetUp() override { ResetSharedState(); }
};

// Four games: the second without an Event tag pair, the third's Event empty
// once trimmed, as "?" is; each game's movetext on its own line.
const std::string kGames =
    "[Event \"Open\"]\n[White \"Ann\"]\n[Black \"Bo\"]\n[Result \"1-0\"]\n\n1. e4 {good} e5 1-0\n\n"
    "[White \"Cy\"]\n[Black \"Di\"]\n[Result \"0-1\"]\n\n1. d4 d5 0-1\n\n"
    "[Event \"?\"]\n[White \"Ed\"]\n[Black \"Flo\"]\n\n1. c4 ; [x]\n*\n\n"
    "[Event \"Rapid\"]\n[White \"Gus\"]\n[Black \"Ann\"]\n[Result \"1/2-1/2\"]\n\n1. Nf3 1/2-1/2\n";

size_t At(const std::string& what, size_t from = 0) { return kGames.find(what, from); }

TEST_F(GameIndexUpdateTest, AnEditedTextIndexesAsWhenReadWhole) {
    const size_t game2 = At("[White \"Cy\""), game3 = At("[Event \"?\""), game4 = At("[Event \"Rapid\"");
    const Edit edits[] = {
        {"nothing changed", 0, 0, ""},
        {"a move typed in the second game", At("d5"), 0, " Nf3"},
        {"a player renamed in the third game", At("Ed"), 2, "Edgar"},
        {"the second game's movetext removed: it joins the third", At("1. d4"), At("[Event \"?") - At("1. d4"), ""},
        {"a game put in before the third", game3, 0, "[Event \"New\"]\n[White \"Hal\"]\n\n1. e4 *\n\n"},
        {"the second game removed", game2, game3 - game2, ""},
        {"the first game's event renamed: the list's order changes", At("Open"), 4, "Rapid"},
        {"the only game of an event renamed to another", At("Rapid"), 5, "Open"},
        {"an Event tag pair given to the second game", game2, 0, "[Event \"Blitz\"]\n"},
        {"a brace comment opened in the first game and never closed", At("e5"), 0, "{"},
        {"a brace comment running from the first game into the third", At("e5"), At("1. c4") - At("e5"), "{ } "},
        {"a text before the first game", 0, 0, "; the club's games\n"},
        {"the first game's first bracket removed", 0, 1, ""},
        {"a game added at the end", kGames.size(), 0, "\n[White \"Ida\"]\n\n1. e4 1-0\n"},
        {"the last game's result changed", At("1/2-1/2\"]"), 7, "0-1"},
        {"an escape line made of the fourth game's first tag", game4, 0, "%"},
        // A rewritten stretch may begin before a game that opens where it did.
        {"a stretch from the third game's end rewritten, the fourth's event in it", game4 - 3, 18,
         "*\n\n[Event \"Blitz\"]"},
        {"a quotation mark left open in the second game", At("Cy\"]"), 3, "Cy]"},
        {"a tag left open at the end", kGames.size(), 0, "[White \"X\""},
        {"the whole text replaced", 0, kGames.size(), "[White \"Z\"]\n\n1. e4 1-0\n"},
    };
    for (const Edit& edit : edits) ExpectUpdateAsWholeReading(kGames, edit);
}

// Edits that change how the text before them reads: a tag's string left open
// reads on to its line's end, so what is typed later on that line may close
// it, or leave it open, and join or part the games before.
TEST_F(GameIndexUpdateTest, EditsThatChangeHowEarlierTagsReadIndexAsWhenReadWhole) {
    struct Case {
        std::string text;
        Edit edit;
    };
    const auto after = [](const std::string& text, const std::string& what) { return text.find(what) + what.size(); };
    const std::string openString = "[Site \"x] 1 [Round 2]\n\n1. e4 1-0\n";
    const std::string closedString = "[Site \"x] 1 [Round 2\"]\n\n1. e4 1-0\n";
    const std::string twoGamesBack = "[Site \"x] 1 [A \\\"y] 2 [Round 3]\n\n1. e4 1-0\n";
    const std::string bareCr = "[Site \"x] 1 [Round 2]\r\r1. e4 1-0\r";
    const std::string nextLine = "[Site \"x] 1 [Round 2]\n[Black \"y\"]\n\n1. e4 1-0\n";
    const std::string emptyEvents = "[Event \"\"]\n[White \"A\"]\n\n1. e4 1-0\n\n[Event \"\"]\n[White \"B\"]\n\n1. d4 0-1\n";
    const Case cases[] = {
        {openString, {"a quotation mark typed closes a string an earlier game left open", after(openString, "Round 2"), 0, "\""}},
        {closedString, {"the quotation mark that closed it removed", after(closedString, "Round 2"), 1, ""}},
        {twoGamesBack,
         {"a string left open two games back, escaped quotation marks between", after(twoGamesBack, "Round 3"), 0, "\""}},
        {bareCr, {"the same with bare CR line ends", after(bareCr, "Round 2"), 0, "\""}},
        {nextLine, {"the line end that stopped the open string removed", after(nextLine, "Round 2]"), 1, ""}},
        {emptyEvents, {"a move typed where every Event value is empty", after(emptyEvents, "1. d4"), 0, " Nf3"}},
    };
    for (const Case& c : cases) ExpectUpdateAsWholeReading(c.text, c.edit);
}

// A text whose index reported a fault is read whole again, so that its boxes
// show as they did.
TEST_F(GameIndexUpdateTest, ATextWithAFaultIsReadWholeWithItsBoxes) {
    const std::string faulty = kGames + "\n[White \"Open]\n\n1. e4 1-0\n";
    ExpectUpdateAsWholeReading(faulty, {"a move typed in the first game", faulty.find("e5"), 0, " Nf3"});
}

// Random edits made of the pieces that change how a PGN text reads, on a
// text as a real file looks.
TEST_F(GameIndexUpdateTest, RandomEditsIndexAsWhenReadWhole) {
    const std::string text = MakePgnSample(40, "\r\n", 5).text;
    const std::string pieces[] = {"{", "}", "[", "]", "\"", "\n", "\r\n", ";", "%", "1. e4 ", "*",
                                  "[Event \"E\"]\n", "[White \"W\"]\r\n", "\n\n[Black \"B\"]\n\n1. d4 0-1\n"};
    std::mt19937 rng(17);
    for (int i = 0; i < 400; ++i) {
        const size_t at = rng() % (text.size() + 1);
        const size_t removed = rng() % 3 == 0 ? std::min<size_t>(rng() % 600, text.size() - at) : 0;
        std::string inserted;
        for (unsigned k = rng() % 3; k > 0; --k) inserted += pieces[rng() % std::size(pieces)];
        const std::string name = "edit " + std::to_string(i);
        ExpectUpdateAsWholeReading(text, {name.c_str(), at, removed, inserted});
    }
}

}  // namespace
