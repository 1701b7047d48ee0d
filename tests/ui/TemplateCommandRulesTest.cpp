/*
 * Pins down how typed values, event names and file paths become the "<!-- vantrel ... -->"
 * comments inserted into a template, and when they are refused. A checked value ends in one of
 * three ways: a command, a refusal with a title and text, or neither when there is nothing to
 * insert. The first test covers the plain builders, which only join text. The later ones cover the
 * checks that run before building, and the lookup of one event's games.
 */
#include "TestAppFolder.h"
#include "template/rules/TemplateCommands.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

namespace {

struct Typed {
    const char* typed;
    const char* command;   // "" when nothing is inserted
    const char* title;     // the refusing box's title, "" when none
};

// Runs each row through one command function. A row with both strings empty demands silence: no
// command and no box. The checks don't stop the loop, so one run reports every failing row by its
// typed text.
template <class Fn>
void CheckTyped(Fn command, std::initializer_list<Typed> cases) {
    for (const Typed& c : cases) {
        const CommandAnswer a = command(c.typed);
        EXPECT_EQ(a.command, c.command) << c.typed;
        EXPECT_EQ(a.refusal ? a.refusal->title : "", c.title) << c.typed;
    }
}

}  // namespace

TEST(TemplateCommandRulesTest, TextsAreBuiltByPlainConcatenation) {
    EXPECT_EQ(GamesCommand("game", GameList({1, 2, 5})), "<!-- vantrel game 1,2,5 -->");
    EXPECT_EQ(GamesCommand("overview", GameList({7})), "<!-- vantrel overview 7 -->");
    EXPECT_EQ(QuotedCommand("cross", ""), "<!-- vantrel cross \"\" -->");
    // An empty format still leaves the separators on both sides of it, hence the two spaces.
    EXPECT_EQ(DatetimeCommand("default"), "<!-- vantrel datetime  -->");
    EXPECT_EQ(DatetimeCommand("euro utc"), "<!-- vantrel datetime euro utc -->");
    EXPECT_EQ(SettingCommand("crosstags = title,country"), "<!-- vantrel command crosstags = title,country -->");
    // Every popup item runs a menu bar command.
    for (const TemplatePopupEntry& e : TemplatePopupTable()) {
        if (e.runs) {
            EXPECT_NE(FindTemplateCommand(e.runs), nullptr) << e.name;
        }
    }
}

TEST(TemplateCommandRulesTest, TypedValuesAreCheckedBeforeAnythingIsInserted) {
    // Exactly four different characters are required, compared by case, so "aAbB" passes while
    // "+-=+" fails for its second plus. Titles are compared exactly: three characters give "Try
    // Again!", five give "Try again".
    CheckTyped(CrossCharactersCommand, {
        {"", "", ""},
        {"+-= ", "<!-- vantrel command crosscharacters = \"+-= \" -->", ""},
        {"aAbB", "<!-- vantrel command crosscharacters = \"aAbB\" -->", ""},
        {"\u00BD10x", "<!-- vantrel command crosscharacters = \"\u00BD10x\" -->", ""},   // characters, not bytes
        {"+-=", "", "Try Again!"},
        {"+-= x", "", "Try again"},
        {"+-=+", "", "Try Again!"},
        {"++-=", "", "Try Again!"},
        {"+\"-=", "", "Character Not Allowed"},
    });
    // Fractions are cut off, not rounded: 2.9 gives 2. Zero inserts nothing and shows no box,
    // unlike a negative number.
    CheckTyped(MaxPlayersCommand, {
        {"", "", ""},
        {"0", "", ""},
        {"2.9", "<!-- vantrel command maxswissplayers = 2 -->", ""},
        {"250", "<!-- vantrel command maxswissplayers = 250 -->", ""},
        {"-3", "", "Invalid Number"},
        {"many", "", "Try Again"},
    });
    // The limits apply to the whole part: 8.5 passes as 8, while 0.5 counts as 0 and is refused.
    CheckTyped(ColumnsCommand, {
        {"8.5", "<!-- vantrel command overviewcols = 8 -->", ""},
        {"1", "<!-- vantrel command overviewcols = 1 -->", ""},
        {"0.5", "", "Try Again!"},
        {"9", "", "Try Again!"},
        {"x", "", "Try Again"},
    });
    // A number too large for a 32-bit int throws instead of returning a refusal.
    EXPECT_THROW(MaxPlayersCommand("3000000000"), std::overflow_error);
    EXPECT_EQ(MaxPlayersCommand("-3").refusal->text, "Valid numbers are 1-100");
    EXPECT_EQ(CrossCharactersCommand("a\"bc").refusal->text,
              "The characters \" are not allowed in crosstable characters");
}

TEST(TemplateCommandRulesTest, ValuesThatWouldEndTheCommandEarlyAreRefused) {
    EXPECT_EQ(EventCommand("event", "Club \u00E9t\u00E9").command, "<!-- vantrel event \"Club \u00E9t\u00E9\" -->");
    for (const char* event : {"a\"b", "a-->b", "a\nb"}) {
        const CommandAnswer a = EventCommand("cross", event);
        EXPECT_TRUE(a.command.empty()) << event;
        // Must stop the test here, since the next lines dereference the refusal.
        ASSERT_TRUE(a.refusal) << event;
        EXPECT_EQ(a.refusal->text, "The characters \", --> and line breaks are not allowed in event name");
        EXPECT_EQ(a.refusal->title, "Character Not Allowed");
    }
    // An empty result means the value is accepted. The field decides what is forbidden: a plain
    // caption may hold quotes but not "-->", a captioned diagram's the reverse, and no "}" either.
    EXPECT_FALSE(CheckCommandValue("a -> b \"x\"", CommandField::DiagramCaption));
    EXPECT_EQ(CheckCommandValue("a --> b", CommandField::DiagramCaption)->text,
              "The characters --> are not allowed in caption");
    EXPECT_FALSE(CheckCommandValue("a --> b", CommandField::CaptionedDiagramCaption));
    EXPECT_TRUE(CheckCommandValue("a } b", CommandField::CaptionedDiagramCaption));
    EXPECT_TRUE(CheckCommandValue("a \" b", CommandField::CaptionedDiagramCaption));
}

TEST(TemplateCommandRulesTest, GamesOfOneEventMatchEachGamesOwnEventExactly) {
    const TagValues events = {"Open", "open", "Open", "Blitz"};
    // Game numbers count from 1, and "open" at 2 differs by case.
    EXPECT_EQ(GamesOfEvent(events, 4, "Open"), (std::vector<int>{1, 3}));
    EXPECT_THROW(GamesOfEvent(events, 5, "Open"), std::out_of_range);
    EXPECT_THROW(GamesOfEvent(events, 4, "Rapid"), std::invalid_argument);
}

TEST(TemplateCommandRulesTest, AnInsertedFileMustBeAnHtmlOrTextFileBesideTheTemplate) {
    TempDir dir;
    const std::string folder = dir.Path(), other = dir / "sub";
    for (const char* name : {"a.htm", "b.html", "c.HTM", "t.htm", "n.txt", "q\"x.txt", "d.css"})
        WriteBytes(folder + "/" + std::string(name), "x");
    std::filesystem::create_directories(other);
    WriteBytes(other + "/e.htm", "x");
    // The extension check is case-sensitive, so c.HTM is refused like d.css. The template t.htm
    // may not insert itself.
    struct {
        std::string path;
        const char* command;
        const char* title;
    } cases[] = {
        {folder + "/a.htm", "<!-- vantrel file \"a.htm\" -->", ""},
        {folder + "/b.html", "<!-- vantrel file \"b.html\" -->", ""},
        {folder + "/n.txt", "<!-- vantrel file \"n.txt\" -->", ""},
        {folder + "/c.HTM", "", "Ooops!"},
        {folder + "/d.css", "", "Ooops!"},
        {other + "/e.htm", "", "Ooops!"},
        {folder + "/t.htm", "", "Invalid File Selection"},
        {folder + "/q\"x.txt", "", "Character Not Allowed"},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        const CommandAnswer a = InsertFileCommand(folder, c.path, "t.htm");
        EXPECT_EQ(a.command, c.command) << c.path;
        EXPECT_EQ(a.refusal ? a.refusal->title : "", c.title) << c.path;
    }
    // The title "Ooops!" also covers wrong extensions, so only the text proves that the folder was
    // the reason.
    EXPECT_EQ(InsertFileCommand(folder, other + "/e.htm", "t.htm").refusal->text,
              "The file you want to insert must reside in the same folder as your Html template file.");
}
