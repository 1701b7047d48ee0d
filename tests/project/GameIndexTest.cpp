/*
 * These tests check how PGN text is cut into games and how the tag values, events and players are
 * drawn from it. Most hand a text to BuildGameIndex and compare its parallel lists, whose
 * positions count bytes from 1. Others write a file and go through Pgn, where MakeGameList or
 * MakePlayerList has to run before the results are asked for. Message boxes go to a
 * ScriptedPlatform: a test queues the expected answers before the call and reads the recorded
 * boxes afterwards. Broad checks compare the index with the same text under other line ends, or
 * with the separate reading of ReadPgnPlainly.
 */
#include "LineEnds.h"
#include "PgnReference.h"
#include "PgnSample.h"
#include "ScriptedPlatform.h"
#include "TestAppFolder.h"

#include "core/FileStamp.h"
#include "core/SharedState.h"
#include "project/Pgn.h"

#include <gtest/gtest.h>

namespace {

using Strings = TagValues;

// Each test gets a new fixture object, so its queued answers and recorded boxes start afresh. The
// member p is built before SetUp runs, so the platform is already there when the shared state is
// reset.
class GameIndexTest : public ::testing::Test {
protected:
    void SetUp() override { ResetSharedState(); }
    ScriptedPlatform p;
};

TEST_F(GameIndexTest, TextWithoutTagsHasNoGames) {
    GameIndex index = BuildGameIndex("1. e4 e5 1-0\r\n");
    EXPECT_TRUE(index.GameNumbers.empty());
    // ToPos holds the text's size even though no game was found: 12 characters and CR LF make 14.
    // Whether there are games shows in GameNumbers, not in ToPos.
    EXPECT_EQ(index.ToPos, GamePositions{14});
}

TEST_F(GameIndexTest, GamesEndRightBeforeTheNextGamesFirstTag) {
    std::string text =
        "[Event \"A\"]\r\n[White \"X\"]\r\n[Black \"Y\"]\r\n[Result \"1-0\"]\r\n\r\n1. e4 e5 1-0\r\n\r\n"
        "[Event \"B\"]\r\n[White \"Z\"]\r\n[Black \"W\"]\r\n[Result \"0-1\"]\r\n\r\n1. d4 d5 0-1\r\n";
    GameIndex index = BuildGameIndex(text);
    // find counts from 0 and the index from 1, hence the + 1 here and in the other position
    // checks.
    const int64_t second = static_cast<int64_t>(text.find("[Event \"B")) + 1;
    EXPECT_EQ(index.GameNumbers, (GamePositions{1, 2}));
    EXPECT_EQ(index.FromPos, (GamePositions{1, second}));
    EXPECT_EQ(index.ToPos, (GamePositions{second - 1, static_cast<int64_t>(text.size())}));
    // ToPos is inclusive. The first game's last byte is number second - 1 counted from 1, which is
    // text[second - 2] counted from 0, the end of the blank line before the next tag.
    EXPECT_EQ(text[second - 2], '\n');
    EXPECT_EQ(index.WhitePlayers, (Strings{"X", "Z"}));
    EXPECT_EQ(index.BlackPlayers, (Strings{"Y", "W"}));
    EXPECT_EQ(index.Results, (Strings{"1-0", "0-1"}));
    EXPECT_EQ(index.GameEvents, (Strings{"A", "B"}));
}

// Every list holds one entry per game, so entry i always belongs to game i.
TEST_F(GameIndexTest, TagListsHoldOneEntryPerGame) {
    std::string text =
        "[Event \"E\"]\n[White \"A\"]\n[Result \"1-0\"]\n\n1. e4 1-0\n\n"   // no Black
        "[White \"B\"]\n[White \"B2\"]\n[Black \"C\"]\n\n1. d4 *\n\n"       // no Event, no Result, two White
        "[Event \"e\"]\n[Black \"D\"]\n[Result \"0-1\"]\n\n1. c4 0-1\n";   // no White
    GameIndex index = BuildGameIndex(text);
    EXPECT_EQ(index.GameNumbers.size(), 3u);
    // A missing tag leaves an empty entry, which keeps the later games in step. Of two White tags
    // in one game the first stands, so B2 appears nowhere.
    EXPECT_EQ(index.WhitePlayers, (Strings{"A", "B", ""}));
    EXPECT_EQ(index.BlackPlayers, (Strings{"", "C", "D"}));
    EXPECT_EQ(index.Results, (Strings{"1-0", "", "0-1"}));
    EXPECT_EQ(index.GameEvents, (Strings{"E", "", "e"}));
    // Events are told apart by case, and the empty entry of the game without an Event is not
    // listed.
    EXPECT_EQ(index.EventList, (Strings{"E", "e"}));
}

// Many distinct events, met again out of order, are each listed once.
TEST_F(GameIndexTest, EventListHoldsEachEventOnceInOrderOfFirstAppearance) {
    std::string text;
    Strings expected;
    for (int round = 0; round < 2; ++round)
        for (int e = 0; e < 50; ++e) {
            // The second round meets the same 50 events in another order: 0, 7, 14 and so on to
            // 49, then 6. As 7 and 50 share no factor, each event comes exactly once, so the text
            // has 100 games and 50 distinct events.
            int event = round == 0 ? e : (e * 7) % 50;
            text += "[Event \"Event " + std::to_string(event) + "\"]\n\n1. e4 1-0\n\n";
            if (round == 0) expected.push_back("Event " + std::to_string(e));
        }
    GameIndex index = BuildGameIndex(text);
    EXPECT_EQ(index.GameEvents.size(), 100u);
    EXPECT_EQ(index.EventList, expected);
}

TEST_F(GameIndexTest, GameOfOnlyAnAsteriskIsItsOwnGame) {
    // The lone asterisk counts as movetext and so ends the first game. Otherwise the second White
    // tag would belong to game 1 and be dropped as a repeat. As a Result value the asterisk is
    // cleaned to an empty string.
    std::string text = "[White \"A\"]\n[Result \"*\"]\n\n*\n\n[White \"B\"]\n[Result \"1-0\"]\n\n1. e4 1-0\n";
    GameIndex index = BuildGameIndex(text);
    EXPECT_EQ(index.GameNumbers, (GamePositions{1, 2}));
    EXPECT_EQ(index.WhitePlayers, (Strings{"A", "B"}));
    EXPECT_EQ(index.Results, (Strings{"", "1-0"}));
}

TEST_F(GameIndexTest, BracketsInBraceCommentsAreNoTags) {
    std::string text =
        "{Intro [not a tag] ]}\n[White \"A\"]\n\n1. e4 {[%clk 0:01:00]} e5 {only ] here} 1-0\n\n"
        "[White \"B\"]\n\n1. d4 {[%clk 0:02:00]} 0-1\n";
    GameIndex index = BuildGameIndex(text);
    // The comment before the first tag belongs to no game, so the first game starts at its White
    // tag and not at position 1.
    EXPECT_EQ(index.FromPos.front(), static_cast<int64_t>(text.find("[White")) + 1);
    EXPECT_EQ(index.WhitePlayers, (Strings{"A", "B"}));
    EXPECT_EQ(index.ToPos.size(), 2u);
    EXPECT_TRUE(p.boxes.empty());
}

// Legal PGN whose brackets and braces are text: inside tag values (PGN strings
// with their escapes), in ";" comments and on "%" escape lines.
TEST_F(GameIndexTest, BracketsInStringsLineCommentsAndEscapeLinesAreNoTags) {
    // Each of these marks could upset the reading of what follows. The brace in the first White
    // value and the one after the semicolon must open no comment, or the later games would vanish
    // into it. The comment in the second game ends at its first closing brace, which leaves
    // "here}" as movetext.
    const std::string text =
        "% exported [by a tool]\n"
        "[Event \"Club Open [Round 5] Rapid\"]\n[White \"Ed :-{\"]\n[Black \"Say \\\"Hi\\\" \\\\ ]\"]\n"
        "[Result \"1-0\"]\n\n1. e4 ; see [Informant 85] {or not\ne5 1-0\n\n"
        "[Event \"B\"]\n[White \"W2\"]\n[Black \"B2\"]\n[Result \"0-1\"]\n\n1. d4 {a } here} 0-1\n\n"
        "[Event \"C\"]\n[White \"W3\"]\n[Black \"B3\"]\n[Result \"1/2-1/2\"]\n\n1. c4 1/2-1/2\n";
    GameIndex index = BuildGameIndex(text);
    EXPECT_EQ(index.GameNumbers, (GamePositions{1, 2, 3}));
    EXPECT_EQ(index.GameEvents, (Strings{"Club Open [Round 5] Rapid", "B", "C"}));
    // The expected names are cleaned ones. "Ed :-{" loses its tail and becomes Ed, and the Black
    // value, once its escapes are resolved, loses everything after Hi. Brackets in the middle of a
    // value stay, as the first event shows.
    EXPECT_EQ(index.WhitePlayers, (Strings{"Ed", "W2", "W3"}));
    EXPECT_EQ(index.BlackPlayers, (Strings{"Say \"Hi", "B2", "B3"}));
    EXPECT_EQ(index.Results, (Strings{"1-0", "0-1", "1/2-1/2"}));
    EXPECT_EQ(index.FromPos.front(), static_cast<int64_t>(text.find("[Event")) + 1);
    EXPECT_TRUE(p.boxes.empty());
}

// A ";" comment ends with its line whichever line ends the file has: with
// bare CR ones it does not run on over the games after it.
TEST_F(GameIndexTest, LineCommentEndsAtEitherLineEnd) {
    for (const std::string eol : {"\n", "\r\n", "\r"}) {
        SCOPED_TRACE(eol == "\r" ? "CR" : eol == "\n" ? "LF" : "CR LF");
        // The brace sits inside the line comment. If the comment ran past its line end, or the
        // brace opened one of its own, the second game would not be found.
        const std::string text = "[White \"A\"]" + eol + eol + "1. e4 ; a [note] {" + eol + "e5 1-0" + eol + eol +
                                 "[White \"B\"]" + eol + eol + "1. d4 ; [x]" + eol + "0-1" + eol;
        const GameIndex index = BuildGameIndex(text);
        EXPECT_EQ(index.GameNumbers, (GamePositions{1, 2}));
        EXPECT_EQ(index.WhitePlayers, (Strings{"A", "B"}));
        EXPECT_EQ(index.FromPos.back(), static_cast<int64_t>(text.find("[White \"B")) + 1);
        EXPECT_TRUE(p.boxes.empty());
    }
}

// A file reads the same whichever line ends it has: bare CR ones, CR LF ones
// or a mix end an escape line, a ";" comment and an open tag string as LF
// ones do, and the games, values and boxes are those of the LF file.
TEST(GameIndexLineEndsTest, AFileReadsAsWithLineFeedsWhateverItsLineEnds) {
    const std::string game = "[White \"A\"]\n[Black \"B\"]\n[Result \"1-0\"]\n\n1. e4 e5 1-0\n\n";
    const struct {
        const char* name;
        std::string text;
    } files[] = {
        {"an escape line first", "% exported by a database\n[Event \"Club\"]\n" + game},
        {"an escape line before a tag", game + "% [Event \"hidden\"]\n[Event \"Real\"]\n" + game},
        {"escape lines one after the other", game + "%a\n%[Event \"hidden\"]\n\n%b\n" + game},
        {"a percent sign within a line", "[White \"A\"]\n\n1. e4 %[Event \"x\"] 1-0\n"},
        {"a line comment", "[White \"A\"]\n\n1. e4 ; [Event \"x\"] {\ne5 1-0\n\n" + game},
        {"a tag string not closed on its line", "[Event \"E\"]\n[Annotator \"Smith]\n" + game},
        {"a tag string not closed on its line, nor its tag", "[Annotator \"Smith\n" + game + game},
        {"a player's string not closed on its line", "[White \"Smith]\n[Black \"B\"]\n\n1. e4 1-0\n\n" + game},
        {"a player's string running over lines to a bracket", "[White \"Sm\nith]\n[Black \"B\"]\n\n1. e4 1-0\n"},
        // Near enough to their "[" for the quick reading of a tag, the line
        // end first among the bytes it looks at, or past their first half.
        {"a player's string running over lines to its quotation mark",
         "[White \"Sm\nith\"]\n[Black \"B\"]\n\n1. e4 1-0\n\n" + game},
        {"a string running over lines to its quotation mark after a tag",
         "[Event \"E\"]\n[White \"Sm\nith\"]\n" + game},
        {"a long string running over lines to its quotation mark",
         "[Event \"A long event name of the club\nOpen\"]\n" + game + game},
        {"escaped quotation marks before the line end", "[Event \"a \\\"]\n[White \"\\\\\"]\n" + game},
        {"a brace comment over lines", "[White \"A\"]\n\n1. e4 {a\n[Event \"x\"]\n%b\n} 1-0\n\n" + game},
        {"a tag over lines", "[White\n\"A\"\n]\n\n1. e4 1-0\n\n" + game},
        {"the club's file", ReadBytes(FixturesDir() + "/pgn/club-lf.pgn")},
    };
    // Reads a text under a platform of its own, so boxes of different readings do not mix. Eight
    // OK answers are queued because a faulty text may raise several boxes and a sound one none,
    // and ClearQueues drops the unused ones. Title and text are joined so that a difference in
    // either shows.
    const auto read = [](const std::string& text) {
        ScriptedPlatform p;
        for (int i = 0; i < 8; ++i) p.ExpectBox(MsgResult::OK);
        IndexReading reading{BuildGameIndex(text), {}};
        p.ClearQueues();
        for (const auto& box : p.boxes) reading.boxes.push_back(box.title + ": " + box.text);
        return reading;
    };
    for (const auto& file : files) {
        SCOPED_TRACE(file.name);
        const IndexReading lf = read(file.text);
        // Two empty readings would agree as well, so the LF reading must first have found a game.
        EXPECT_FALSE(lf.index.GameNumbers.empty());
        for (const LineEnds& ends : OtherLineEnds()) {
            SCOPED_TRACE(NameOf(ends));
            const std::string text = WithLineEnds(file.text, ends);
            // CR LF makes the text longer and moves each later position, so positions cannot be
            // compared as they stand. The map built from both texts relates the two.
            ExpectReadAsWithLineFeeds(read(text), lf, LineEndMap(file.text, text));
        }
    }
}

// An escape line is passed over wherever a line starts, also among a game's
// tags: its letters and digits are no movetext, so it ends no game.
TEST(GameIndexEscapeLineTest, AnEscapeLineAmongTagsLeavesTheGameWhole) {
    const std::string first = "[Event \"Ev1\"]\n[White \"Alpha\"]\n[Result \"1-0\"]\n\n1. e4 e5 1-0\n\n";
    const std::string moves = "\n1. d4 d5 0-1\n";
    // The expected lists show whether the escape line ended a game. Where no real movetext lies
    // between two sets of tags, there is one game and its second Event and White are dropped,
    // leaving Ev1 and Alpha. Where a blank precedes the percent sign, the line is movetext, so the
    // White tag after it opens a third game with an empty event, and the second game has no White.
    const struct {
        const char* name;
        std::string text;
        Strings events, whites;
        std::vector<std::string> openings;   // what each game begins with
    } cases[] = {
        {"between tags",
         first + "[Event \"Ev2\"]\n% a comment line before a tag\n[Site \"hidden\"]\n[White \"Gamma\"]\n" + moves,
         {"Ev1", "Ev2"}, {"Alpha", "Gamma"}, {"[Event \"Ev1", "[Event \"Ev2"}},
        {"a tag on it", first + "[Event \"Ev2\"]\n% [White \"hidden\"] 1-0\n[White \"Gamma\"]\n" + moves,
         {"Ev1", "Ev2"}, {"Alpha", "Gamma"}, {"[Event \"Ev1", "[Event \"Ev2"}},
        {"several between tags", first + "[Event \"Ev2\"]\n%\n%1. e4 *\n\n% 12\n[White \"Gamma\"]\n" + moves,
         {"Ev1", "Ev2"}, {"Alpha", "Gamma"}, {"[Event \"Ev1", "[Event \"Ev2"}},
        {"at the file start and among the first game's tags",
         "% exported 2024\n[Event \"Ev1\"]\n% round 1\n[White \"Alpha\"]\n" + moves + "\n" + first,
         {"Ev1", "Ev1"}, {"Alpha", "Alpha"}, {"[Event \"Ev1", "[Event \"Ev1"}},
        {"before a game's first tag", first + "% game 2\n[Event \"Ev2\"]\n[White \"Gamma\"]\n" + moves,
         {"Ev1", "Ev2"}, {"Alpha", "Gamma"}, {"[Event \"Ev1", "[Event \"Ev2"}},
        {"before a game's first tag, no movetext since the last tag",
         "[Event \"Ev1\"]\n[White \"Alpha\"]\n\n% 1. e4 1-0\n[Event \"Ev2\"]\n[White \"Gamma\"]\n" + moves,
         {"Ev1"}, {"Alpha"}, {"[Event \"Ev1"}},
        {"after the tags", first + "[Event \"Ev2\"]\n[White \"Gamma\"]\n% after the tags\n" + moves + "\n" + first,
         {"Ev1", "Ev2", "Ev1"}, {"Alpha", "Gamma", "Alpha"}, {"[Event \"Ev1", "[Event \"Ev2", "[Event \"Ev1"}},
        // A "%" after a blank begins no escape line: its line is movetext.
        {"a percent sign after a blank", first + "[Event \"Ev2\"]\n % 12\n[White \"Gamma\"]\n" + moves,
         {"Ev1", "Ev2", ""}, {"Alpha", "", "Gamma"}, {"[Event \"Ev1", "[Event \"Ev2", "[White \"Gamma"}},
    };
    LineEnds lineFeeds{"\n"};
    std::vector<LineEnds> allEnds = OtherLineEnds();
    // The LF form is put in front because this test has fixed expected values and no LF reading to
    // compare with.
    allEnds.insert(allEnds.begin(), lineFeeds);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const LineEnds& ends : allEnds) {
            SCOPED_TRACE(NameOf(ends));
            ScriptedPlatform p;
            const std::string text = WithLineEnds(c.text, ends);
            const GameIndex index = BuildGameIndex(text);
            EXPECT_EQ(index.GameEvents, c.events);
            EXPECT_EQ(index.WhitePlayers, c.whites);
            // Stops here on a wrong number of games, since the loop below indexes FromPos by the
            // number of openings.
            ASSERT_EQ(index.FromPos.size(), c.openings.size());
            // Positions shift with the line ends, so each game's start is checked by the text
            // found there. This also shows that an escape line before a game's first tag is not
            // part of that game.
            for (size_t g = 0; g < c.openings.size(); ++g)
                EXPECT_EQ(text.compare(size_t(index.FromPos[g] - 1), c.openings[g].size(), c.openings[g]), 0) << g;
            EXPECT_TRUE(p.boxes.empty());
        }
    }
}

// A UTF-8 byte order mark is no text: the first line after it is an escape
// line as it is in the same file without the mark, and its brackets open no
// game; the second reading agrees.
TEST(GameIndexEscapeLineTest, AByteOrderMarkLeavesTheFirstLineAnEscapeLine) {
    const std::string bom = "\xEF\xBB\xBF";
    const std::string lf = "% exported [Event \"hidden\"] [White \"X\"] 1-0\n[Event \"Ev1\"]\n[White \"Alpha\"]\n\n"
                           "1. e4 1-0\n\n[Event \"Ev2\"]\n[White \"Gamma\"]\n\n1. d4 0-1\n";
    for (const LineEnds& ends : {LineEnds{"\n"}, LineEnds{"\r\n"}, LineEnds{"\r"}}) {
        SCOPED_TRACE(NameOf(ends));
        ScriptedPlatform p;
        const std::string plain = WithLineEnds(lf, ends);
        const std::string text = bom + plain;
        const GameIndex index = BuildGameIndex(text);
        const GameIndex without = BuildGameIndex(plain);
        EXPECT_EQ(index.GameEvents, (Strings{"Ev1", "Ev2"}));
        EXPECT_EQ(index.WhitePlayers, (Strings{"Alpha", "Gamma"}));
        ASSERT_EQ(index.FromPos.size(), without.FromPos.size());
        // The mark is skipped as text but still counted in positions: its three bytes move each
        // game start by 3. Positions thus stay offsets into the file's own bytes.
        for (size_t g = 0; g < index.FromPos.size(); ++g) EXPECT_EQ(index.FromPos[g], without.FromPos[g] + 3) << g;
        EXPECT_EQ(index.FromPos, ReadPgnPlainly(text).index.FromPos);
        EXPECT_TRUE(p.boxes.empty());
    }
}

TEST_F(GameIndexTest, BracketCommandOutsideCommentsAfterMovesOpensAGame) {
    // Once movetext has been seen, an opening bracket outside a comment starts a new game, even if
    // it holds no tag pair. The percent sign is not at a line start, so it makes no escape line.
    // The second game gets an empty White entry.
    GameIndex index = BuildGameIndex("[White \"A\"]\n\n1. e4 [%clk 0:01:00] e5 1-0\n");
    EXPECT_EQ(index.GameNumbers.size(), 2u);
    EXPECT_EQ(index.WhitePlayers, (Strings{"A", ""}));
}

TEST_F(GameIndexTest, TagValuesAreCleanedAndOnlyTheFourTagsCount) {
    // Each text is a single game, so the expected lists have one entry, empty if the tag gives
    // nothing for that list. What counts is the kept name right before the value: SubResult gives
    // a Result and "Event White" gives a White, while WhiteElo gives neither. The padding moves
    // names across a 64-byte border: after the bracket and 61 letters, Event covers bytes 62 to
    // 66.
    struct Case {
        std::string tag;
        Strings white, result, event;
    } cases[] = {
        {"[White \"Smith, J.\"]", {"Smith, J."}, {""}, {""}},
        {"[White \"  ?  \"]", {""}, {""}, {""}},
        {"[Result \"*\"]", {""}, {""}, {""}},
        {"[Event \"(Open)\"]", {""}, {""}, {"Open)"}},
        {"[WhiteElo \"2700\"]", {""}, {""}, {""}},
        {"[EventDate \"2026\"]", {""}, {""}, {""}},
        {"[SubResult \"1-0\"]", {""}, {"1-0"}, {""}},
        {"[White Smith]", {""}, {""}, {""}},
        // names found past the start of a tag, past its first 64 bytes and across them
        {"[AnnotatorAndSubWhite \"Ann\"]", {"Ann"}, {""}, {""}},
        {"[AnnotatorsWhite \"Bo\"]", {"Bo"}, {""}, {""}},
        {"[WhiteAnnotatorAndSubEvent \"Cy\"]", {""}, {""}, {"Cy"}},
        {"[Event White \"Dee\"]", {"Dee"}, {""}, {""}},
        {"[" + std::string(70, 'x') + "Result \"0-1\"]", {""}, {"0-1"}, {""}},
        {"[" + std::string(61, 'x') + "Event \"Fy\"]", {""}, {""}, {"Fy"}},
        {"[" + std::string(61, 'x') + "Whites Event \"Gu\"]", {""}, {""}, {"Gu"}},
    };
    // Each tag alone, and followed by more than 64 bytes of movetext.
    const std::string moves = "1. e4 e5 2. Nf3 Nc6 3. Bb5 a6 4. Ba4 Nf6 5. O-O Be7 6. Re1 b5 7. Bb3 d6 1-0\n";
    for (const Case& c : cases) {
        for (const std::string& text : {c.tag + "\n\n1. e4 1-0\n", c.tag + "\n\n" + moves}) {
            GameIndex index = BuildGameIndex(text);
            EXPECT_EQ(index.WhitePlayers, c.white) << text;
            EXPECT_EQ(index.Results, c.result) << text;
            EXPECT_EQ(index.GameEvents, c.event) << text;
        }
    }
}

TEST_F(GameIndexTest, SyntaxFaultsAreReportedAndTheIndexKeepsWhatItFound) {
    // The answer must be queued before the call, because the box comes up while the text is being
    // read. The titles differ in case: "Syntax Error" for a quotation mark and "Syntax error" for
    // a bracket.
    p.ExpectBox(MsgResult::OK, "Syntax Error");
    GameIndex index = BuildGameIndex("[Event \"Open]\n[White \"A\"]\n\n1. e4 1-0\n");
    EXPECT_EQ(p.boxes.at(0).text,
              "There's an error in game number 1. Missing quotation mark in pgn tag [Event \"Open]");
    // The faulty tag still fills its entry, one character short of the word, and the tags after it
    // are read as usual.
    EXPECT_EQ(index.GameEvents, Strings{"Ope"});
    EXPECT_EQ(index.WhitePlayers, Strings{"A"});

    p.ExpectBox(MsgResult::OK, "Syntax error");
    const std::string unclosed = "[White \"A\"]\n\n1. e4 1-0\n\n[White \"B\"\n";
    index = BuildGameIndex(unclosed);
    EXPECT_EQ(p.boxes.at(1).text, "Syntax error in Pgn file - missing \"]\"");
    EXPECT_EQ(index.GameNumbers.size(), 2u);
    // The game cut short ends with the text.
    EXPECT_EQ(index.ToPos, (GamePositions{int64_t(unclosed.find("[White \"B")), int64_t(unclosed.size())}));

    p.ExpectBox(MsgResult::OK, "Error in pgn file");
    index = BuildGameIndex("[White \"A\"]\n\n1. e4 {open [ comment 1-0\n\n[White \"B\"]\n\n1. d4 0-1\n");
    EXPECT_EQ(p.boxes.at(2).text, "Error in pgn file. Missing \"}\"");
    // The unclosed comment costs no game: the second one is still found, and the bracket inside
    // the comment opens none, which would have added a third entry.
    EXPECT_EQ(index.WhitePlayers, (Strings{"A", "B"}));
}

TEST_F(GameIndexTest, GameTextEndsWithTheLineEndOfItsLastLine) {
    for (std::string eol : {"\n", "\r\n"}) {
        std::string g1 = "[White \"A\"]" + eol + eol + "1. e4 1-0" + eol;
        std::string g2 = "[White \"B\"]" + eol + eol + "1. d4 0-1" + eol;
        // Two blank lines follow the first game and one the second. ToPos takes them in, but
        // GameText drops them and keeps a single line end, so the results equal g1 and g2.
        std::string text = g1 + eol + eol + g2 + eol;
        Pgn pgn;
        TempDir dir;
        WriteBytes(dir / "a.pgn", text);
        pgn.SetFilePath(dir / "a.pgn");
        // GameText takes the text from its caller and the game bounds from the list made here from
        // the file, so both have to hold the same bytes.
        ASSERT_TRUE(pgn.MakeGameList());
        EXPECT_EQ(pgn.GameText(text, 1), g1);
        EXPECT_EQ(pgn.GameText(text, 2), g2);
        // Games count from 1 to 2 here, and a number outside that range gives an empty string.
        EXPECT_EQ(pgn.GameText(text, 3), "");
        EXPECT_EQ(pgn.GameText(text, 0), "");
    }
}

// Generated files of a few hundred games, as real files hold them.
TEST_F(GameIndexTest, FilesOfHundredsOfGamesIndexCorrectly) {
    for (std::string eol : {"\n", "\r\n"}) {
        PgnSample sample = MakePgnSample(400, eol, eol.size());
        GameIndex index = BuildGameIndex(sample.text);
        ASSERT_EQ(index.GameNumbers.size(), 400u) << eol.size();
        EXPECT_EQ(index.FromPos, sample.fromPos);
        // The games leave no gap: each ends one byte before the next begins. The last has no
        // successor and is checked against the text's size below.
        for (size_t i = 0; i + 1 < index.ToPos.size(); ++i)
            EXPECT_EQ(index.ToPos[i], index.FromPos[i + 1] - 1);
        EXPECT_EQ(index.ToPos.back(), static_cast<int64_t>(sample.text.size()));
        EXPECT_EQ(index.WhitePlayers, sample.white);
        EXPECT_EQ(index.BlackPlayers, sample.black);
        EXPECT_EQ(index.Results, sample.result);
        EXPECT_EQ(index.GameEvents, sample.event);
        EXPECT_EQ(index.EventList.size(), 4u);
    }
    EXPECT_TRUE(p.boxes.empty());
}

TEST_F(GameIndexTest, EmptyFileIsReportedAndKeepsTheFormerIndex) {
    TempDir dir;
    WriteBytes(dir / "g.pgn", "[White \"A\"]\n\n1. e4 1-0\n");
    Pgn pgn;
    pgn.SetFilePath(dir / "g.pgn");
    ASSERT_TRUE(pgn.MakeGameList());
    // The same Pgn object now finds its file empty. The call must fail and set bAbort, yet leave
    // the players of the first reading in place.
    WriteBytes(dir / "g.pgn", "");
    p.ExpectBox(MsgResult::OK, "No games in pgn file");
    EXPECT_FALSE(pgn.MakeGameList());
    EXPECT_EQ(p.boxes.at(0).text, "Empty pgn file");
    EXPECT_TRUE(bAbort);
    EXPECT_EQ(pgn.WhitePlayers(), Strings{"A"});
    // The failing way out must also end the busy state, or the count would stay above 0.
    EXPECT_EQ(p.busyCount, 0);
}

// After a save only the bytes around the change are read again: what they
// hold still decides whether the file is UTF-8 or refused, and the players of
// the games read anew join the list beside those listed before.
TEST_F(GameIndexTest, SavedChangeDecidesEncodingNulRefusalAndNewPlayers) {
    const std::string base = "[White \"M\xC3\xB8ller\"]\r\n[Black \"Anand\"]\r\n\r\n1. e4 1-0\r\n\r\n"
                             "[White \"Ding\"]\r\n[Black \"Carlsen\"]\r\n\r\n1. d4 0-1\r\n";
    const size_t slash = base.find('\xB8');   // the second byte of the first game's "ø"
    const size_t move = base.find("d4");
    // The fields from and oldEnd bound the replaced bytes in the old text, and an insertion has
    // both equal. The base file has four players. Replacing half of the ø makes a new name beside
    // the old one, hence 5, and leaves a lone lead byte, so the file is no longer UTF-8. The added
    // game brings one new player, as Ding is already listed. The refused NUL byte changes neither
    // the encoding nor the players.
    struct Case {
        const char* what;
        size_t from, oldEnd;
        std::string bytes;
        bool taken, utf8;
        int players;
    } cases[] = {
        {"a character typed in the moves", move, move, "x", true, true, 4},
        {"the half of a name's character replaced", slash, slash + 1, "o", true, false, 5},
        {"a lead byte before the change's end", move, move, "\xC3", true, false, 4},
        {"a NUL byte typed", move, move, std::string(1, '\0'), false, true, 4},
        {"a game with a new player added", base.size(), base.size(),
         "\r\n[White \"Kramnik\"]\r\n[Black \"Ding\"]\r\n\r\n1. c4 1/2-1/2\r\n", true, true, 5},
    };
    for (const Case& c : cases) {
        // SetUp ran once for the whole test, so what an earlier case left in the shared state is
        // reset here by hand.
        ResetSharedState();
        TempDir dir;
        const std::string path = dir / "g.pgn";
        WriteBytes(path, base);
        Pgn pgn;
        pgn.SetFilePath(path);
        ASSERT_TRUE(pgn.MakeGameList()) << c.what;
        pgn.MakePlayerList();
        // This stamp must be taken before the file is rewritten, as it describes the version the
        // Pgn has read. The stamp of the new version is taken at the call below.
        const FileStamp before = StampOf(path);
        const std::string text = base.substr(0, c.from) + c.bytes + base.substr(c.oldEnd);
        WriteBytes(path, text);
        // The three offsets are the start of the change, its end in the old text and its end in
        // the new one. Typing one x at offset n gives n, n, n + 1.
        const ChangedBytes changed{c.from, c.oldEnd, c.from + c.bytes.size()};
        if (!c.taken) p.ExpectBox(MsgResult::OK, "Not A Pgn Text File");
        EXPECT_EQ(pgn.TakeWrittenText({text, StampOf(path), before, changed}), c.taken) << c.what;
        // A lone E9 byte is not valid UTF-8, so it tells the two codecs apart: it comes back as it
        // was when the file counts as UTF-8 and altered otherwise.
        EXPECT_EQ(pgn.NameCodec().ToText("\xE9") == "\xE9", c.utf8) << c.what;
        pgn.MakePlayerList();
        EXPECT_EQ(pgn.Players().Count(), c.players) << c.what;
    }
}

TEST_F(GameIndexTest, PlayerListTakesWhiteThenBlackNamesOnceWhateverTheirCase) {
    TempDir dir;
    WriteBytes(dir / "g.pgn",
               "[White \"CARLSEN\"]\n[Black \"Anand\"]\n\n1. e4 1-0\n\n"
               "[White \"anand\"]\n[Black \"Carlsen\"]\n\n1. d4 0-1\n\n"
               "[White \"Ding\"]\n[Black \"Kramnik\"]\n\n1. c4 0-1\n");
    Pgn pgn;
    pgn.SetFilePath(dir / "g.pgn");
    // This player exists before the list is made. MakePlayerList must keep the entry with its
    // title and not add Kramnik again from the third game.
    pgn.Players().Add("Kramnik", "Kramnik").SetTitle("GM");
    pgn.MakePlayerList();
    Strings names;
    for (Player& player : pgn.Players()) names.push_back(player.Key());
    // The listed player stays first, then come the White names in game order. Each Black name
    // matches one already there when case is ignored, so none is added, and the spelling met first
    // stands.
    EXPECT_EQ(names, (Strings{"Kramnik", "CARLSEN", "anand", "Ding"}));
    EXPECT_EQ(pgn.Players().Item("kramnik").Title(), "GM");
    // Comparing addresses shows that a lookup by name in another case and one by number, counted
    // from 1, reach the same object.
    EXPECT_EQ(&pgn.Players().Item("Anand"), &pgn.Players().Item(3));
}

// The players of a tag pair after an escape line among a game's tags are
// the game's, and a second White of the game names no player.
TEST_F(GameIndexTest, PlayerListPassesOverEscapeLinesAmongTags) {
    const std::string lf = "% exported 2024\n[Event \"Ev1\"]\n[White \"Alpha\"]\n% [White \"Hidden\"]\n"
                           "[Black \"Beta\"]\n[White \"Second\"]\n\n1. e4 1-0\n\n"
                           "[White \"Gamma\"]\n% note 2\n[Black \"Delta\"]\n[Black \"Third\"]\n\n1. d4 0-1\n";
    for (const LineEnds& ends : {LineEnds{"\n"}, LineEnds{"\r\n"}, LineEnds{"\r"}}) {
        SCOPED_TRACE(NameOf(ends));
        TempDir dir;
        WriteBytes(dir / "g.pgn", WithLineEnds(lf, ends));
        Pgn pgn;
        pgn.SetFilePath(dir / "g.pgn");
        // There is no MakeGameList call before this one: MakePlayerList gets the names with just
        // the file path set.
        pgn.MakePlayerList();
        Strings names;
        for (Player& player : pgn.Players()) names.push_back(player.Key());
        // The White names of all games come before the Black ones, so Gamma of game 2 stands ahead
        // of Beta of game 1. Hidden, Second and Third must not appear.
        EXPECT_EQ(names, (Strings{"Alpha", "Gamma", "Beta", "Delta"}));
    }
}

TEST_F(GameIndexTest, GamesWithoutNamesGiveNoPlayer) {
    TempDir dir;
    WriteBytes(dir / "g.pgn",
               "[Event \"Problems\"]\n[Result \"*\"]\n\n1. e4 *\n\n"
               "[White \"?\"]\n[Black \"\"]\n[Result \"*\"]\n\n1. d4 *\n\n"
               "[Black \"Ding\"]\n[Result \"*\"]\n\n1. c4 *\n");
    Pgn pgn;
    pgn.SetFilePath(dir / "g.pgn");
    pgn.MakePlayerList();
    // A missing tag, a question mark and an empty value all leave an empty name, and empty names
    // become no player. Of the six possible names Ding remains. The ASSERT keeps Item(1) from
    // being asked of an empty list.
    ASSERT_EQ(pgn.Players().Count(), 1);
    EXPECT_EQ(pgn.Players().Item(1).Key(), "Ding");
}

}  // namespace

namespace {

// A club's file as players write them: annotations, variations, clock and
// evaluation commands inside comments, a game of only "*", and both line ends.
TEST(GameIndexFixtureTest, ClubFileIndexesTheSameWithEitherLineEnd) {
    ScriptedPlatform p;
    for (const char* name : {"club-lf.pgn", "club-crlf.pgn"}) {
        SCOPED_TRACE(name);
        std::string text = ReadBytes(FixturesDir() + "/pgn/" + name);
        GameIndex index = BuildGameIndex(text);
        EXPECT_EQ(index.GameNumbers, (GamePositions{1, 2, 3, 4, 5}));
        EXPECT_EQ(index.WhitePlayers, (Strings{"Hansen, J.", "Berg, K.", "Olsen, P.", "Berg, K.", "Nielsen, L."}));
        EXPECT_EQ(index.BlackPlayers, (Strings{"Olsen, P.", "Unknown)", "Hansen, J.", "Nielsen, L.", "Hansen, J."}));
        EXPECT_EQ(index.Results, (Strings{"1-0", "", "1/2-1/2", "0-1", "1-0"}));
        // Five games give three events, because "Rapid Open" and "rapid open" differ in case.
        EXPECT_EQ(index.EventList, (Strings{"Club Championship", "Rapid Open", "rapid open"}));
        for (size_t g = 0; g < 5; ++g) EXPECT_EQ(text[index.FromPos[g] - 1], '[');
        Pgn pgn;
        TempDir dir;
        WriteBytes(dir / name, text);
        pgn.SetFilePath(dir / name);
        ASSERT_TRUE(pgn.MakeGameList());
        std::string eol = std::string(name) == "club-lf.pgn" ? "\n" : "\r\n";
        std::string last = pgn.GameText(text, 5);
        // The last line has 11 characters, so this cuts off exactly that line with its line end.
        // It fails if a blank line is left after the game or the line end is lost.
        EXPECT_EQ(last.substr(last.size() - 11 - eol.size()), "15. Rg1 1-0" + eol);
        EXPECT_EQ(pgn.GameText(text, 4), "[Event \"Rapid Open\"]" + eol + "[White \"Berg, K.\"]" + eol +
                                             "[Black \"Nielsen, L.\"]" + eol + "[Result \"0-1\"]" + eol + eol +
                                             "1. f3 e5 2. g4 Qh4# 0-1" + eol);
    }
    EXPECT_TRUE(p.boxes.empty());
}

}  // namespace

namespace {

// The index and its messages agree with a plainly written second reading, on
// real files and on texts made of the pieces that once went wrong.
TEST(GameIndexAgreementTest, IndexAgreesWithASecondReading) {
    // The samples, fixtures and assembled texts gathered here all pass through the same loop at
    // the end, so a new troublesome text needs no expected values of its own.
    std::vector<std::string> texts = {MakePgnSample(60, "\n", 3).text, MakePgnSample(60, "\r\n", 4).text};
    for (const char* name : {"club-lf.pgn", "club-crlf.pgn", "club-evening.pgn"})
        texts.push_back(ReadBytes(FixturesDir() + "/pgn/" + name));
    const std::string pieces[] = {"[Event \"a [b] {c\"]", "[White \"\\\"x\\\\\"]", "; [x] {y\n",
                                  "\n% [z]\n", "\n% 1-0 {\n[Site \"s\"]", "{[q]}", "1. e4 *", "[Black \"open]\n",
                                  "[Black\"]", "{ no end",
                                  "\n[Result \"1-0\"]\n", "[WhiteElo \"1\"]", "}", "[%clk 1]",
                                  // longer than the 64-byte blocks the scan reads movetext in
                                  "{a comment that runs past one block of sixty-four bytes [%clk 0:01:00] and on}",
                                  "1. e4 e5 2. Nf3 Nc6 3. Bb5 a6 4. Ba4 Nf6 5. O-O Be7 6. Re1 b5 7. Bb3 d6 ; [z] {\n"};
    // Each of the 16 pieces stands once as the whole text, and each of the 256 ordered pairs is
    // set into a text of two games: the first piece between a tag and its movetext, the second
    // between the games. A fault left open by one piece thus meets what the other does.
    for (size_t a = 0; a < std::size(pieces); ++a) {
        texts.push_back(pieces[a]);   // at the text's end
        for (size_t b = 0; b < std::size(pieces); ++b)
            texts.push_back("[Event \"E\"]\n" + pieces[a] + "\n1. d4 1-0\n\n" + pieces[b] + "[White \"W\"]\n");
    }
    // A second game cut short by a tag that no "]" closes.
    texts.push_back("[Event \"A\"]\n\n1. e4 1-0\n\n[Event \"B\"");
    texts.push_back("[Event \"A\"]\r\n\r\n1. e4 1-0\r\n\r\n[Event \"B\"\r\n[White \"W\"\r\n\r\n1. d4 0-1\r\n");
    // Many tag names, some holding a kept name or near one, of every length
    // around the 16 bytes up to which a name is looked up again rather than
    // read anew, in turn with the usual names.
    std::string names;
    const std::string stems[] = {"White", "PreferredWhite.", "XWhite",  "WhiteElo",       "Black White",
                                 "Result2", "xEvent",          "PreferredWhitea", "Even", "R"};
    // Ten stems and thirteen suffix lengths, 0 to 12, share no factor, so each stem meets each
    // length within 130 of the 300 games. Game 3, for example, has WhiteElo with "ddd" added.
    for (int g = 0; g < 300; ++g) {
        const std::string stem = stems[g % std::size(stems)] + std::string(g % 13, 'a' + g % 26);
        names += "[" + stem + " \"v" + std::to_string(g) + "\"]\n[White \"W" + std::to_string(g % 7) +
                 "\"]\n[" + stem + "x \"a value longer than the first thirty-two bytes of its tag\"]\n\n1. e4 *\n\n";
    }
    texts.push_back(names);
    // A text larger than 1 MiB, whose lists are sized from its first
    // sixteenth, with games that grow shorter and more after it.
    std::string growing;
    // The text grows to 1.5 MiB. The first 200 games take about 4 KB each and the rest about 60
    // bytes, so the first sixteenth holds some 24 games while the whole has more than ten
    // thousand. Lists sized from that part are far too small and must grow without losing entries.
    for (int g = 0; growing.size() < (size_t(3) << 19); ++g)
        growing += "[Event \"Round " + std::to_string(g % 500) + "\"]\n[White \"" + std::string(g < 200 ? 40 : 3, 'w') +
                   "\"]\n[Black \"B\"]\n\n" + (g < 200 ? std::string(4000, 'e') : "1. e4") + " 1-0\n\n";
    texts.push_back(growing);
    for (const std::string& text : texts) {
        ScriptedPlatform p;
        // Some texts raise several boxes and others none, so enough answers are queued for either
        // and the rest dropped after the call.
        for (int i = 0; i < 8; ++i) p.ExpectBox(MsgResult::OK);
        GameIndex index = BuildGameIndex(text);
        p.ClearQueues();
        PgnReading reference = ReadPgnPlainly(text);
        std::vector<std::string> boxes;
        for (const auto& box : p.boxes) boxes.push_back(box.title + ": " + box.text);
        // Both lists are sorted because the two readings may report the same faults in a different
        // order. Number and wording still have to match.
        std::sort(boxes.begin(), boxes.end());
        std::sort(reference.messages.begin(), reference.messages.end());
        // The trace is cut to 200 characters, as one of the texts is over a megabyte long.
        SCOPED_TRACE(text.substr(0, 200));
        EXPECT_EQ(boxes, reference.messages);
        EXPECT_EQ(index.GameNumbers, reference.index.GameNumbers);
        EXPECT_EQ(index.FromPos, reference.index.FromPos);
        EXPECT_EQ(index.ToPos, reference.index.ToPos);
        EXPECT_EQ(index.WhitePlayers, reference.index.WhitePlayers);
        EXPECT_EQ(index.BlackPlayers, reference.index.BlackPlayers);
        EXPECT_EQ(index.Results, reference.index.Results);
        EXPECT_EQ(index.GameEvents, reference.index.GameEvents);
        EXPECT_EQ(index.EventList, reference.index.EventList);
    }
}

}  // namespace
