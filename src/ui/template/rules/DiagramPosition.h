#pragma once

#include "template/rules/TemplateCommands.h"

#include <array>
#include <optional>
#include <string>

// The palette of the position set-up editor: entries 0 to 14 and their
// letters (K Q R B N P k q r b n p, and the markers X O V).
std::string ConvertNbToPiece(long lNumber);       // "" for any other number
int ConvertPieceToNb(const std::string& sPiece);  // 100 for "", 0 for an unknown letter

// A position being set up: 64 board entries (0 is a8, 7 is h8, 56 is a1),
// the rank texts of the placement field and whether the board is shown from
// Black's side. The placement text always describes the real position.
class DiagramPosition {
public:
    DiagramPosition();

    // The letter on board entry e ("" when empty).
    const std::string& Entry(int e) const { return board_[size_t(e)]; }
    // The board entry that square picture v (row-major from the top left) shows.
    int EntryOf(int v) const { return flipped_ ? 63 - v : v; }
    // A click on square picture v: the letter placed (left button) or the
    // square emptied (letter ""); re-encodes that square's rank.
    void Click(int v, const std::string& letter);

    void MakeFen(int lSquare);
    void Clear();
    void Initial();
    void FlipCoordinates() { flipped_ = !flipped_; }

    const std::string& Placement() const { return placement_; }
    bool Flipped() const { return flipped_; }

private:
    std::array<std::string, 64> board_;
    std::array<std::string, 8> ranks_;
    std::string placement_;
    bool flipped_ = false;
};

// The three answers.
// Template mode: the diagram command.
std::string DiagramCommand(int squareSize, int layoutSize, bool flipped, const std::string& placement,
                           const std::string& caption);
// Captioned-diagram mode: the PGN comment.
std::string CaptionedDiagram(const std::string& placement, const std::string& caption);

// Start-position mode: what the user set besides the placement.
struct StartFields {
    bool whiteToMove = true;
    std::array<bool, 4> castling{};   // White O-O, White O-O-O, Black O-O, Black O-O-O
    std::string enPassant;
    std::string moveNumber;
};
// The set-up tag lines, each ended by a line feed.
std::string SetupTags(const std::string& placement, const StartFields& fields);
// The box that refuses the start fields; nullopt when they make a valid FEN.
std::optional<Refusal> CheckStartFields(const StartFields& fields);

// The "Beware..." box when the converter will not find a board image or
// pieces for squares of size n; nullopt when both are there or nothing can
// be checked (no board image set, or none at that path).
std::optional<Refusal> CheckDiagramImages(const std::string& boardImage, const std::string& piecesFolder, int n);
