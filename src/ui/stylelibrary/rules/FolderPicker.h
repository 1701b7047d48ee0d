#pragma once

#include <array>
#include <string>

// What the folder picker does in each mode: where it starts and where OK puts
// the folder; in the piece-set mode, which pieces a folder offers and whether
// they fit the style's board.
class FolderPicker {
public:
    enum class Mode { Pieces, Html, Css, Flags, Symbols, Manual, Other };

    // Takes the mode from the text (sDialogMode), letter case ignored.
    explicit FolderPicker(const std::string& modeText);

    Mode mode() const { return mode_; }
    const std::string& Caption() const { return modeText_; }
    bool PieceMode() const { return mode_ == Mode::Pieces; }
    // The folder the picker opens in; empty or missing means the current folder.
    std::string StartFolder() const;

    // The six white pieces of a folder (king, queen, rook, bishop, knight,
    // pawn): the file of each, or empty, and whether they fit the board.
    struct PieceSet {
        bool found = false;   // the folder holds a "wk*.gif"
        std::array<std::string, 6> files;
        std::string fitText;
    };
    static PieceSet Pieces(const std::string& folder, int boardSize);
    static const char* const kPieceNames[6];

    // OK for the folder the list shows; kingHeight is the height of the king
    // preview in the piece-set mode. False when the user stays in the dialog.
    bool Accept(const std::string& folder, int kingHeight);

private:
    std::string modeText_;
    Mode mode_;
};
