#include "LineEnds.h"
#include "PgnSample.h"
#include "ScriptedPlatform.h"

#include "core/SharedState.h"
#include "project/Pgn.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <sys/mman.h>
#include <unistd.h>

namespace {

using Strings = TagValues;

// One replacement in a text: removed bytes from at give way to inserted.
struct Edit {
    const char* name;
    size_t at;
    size_t removed;
    std::string inserted;
};

// An edit of a text of its own.
struct TextEdit {
    std::string text;
    Edit edit;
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

void ExpectSameIndex(const GameIndex& got, const GameIndex& expected) {
    EXPECT_EQ(got.GameNumbers, expected.GameNumbers);
    EXPECT_EQ(got.FromPos, expected.FromPos);
    EXPECT_EQ(got.ToPos, expected.ToPos);
    EXPECT_EQ(got.WhitePlayers, expected.WhitePlayers);
    EXPECT_EQ(got.BlackPlayers, expected.BlackPlayers);
    EXPECT_EQ(got.Results, expected.Results);
    EXPECT_EQ(got.GameEvents, expected.GameEvents);
    EXPECT_EQ(got.HasEvent, expected.HasEvent);
    EXPECT_EQ(got.EventList, expected.EventList);
    EXPECT_EQ(got.FaultsReported, expected.FaultsReported);
}

// Brings index, the index of text, up to text edited as the program does:
// in place, or, when the update declines and leaves index as it was, by
// reading the edited text whole. Expects what reading the edited text whole
// gives, boxes included, and answers the edited text.
std::string ExpectUpdateAsWholeReading(GameIndex& index, const std::string& text, const Edit& edit) {
    const std::string edited = text.substr(0, edit.at) + edit.inserted + text.substr(edit.at + edit.removed);
    const ChangedBytes changed{edit.at, edit.at + edit.removed, edit.at + edit.inserted.size()};
    const Reading updated = Read([&] {
        const GameIndex before = index;
        if (UpdateGameIndex(index, edited, changed)) return index;
        ExpectSameIndex(index, before);
        return index = BuildGameIndex(edited);
    });
    const Reading whole = Read([&] { return BuildGameIndex(edited); });
    // Every game listed has its end, also one cut short by a tag left open.
    EXPECT_EQ(whole.index.ToPos.size(), whole.index.GameNumbers.size());
    EXPECT_EQ(updated.boxes, whole.boxes);
    ExpectSameIndex(updated.index, whole.index);
    return edited;
}

// The same for an edit of text and for its undoing after it, the index
// updated twice.
void ExpectUpdateAsWholeReading(const std::string& text, const Edit& edit) {
    SCOPED_TRACE(edit.name);
    GameIndex index = Read([&] { return BuildGameIndex(text); }).index;
    const std::string edited = ExpectUpdateAsWholeReading(index, text, edit);
    SCOPED_TRACE("undone");
    ExpectUpdateAsWholeReading(index, edited, {edit.name, edit.at, edit.inserted.size(), text.substr(edit.at, edit.removed)});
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
    const auto after = [](const std::string& text, const std::string& what) { return text.find(what) + what.size(); };
    const std::string openString = "[Site \"x] 1 [Round 2]\n\n1. e4 1-0\n";
    const std::string closedString = "[Site \"x] 1 [Round 2\"]\n\n1. e4 1-0\n";
    const std::string twoGamesBack = "[Site \"x] 1 [A \\\"y] 2 [Round 3]\n\n1. e4 1-0\n";
    const std::string bareCr = "[Site \"x] 1 [Round 2]\r\r1. e4 1-0\r";
    const std::string nextLine = "[Site \"x] 1 [Round 2]\n[Black \"y\"]\n\n1. e4 1-0\n";
    const std::string emptyEvents = "[Event \"\"]\n[White \"A\"]\n\n1. e4 1-0\n\n[Event \"\"]\n[White \"B\"]\n\n1. d4 0-1\n";
    const TextEdit cases[] = {
        {openString, {"a quotation mark typed closes a string an earlier game left open", after(openString, "Round 2"), 0, "\""}},
        {closedString, {"the quotation mark that closed it removed", after(closedString, "Round 2"), 1, ""}},
        {twoGamesBack,
         {"a string left open two games back, escaped quotation marks between", after(twoGamesBack, "Round 3"), 0, "\""}},
        {bareCr, {"the same with bare CR line ends", after(bareCr, "Round 2"), 0, "\""}},
        {nextLine, {"the line end that stopped the open string removed", after(nextLine, "Round 2]"), 1, ""}},
        {emptyEvents, {"a move typed where every Event value is empty", after(emptyEvents, "1. d4"), 0, " Nf3"}},
        // The list of events is then made anew from values that point at no
        // bytes (fuzz/seeds/GameIndexUpdate holds the same edit for the
        // sanitizers of the fuzz build).
        {emptyEvents, {"the same in the first game", after(emptyEvents, "1. e4"), 0, " Nf3"}},
    };
    for (const TextEdit& c : cases) ExpectUpdateAsWholeReading(c.text, c.edit);
}

// The index of text brought up to text edited, with the games the update
// read anew; nothing of those when it declined and the edited text was read whole.
struct Updated {
    IndexReading reading;
    std::optional<GameRange> readAnew;
};

Updated UpdateAfter(const std::string& text, const Edit& edit) {
    GameIndex index = Read([&] { return BuildGameIndex(text); }).index;
    const std::string edited = text.substr(0, edit.at) + edit.inserted + text.substr(edit.at + edit.removed);
    const ChangedBytes changed{edit.at, edit.at + edit.removed, edit.at + edit.inserted.size()};
    GameRange range;
    bool inPlace = false;
    Reading read = Read([&] {
        inPlace = UpdateGameIndex(index, edited, changed, &range);
        return inPlace ? index : BuildGameIndex(edited);
    });
    return {{std::move(read.index), std::move(read.boxes)}, inPlace ? std::optional(range) : std::nullopt};
}

// A text written with LF line ends and an edit of it, written with ends instead.
TextEdit WrittenWith(const TextEdit& lf, const LineEnds& ends) {
    const std::string text = WithLineEnds(lf.text, ends);
    const LineEndMap map(lf.text, text);
    const size_t from = map.Place(lf.edit.at), to = map.Place(lf.edit.at + lf.edit.removed);
    const size_t linesBefore = size_t(std::count(lf.text.begin(), lf.text.begin() + lf.edit.at, '\n'));
    return {text, {lf.edit.name, from, to - from, WithLineEnds(lf.edit.inserted, ends, linesBefore)}};
}

// An edit of a file with CR LF, bare CR or mixed line ends updates its index
// as the same edit of the file with LF ones: the same games are read anew,
// and the index and boxes are the same, line ends aside.
TEST_F(GameIndexUpdateTest, EditsUpdateAsWithLineFeedsWhateverTheLineEnds) {
    const auto at = [](const std::string& text, const std::string& what) { return text.find(what); };
    const auto after = [](const std::string& text, const std::string& what) { return text.find(what) + what.size(); };
    const std::string game = "[Event \"Club\"]\n[White \"A\"]\n[Result \"1-0\"]\n\n1. e4 e5 1-0\n\n";
    const std::string twoGames = game + "[Event \"Open\"]\n[White \"B\"]\n\n1. d4 0-1\n";
    const std::string escapeFirst = "% exported by a database\n" + twoGames;
    const std::string escapeBefore = game + "% [Event \"hidden\"]\n[Event \"Real\"]\n[White \"B\"]\n\n1. d4 0-1\n";
    const std::string openString = "[Event \"E\"]\n[Annotator \"Smith]\n[White \"A\"]\n\n1. e4 1-0\n\n" + game;
    const TextEdit cases[] = {
        {escapeFirst, {"a move typed in a file that begins with an escape line", after(escapeFirst, "e4"), 0, " Nf3"}},
        {escapeFirst, {"the line end after the first escape line removed", after(escapeFirst, "database"), 1, ""}},
        {escapeBefore, {"a move typed after an escape line", at(escapeBefore, "1. d4"), 0, "Nf3 "}},
        {escapeBefore, {"the percent sign of an escape line removed", at(escapeBefore, "%"), 1, ""}},
        {twoGames, {"an escape line made of the second game's first tag", at(twoGames, "[Event \"Open"), 0, "%"}},
        {openString, {"a tag string left open closed", after(openString, "Smith"), 0, "\""}},
        {openString, {"a move typed after a tag string left open", after(openString, "1. e4"), 0, " e5"}},
        {twoGames, {"a line end typed in a player's string", after(twoGames, "\"B"), 0, "\n"}},
        {openString, {"a line end typed in a tag string", after(openString, "Sm"), 0, "\n"}},
        {twoGames, {"a letter typed in the second game's first tag name", at(twoGames, "[Event \"Open") + 3, 0, "x"}},
    };
    for (const TextEdit& c : cases) {
        SCOPED_TRACE(c.edit.name);
        const Updated lf = UpdateAfter(c.text, c.edit);
        const std::string lfEdited = c.text.substr(0, c.edit.at) + c.edit.inserted + c.text.substr(c.edit.at + c.edit.removed);
        for (const LineEnds& ends : OtherLineEnds()) {
            SCOPED_TRACE(NameOf(ends));
            const auto [text, edit] = WrittenWith(c, ends);
            ExpectUpdateAsWholeReading(text, edit);
            const Updated other = UpdateAfter(text, edit);
            const std::string edited = text.substr(0, edit.at) + edit.inserted + text.substr(edit.at + edit.removed);
            ExpectReadAsWithLineFeeds(other.reading, lf.reading, LineEndMap(lfEdited, edited));
            ASSERT_EQ(other.readAnew.has_value(), lf.readAnew.has_value());
            if (!lf.readAnew) continue;
            EXPECT_EQ(other.readAnew->first, lf.readAnew->first);
            EXPECT_EQ(other.readAnew->last, lf.readAnew->last);
        }
    }
}

// An escape line among a game's tags ends no game, however an edit makes,
// moves or removes it: the update gives the games of the edited text, and
// those of the text again once the edit is undone.
TEST_F(GameIndexUpdateTest, EditsAroundEscapeLinesAmongTagsKeepTheGamesWhole) {
    const auto at = [](const std::string& text, const std::string& what) { return text.find(what); };
    const auto after = [](const std::string& text, const std::string& what) { return text.find(what) + what.size(); };
    const std::string escape = "[Event \"Ev1\"]\n[White \"Alpha\"]\n\n1. e4 e5 1-0\n\n"
                               "[Event \"Ev2\"]\n% a comment line before a tag\n[White \"Gamma\"]\n\n1. d4 d5 0-1\n\n"
                               "[Event \"Ev3\"]\n[White \"Eve\"]\n\n1. c4 *\n";
    const std::string noEscape = "[Event \"Ev1\"]\n[White \"Alpha\"]\n\n1. e4 e5 1-0\n\n"
                                 "[Event \"Ev2\"]\n note\n[White \"Gamma\"]\n\n1. d4 d5 0-1\n";
    const Strings three = {"Alpha", "Gamma", "Eve"}, split = {"Alpha", "", "Gamma", "Eve"};
    const struct {
        TextEdit lf;
        Strings before, after;   // the White values of the text and of the edited text
    } cases[] = {
        {{escape, {"a move typed after the escape line", at(escape, "d5"), 0, "Nf3 "}}, three, three},
        {{escape, {"a move typed in the game before", at(escape, "e5"), 0, "Nf3 "}}, three, three},
        {{escape, {"the percent sign removed", at(escape, "%"), 1, ""}}, three, split},
        {{escape, {"a line end typed in the escape line", after(escape, "% a comment"), 0, "\n"}}, three, split},
        {{escape, {"the line end before the escape line removed", at(escape, "%") - 1, 1, ""}}, three, split},
        {{escape, {"an escape line typed among the first game's tags", after(escape, "Ev1\"]\n"), 0,
                   "% [White \"X\"]\n"}},
         three, three},
        {{escape, {"an escape line typed at the file start", 0, 0, "% 2024\n"}}, three, three},
        {{noEscape, {"a percent sign typed at a line's start among tags", at(noEscape, "note") - 1, 1, "%"}},
         {"Alpha", "", "Gamma"}, {"Alpha", "Gamma"}},
    };
    LineEnds lineFeeds{"\n"};
    std::vector<LineEnds> allEnds = OtherLineEnds();
    allEnds.insert(allEnds.begin(), lineFeeds);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lf.edit.name);
        for (const LineEnds& ends : allEnds) {
            SCOPED_TRACE(NameOf(ends));
            const TextEdit written = WrittenWith(c.lf, ends);
            const std::string& text = written.text;
            const Edit& edit = written.edit;
            GameIndex index = Read([&] { return BuildGameIndex(text); }).index;
            EXPECT_EQ(index.WhitePlayers, c.before);
            const std::string edited = ExpectUpdateAsWholeReading(index, text, edit);
            EXPECT_EQ(index.WhitePlayers, c.after);
            const Edit undo{edit.name, edit.at, edit.inserted.size(), text.substr(edit.at, edit.removed)};
            ExpectUpdateAsWholeReading(index, edited, undo);
            EXPECT_EQ(index.WhitePlayers, c.before);
        }
    }
}

// Where a text's last brace or bracket stands decides whether a comment or a
// tag is left open at its end, which no reading of a few games around an
// edit may miss: an edit before, in and after the last ones, edits that
// remove them, and texts without any.
TEST_F(GameIndexUpdateTest, EditsAroundTheLastBracesAndBracketsIndexAsWhenReadWhole) {
    const auto at = [](const std::string& text, const std::string& what) { return text.find(what); };
    const std::string plain = "[White \"A\"]\n\n1. e4 1-0\n\n[White \"B\"]\n\n1. d4 0-1\n\n[White \"C\"]\n\n1. c4 *\n";
    const std::string firstBraces = "[White \"A\"]\n\n1. e4 {a} 1-0\n\n[White \"B\"]\n\n1. d4 0-1\n\n[White \"C\"]\n\n1. c4 *\n";
    const std::string lastBraces = "[White \"A\"]\n\n1. e4 1-0\n\n[White \"B\"]\n\n1. d4 0-1\n\n[White \"C\"]\n\n1. c4 {c} *\n";
    const std::string twoComments = "[White \"A\"]\n\n1. e4 { 1-0\n\n[White \"B\"]\n\n1. d4 } 0-1\n\n[White \"C\"]\n\n1. c4 {c} *\n";
    const TextEdit cases[] = {
        {plain, {"a text without braces, a move typed", at(plain, "d4"), 0, "Nf3 "}},
        {plain, {"a text without braces, a comment typed", at(plain, "d4"), 0, "{x} "}},
        {plain, {"a text without braces, a lone opening brace typed", at(plain, "d4"), 0, "{"}},
        {plain, {"a text without braces, a lone closing brace typed", at(plain, "d4"), 0, "}"}},
        {plain, {"a bracket typed in the moves, no bracket after it closing", at(plain, "c4"), 0, "["}},
        {plain, {"a tag opened in the moves, closed by the next game's", at(plain, "1. d4"), 0, "[Round "}},
        {firstBraces, {"braces only before the edit, a brace opened after them", at(firstBraces, "c4"), 0, "{"}},
        {firstBraces, {"braces only before the edit, one closed after them", at(firstBraces, "c4"), 0, "}"}},
        {lastBraces, {"braces only after the edit, one opened before them", at(lastBraces, "e4"), 0, "{"}},
        {lastBraces, {"braces only after the edit, one closed before them", at(lastBraces, "e4"), 0, "}"}},
        {lastBraces, {"the last closing brace removed", at(lastBraces, "}"), 1, ""}},
        {lastBraces, {"the last comment removed", at(lastBraces, "{c}"), 3, ""}},
        {lastBraces, {"the last comment's braces turned round", at(lastBraces, "{c}"), 3, "}c{"}},
        {twoComments, {"a comment's closing brace removed: it runs to the next one", at(twoComments, "}"), 1, ""}},
        {twoComments, {"the closing brace that ended a comment over a game removed", at(twoComments, "} 0-1"), 1, ""}},
        {plain, {"the last closing bracket removed", at(plain, "\"C\"]") + 3, 1, ""}},
        {plain, {"the last tag removed", at(plain, "[White \"C\"]"), 12, ""}},
        {plain, {"a bracket typed after the last one", plain.size(), 0, "["}},
    };
    for (const TextEdit& c : cases) ExpectUpdateAsWholeReading(c.text, c.edit);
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

// A text in pages of its own, of which all but those around a stretch can be
// made unreadable: a read outside that stretch then stops the test.
class GuardedText {
public:
    explicit GuardedText(const std::string& text)
        : page_(size_t(sysconf(_SC_PAGESIZE))), size_((text.size() / page_ + 1) * page_),
          bytes_(static_cast<char*>(mmap(nullptr, size_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0))),
          text_(bytes_, text.size()) {
        text.copy(bytes_, text.size());
    }
    ~GuardedText() { munmap(bytes_, size_); }
    std::string_view Text() const { return text_; }
    // Leaves readable only the pages that hold bytes from..to.
    void GuardAllBut(size_t from, size_t to) {
        const size_t first = from / page_ * page_, last = (to / page_ + 1) * page_;
        mprotect(bytes_, first, PROT_NONE);
        mprotect(bytes_ + last, size_ - last, PROT_NONE);
    }
    void Unguard() { mprotect(bytes_, size_, PROT_READ); }

private:
    size_t page_, size_;
    char* bytes_;
    std::string_view text_;
};

// The update after an edit in the middle of a large text reads the games
// around the edit, not the whole text: a scan of the whole text would cost
// every save as much as opening the file.
TEST_F(GameIndexUpdateTest, AnUpdateReadsOnlyTheGamesAroundTheEdit) {
    const PgnSample sample = MakePgnSample(3000, "\r\n", 9);
    const std::string& text = sample.text;
    const size_t game = sample.fromPos[1500] - 1, next = sample.fromPos[1501] - 1;
    const size_t move = text.find("1. ", game);
    const Edit edits[] = {
        {"a character typed in the moves", move, 0, "x"},
        {"a move removed", move, 3, ""},
        {"a game removed", game, next - game, ""},
        {"a game put in", game, 0, "[Event \"New\"]\r\n[White \"Hal\"]\r\n\r\n1. e4 *\r\n\r\n"},
        {"a brace comment typed", move, 0, "{ good }"},
    };
    for (const Edit& edit : edits) {
        SCOPED_TRACE(edit.name);
        GameIndex index = BuildGameIndex(text);
        GuardedText edited(text.substr(0, edit.at) + edit.inserted + text.substr(edit.at + edit.removed));
        // The game before the edited one and the one after it may be read.
        edited.GuardAllBut(sample.fromPos[1499] - 1, sample.fromPos[1503] + edit.inserted.size());
        EXPECT_TRUE(UpdateGameIndex(index, edited.Text(), {edit.at, edit.at + edit.removed, edit.at + edit.inserted.size()}));
        edited.Unguard();
        ExpectSameIndex(index, BuildGameIndex(edited.Text()));
    }
}

}  // namespace
