/*
 * Runs the tag update over whole PGN texts held in strings and compares the result byte for byte
 * with the expected text. The fixture keeps one list of three players; a test builds a text, runs
 * the update, and looks at both the returned text and the message boxes the scripted platform
 * recorded. A box that a run will raise has to be announced with ExpectBox before that run. Many
 * tests feed the result in again, since a second run over an updated text must change nothing. The
 * shared flag bAbort outlives a single test, so the tests that touch it also check or reset it.
 */
#include "pgneditor/rules/PlayerTags.h"

#include "PgnReference.h"
#include "ScriptedPlatform.h"
#include "core/SharedState.h"
#include "project/Players.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

namespace {

// The header of a game of Smith against Jones, extra lines after the Result line.
std::string Game(const std::string& extra = "", const std::string& moves = "1. e4 e5 1-0\n") {
    // The extra lines stand directly behind the Result line, which is where the update inserts its
    // own, so Game(kAllSix) is the expected result for Game(). Text passed as extra must end in a
    // line feed. Without extra the game has ten lines: seven tags, a blank line, the moves and a
    // blank line. The line numbers expected in messages further down count on this.
    return "[Event \"Club\"]\n[Site \"Oslo\"]\n[Date \"2024.01.01\"]\n[Round \"1\"]\n"
           "[White \"Smith\"]\n[Black \"Jones\"]\n[Result \"1-0\"]\n" +
           extra + "\n" + moves + "\n";
}

// The order is the one the update writes in: country, title, rating, with White before Black in
// each pair. The last line ends in a line feed too, so the text can be put between two lines as it
// is.
const std::string kAllSix =
        "[WhiteCountry \"ENG\"]\n[BlackCountry \"NOR\"]\n[WhiteTitle \"GM\"]\n"
        "[BlackTitle \"IM\"]\n[WhiteElo \"2600\"]\n[BlackElo \"2450\"]\n";

// Expects bare line feeds: a text that already has CR LF would get a second CR.
std::string CrLf(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

// Smith and Jones have all three values, so a game between them gets six lines. Lee has no title
// and gives only a country and a rating, which covers the case of a value that is not written.
class PlayerTagsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Set(players.Add("Smith", "Smith"), "ENG", "GM", "2600");
        Set(players.Add("Jones", "Jones"), "NOR", "IM", "2450");
        Set(players.Add("Lee", "Lee"), "CHN", "", "2300");
    }
    static void Set(Player& p, const std::string& country, const std::string& title, const std::string& elo) {
        p.SetCountryCode(country);
        p.SetTitle(title);
        p.SetElo(elo);
    }
    // Each call builds a new updater over the same players, so a second run knows about the first
    // only through the text. An empty event means no filter: games of whatever event are updated.
    std::string Run(const std::string& text, const std::string& event = "") {
        return PlayerTagsUpdate(players, event).Run(text);
    }

    ScriptedPlatform platform;
    Players players;
};

TEST_F(PlayerTagsTest, MissingTagsGoBehindTheResultLineInTheirOrderForLfAndCrLfTexts) {
    EXPECT_EQ(Run(Game()), Game(kAllSix));
    // In a CR LF text the new lines end in a bare LF; the closing line follows unchanged.
    const std::string crlf = CrLf(Game());
    // Built from three pieces because only the old text has CR LF ends; kAllSix stays outside CrLf
    // on purpose.
    const std::string expected = CrLf("[Event \"Club\"]\n[Site \"Oslo\"]\n[Date \"2024.01.01\"]\n"
                                      "[Round \"1\"]\n[White \"Smith\"]\n[Black \"Jones\"]\n"
                                      "[Result \"1-0\"]\n") +
                                 kAllSix + CrLf("\n1. e4 e5 1-0\n\n");
    EXPECT_EQ(Run(crlf), expected);
    EXPECT_TRUE(platform.boxes.empty());
}

TEST_F(PlayerTagsTest, WhatIsWrittenFollowsThePlayerValuesAndTheTagsPresent) {
    struct Case {
        const char* what;
        std::string in;
        std::string out;
    };
    // New lines go directly behind Result, ahead of player tags that were already there. In the
    // first case Lee's empty title gives no BlackTitle line, so five lines are added and the old
    // "FM" stays behind them. A tag that is present with the right value drops out of the added
    // lines, while one with an empty value counts as missing and stays beside the new one.
    const Case cases[] = {
        {"an empty title writes no line and leaves an existing one",
         "[White \"Smith\"]\n[Black \"Lee\"]\n[Result \"1-0\"]\n[BlackTitle \"FM\"]\n\n",
         "[White \"Smith\"]\n[Black \"Lee\"]\n[Result \"1-0\"]\n[WhiteCountry \"ENG\"]\n"
         "[BlackCountry \"CHN\"]\n[WhiteTitle \"GM\"]\n[WhiteElo \"2600\"]\n[BlackElo \"2300\"]\n"
         "[BlackTitle \"FM\"]\n\n"},
        {"an equal tag is left alone", Game("[WhiteElo \"2600\"]\n"),
         Game("[WhiteCountry \"ENG\"]\n[BlackCountry \"NOR\"]\n[WhiteTitle \"GM\"]\n"
              "[BlackTitle \"IM\"]\n[BlackElo \"2450\"]\n[WhiteElo \"2600\"]\n")},
        {"a tag with an empty value gets a second line", Game("[WhiteTitle \"\"]\n"),
         Game(kAllSix + "[WhiteTitle \"\"]\n")},
        {"lines written by a first run are read back", Game(kAllSix), Game(kAllSix)},
        {"a player not in the list gets nothing",
         "[White \"Smith\"]\n[Black \"Nobody\"]\n[Result \"1-0\"]\n\n1-0\n",
         "[White \"Smith\"]\n[Black \"Nobody\"]\n[Result \"1-0\"]\n[WhiteCountry \"ENG\"]\n"
         "[WhiteTitle \"GM\"]\n[WhiteElo \"2600\"]\n\n1-0\n"},
        {"neither player known: skipped even without Result", "[White \"A\"]\n[Black \"B\"]\n\n1-0\n",
         "[White \"A\"]\n[Black \"B\"]\n\n1-0\n"},
        {"the last header with no line after it is never closed", "[White \"Smith\"]\n[Result \"*\"]\n",
         "[White \"Smith\"]\n[Result \"*\"]\n"},
        {"a bracket inside a comment is no tag",
         "[White \"Smith\"]\n[Black \"Jones\"]\n[Result \"1-0\"]\n\n1. e4 {[%anno \"Lee\"] good}\n"
         "{[Black \"X\"]\n}\n1-0\n",
         "[White \"Smith\"]\n[Black \"Jones\"]\n[Result \"1-0\"]\n" + kAllSix +
             "\n1. e4 {[%anno \"Lee\"] good}\n{[Black \"X\"]\n}\n1-0\n"},
        {"escape lines are passed over", "%note\n" + Game(), "%note\n" + Game(kAllSix)},
        {"names are found without regard to case for the values",
         "[White \"SMITH\"]\n[Black \"Jones\"]\n[Result \"1-0\"]\n\n",
         "[White \"SMITH\"]\n[Black \"Jones\"]\n[Result \"1-0\"]\n" + kAllSix + "\n"},
        // Each game's players are its own: none is taken from the game before.
        {"a game without a White tag has only its Black player",
         Game() + "[Black \"Lee\"]\n[Result \"0-1\"]\n\n0-1\n",
         Game(kAllSix) + "[Black \"Lee\"]\n[Result \"0-1\"]\n[BlackCountry \"CHN\"]\n[BlackElo \"2300\"]\n\n0-1\n"},
        {"a game without a Black tag has only its White player",
         Game() + "[White \"Lee\"]\n[Result \"0-1\"]\n\n0-1\n",
         Game(kAllSix) + "[White \"Lee\"]\n[Result \"0-1\"]\n[WhiteCountry \"CHN\"]\n[WhiteElo \"2300\"]\n\n0-1\n"},
        {"a game with neither tag is left alone", Game() + "[Event \"Blitz\"]\n[Result \"*\"]\n\n*\n",
         Game(kAllSix) + "[Event \"Blitz\"]\n[Result \"*\"]\n\n*\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Run(c.in), c.out);
    }
    // No case may ask or complain. That includes "FM" against Lee's empty title, which is no
    // difference to ask about, and the game of unknown players without a Result tag; the same gap
    // with known players raises a box in the test of faults below.
    EXPECT_TRUE(platform.boxes.empty());
}

TEST_F(PlayerTagsTest, TwoTagsOnALineAreSplitAndATagOverTwoLinesKeepsTheHeaderOpen) {
    const std::string in = "[White \"Smith\"] [Black \"Jones\"]\n[Result\n\"1-0\"] [Round \"2\"]\n\n1-0\n";
    const std::string once = Run(in);
    // The line break goes in front of the second tag, so the blank between the two stays at the
    // end of the first line. The Result tag closes on its second line, and the new lines wait
    // until that line is over because the Round tag also ends on it.
    EXPECT_EQ(once, "[White \"Smith\"] \n[Black \"Jones\"]\n[Result\n\"1-0\"] [Round \"2\"]\n" + kAllSix +
                            "\n1-0\n");
    EXPECT_EQ(Run(once), once);
}

TEST_F(PlayerTagsTest, DifferingTagsAreAskedOnceAndReplacedInTheirOwnLineOnYes) {
    // The first game holds the tag's name and quotes inside another tag's value.
    const std::string game1 =
            "[White \"Smith\"]\n[Black \"Jones\"]\n[Annotator \"WhiteElo \\\"1\\\" x\"]\n[Result \"1-0\"]\n"
            "[WhiteElo \"2500\"]\n[WhiteCountry \"ENG\"]\n[BlackCountry \"NOR\"]\n[WhiteTitle \"GM\"]\n"
            "[BlackTitle \"IM\"]\n[BlackElo \"2450\"]\n\n1-0\n";
    // The colours are swapped here, so the expected values are too: White is Jones with NOR, IM
    // and 2450. Only "SWE" differs, which gives each of the two games exactly one tag to replace.
    const std::string game2 = "[White \"Jones\"]\n[Black \"Smith\"]\n[Result \"0-1\"]\n"
                              "[WhiteCountry \"SWE\"]\n[BlackCountry \"ENG\"]\n[WhiteTitle \"IM\"]\n"
                              "[BlackTitle \"GM\"]\n[WhiteElo \"2450\"]\n[BlackElo \"2600\"]\n\n0-1\n";
    // Changes the first occurrence only, and from must occur in text: otherwise find returns npos
    // and replace throws.
    auto replaced = [](std::string text, const std::string& from, const std::string& to) {
        return text.replace(text.find(from), from.size(), to);
    };
    platform.ExpectBox(MsgResult::Yes, "Replace?");
    EXPECT_EQ(Run(game1 + game2), replaced(game1, "[WhiteElo \"2500\"]", "[WhiteElo \"2600\"]") +
                                          replaced(game2, "\"SWE\"", "\"NOR\""));
    // One answer covers both games: the question comes up at game 1, and game 2 is replaced
    // without another. ASSERT ends the test here if there is no box, as the next line reads the
    // first one.
    ASSERT_EQ(platform.boxes.size(), 1u);
    EXPECT_EQ(platform.boxes[0].text,
              "One or more tags in game number 1, Smith - Jones as written in the pgn file are "
              "different from the value(s) in the player information. Do you want Kordane to replace "
              "the values in the pgn file with the values provided in the player information?\r\n\r\n"
              "If you click YES all values in the file will be replaced. If you click NO, all "
              "different values will remain unchanged.");

    // No holds for the whole text as well, so the 2500 of game 1 and the "SWE" of game 2 both
    // stay.
    platform.ExpectBox(MsgResult::No, "Replace?");
    EXPECT_EQ(Run(game1 + game2), game1 + game2);
}

TEST_F(PlayerTagsTest, ValuesWrittenAreEscapedAndReadBack) {
    // The title holds a quote, a closing bracket and a backslash. Quote and backslash are written
    // with a backslash before them, the bracket as it is, giving G\"M]\\X in the file.
    players.Item("Smith").SetTitle("G\"M]\\X");
    const std::string once = Run(Game());
    EXPECT_NE(once.find("[WhiteTitle \"G\\\"M]\\\\X\"]\n"), std::string::npos);
    // Reading has to undo the escaping exactly. If it did not, the tag would differ from the
    // player's title and the second run would not leave the text as it is.
    EXPECT_EQ(Run(once), once);
    EXPECT_EQ(TagValue("Annotator \"a \\\"b\\\" c\""), "a \"b\" c");
}

TEST_F(PlayerTagsTest, AnEventFilterTouchesOnlyThatEventsGames) {
    // Both games have the same players and differ only in their event, so nothing but the filter
    // can explain that the first stays as it was.
    std::string other = Game();
    other.replace(other.find("Club"), 4, "Open");
    EXPECT_EQ(Run(other + Game(), "Club"), other + Game(kAllSix));
}

TEST_F(PlayerTagsTest, BracketsAndBracesInCommentsAndTagValuesAreText) {
    // This player has a rating and nothing else. The case with the White name "}[][h" needs the
    // entry: it expects a WhiteElo of 2100 and neither country nor title for White.
    Set(players.Add("h", "h"), "", "", "2100");
    const std::string withoutWhiteElo = "[WhiteCountry \"ENG\"]\n[BlackCountry \"NOR\"]\n[WhiteTitle \"GM\"]\n"
                                        "[BlackTitle \"IM\"]\n[BlackElo \"2450\"]\n";
    struct Case {
        const char* what;
        std::string in;
        std::string out;
        bool asks = false;   // the Replace question comes up
    };
    // Where the new lines go depends on what follows the Result tag on its line. If moves follow,
    // a line break and the six lines go behind the "]", without their last line feed, so the moves
    // continue on the BlackElo line. If a tag follows that ends only on the next line, the six
    // lines go before it and it starts a line of its own.
    const Case cases[] = {
        {"a \";\" comment holding brackets stays one line of the movetext",
         Game("", "1. e4 e5 ; see [Informant 85] and [ECO C20]\n2. Nf3 1-0\n"),
         Game(kAllSix, "1. e4 e5 ; see [Informant 85] and [ECO C20]\n2. Nf3 1-0\n")},
        {"a brace comment over two lines holding brackets",
         Game("", "1. e4 {see\n[ECO C20] and [Informant 85]} e5 1-0\n"),
         Game(kAllSix, "1. e4 {see\n[ECO C20] and [Informant 85]} e5 1-0\n")},
        {"brackets in a tag value", Game("[Annotator \"x [y] z\"]\n"),
         Game(kAllSix + "[Annotator \"x [y] z\"]\n")},
        {"a brace in a tag value leaves the later tags tags",
         Game("[Annotator \"Ed :-{\"]\n[WhiteElo \"2400\"]\n"),
         Game(withoutWhiteElo + "[Annotator \"Ed :-{\"]\n[WhiteElo \"2600\"]\n"), true},
        {"a name holding braces and brackets is read whole",
         "[White \"}[][h\"]\n[Black \"Jones\"]\n[Result \"1-0\"]\n\n1-0\n",
         "[White \"}[][h\"]\n[Black \"Jones\"]\n[Result \"1-0\"]\n[BlackCountry \"NOR\"]\n"
         "[BlackTitle \"IM\"]\n[WhiteElo \"2100\"]\n[BlackElo \"2450\"]\n\n1-0\n"},
        {"a Result line that goes on with moves and a comment: the lines go behind its \"]\"",
         "[White \"Smith\"]\n[Black \"Jones\"]\n[Result \"1-0\"] 1. e4 {[x]} 1-0\n\n",
         "[White \"Smith\"]\n[Black \"Jones\"]\n[Result \"1-0\"]\n" + kAllSix.substr(0, kAllSix.size() - 1) +
             " 1. e4 {[x]} 1-0\n\n"},
        {"behind the Result tag a tag over two lines: the lines go before it, each on its own",
         "[White \"Smith\"]\n[Black \"Jones\"]\n[Result \"1-0\"] [Round\n\"2\"] 1. e4\n\n",
         "[White \"Smith\"]\n[Black \"Jones\"]\n[Result \"1-0\"] \n" + kAllSix + "[Round\n\"2\"] 1. e4\n\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Only the case with a WhiteElo of 2400 against the player's 2600 asks. After Yes the
        // values agree, so the second run below is given no box to expect.
        if (c.asks) platform.ExpectBox(MsgResult::Yes, "Replace?");
        const std::string once = Run(c.in);
        EXPECT_EQ(once, c.out);
        EXPECT_EQ(platform.boxes.size(), c.asks ? 1u : 0u);
        EXPECT_EQ(Run(once), once);
        // The platform collects boxes over the whole test, so they are cleared to let the next
        // case count from zero.
        platform.boxes.clear();
    }
}

TEST_F(PlayerTagsTest, FaultsInTheTextStopTheRunKeepingWhatWasDone) {
    const std::string noResult = "[White \"Smith\"]\n[Black \"Jones\"]\n\n1-0\n";
    platform.ExpectBox(MsgResult::OK, "Missing Result");
    EXPECT_EQ(Run(Game() + noResult + Game()), Game(kAllSix) + noResult + Game());
    EXPECT_EQ(platform.boxes.back().text, "Missing Result Tag around line 18");

    const std::string badWhite = "[White \"Smith]\n[Result \"1-0\"]\n\n";
    platform.ExpectBox(MsgResult::OK, "Error In Pgn");
    EXPECT_EQ(Run(Game() + badWhite + Game()), Game(kAllSix) + badWhite + Game());
    EXPECT_EQ(platform.boxes.back().text, "Missing \" in Pgn tag White \"Smith line number 17");
    // A stopped run leaves the flag down, unlike a direct call of TagValue, which leaves it up
    // after a missing quote.
    EXPECT_FALSE(bAbort);

    // A comment that no "}" closes runs to the end of the text: the game
    // behind it is comment text, and a "}" in an added value would close it.
    platform.ExpectBox(MsgResult::OK, "Missing Curly Bracket");
    EXPECT_EQ(Run(Game() + "{never closed\n" + Game()), Game(kAllSix) + "{never closed\n" + Game());
    EXPECT_EQ(platform.boxes.back().text, "Missing } to mark end of comment that begins in line 17");
}

// Tag lines whose end the game index finds in its own way: values without
// quotes, escaped quotes in and out of a value, a value left open at its
// line's end, a tag that no "]" closes. A game before them is updated alike;
// the games read from the text stay the same and a second run changes nothing.
TEST_F(PlayerTagsTest, OddTagLinesAreReadAsTheGameIndexReadsThem) {
    struct Case {
        const char* what;
        std::string game;     // a game of Smith against Jones behind Game()
        std::string behind;   // the new lines go behind this text of game; "": the run ends at it
        int boxLine = 0;      // the line of the tag that no "]" closes
    };
    const std::string sides = "[White \"Smith\"]\n[Black \"Jones\"]\n";
    const Case cases[] = {
        {"an escaped quote in a quoted value", sides + "[Result \"1-0 \\\"]\\\" x\"]\n\n1-0\n",
         "x\"]\n"},
        {"a value without quotes", sides + "[Result 1-0]\n\n1-0\n", "1-0]\n"},
        {"a value without quotes whose escaped quote opens a string closed on the line",
         sides + "[Result a \\\" b\"]\n\n1-0\n", "b\"]\n"},
        {"a value without quotes whose escaped quote opens a string left open: the line's \"]\" ends it",
         sides + "[Result a \\\" b]\n[Round \"2\"]\n\n1-0\n", "b]\n"},
        {"a value left open at the line's end ends at the line's \"]\"", sides + "[Result \"1-0]\n\n1-0\n",
         "1-0]\n"},
        {"a value left open at the line's end runs to the next \"]\", a line further",
         sides + "[Result \"1-0\n[Round \"2\"]\n\n1-0\n", "\"2\"]\n"},
        {"an escaped quote in an unquoted value opens a string that a comment's quote closes: no \"]\" follows",
         sides + "[Result a \\\" b] 1. e4 { \" 1.\n1. e4\n\n", "", 19},
        {"a Result tag without its \"]\"", sides + "[Result \"1-0\"\n\n1. e4 1-0\n", "", 19},
        {"a tag without its \"]\" behind the Result tag on its line",
         sides + "[Result \"1-0\"] [Annotator \"x\"\n\n1-0\n", "", 19},
        {"a tag without its \"]\" behind the Result line", sides + "[Result \"1-0\"]\n[Annotator \"x\n\n1-0\n",
         "", 20},
    };
    // Inserts behind the first place where the marker occurs, so a marker must be in the text and
    // must not match an earlier line by chance.
    auto withLines = [](std::string text, const std::string& behind) {
        return text.insert(text.find(behind) + behind.size(), kAllSix);
    };
    auto crOnly = [](std::string text) {
        std::replace(text.begin(), text.end(), '\n', '\r');
        return text;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string first = Game();
        const std::string updated = withLines(first, "[Result \"1-0\"]\n");
        const std::string lf = first + c.game, crlf = CrLf(first) + CrLf(c.game);
        struct Form {
            const char* name;
            std::string in;
            std::optional<std::string> out;   // none: as the walk reads no line, nothing is checked
        };
        // The CR LF form converts text and marker but not the inserted lines, which keep their
        // bare line feeds. The CR form has no line feed, so no box is expected there even for a
        // tag that is never closed.
        const Form forms[] = {
            {"LF", lf, updated + (c.behind.empty() ? c.game : withLines(c.game, c.behind))},
            {"CR LF", crlf,
             withLines(CrLf(first), CrLf("[Result \"1-0\"]\n")) +
                     (c.behind.empty() ? CrLf(c.game) : withLines(CrLf(c.game), CrLf(c.behind)))},
            {"CR", crOnly(lf), std::nullopt},
        };
        for (const Form& form : forms) {
            SCOPED_TRACE(form.name);
            const bool stops = c.boxLine > 0 && form.out;
            if (stops) platform.ExpectBox(MsgResult::OK, "Missing Square Bracket");
            // Asks for the list of changes instead of the finished text, so that the check below
            // can see that nothing is removed; comparing texts alone would not show a piece that
            // is taken out and put back.
            const TagEdits changes = PlayerTagsUpdate(players, "").Changes(form.in);
            EXPECT_EQ(platform.boxes.size(), stops ? 1u : 0u);
            if (stops && platform.boxes.size() == 1) {
                EXPECT_EQ(platform.boxes[0].text,
                          "Missing ] to mark end of tag that begins in line " + std::to_string(c.boxLine));
            }
            // Whole lines are inserted; not a byte of the text goes or comes twice.
            for (const TagEdit& change : changes) EXPECT_EQ(change.removed, 0u);
            const std::string once = WithChanges(form.in, changes);
            if (form.out) {
                EXPECT_EQ(once, *form.out);
            }

            // The unclosed tag is still in the text, so the second run stops at it again and needs
            // its own expected box, though it has nothing left to change.
            if (stops) platform.ExpectBox(MsgResult::OK, "Missing Square Bracket");
            EXPECT_TRUE(PlayerTagsUpdate(players, "").Changes(once).empty());
            platform.boxes.clear();

            // Reads the text before and after with the game index itself. Lines put inside an open
            // string or tag would show up here as other messages, players or results.
            const PgnReading before = ReadPgnPlainly(form.in), after = ReadPgnPlainly(once);
            EXPECT_EQ(after.messages, before.messages);
            EXPECT_EQ(after.index.GameNumbers, before.index.GameNumbers);
            EXPECT_EQ(after.index.WhitePlayers, before.index.WhitePlayers);
            EXPECT_EQ(after.index.BlackPlayers, before.index.BlackPlayers);
            EXPECT_EQ(after.index.Results, before.index.Results);
            // Each updated game here is Smith against Jones and grows by the full six lines, so
            // the growth in bytes divided by their length gives the number of games. Two updated
            // games mean 12 more tags, a run that stops at the second game 6.
            const size_t updatedGames = (once.size() - form.in.size()) / kAllSix.size();
            EXPECT_EQ(after.tags.size(), before.tags.size() + 6 * updatedGames);
        }
    }
}

// A tag as long as a file may hold is quoted in part.
TEST_F(PlayerTagsTest, ALongTagWithoutItsQuoteIsQuotedInPart) {
    const std::string name(5000, 'S');
    const std::string badWhite = "[White \"" + name + "]\n[Result \"1-0\"]\n\n";
    platform.ExpectBox(MsgResult::OK, "Error In Pgn");
    EXPECT_EQ(Run(Game() + badWhite), Game(kAllSix) + badWhite);
    ASSERT_EQ(platform.boxes.size(), 1u);
    // The quoted part is cut at 200 characters: White, a blank and the quote take 7, which leaves
    // 193 of the 5000 letters before the dots.
    EXPECT_EQ(platform.boxes.back().text,
              "Missing \" in Pgn tag White \"" + name.substr(0, 193) + "... line number 17");
    EXPECT_FALSE(bAbort);
}

TEST(PgnTagNames, ExtractTagTakesTheFirstRunOfLettersAndDigits) {
    EXPECT_EQ(ExtractTag("White \"Smith\""), "White");
    EXPECT_EQ(ExtractTag("  %WhiteElo\"1\""), "WhiteElo");
    EXPECT_EQ(ExtractTag("\"\""), "");
    // The flag is cleared first so that the check after the good value proves something. In that
    // value the blank before the closing quote is dropped, while the leading "-" stays.
    bAbort = false;
    EXPECT_EQ(TagValue("Event \"-Open (B) \""), "-Open (B)");
    EXPECT_FALSE(bAbort);
    EXPECT_EQ(TagValue("White \"Smith"), "");
    EXPECT_TRUE(bAbort);
    // TagValue has just raised the flag and does not lower it, so it is reset for whatever test
    // runs next.
    bAbort = false;
}

}  // namespace
