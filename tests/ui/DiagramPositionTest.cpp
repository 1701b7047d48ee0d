/*
 * Checks the rules behind a chess diagram editor: a board edited by clicks, its piece placement in
 * FEN notation and the texts made from it. DiagramPosition takes clicks by picture square, counted
 * from the top left, and Placement() lists the ranks from 8 down to 1. Free functions turn that
 * placement into a diagram command, a captioned diagram or start position tags, while others check
 * the start fields and look for image files.
 */
#include "TestAppFolder.h"
#include "template/rules/DiagramPosition.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Square picture v of a square named like "e4" on an unflipped board.
int At(const char* square) { return 8 * ('8' - square[1]) + (square[0] - 'a'); }

}  // namespace

TEST(DiagramPositionTest, ClicksReencodeOnlyTheRankOfTheEditedSquare) {
    DiagramPosition p;
    // a8 is picture square 0 and h8 is 7, so the six empty squares between the rooks must merge
    // into one digit: r6r.
    p.Click(At("a8"), "r");
    p.Click(At("h8"), "r");
    EXPECT_EQ(p.Placement(), "r6r/8/8/8/8/8/8/8");
    DiagramPosition king;
    // e4 is 8 * (8 - 4) + 4 = 36, in the fifth rank from the top, with four empty squares before
    // the king and three after it.
    king.Click(At("e4"), "K");
    EXPECT_EQ(king.Placement(), "8/8/8/8/4K3/8/8/8");
    king.Click(At("c3"), "");   // a right click on an empty square
    EXPECT_EQ(king.Placement(), "8/8/8/8/4K3/8/8/8");

    DiagramPosition start;
    start.Initial();
    // X is no FEN piece letter, yet it is written as it stands, and the empty run of 8 splits into
    // 3 and 4.
    start.Click(At("d5"), "X");
    EXPECT_EQ(start.Placement(), "rnbqkbnr/pppppppp/8/3X4/8/8/PPPPPPPP/RNBQKBNR");
    start.Click(At("a2"), "");
    EXPECT_EQ(start.Placement(), "rnbqkbnr/pppppppp/8/3X4/8/8/1PPPPPPP/RNBQKBNR");

    start.Clear();
    EXPECT_EQ(start.Placement(), "8/8/8/8/8/8/8/8");
    start.Click(At("a8"), "K");
    EXPECT_EQ(start.Placement(), "K7/8/8/8/8/8/8/8");
}

TEST(DiagramPositionTest, FlippingChangesTheViewNeverThePlacement) {
    DiagramPosition p;
    p.Initial();
    p.FlipCoordinates();
    EXPECT_EQ(p.Placement(), "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR");
    EXPECT_EQ(p.EntryOf(0), 63);   // the top-left square is h1
    // Click() takes the square as seen, not the entry in the placement: on the flipped board
    // picture square 0 is entry 63, so the rook on h1 goes and the last rank ends in N1.
    p.Click(0, "");
    EXPECT_EQ(p.Placement(), "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBN1");
    // The placement keeps its usual order and the word flip alone carries the turned view. Equal
    // sizes add no size part, and an empty caption adds no colon.
    EXPECT_EQ(DiagramCommand(29, 29, p.Flipped(), p.Placement(), ""),
              "<!-- vantrel diagram flip rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBN1 -->");
    p.FlipCoordinates();
    EXPECT_FALSE(p.Flipped());
    EXPECT_EQ(p.EntryOf(0), 0);
    // An empty square and an unknown letter get different numbers, 100 and 0, so callers can tell
    // them apart.
    EXPECT_EQ(ConvertPieceToNb(""), 100);
    EXPECT_EQ(ConvertPieceToNb("k"), 6);
    EXPECT_EQ(ConvertPieceToNb("z"), 0);
    EXPECT_EQ(ConvertNbToPiece(14), "V");
    EXPECT_EQ(ConvertNbToPiece(15), "");
}

TEST(DiagramPositionTest, TheThreeAnswers) {
    const std::string initial = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR";
    // The two sizes differ, so the first one is written into the command.
    EXPECT_EQ(DiagramCommand(24, 29, false, initial, "Petroff Defence"),
              "<!-- vantrel diagram size=24 " + initial + ":Petroff Defence -->");
    EXPECT_EQ(DiagramCommand(29, 29, false, "8/8/8/8/8/8/8/8", ""), "<!-- vantrel diagram 8/8/8/8/8/8/8/8 -->");
    EXPECT_EQ(CaptionedDiagram(initial, "Start"), "{[%cap " + initial + ",\"Start\"]}");
    // White is to move unless told otherwise. An empty en passant field is written as a dash, and
    // so are castling rights when none are set, as in the second case.
    StartFields all;
    all.castling = {true, true, true, true};
    all.moveNumber = "1";
    EXPECT_EQ(SetupTags(initial, all), "[SetUp \"1\"]\n[FEN \"" + initial + " w KQkq - 0 1\"]\n");
    StartFields black;
    black.whiteToMove = false;
    black.enPassant = "e3";
    black.moveNumber = "12";
    EXPECT_EQ(SetupTags("8/8/8/8/8/8/8/8", black), "[SetUp \"1\"]\n[FEN \"8/8/8/8/8/8/8/8 b - e3 0 12\"]\n");
}

TEST(DiagramPositionTest, StartFieldsMustMakeAValidFen) {
    const struct {
        const char* moveNumber;
        const char* enPassant;
        const char* title;   // "" when accepted
    } cases[] = {
        {"12", "", ""}, {"1", "-", ""}, {"3", "h6", ""},
        {"", "", "Missing Move Number"}, {"0", "", "Bad Move Number"}, {"1x", "", "Bad Move Number"},
        {"1", "e4", "Bad En Passant Square"}, {"1", "E3", "Bad En Passant Square"}, {"1", "e3 ", "Bad En Passant Square"},
    };
    for (const auto& c : cases) {
        // Each refused case has one bad field, so the title shows which check caught it. An en
        // passant square may be empty or a dash; otherwise case, rank and stray spaces all matter.
        StartFields f;
        f.moveNumber = c.moveNumber;
        f.enPassant = c.enPassant;
        const std::optional<Refusal> r = CheckStartFields(f);
        EXPECT_EQ(r ? r->title : "", c.title) << c.moveNumber << "/" << c.enPassant;
    }
}

TEST(DiagramPositionTest, ImageNamesForAnotherSquareSize) {
    TempDir dir;
    const std::string boards = dir / "boards", pieces = dir / "pieces";
    std::filesystem::create_directories(boards);
    std::filesystem::create_directories(pieces);
    // The files hold one letter and no picture, so the check can go by their names only.
    WriteBytes(boards + "/brd29.gif", "x");
    WriteBytes(boards + "/brd24.gif", "x");
    WriteBytes(boards + "/marble.gif", "x");
    WriteBytes(pieces + "/wk24.gif", "x");
    // The size at the end of the board's name is replaced: brd29.gif at size 24 leads to
    // brd24.gif, which exists. An empty board path or a board file that does not exist brings no
    // complaint either.
    EXPECT_FALSE(CheckDiagramImages(boards + "/brd29.gif", pieces, 24));
    EXPECT_FALSE(CheckDiagramImages("", pieces, 24));
    EXPECT_FALSE(CheckDiagramImages(boards + "/none.gif", pieces, 24));
    // A name without a size gets it appended, so marble.gif leads to marble24.gif.
    const std::optional<Refusal> board = CheckDiagramImages(boards + "/marble.gif", pieces, 24);
    ASSERT_TRUE(board);
    EXPECT_EQ(board->title, "Beware...");
    EXPECT_EQ(board->text, "There doesn't seem to be a board image of the right size in " + boards +
                               ".\r\n\r\nVantrel needs a board named marble24.gif");
    // Neither brd19.gif nor wk19.gif exists; both complaints come in one refusal, the second
    // worded with "either".
    const std::optional<Refusal> both = CheckDiagramImages(boards + "/brd29.gif", pieces, 19);
    ASSERT_TRUE(both);
    EXPECT_EQ(both->text, "There doesn't seem to be a board image of the right size in " + boards +
                              ".\r\n\r\nVantrel needs a board named brd19.gif\r\n\r\nThere doesn't seem to be pieces "
                              "of the right size either in " + pieces + ".\r\n\r\nVantrel expects pieces named e.g. wk19.gif");
    WriteBytes(boards + "/brd35.gif", "x");
    // With brd35.gif now there, only the pieces are missing, and their text stands alone.
    EXPECT_EQ(CheckDiagramImages(boards + "/brd29.gif", pieces, 35)->text,
              "There doesn't seem to be pieces of the right size in " + pieces +
                  ".\r\n\r\nVantrel expects pieces named e.g. wk35.gif");
}
