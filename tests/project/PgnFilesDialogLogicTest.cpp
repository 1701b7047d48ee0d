#include "PgnFilesDialogTestSupport.h"

#include "project/PgnFilesDialogLogic.h"

using Outcome = PgnFilesDialogLogic::Outcome;

namespace {

class PgnFilesDialogLogicTest : public ProjectDialogTest {
protected:
    void SetUp() override {
        ProjectDialogTest::SetUp();
        NewProject();
        logic.showGameSelection = [this] {
            ++selections;
            selectionMode = sDialogMode;
            selectionResult = sDialogResult;
        };
    }
    // A multiple selection of these paths.
    void QueueSeveral(const std::vector<std::string>& paths) { p.QueueOpenFile({true, paths, 1}); }

    PgnFilesDialogLogic logic;
    int selections = 0;
    std::string selectionMode;
    std::string selectionResult;
};

TEST_F(PgnFilesDialogLogicTest, OneFileBecomesTheOnlySource) {
    sPathPgn = "/start/here";
    std::string path = WritePgn(dir / "games", "open.pgn", Games(2));
    p.QueueOpenFile(path);

    EXPECT_EQ(Outcome::Taken, logic.HandlePgn(PgnFilesDialogLogic::kAllGames));

    ASSERT_EQ(1u, p.openRequests.size());
    EXPECT_EQ("Select Pgn File", p.openRequests[0].title);
    EXPECT_EQ("/start/here", p.openRequests[0].initDir);
    EXPECT_FALSE(p.openRequests[0].multiSelect);
    ASSERT_EQ(1, Sources().Count());
    EXPECT_EQ("open.pgn", Sources().Item(1).Key());
    EXPECT_FALSE(Sources().Contains("open.pgn"));   // added without a collection key
    EXPECT_EQ(path, Sources().Item(1).FilePath());
    EXPECT_EQ(dir / "games/", Sources().Item(1).PgnDir());
    EXPECT_EQ(dir / "games", sPathPgn);
    EXPECT_EQ(1, lActivePgn);
    EXPECT_FALSE(ActivePage().MultiplePgn());
    EXPECT_TRUE(Sources().Item(1).HasGameList());   // indexed to make sure it holds a game
    EXPECT_TRUE(logic.bPgnHandled());
    EXPECT_FALSE(bAbort);
    EXPECT_EQ(0, selections);
}

TEST_F(PgnFilesDialogLogicTest, LargeFileNoticeStartsAboveFortyThousandBytes) {
    struct Case {
        size_t size;
        int option;
        bool notice;
    } cases[] = {
        {40000, PgnFilesDialogLogic::kAllGames, false},
        {40001, PgnFilesDialogLogic::kAllGames, true},
        // One file picked under the several-files option is treated as the first option.
        {40001, PgnFilesDialogLogic::kSeveralFiles, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.size) + " option " + std::to_string(c.option));
        NewProject();
        p.boxes.clear();
        p.QueueOpenFile(WriteSized("big.pgn", c.size));
        if (c.notice) p.ExpectBox(MsgResult::OK, "Large Pgn File!");
        EXPECT_EQ(Outcome::Taken, logic.HandlePgn(c.option));
        ASSERT_EQ(c.notice ? 1u : 0u, p.boxes.size());
        if (c.notice) {
            EXPECT_EQ(MsgIcon::Information, p.boxes[0].icon);
            EXPECT_EQ(0u, p.boxes[0].text.find("The file size indicates quite a few games.\r\n"
                                               "Beware that Vantrel's JavaScript has a high limit"));
            EXPECT_NE(std::string::npos, p.boxes[0].text.find("for each game. \r\n\r\nThe Vantrel Team"));
        }
        EXPECT_EQ(1, Sources().Count());
        EXPECT_FALSE(ActivePage().MultiplePgn());
    }
}

TEST_F(PgnFilesDialogLogicTest, RefusedChoicesStopTheProject) {
    struct Case {
        const char* what;
        bool cancel;
        std::string name;
        bool create;
        const char* title;
        Outcome outcome;
    } cases[] = {
        {"cancelled", true, "", false, "", Outcome::Close},
        {"blank in the name", false, "my games.pgn", true, "Invalid Filename", Outcome::Close},
        {"missing file", false, "gone.pgn", false, "File Not Found", Outcome::Stopped},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bAbort = false;
        p.boxes.clear();
        if (c.cancel) {
            p.QueueOpenFile(FileDialogAnswer{});
        } else {
            std::string path = dir / c.name;
            if (c.create) WriteBytes(path, Games(1));
            p.QueueOpenFile(path);
            p.ExpectBox(MsgResult::OK, c.title);
        }
        EXPECT_EQ(c.outcome, logic.HandlePgn(PgnFilesDialogLogic::kSomeGames));
        EXPECT_TRUE(bAbort);
        EXPECT_EQ(0, Sources().Count());
        EXPECT_FALSE(logic.bPgnHandled());
        EXPECT_EQ(0, selections);
        if (!c.cancel) {
            EXPECT_EQ(MsgIcon::Critical, p.boxes.at(0).icon);
            EXPECT_EQ(std::string(c.title) == "Invalid Filename" ? "Space not allowed in pgn filename."
                                                                  : "File not found. Project aborted.",
                      p.boxes.at(0).text);
        }
    }
}

TEST_F(PgnFilesDialogLogicTest, SeveralFilesBecomeSeveralSources) {
    // A name may hold ";" here: the selection comes as a list, never as one text.
    std::string a = WritePgn(dir.Path(), "round;1.pgn", Games(1));
    std::string b = WritePgn(dir / "other", "round2.pgn", Games(1));
    QueueSeveral({a, b});

    EXPECT_EQ(Outcome::Taken, logic.HandlePgn(PgnFilesDialogLogic::kSeveralFiles));

    EXPECT_TRUE(p.openRequests.at(0).multiSelect);
    ASSERT_EQ(2, Sources().Count());
    EXPECT_EQ("round;1.pgn", Sources().Item(1).Key());
    EXPECT_EQ(a, Sources().Item(1).FilePath());
    EXPECT_EQ(dir / "other/", Sources().Item(2).PgnDir());
    EXPECT_EQ(2, lActivePgn);
    EXPECT_TRUE(ActivePage().MultiplePgn());
    EXPECT_EQ(dir / "other", sPathPgn);   // the folder of the file taken last
    EXPECT_TRUE(logic.bPgnHandled());
    EXPECT_FALSE(bAbort);
}

TEST_F(PgnFilesDialogLogicTest, LargeFilesOfASelectionAreTakenOnlyWhenConfirmed) {
    std::string small1 = WritePgn(dir.Path(), "a.pgn", Games(1));
    std::string big = WriteSized("b.pgn", 40001);
    std::string big2 = WriteSized("c.pgn", 50000);

    QueueSeveral({small1, big, dir / "missing.pgn", big2});
    p.ExpectBox(MsgResult::No, "Large Pgn File!");
    p.ExpectBox(MsgResult::Yes, "Large Pgn File!");
    EXPECT_EQ(Outcome::Taken, logic.HandlePgn(PgnFilesDialogLogic::kSeveralFiles));
    ASSERT_EQ(2, Sources().Count());
    EXPECT_EQ("c.pgn", Sources().Item(2).Key());
    EXPECT_EQ(2, lActivePgn);
    EXPECT_TRUE(ActivePage().MultiplePgn());
    EXPECT_EQ(MsgButtons::YesNo, p.boxes[0].buttons);
    EXPECT_NE(std::string::npos, p.boxes[0].text.find("Do you want to include the file " + big +
                                                      "?\r\n\r\nThe Vantrel Team"));

    // One file left of three: the project keeps its earlier MultiplePgn.
    NewProject();
    ActivePage().SetMultiplePgn(true);
    QueueSeveral({big, small1, big2});
    p.ExpectBox(MsgResult::No, "Large Pgn File!");
    p.ExpectBox(MsgResult::No, "Large Pgn File!");
    EXPECT_EQ(Outcome::Taken, logic.HandlePgn(PgnFilesDialogLogic::kSeveralFiles));
    EXPECT_EQ(1, Sources().Count());
    EXPECT_EQ(1, lActivePgn);
    EXPECT_TRUE(ActivePage().MultiplePgn());

    // None left: the project ends with a message.
    NewProject();
    bAbort = false;
    QueueSeveral({big, big2});
    p.ExpectBox(MsgResult::No, "Large Pgn File!");
    p.ExpectBox(MsgResult::No, "Large Pgn File!");
    p.ExpectBox(MsgResult::OK, "No Pgn File");
    EXPECT_EQ(Outcome::Close, logic.HandlePgn(PgnFilesDialogLogic::kSeveralFiles));
    EXPECT_EQ(0, Sources().Count());
    EXPECT_TRUE(bAbort);
}

TEST_F(PgnFilesDialogLogicTest, BlankInASelectionKeepsTheFilesBeforeIt) {
    std::string a = WritePgn(dir.Path(), "a.pgn", Games(1));
    std::string b = WritePgn(dir.Path(), "b.pgn", Games(1));
    std::string c = WritePgn(dir.Path(), "c d.pgn", Games(1));
    QueueSeveral({a, b, c});
    p.ExpectBox(MsgResult::OK, "Invalid Filename");

    EXPECT_EQ(Outcome::Close, logic.HandlePgn(PgnFilesDialogLogic::kSeveralFiles));

    EXPECT_EQ(1u, p.boxes.size());
    EXPECT_EQ(2, Sources().Count());
    EXPECT_TRUE(bAbort);
    EXPECT_FALSE(logic.bPgnHandled());
}

TEST_F(PgnFilesDialogLogicTest, SomeGamesIndexesTheFileAndOpensTheGameSelection) {
    p.QueueOpenFile(WritePgn(dir.Path(), "three.pgn", Games(3)));
    sDialogResult = "somegames";   // left by an earlier dialog

    EXPECT_EQ(Outcome::Taken, logic.HandlePgn(PgnFilesDialogLogic::kSomeGames));

    EXPECT_TRUE(Sources().Item(1).HasGameList());
    EXPECT_EQ(3u, Sources().Item(1).GameNumbers().size());
    EXPECT_EQ(1, selections);
    EXPECT_EQ("WebPage", selectionMode);
    EXPECT_EQ("", selectionResult) << "the game selection copies the ticked games, whatever an earlier dialog left";
    EXPECT_EQ("", sDialogMode);
    EXPECT_EQ("", sDialogResult);
    EXPECT_TRUE(logic.bPgnHandled());
}

TEST_F(PgnFilesDialogLogicTest, DecliningTheTwoMegabyteQuestionKeepsTheWholeFile) {
    std::string exact = WriteSized("exact.pgn", 2048000);
    p.QueueOpenFile(exact);
    EXPECT_EQ(Outcome::Taken, logic.HandlePgn(PgnFilesDialogLogic::kSomeGames));
    EXPECT_TRUE(p.boxes.empty());
    EXPECT_EQ(1, selections);

    NewProject();
    selections = 0;
    p.QueueOpenFile(WriteSized("huge.pgn", 2048001));
    p.ExpectBox(MsgResult::No, "Are You Patient?");
    EXPECT_EQ(Outcome::Taken, logic.HandlePgn(PgnFilesDialogLogic::kSomeGames));
    EXPECT_EQ("The file is > 2mb. This may take some time!\r\nIt is better to handle big files in a "
              "chess database. Do you want to continue?",
              p.boxes.back().text);
    EXPECT_EQ(1, Sources().Count());
    EXPECT_FALSE(Sources().Item(1).HasGameList());
    EXPECT_EQ(0, selections);
    EXPECT_TRUE(logic.bPgnHandled());
    EXPECT_FALSE(bAbort);
}

// An empty file and a file in which no game is found end the project
// whichever way the file was taken: no game selection, no project.
TEST_F(PgnFilesDialogLogicTest, FileWithoutAGameEndsTheProjectWithoutGameSelection) {
    const std::string texts[] = {"", "Some prose about chess.\r\nNo tags, no moves.\r\n",
                                 "#!/bin/sh\nexec vantrel \"$@\"\n"};
    for (int option : {PgnFilesDialogLogic::kAllGames, PgnFilesDialogLogic::kSomeGames}) {
        for (const std::string& text : texts) {
            SCOPED_TRACE(std::to_string(option) + ": " + text.substr(0, 20));
            bAbort = false;
            p.QueueOpenFile(WritePgn(dir.Path(), "nogame.pgn", text));
            p.ExpectBox(MsgResult::OK, "No games in pgn file");
            EXPECT_EQ(Outcome::Stopped, logic.HandlePgn(option));
            EXPECT_TRUE(bAbort);
            EXPECT_EQ("Empty pgn file", p.boxes.back().text);
        }
    }
    EXPECT_EQ(0, selections);

    NewProject();
    bAbort = false;
    const std::vector<std::string> both = {WritePgn(dir.Path(), "one.pgn", Games(1)),
                                           WritePgn(dir.Path(), "prose.pgn", texts[1])};
    QueueSeveral(both);
    p.ExpectBox(MsgResult::OK, "No games in pgn file");
    EXPECT_EQ(Outcome::Stopped, logic.HandlePgn(PgnFilesDialogLogic::kSeveralFiles));
    EXPECT_TRUE(bAbort);
}

// A file with NUL bytes is no PGN text, whatever games it seems to hold: a
// UTF-16 file, a good file with one NUL byte appended, a picture renamed
// .pgn. It is refused with the reason before any question about its size,
// under every option, and the project ends without a source.
TEST_F(PgnFilesDialogLogicTest, FileWithNulBytesIsRefusedWithTheReasonBeforeAnyQuestion) {
    std::string big = Games(400);   // over 40000 bytes, and over 2 MB in UTF-16 below
    while (big.size() <= 1100000) big += "\r\n" + Game(1);
    std::string utf16 = "\xff\xfe";
    for (char c : big) utf16 += std::string{c, '\0'};
    const std::string picture = std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x10\0\0\0\x10\x08\x06", 26) +
                                "[White \"x\"]\r\n1. e4 \xc4\x1f[Event \"y\"]" + std::string("\0\0\0\0IEND\xae\x42\x60\x82", 12);
    const struct {
        const char* what;
        std::string bytes;
    } files[] = {{"UTF-16", utf16}, {"NUL appended", big + std::string(1, '\0')}, {"picture", picture}};
    const std::string good = WritePgn(dir.Path(), "good.pgn", big);
    for (int option : {PgnFilesDialogLogic::kAllGames, PgnFilesDialogLogic::kSomeGames,
                       PgnFilesDialogLogic::kSeveralFiles}) {
        for (const auto& f : files) {
            SCOPED_TRACE(std::to_string(option) + " " + f.what);
            NewProject();
            bAbort = false;
            p.boxes.clear();
            const std::string path = WritePgn(dir.Path(), "refused.pgn", f.bytes);
            // Under the several-files option a large good file comes first.
            if (option == PgnFilesDialogLogic::kSeveralFiles) QueueSeveral({good, path});
            else p.QueueOpenFile(path);
            p.ExpectBox(MsgResult::OK, "Not A Pgn Text File");
            EXPECT_EQ(Outcome::Stopped, logic.HandlePgn(option));
            ASSERT_EQ(1u, p.boxes.size());
            EXPECT_EQ("The file " + path + " holds NUL bytes: it is not a PGN text file; a UTF-16 file must "
                      "be saved as UTF-8 or Windows-1252 first.",
                      p.boxes[0].text);
            EXPECT_EQ(MsgIcon::Critical, p.boxes[0].icon);
            EXPECT_TRUE(bAbort);
            EXPECT_EQ(0, Sources().Count());
            EXPECT_FALSE(logic.bPgnHandled());
        }
    }
    EXPECT_EQ(0, selections);

    // Reading a file that became binary after it was taken says the same.
    Pgn pgn;
    pgn.SetFilePath(WritePgn(dir.Path(), "later.pgn", Games(2) + std::string(1, '\0')));
    bAbort = false;
    p.ExpectBox(MsgResult::OK, "Not A Pgn Text File");
    EXPECT_FALSE(pgn.MakeGameList());
    EXPECT_TRUE(bAbort);
    EXPECT_FALSE(pgn.HasGameList());
}

TEST_F(PgnFilesDialogLogicTest, MagazineTakesOneIndexedFileWithoutGameSelection) {
    NewProject("magazine");
    p.QueueOpenFile(WritePgn(dir.Path(), "mag.pgn", Games(2)));

    EXPECT_EQ(Outcome::Taken, logic.HandlePgn(PgnFilesDialogLogic::kSeveralFiles));

    EXPECT_FALSE(p.openRequests.at(0).multiSelect);
    EXPECT_TRUE(Sources().Item(1).HasGameList());
    EXPECT_EQ(0, selections);
    EXPECT_TRUE(logic.bPgnHandled());
}

TEST_F(PgnFilesDialogLogicTest, ClosingWithoutASourceAsksWhetherToStop) {
    p.ExpectBox(MsgResult::No, "Do you want to stop?");
    EXPECT_FALSE(logic.QueryClose());
    EXPECT_FALSE(bAbort);
    EXPECT_EQ("Vantrel must have a pgn file to create a web page. Do you want to stop?", p.boxes[0].text);
    EXPECT_EQ(MsgIcon::Question, p.boxes[0].icon);

    p.ExpectBox(MsgResult::Yes, "Do you want to stop?");
    EXPECT_TRUE(logic.QueryClose());
    EXPECT_TRUE(bAbort);
    EXPECT_TRUE(ActiveLayout().StyleSheet()->bAbortCss());

    // Once the files are taken, closing asks nothing.
    logic.SetbPgnHandled(true);
    EXPECT_TRUE(logic.QueryClose());
    EXPECT_EQ(2u, p.boxes.size());
}

TEST_F(PgnFilesDialogLogicTest, UnexpectedFailureBeforeAnySourceAbortsTheProject) {
    ActivePage().SetPgnFiles(nullptr);
    p.QueueOpenFile(WritePgn(dir.Path(), "a.pgn", Games(1)));
    p.ExpectBox(MsgResult::OK, "Error");
    p.ExpectBox(MsgResult::OK, "Abort");

    EXPECT_EQ(Outcome::Stopped, logic.HandlePgn(PgnFilesDialogLogic::kAllGames));

    EXPECT_NE(std::string::npos,
              p.boxes[0].text.find("\r\nUnexpected error in frmPgnFiles procedure cmdOK_Click."));
    EXPECT_EQ("WebPage project aborted.", p.boxes[1].text);
    EXPECT_TRUE(bAbort);
}

}  // namespace
