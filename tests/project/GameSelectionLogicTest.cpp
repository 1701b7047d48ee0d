/*
 * Checks how the game selection dialog's logic fills its lines and answers OK and Cancel. Dialog
 * and caller talk through two shared strings: sDialogMode names the project, and sDialogResult
 * holds the question on the way in and the answer on the way out. A test sets both, calls Load,
 * which picks the mode from them, and then Ok with line positions counted from one. In Copy mode
 * Ok also saves the ticked games to a file and makes that file the project's source.
 */
#include "PgnFilesDialogTestSupport.h"
#include "PgnReference.h"

#include "core/FileStamp.h"
#include "project/GameSelectionLogic.h"

namespace {

using Mode = GameSelectionLogic::Mode;

class GameSelectionLogicTest : public ProjectDialogTest {
protected:
    // A project whose one source holds text, indexed, with the channels set.
    Pgn& Project(const std::string& text, const std::string& result = "") {
        NewProject();
        Pgn& source = AddSource(ActivePage(), WritePgn(dir.Path(), "source.pgn", text));
        source.MakeGameList();
        // The bare word leads Load to the active project; a key with a number, as in "webpage 1",
        // names one project.
        sDialogMode = "WebPage";
        // Empty selects Copy mode, "Event" the event list, and "somegames" or "overview" the
        // choice of games.
        sDialogResult = result;
        return source;
    }
    // Games with ten different events.
    static std::string EventGames(int games) {
        std::string text;
        for (int i = 1; i <= games; ++i) text += Game(i, "Event " + std::to_string(i)) + "\r\n";
        return text;
    }

    GameSelectionLogic logic;
};

TEST_F(GameSelectionLogicTest, LinesKeepNumbersInOneColumn) {
    Project(EventGames(10));
    ASSERT_TRUE(logic.Load());
    EXPECT_EQ(Mode::Copy, logic.DialogMode());
    EXPECT_EQ("", logic.Label());
    ASSERT_EQ(10u, logic.LineCount());
    // Two blanks stand in for the missing tens digit, so game 9 lines up with game 10. Line counts
    // from zero, while Ok takes positions from one.
    EXPECT_EQ("  9. W9  -  B9  1-0", logic.Line(8));
    EXPECT_EQ("10. W10  -  B10  1-0", logic.Line(9));
    EXPECT_EQ("", logic.Line(10));

    sDialogResult = "Event";
    ASSERT_TRUE(logic.Load());
    EXPECT_EQ(Mode::Event, logic.DialogMode());
    EXPECT_EQ("Select event. Only games with pgn-tags that match exactly will be included.", logic.Label());
    EXPECT_EQ("  Event 9", logic.Line(8));
    EXPECT_EQ("Event 10", logic.Line(9));

    for (const char* choice : {"somegames", "overview"}) {
        sDialogResult = choice;
        ASSERT_TRUE(logic.Load());
        EXPECT_EQ(Mode::Choice, logic.DialogMode());
        EXPECT_EQ("Select games", logic.Label());
        EXPECT_EQ(10u, logic.LineCount());
    }
}

TEST_F(GameSelectionLogicTest, ChoiceAnswersTheTickedLinePositions) {
    Project(Games(12), "somegames");
    ASSERT_TRUE(logic.Load());
    // Choosing no game is a valid answer here, so OK is open with nothing ticked; Copy mode
    // refuses that.
    EXPECT_TRUE(logic.OkEnabled(0));
    EXPECT_TRUE(logic.Ok({1, 3, 12}));
    EXPECT_EQ("1,3,12", sDialogResult);

    sDialogResult = "overview";
    ASSERT_TRUE(logic.Load());
    EXPECT_TRUE(logic.Ok({}));
    EXPECT_EQ("", sDialogResult);
    EXPECT_EQ("WebPage", sDialogMode);   // the caller clears the channels
}

TEST_F(GameSelectionLogicTest, EventModeAnswersTheChosenEvent) {
    Project(EventGames(3), "Event");
    ASSERT_TRUE(logic.Load());
    // Position 2 is the second line; the answer is its event name without the blanks that pad the
    // line.
    EXPECT_TRUE(logic.Ok({2}));
    EXPECT_EQ("Event 2", sDialogResult);

    sDialogResult = "Event";
    ASSERT_TRUE(logic.Load());
    // With nothing chosen Ok still succeeds and leaves the question word in the result, so the
    // caller reads "Event" back unchanged.
    EXPECT_TRUE(logic.Ok({}));
    EXPECT_EQ("Event", sDialogResult);

    logic.Cancel();
    EXPECT_EQ("", sDialogResult);
    EXPECT_EQ("", sDialogMode);
}

TEST_F(GameSelectionLogicTest, ProjectKeyShowsThatProjectsFirstSource) {
    NewProject();
    AddSource(ActivePage(), WritePgn(dir.Path(), "first.pgn", EventGames(1)));
    AddSource(ActivePage(), WritePgn(dir.Path(), "second.pgn", EventGames(2)));
    NewProject();   // another project is active now
    // The key is matched whatever its case. WebPage 1 has two sources, and the single line below
    // shows that the first one, with one event, was read.
    sDialogMode = "webpage 1";
    sDialogResult = "Event";
    ASSERT_TRUE(logic.Load());
    ASSERT_EQ(1u, logic.LineCount());
    EXPECT_EQ("  Event 1", logic.Line(0));

    sDialogMode = "WebPage 9";
    p.ExpectBox(MsgResult::OK, "Error");
    EXPECT_FALSE(logic.Load());
    EXPECT_NE(std::string::npos, p.boxes.back().text.find("\r\nUnexpected error loading form PgnHandler."));
}

TEST_F(GameSelectionLogicTest, CopyWritesTheTickedGamesAndMakesThemTheSource) {
    const std::string text = Games(3);
    Project(text);
    ActivePage().SetMultiplePgn(true);
    ASSERT_TRUE(logic.Load());
    EXPECT_FALSE(logic.OkEnabled(0));
    EXPECT_TRUE(logic.OkEnabled(1));
    // The extension is changed, not added to: chosen.txt is saved as chosen.pgn.
    const std::string chosen = dir / "chosen.txt";
    p.QueueSaveFile(chosen);

    EXPECT_TRUE(logic.Ok({1, 3}));

    ASSERT_EQ(1u, p.saveRequests.size());
    EXPECT_EQ("Save File As", p.saveRequests[0].title);
    const std::string written = dir / "chosen.pgn";
    // Each copied game is followed by one line end, and one more closes the file. Game 2 was not
    // ticked and leaves no gap.
    EXPECT_EQ(Game(1) + "\r\n" + Game(3) + "\r\n" + "\r\n", ReadBytes(written));
    ASSERT_EQ(1, Sources().Count());
    Pgn& fresh = Sources().Item(1);
    EXPECT_EQ("chosen.pgn", fresh.Key());
    EXPECT_TRUE(Sources().Contains("chosen.pgn"));
    EXPECT_EQ(written, fresh.FilePath());
    EXPECT_EQ(dir.Path() + "/", fresh.PgnDir());
    // The written file enters as a source not yet indexed, with no game list and no players.
    EXPECT_FALSE(fresh.HasGameList());
    EXPECT_EQ(0, fresh.Players().Count());
    EXPECT_EQ(1, lActivePgn);
    EXPECT_FALSE(ActivePage().MultiplePgn());
}

TEST_F(GameSelectionLogicTest, CopyTakesGamesWholeAndKeepsTheirLineEnds) {
    // LF line ends and no line end after the last game: no character of a
    // game is lost and no CR LF comes in.
    const std::string g1 = "[White \"A\"]\n[Black \"B\"]\n[Result \"1-0\"]\n\n1. e4 1-0\n";
    const std::string g2 = "[White \"C\"]\n[Black \"D\"]\n[Result \"0-1\"]\n\n1. d4 0-1";
    Project(g1 + "\n" + g2);
    ASSERT_TRUE(logic.Load());
    p.QueueSaveFile(dir / "two.pgn");
    EXPECT_TRUE(logic.Ok({1, 2}));
    // Laid out as in the CR LF test, but with the source's LF: one line end after each game and
    // one more to close the file.
    EXPECT_EQ(ReadBytes(dir / "two.pgn"), g1 + "\n" + g2 + "\n\n");
}

TEST_F(GameSelectionLogicTest, NoTickInCopyModeWritesNothing) {
    Project(Games(2));
    ASSERT_TRUE(logic.Load());
    EXPECT_FALSE(logic.Ok({}));
    EXPECT_TRUE(p.saveRequests.empty());
    EXPECT_EQ(dir / "source.pgn", Sources().Item(1).FilePath());
}

TEST_F(GameSelectionLogicTest, CancelledSaveKeepsTheWholeFileAsANewSource) {
    Project(Games(2));
    ASSERT_TRUE(logic.Load());
    // An empty answer is a cancelled dialog. Ok still returns true and the source is entered anew
    // without an index, but the file on disk keeps both games.
    p.QueueSaveFile(FileDialogAnswer{});
    EXPECT_TRUE(logic.Ok({2}));
    ASSERT_EQ(1, Sources().Count());
    EXPECT_EQ(dir / "source.pgn", Sources().Item(1).FilePath());
    EXPECT_TRUE(Sources().Contains("source.pgn"));
    EXPECT_FALSE(Sources().Item(1).HasGameList());
    EXPECT_EQ(Games(2), ReadBytes(dir / "source.pgn"));
}

TEST_F(GameSelectionLogicTest, NewFileNameWithABlankIsRefusedAndAskedAgain) {
    Project(Games(2));
    ASSERT_TRUE(logic.Load());
    // The first answer is refused with a box and the dialog comes up again, so two file answers
    // are queued around the box.
    p.QueueSaveFile(dir / "my games");
    p.ExpectBox(MsgResult::OK, "Invalid Filename");
    p.QueueSaveFile(dir / "mygames");

    EXPECT_TRUE(logic.Ok({1}));

    EXPECT_EQ("Space not allowed in pgn filename.", p.boxes.at(0).text);
    EXPECT_FALSE(std::filesystem::exists(dir / "my games.pgn"));
    EXPECT_EQ(dir / "mygames.pgn", Sources().Item(1).FilePath());
}

// A game cut short by a tag that no "]" closes ends with the file, also
// after the file was saved from the PGN editor (the index brought up to
// the saved bytes): the list shows every game, each can be copied, the
// cut game whole, its players are listed, and an independent reading finds
// the same games and ends.
TEST_F(GameSelectionLogicTest, AGameCutShortByAnOpenTagEndsWithTheFileAndIsCopied) {
    const std::string zed = "[White \"Zed\"]\r\n[Event \"B\"";
    const struct {
        const char* what;
        std::string before;   // the file as indexed first
        std::string find, inserted;
        size_t removed;
        std::string last;     // the last game as the saved file holds it
    } cases[] = {
        {"the last tag's \"]\" removed in the editor", Game(1) + "\r\n" + zed + "]", zed + "]", zed, zed.size() + 1,
         zed},
        {"a move typed before a game left open, movetext after it",
         Game(1) + "\r\n" + zed + "\r\n\r\n1. d4 0-1\r\n", "e5", "e5 Nf3", 2, zed + "\r\n\r\n1. d4 0-1\r\n"},
        {"the only game left open, LF line ends", "[White \"Zed\"]\n[Black \"Ann\"\n\n1. e4 1-0\n", "e4", "e4 e5", 2,
         "[White \"Zed\"]\n[Black \"Ann\"\n\n1. e4 e5 1-0\n"},
    };
    int copies = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (int i = 0; i < 2; ++i) p.ExpectBox(MsgResult::OK, "Syntax error");
        Pgn& source = Project(c.before);
        const std::string path = source.FilePath();
        // Taken before the file is rewritten: it is the stamp of the text the index was built
        // from.
        const FileStamp base = StampOf(path);
        // Splices the edit into the old text. In the second case "e5" is replaced by "e5 Nf3", so
        // two old bytes become six and what follows moves on by four.
        const size_t at = c.before.find(c.find);
        const std::string saved = c.before.substr(0, at) + c.inserted + c.before.substr(at + c.removed);
        WriteBytes(path, saved);
        // Start of the change, its end in the old text and its end in the new one. For the removed
        // "]" the new end is one less than the old.
        const ChangedBytes changed{at, at + c.removed, at + c.inserted.size()};
        ASSERT_TRUE(source.TakeWrittenText({saved, StampOf(path), base, changed}));
        source.MakePlayerList();
        p.ClearQueues();

        const size_t games = source.GameNumbers().size();
        const PgnReading reference = ReadPgnPlainly(saved);
        EXPECT_EQ(source.GameNumbers(), reference.index.GameNumbers);
        EXPECT_EQ(source.FromPos(), reference.index.FromPos);
        EXPECT_EQ(source.ToPos(), reference.index.ToPos);
        EXPECT_EQ(source.ToPos().size(), games);
        // End positions count from one and include the last byte, so the last game's end equals
        // the file size.
        if (!source.ToPos().empty()) EXPECT_EQ(source.ToPos().back(), int64_t(saved.size()));
        EXPECT_NE(source.Players().Find("Zed"), nullptr);

        ASSERT_TRUE(logic.Load());
        ASSERT_EQ(logic.LineCount(), games);
        const std::string copy = dir / ("last" + std::to_string(++copies) + ".pgn");
        p.QueueSaveFile(copy);
        EXPECT_TRUE(logic.Ok({int(games)}));
        const std::string eol = saved.find('\r') == std::string::npos ? "\n" : "\r\n";
        EXPECT_EQ(ReadBytes(copy), c.last + eol + eol);
    }
}

}  // namespace
